/*
 * Builds three hidden notices on the table widget, then places, shows and hides them on request.
 * The hint frame holds the hint text, a fixed pointer line, a "Hint" button and an H shortcut that
 * both call masterHint, and a check box whose tick hides the frame and calls hintsOff. The knock
 * tip sizes itself to its text and calls knockTipOff from its "x". The decision panel keeps
 * answer_, the callback of a pending question; Agree or Disagree uses it up once, and
 * decisionNoticeHide reads it to tell a question from a plain notice.
 */
#include "table/tableNotices.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "engine/messages.h"
#include "table/panel.h"
#include "table/tableAccessibility.h"

namespace corvale::table {

TableNotices::TableNotices(QWidget& table, Actions actions) : table_(table) {
    help_ = new QFrame(&table);
    help_->setObjectName(QStringLiteral("ssp_gameHelp"));
    // Wide enough for the longest hint on one line.
    help_->resize(520, 66);
    helpText_ = tableLabel(QStringLiteral("lbl_gameHelp(0)"), QString(), help_);
    helpText_->setGeometry(8, 4, 450, 18);
    // What the strongest master would do now, on the hint line (also the H key).
    auto* hint = tableButton(QStringLiteral("cmd_hint"), QStringLiteral("Hint"), help_);
    hint->setGeometry(462, 3, 52, 20);
    QObject::connect(hint, &QPushButton::clicked, &table, actions.masterHint);
    // The shortcut belongs to the table widget, so H reaches masterHint while the table's window
    // is active, whether or not the hint line is shown.
    auto* hintKey = new QShortcut(QKeySequence(Qt::Key_H), &table);
    QObject::connect(hintKey, &QShortcut::activated, &table, actions.masterHint);
    helpText_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* fixed = tableLabel(QStringLiteral("lbl_gameHelp(1)"),
                             QString::fromLatin1(engine::hintPointerLine), help_);
    fixed->setGeometry(8, 22, 504, 18);
    helpCheck_ =
        new QCheckBox(QStringLiteral("I've got it, don't show me this help anymore."), help_);
    helpCheck_->setObjectName(QStringLiteral("chk_gameHelp"));
    helpCheck_->setGeometry(8, 42, 504, 20);
    QObject::connect(helpCheck_, &QCheckBox::toggled, &table,
                     [this, off = std::move(actions.hintsOff)](bool on) {
                         if (!on) return;
                         help_->hide();
                         off();
                     });
    help_->hide();

    knockTip_ = new QFrame(&table);
    knockTip_->setObjectName(QStringLiteral("ssp_knockMessage"));
    auto* tip = tableLabel(QStringLiteral("lbl_knockMessage"),
                           QString::fromLatin1(engine::knockTipText), knockTip_);
    tip->adjustSize();
    tip->move(6, 5);
    auto* x = tableButton(QStringLiteral("cmd_knockMessageClose"), QStringLiteral("x"), knockTip_);
    // adjustSize has just fixed the label's width. The close button sits 10 px to its right, and
    // the frame is 34 px wider than the label. Example: a 200 px label puts the button at x 210,
    // ending at 228, inside a frame 234 wide.
    x->setGeometry(tip->width() + 10, 4, 18, 18);
    knockTip_->resize(tip->width() + 34, 26);
    QObject::connect(x, &QPushButton::clicked, &table,
                     [this, off = std::move(actions.knockTipOff)] {
                         knockTip_->hide();
                         off();
                     });
    knockTip_->hide();

    decision_ = new Panel(QStringLiteral("ssp_gameWizard"), &table);
    decision_->resize(280, 104);
    decisionText_ = tableLabel(QStringLiteral("lbl_gameWizard"), QString(), decision_);
    decisionText_->setWordWrap(true);
    decisionText_->setGeometry(8, 6, 264, 60);
    auto* agree = tableButton(QStringLiteral("cmd_agree"), QStringLiteral("Agree"), decision_);
    auto* disagree =
        tableButton(QStringLiteral("cmd_disagree"), QStringLiteral("Disagree"), decision_);
    agree->setGeometry(30, 72, 100, 24);
    disagree->setGeometry(150, 72, 100, 24);
    // The panel hides first. The callback is then moved out, run and the member emptied, so each
    // question gets one reply: 2 for Agree, 1 for Disagree.
    auto decide = [this](int reply) {
        decision_->hide();
        if (auto then = std::move(answer_)) then(reply);
        answer_ = nullptr;
    };
    QObject::connect(agree, &QPushButton::clicked, &table, [decide] { decide(2); });
    QObject::connect(disagree, &QPushButton::clicked, &table, [decide] { decide(1); });
    decision_->hide();
}

// ---------------------------------------------------------------- the hint line

void TableNotices::hintPlace(int holderHeight) {
    // The frame is centred, then pulled left by a quarter of its width, and stands 4 px above a 10
    // px gap over the holder. Example: table 800×600, frame 520×66, holder 144: x = 400 − 130 −
    // 260 = 10, y = 600 − 144 − 76 − 4 = 376.
    help_->move(table_.width() / 2 - help_->width() / 4 - help_->width() / 2,
                table_.height() - holderHeight - (help_->height() + 10) - 4);
}

void TableNotices::hintShow(const QString& text, int holderHeight) {
    helpText_->setText(text);
    hintPlace(holderHeight);
    // A new hint always starts with the box unticked.
    hintCheckClear();
    help_->raise();
    help_->show();
    tableAnnounce(help_, helpText_->text());
}

void TableNotices::masterHintShow(const QString& text, int holderHeight) {
    helpText_->setText(text);
    // The text changes and is announced even when the line is already up. Only a hidden line is
    // placed and raised, so a shown line keeps both its position and its check box state.
    tableAnnounce(help_, helpText_->text());
    if (help_->isVisible()) return;
    hintPlace(holderHeight);
    help_->raise();
    help_->show();
}

void TableNotices::hintHide() {
    help_->hide();
}

void TableNotices::hintCheckClear() {
    // Signals are blocked so this reset never reaches the toggled handler.
    helpCheck_->blockSignals(true);
    helpCheck_->setChecked(false);
    helpCheck_->blockSignals(false);
}

// ---------------------------------------------------------------- the knock tip

void TableNotices::knockTipAboveCover(int coverTop) {
    // The tip is centred across the table, with its bottom 5 px above the cover strip's top.
    knockTip_->move((table_.width() - knockTip_->width()) / 2, coverTop - knockTip_->height() - 5);
    knockTipShow();
}

void TableNotices::knockTipUnderMenu(const QRect& menu) {
    // It gets the same quarter-width shift to the left as the hint line, measured from the menu's
    // left edge, and sits just under the menu. A tip that would start left of the window is pushed
    // back to x 0.
    knockTip_->move(menu.x() - knockTip_->width() / 4 - knockTip_->width() / 2,
                    menu.y() + menu.height());
    if (knockTip_->x() < 0) knockTip_->move(0, knockTip_->y());
    knockTipShow();
}

void TableNotices::knockTipShow() {
    knockTip_->raise();
    knockTip_->show();
}

void TableNotices::knockTipHide() {
    knockTip_->hide();
}

// ---------------------------------------------------------------- the decision panel

void TableNotices::decisionShow(const QString& text, std::function<void(int reply)> answered,
                                int top) {
    // The callback is replaced before the empty-text test. An empty text therefore both hides the
    // panel and drops any answer that was still pending.
    answer_ = std::move(answered);
    if (text.isEmpty()) {
        decision_->hide();
        return;
    }
    // Without an answer to give the panel only informs.
    for (const char* name : {"cmd_agree", "cmd_disagree"})
        if (auto* b = decision_->findChild<QPushButton*>(QLatin1String(name)))
            b->setVisible(bool(answer_));
    decisionText_->setText(text);
    decision_->move(10, top);
    decision_->raise();
    decision_->show();
}

void TableNotices::decisionNoticeHide() {
    // While an answer is pending the panel stays, so a question leaves only through its buttons or
    // a later decisionShow.
    if (!answer_) decision_->hide();
}

}  // namespace corvale::table
