/*
 * Builds and updates the score panel and the game-type panel beside it. The constructor lays out
 * the size and Review buttons, two name columns, five rows of values per player and two hidden
 * totals as children of a draggable Panel; the type panel is a separate, fixed Panel on the table.
 * The fold state lives only in the size button's caption: "Score +" means folded. fold(), the type
 * panel's onPress and the score panel's onMoved all read that caption to decide where the type
 * panel stands and how wide it is. scoresShow fills the rows and the folded totals from one
 * ScoreDisplay.
 */
#include "table/scoreBoard.h"

#include <QLabel>
#include <QPushButton>

#include "engine/effects.h"
#include "table/panel.h"

namespace corvale::table {

namespace {

// Makes object names of the form base(i): indexed("lbl_names", 1) gives "lbl_names(1)". The
// accessibility code splits such names back into base and index.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The two columns: wide enough for ten characters of a name.
constexpr int scoreColumnLeft = 70;
// The step is two pixels more than the width, which leaves a 2-pixel gap. The second column starts
// at 70 + 88 = 158 and ends at 244, inside the 250-wide panel.
constexpr int scoreColumnWidth = 86;
constexpr int scoreColumnStep = 88;

}  // namespace

ScoreBoard::ScoreBoard(QWidget& table, const QString& player, const QString& opponent,
                       std::function<void()> moved) {
    // Index 2 gives the object name ssp_gameInfo(2), under which the accessibility names list this
    // panel as the Score panel.
    auto* s = new Panel(indexed("ssp_gameInfo", 2), &table);
    panel_ = s;
    s->resize(250, 146);
    size_ = tableButton(QStringLiteral("ssc_scoreSize"), QStringLiteral("Score --"), s);
    size_->setGeometry(4, 4, 74, 20);
    // Left of the names, above the row captions.
    review_ = tableButton(QStringLiteral("ssc_handReview"), QStringLiteral("Review"), s);
    review_->setGeometry(4, 26, 62, 19);
    review_->setAccessibleName(QStringLiteral("Review the last hand"));
    // It starts disabled; reviewButton() hands it out so that it can be enabled from outside this
    // class.
    review_->setEnabled(false);
    names_[0] = tableLabel(indexed("lbl_names", 0), player, s);
    names_[1] = tableLabel(indexed("lbl_names", 1), opponent, s);
    for (int i = 0; i < 2; ++i) {
        names_[i]->setProperty("heading", true);
        names_[i]->setGeometry(scoreColumnLeft + i * scoreColumnStep, 28, scoreColumnWidth, 16);
        names_[i]->setAlignment(Qt::AlignRight);
    }
    static const char* rows[] = {"Previous", "Last", "Bonus", "Total", "# Won"};
    for (int r = 0; r < 5; ++r) {
        auto* l = tableLabel(indexed("lbl_scoreRow", r), QString::fromLatin1(rows[r]), s);
        // Row captions stand left of the value columns, 8 pixels in and 60 wide. Rows start at y
        // 46 and are 19 pixels apart, so row 4 sits at 122 and ends at 140 in the 146-high panel.
        l->setGeometry(8, 46 + r * 19, scoreColumnLeft - 10, 18);
        human_[r] = tableLabel(indexed("lbl_scoreDataHuman", r), QStringLiteral("0"), s);
        computer_[r] = tableLabel(indexed("lbl_scoreDataComputer", r), QStringLiteral("0"), s);
        human_[r]->setGeometry(scoreColumnLeft, 46 + r * 19, scoreColumnWidth, 18);
        computer_[r]->setGeometry(scoreColumnLeft + scoreColumnStep, 46 + r * 19, scoreColumnWidth,
                                  18);
        human_[r]->setProperty("value", true);
        computer_[r]->setProperty("value", true);
    }
    for (int i = 0; i < 2; ++i) {
        totals_[i] = tableLabel(indexed("lbl_score", i), QStringLiteral("0"), s);
        totals_[i]->setProperty("value", true);
        // The totals take the top line beside the size button and stay hidden until the board is
        // folded.
        totals_[i]->setGeometry(scoreColumnLeft + i * scoreColumnStep, 5, scoreColumnWidth - 2, 18);
        totals_[i]->hide();
    }
    // Built with dragging off: it cannot be dragged itself and is moved only by the score panel's
    // onMoved.
    type_ = new Panel(QStringLiteral("ssp_typeGin"), &table, false);
    typeText_ = tableLabel(QStringLiteral("lbl_typeGin"), QStringLiteral("Standard Gin"), type_);
    typeText_->setProperty("heading", true);
    typeText_->setAlignment(Qt::AlignCenter);
    minMax_ = tableLabel(QStringLiteral("img_minMax"), QStringLiteral("\u25b4"), type_);
    minMax_->hide();
    // Unfolded, the type panel stands just right of the 74-pixel size button, at x = 74 + 4 = 78.
    type_->setGeometry(size_->width() + 4, 0, 148, 24);
    typeText_->setGeometry(0, 0, 148, 24);
    type_->hide();
    // While folded, a press re-lays the text and the size mark to the panel's current size. While
    // unfolded, a press does nothing.
    type_->onPress = [this] {
        if (size_->text() != QStringLiteral("Score +")) return;
        typeText_->setGeometry(0, 0, type_->width() - 16, type_->height());
        minMax_->setGeometry(type_->width() - 16, 2, 14, 18);
        minMax_->show();
    };
    QObject::connect(size_, &QPushButton::clicked, &table, [this] { fold(); });
    // The caller's callback is moved into the lambda, so it lives as long as the panel's handler.
    s->onMoved = [this, moved = std::move(moved)] {
        // Folded, the type panel hangs right under the score panel's bottom edge. Unfolded, it
        // stands right of the size button on the panel's top line. Either way it follows every
        // drag step.
        if (size_->text() == QStringLiteral("Score +"))
            type_->move(panel_->x(), panel_->geometry().bottom() + 1);
        else
            type_->move(panel_->x() + size_->width() + 4, panel_->y());
        if (moved) moved();
        // Raised after the caller's callback has run, so the type panel ends up on top.
        type_->raise();
    };
    s->move(0, 0);
    s->hide();
    // fullHeight_ keeps the unfolded height (146) so that unfolding can restore it.
    fullHeight_ = s->height();
}

void ScoreBoard::fold() {
    // The caption decides the direction: any caption other than "Score +" means fold now.
    const bool folding = size_->text() != QStringLiteral("Score +");
    if (folding) {
        // The height is read again just before shrinking, so a height changed since the
        // constructor is the one restored on unfolding.
        fullHeight_ = panel_->height();
        // The panel shrinks to just below the size button. Its bottom is 4 + 20 - 1 = 23, so the
        // panel becomes 27 pixels high.
        panel_->resize(panel_->width(), size_->geometry().bottom() + 4);
        size_->setText(QStringLiteral("Score +"));
        for (auto* l : totals_) l->show();
        // Folded, the type panel spans the score panel's full width right under it, with 16 pixels
        // at the right kept for the size mark.
        type_->setGeometry(panel_->x(), panel_->geometry().bottom() + 1, panel_->width(), 24);
        typeText_->setGeometry(0, 0, panel_->width() - 16, 24);
        minMax_->setGeometry(panel_->width() - 16, 2, 14, 18);
        minMax_->show();
    } else {
        panel_->resize(panel_->width(), fullHeight_);
        size_->setText(QStringLiteral("Score --"));
        for (auto* l : totals_) l->hide();
        // Unfolding puts it back at its fixed 148 width beside the size button and hides the size
        // mark.
        type_->setGeometry(panel_->x() + size_->width() + 4, panel_->y(), 148, 24);
        typeText_->setGeometry(0, 0, 148, 24);
        minMax_->hide();
    }
    type_->raise();
}

void ScoreBoard::namesSet(const QString& player, const QString& opponent) {
    // A column heading shows the first ten characters of the name (the
    // columns are wide enough for ten); the whole name stays in the tooltip.
    const QString full[2] = {player, opponent};
    for (int i = 0; i < 2; ++i) {
        names_[i]->setText(full[i].left(10));
        // plainToolTip escapes the name, so a name containing markup shows exactly as typed.
        names_[i]->setToolTip(plainToolTip(full[i]));
    }
}

void ScoreBoard::scoresShow(const engine::ScoreDisplay& s) {
    auto n = [](int v) { return QString::number(v); };
    // In Hollywood scoring the previous-total row carries the two words instead of numbers.
    if (s.hollywood) {
        human_[0]->setText(QStringLiteral("Hollywood"));
        computer_[0]->setText(QStringLiteral("Scoring"));
    } else {
        human_[0]->setText(n(s.humanPrevTotal));
        computer_[0]->setText(n(s.computerPrevTotal));
    }
    human_[1]->setText(n(s.humanHandScore));
    computer_[1]->setText(n(s.computerHandScore));
    human_[2]->setText(n(s.humanHandBonus));
    computer_[2]->setText(n(s.computerHandBonus));
    human_[3]->setText(n(s.humanGameTotal));
    computer_[3]->setText(n(s.computerGameTotal));
    human_[4]->setText(n(s.humanBoxes));
    computer_[4]->setText(n(s.computerBoxes));
    // The folded totals repeat the game-total row, so folding loses no total.
    totals_[0]->setText(n(s.humanGameTotal));
    totals_[1]->setText(n(s.computerGameTotal));
}

void ScoreBoard::scoresClear() {
    for (int r = 0; r < 5; ++r) {
        human_[r]->setText(QStringLiteral("0"));
        computer_[r]->setText(QStringLiteral("0"));
    }
    for (auto* total : totals_) total->setText(QStringLiteral("0"));
}

void ScoreBoard::firstRowSet(bool hollywood) {
    // The font is plain for the two words and bold for numbers; it is copied from the first label
    // and set back on both first-row labels.
    QFont f = human_[0]->font();
    if (hollywood) {
        human_[0]->setText(QStringLiteral("Hollywood"));
        computer_[0]->setText(QStringLiteral("Scoring"));
        f.setBold(false);
    } else {
        // On leaving Hollywood scoring only the two words are replaced with 0; numbers already in
        // the row stay as they are.
        if (human_[0]->text() == QStringLiteral("Hollywood")) {
            human_[0]->setText(QStringLiteral("0"));
            computer_[0]->setText(QStringLiteral("0"));
        }
        f.setBold(true);
    }
    human_[0]->setFont(f);
    computer_[0]->setFont(f);
}

void ScoreBoard::gameTypeSet(const QString& longText, const QString& shortText) {
    // Narrow means no wider than the size button. At the widths this class sets, 148 or the score
    // panel's width, the long text is shown.
    const bool narrow = type_->width() <= size_->width();
    typeText_->setText(narrow ? shortText : longText);
    type_->show();
    type_->raise();
}

}  // namespace corvale::table
