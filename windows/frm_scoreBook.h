#pragma once
// The standard score pad: hands of the current game, games of the match and
// the stored matches, 20 lines to a page and six pages. After a game it shows
// the final score box and writes the game's line into the game list.

#include <QWidget>
#include <array>

#include "records/scorePad.h"
#include "windows/windowLinks.h"

class QLabel;
class QPushButton;
class QFrame;

namespace corvale::ui {

class frm_scoreBook : public QWidget {
    Q_OBJECT
  public:
    enum List { hands = 0, games = 1, matches = 2 };

    // `gameEnded`: opened by the end of a game, which it settles.
    explicit frm_scoreBook(PadParts parts, QWidget* parent = nullptr);
    ~frm_scoreBook() override;

    void showList(List list);
    void showPage(int page);
    // cmd_whichScore buttons: 0 Hands, 1 Games, 4 Matches; 2, 3, 5 "New".
    void whichScore(int index);
    void newHands();
    void newMatch();
    void newMatches();

    List list() const { return list_; }
    int page() const { return page_; }
    int resultsPage() const { return resultsPage_; }
    const records::GameSettlement& settlement() const { return settlement_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    records::Session& session() const { return parts_.session; }
    void playSound(int n) { parts_.sound.soundPlay(n); }
    void buildWindow();
    void fillHands(int page);
    void fillGamesOrMatches(int page);
    void settleFinalScore();
    void markTab(int page);

    struct Line {
        QFrame* line = nullptr;
        QLabel* number = nullptr;
        QLabel* player = nullptr;
        QLabel* opponent = nullptr;
    };
    QLabel* title_ = nullptr;
    std::array<QPushButton*, 6> whichScore_{};
    QFrame* paper_ = nullptr;
    QLabel* ginGame_ = nullptr;
    QLabel* humanName_ = nullptr;
    QLabel* computerName_ = nullptr;
    std::array<Line, records::padLinesPerPage> lines_;
    QLabel* pageNum_ = nullptr;
    QLabel* results_ = nullptr;
    QFrame* totals_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* totalHuman_ = nullptr;
    QLabel* totalComputer_ = nullptr;
    QFrame* finalScore_ = nullptr;
    std::array<QLabel*, records::finalRows> gsHeader_{};
    std::array<QLabel*, records::finalRows> gsHTotal_{};
    std::array<QLabel*, records::finalRows> gsCTotal_{};
    std::array<QLabel*, records::padPages> tabs_{};

    List list_ = hands;
    int page_ = 0;
    int resultsPage_ = 0;
    int resultsLine_ = 0;
    int gameWinner_ = 0;
    records::GameSettlement settlement_;
    PadParts parts_;
};

}  // namespace corvale::ui
