// The hand review ssp_handReview: after a hand, beside the layouts, what
// happened in words: both final hands as melds, cards laid off and deadwood,
// the hand's points in one line, the bonuses and the game score. It stays
// until the next hand starts; the score panel's "Review" button (or R) brings
// the last hand's review back.
#pragma once

#include <QRect>
#include <optional>

#include "engine/handReview.h"
#include "table/panel.h"

class QLabel;
class QPushButton;

namespace corvale::table {

class HandReviewPanel : public Panel {
    Q_OBJECT
  public:
    explicit HandReviewPanel(QWidget* table);

    // Shows the review of the hand that has just ended at the foot of `area`
    // (the table's free room below the layouts), as wide as it, as tall as
    // its texts need.
    void reviewShow(const engine::HandReview& review, const QRect& area);
    // Shows the last hand's review again; false when no hand ended yet.
    bool reopen(const QRect& area);
    bool hasReview() const { return last_.has_value(); }

    // A hand card's text as the panel shows it: "10♠", "Q♥".
    static QString cardText(int card);
    // One side's hand in words as the panel writes it, and as a screen
    // reader says it (the cards by their names).
    static QString handText(const engine::ReviewHand& hand, bool spoken);

  private:
    void place(const QRect& area);

    std::optional<engine::HandReview> last_;
    QLabel* heading_ = nullptr;
    QLabel* line_ = nullptr;
    QLabel* hands_[2]{};
    QLabel* bonuses_ = nullptr;
    QLabel* game_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace corvale::table
