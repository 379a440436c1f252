#pragma once
// The Hollywood score pad: three games built from the hand list, a final score
// box under each game as it closes, the set's winner, and the game and match
// lists on two sheets.

#include <QWidget>
#include <array>

#include "records/scorePadHollywood.h"
#include "windows/windowLinks.h"

class QLabel;
class QPushButton;
class QFrame;

namespace corvale::ui {

class frm_scoreBookHolly : public QWidget {
    Q_OBJECT
  public:
    enum List { hands = 0, games = 1, matches = 2 };

    // `byGameEnd`: loaded (unseen) by the end of a hand; it shows itself when
    // that hand decided the set.
    explicit frm_scoreBookHolly(PadParts parts, bool byGameEnd = false, QWidget* parent = nullptr);
    ~frm_scoreBookHolly() override;

    // Activation other than by the hand's end: abbreviations hidden, hands view.
    void activate();
    void showList(List list);
    void showPage(int page);
    // cmd_whichScore: 0 Hands, 1 Games, 5 Matches, 2/3/6 New, 4 "?".
    void whichScore(int index);

    List list() const { return list_; }
    int page() const { return page_; }
    bool hollywoodDone() const { return hollywoodDone_; }
    const records::HollywoodSet& set() const { return set_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    records::Session& session() const { return parts_.session; }
    void playSound(int n) { parts_.sound.soundPlay(n); }
    void buildWindow();
    void buildColumns();
    void decideSet();
    void fillHands(int page);
    void fillGamesOrMatches(int page);
    void markTab(int page);

    struct Line {
        QFrame* line = nullptr;
        QLabel* number = nullptr;
        std::array<std::array<QLabel*, 2>, 3> cells{};
    };
    struct Sheet {
        QFrame* paper = nullptr;
        QLabel* ginGame = nullptr;
        std::array<QLabel*, 3> whichGame{};
        std::array<QLabel*, 3> humanName{};
        std::array<QLabel*, 3> computerName{};
        QLabel* pageNum = nullptr;
        QFrame* winnerLine = nullptr;
        QLabel* winnerText = nullptr;
        std::array<Line, records::padLinesPerPage> lines;
    };
    struct Box {
        QFrame* panel = nullptr;
        std::array<QLabel*, records::finalRows> header{};
        std::array<QLabel*, records::finalRows> player{};
        std::array<QLabel*, records::finalRows> opponent{};
    };

    QLabel* title_ = nullptr;
    std::array<QPushButton*, 7> whichScore_{};
    std::array<Sheet, 2> sheets_;
    std::array<Box, 3> boxes_;
    QFrame* totals_ = nullptr;
    QLabel* gamesTotal_ = nullptr;
    QLabel* matchTotalH_ = nullptr;
    QLabel* matchTotalC_ = nullptr;
    QFrame* abbreviations_ = nullptr;
    QLabel* netDLine_ = nullptr;
    std::array<QLabel*, records::padPages> tabs_{};

    List list_ = hands;
    int page_ = 0;
    bool byGameEnd_ = false;
    bool columnsBuilt_ = false;
    bool hollywoodDone_ = false;
    records::HollywoodSet set_;
    PadParts parts_;
};

}  // namespace corvale::ui
