// The score panel ssp_gameInfo(2) in the table's top left corner: the two
// names, the five rows of scores (Previous, Last, Bonus, Total, # Won), the
// fold ("Score --" / "Score +") that leaves only the totals, and the game
// type ssp_typeGin beside it, or under it while folded.
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace corvale::engine {
struct ScoreDisplay;
}

namespace corvale::table {

class Panel;

class ScoreBoard {
  public:
    // Builds the panels on `table`, hidden; `moved` is called after the
    // panel was dragged (what stands beside it follows).
    ScoreBoard(QWidget& table, const QString& player, const QString& opponent,
               std::function<void()> moved);
    ScoreBoard(const ScoreBoard&) = delete;
    ScoreBoard& operator=(const ScoreBoard&) = delete;

    Panel* panel() const { return panel_; }
    Panel* typePanel() const { return type_; }
    // "Review": the last hand's review again (enabled once a hand has ended).
    QPushButton* reviewButton() const { return review_; }

    void namesSet(const QString& player, const QString& opponent);
    void scoresShow(const engine::ScoreDisplay& s);
    // A new game: every score 0.
    void scoresClear();
    // The first row names Hollywood scoring, or holds the previous totals.
    void firstRowSet(bool hollywood);
    // The game type: the short text when the type panel is narrow.
    void gameTypeSet(const QString& longText, const QString& shortText);

  private:
    void fold();

    Panel* panel_ = nullptr;
    QPushButton* size_ = nullptr;
    QPushButton* review_ = nullptr;
    QLabel* names_[2]{};
    QLabel* human_[5]{};
    QLabel* computer_[5]{};
    QLabel* totals_[2]{};
    Panel* type_ = nullptr;
    QLabel* typeText_ = nullptr;
    QLabel* minMax_ = nullptr;
    int fullHeight_ = 0;
};

}  // namespace corvale::table
