/*
 * Builds the rules panel from labels and buttons at fixed places, then shows it in one of two
 * ways. open() fills the labels from the engine's game options and shows them read-only with a
 * close button. negotiate() fills the same labels, enlarges the panel to show the agreement text,
 * may show the OK / Request Change buttons, and keeps a callback that those buttons report to.
 * negotiationEnd() drops the callback and returns the panel to its read-only layout and size
 * before hiding it. Both ways read the rules through fill(), and both place the panel clear of a
 * visible chat.
 */
#include "table/gameInfoPanel.h"

#include <QLabel>
#include <QPushButton>

#include "engine/gameState.h"
#include "table/tableControl.h"

namespace corvale::table {

namespace {
// Builds object names of the form name(i): indexed("lbl_bonusValue", 2) gives "lbl_bonusValue(2)",
// so each label of an array can be found by its name.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}
// Centred on the table, but beside the chat of a network game rather than
// under it (the chat stands in front and would cut the panel's title).
QPoint placeBesideChat(const QWidget& panel, const QWidget& table, int top) {
    // Starts centred across the table at the given top: on an 801-wide table, a 300-wide panel
    // starts at x 250.
    QRect r((table.width() - panel.width()) / 2, top, panel.width(), panel.height());
    // The chat is found by object name among the table's descendants. When there is none, or it is
    // hidden, or it does not overlap, the centred place stands.
    const auto* chat = table.findChild<QWidget*>(QStringLiteral("ssp_gameInfo(0)"));
    if (chat && chat->isVisible() && chat->geometry().intersects(r)) {
        // Moves away from the chat. A chat whose centre is on the left half puts the panel 5
        // pixels to its right; otherwise the panel goes 5 pixels to its left.
        if (chat->geometry().center().x() < table.width() / 2)
            r.moveLeft(chat->geometry().right() + 5);
        else
            r.moveRight(chat->geometry().left() - 5);
    }
    return r.topLeft();
}
// Marks a rule in force in bold white and greys one that is not; the text itself is left as it is.
void ink(QLabel* l, bool on) {
    l->setStyleSheet(on ? QStringLiteral("color: #ffffff; font-weight: bold;")
                        : QStringLiteral("color: #808080;"));
}
}  // namespace

GameInfoPanel::GameInfoPanel(TableControl& table, QWidget* parent)
    : Panel(QStringLiteral("ssp_netWorkFlags"), parent), table_(&table) {
    // 250 pixels high is the read-only size. negotiate() grows it to 312 so that the rows from y
    // 250 down come into view, and negotiationEnd() shrinks it back.
    resize(300, 250);
    title_ = tableLabel(QStringLiteral("lbl_gameInfoTitle"), QStringLiteral("Game Info"), this);
    title_->setProperty("heading", true);
    title_->setGeometry(10, 6, 200, 18);
    auto* x = tableButton(QStringLiteral("cmd_gameInfoClose"), QStringLiteral("x"), this);
    x->setGeometry(274, 6, 18, 18);
    close_ = x;
    // Closing also hides Restore Wizard, so that button only comes back when open() decides again.
    connect(x, &QPushButton::clicked, this, [this] {
        hide();
        restore_->hide();
    });
    static const char* types[] = {"Standard 10 knock", "Oklahoma  (ace requires Gin to knock)",
                                  "Oklahoma  (ace requires 1 to knock)"};
    for (int i = 0; i < 3; ++i) {
        types_[i] = tableLabel(indexed("lbl_typeOfGame", i), QString::fromLatin1(types[i]), this);
        types_[i]->setGeometry(14, 30 + i * 18, 280, 18);
    }
    spade_ = tableLabel(QStringLiteral("lbl_spadeDoubles"),
                        QStringLiteral("Scores double when 1st upcard is spade"), this);
    spade_->setGeometry(14, 88, 280, 18);
    hollywood_ =
        tableLabel(QStringLiteral("lbl_hollywood"), QStringLiteral("HollyWood Scoring"), this);
    hollywood_->setGeometry(14, 106, 180, 18);
    skunk_ =
        tableLabel(QStringLiteral("lbl_doubleOnSkunk"), QStringLiteral("Double on Skunk"), this);
    skunk_->setGeometry(180, 106, 114, 18);
    dealer_ = tableLabel(QStringLiteral("lbl_dealer"), QString(), this);
    dealer_->setGeometry(14, 124, 280, 18);
    static const char* captions[] = {"Game Score", "Game Bonus", "Skunk Bonus",
                                     "Box Bonus",  "Gin Bonus",  "Under Cut Bonus"};
    for (int i = 0; i < 6; ++i) {
        auto* c =
            tableLabel(indexed("lbl_bonusCaption", i), QString::fromLatin1(captions[i]), this);
        // Two columns 144 pixels apart and rows 20 apart. Index 5 ("Under Cut Bonus") falls in
        // column 1, row 2, which puts it at x 158, y 188.
        c->setGeometry(14 + (i % 2) * 144, 148 + (i / 2) * 20, 106, 18);  // "Under Cut Bonus"
        values_[i] = tableLabel(indexed("lbl_bonusValue", i), QString(), this);
        values_[i]->setProperty("value", true);
        values_[i]->setGeometry(120 + (i % 2) * 144, 148 + (i / 2) * 20, 30, 18);
    }
    restore_ =
        tableButton(QStringLiteral("cmd_restoreGameInfo"), QStringLiteral("Restore Wizard"), this);
    restore_->setGeometry(90, 214, 120, 26);
    // Asks the table to show the hint panel again, then hides this button, since it has done its
    // work.
    connect(restore_, &QPushButton::clicked, this, [this] {
        table_->wizardRestore();
        restore_->hide();
    });
    restore_->hide();

    // The network game's agreement: its text, the answers, and the joined
    // side's note on how to ask for changes.
    networkText_ = tableLabel(QStringLiteral("lbl_netWorkFlagsInfo"), QString(), this);
    networkText_->setTextFormat(Qt::PlainText);
    networkText_->setWordWrap(true);
    // Lies below the 250-pixel read-only height, so it can only be seen while negotiate() has
    // enlarged the panel.
    networkText_->setGeometry(10, 250, 280, 56);
    networkText_->hide();
    static const char* answerCaptions[] = {"OK", "Request Change"};
    for (int i = 0; i < 2; ++i) {
        answers_[i] = tableButton(indexed("ssc_netWorkFlags", i),
                                  QString::fromLatin1(answerCaptions[i]), this);
        // Both answers sit at y 214, the row Restore Wizard uses; negotiate() hides Restore Wizard
        // so the two never overlap.
        answers_[i]->setGeometry(i == 0 ? 36 : 128, 214, i == 0 ? 80 : 132,
                                 26);  // "Request Change" whole
        answers_[i]->hide();
        // Request Change toggles the note on asking the host and raises it over the agreement
        // text, which has the same rectangle. Each button then reports to the stored callback: OK
        // as true, Request Change as false. When no callback is stored, nothing is reported.
        connect(answers_[i], &QPushButton::clicked, this, [this, i] {
            if (i == 1) {
                requestChange_->setVisible(!requestChange_->isVisible());
                requestChange_->raise();
            }
            if (answer_) answer_(i == 0);
        });
    }
    requestChange_ = tableLabel(
        QStringLiteral("lbl_requestChange"),
        QStringLiteral("Use the Message Box to send your request to the Host.  Any changes to "
                       "these items by the Host will be reflected here.  Click OK when you are "
                       "ready to play."),
        this);
    requestChange_->setWordWrap(true);
    requestChange_->setGeometry(10, 250, 280, 56);
    requestChange_->setStyleSheet(QStringLiteral("background: #c0c0c0; color: #000000;"));
    requestChange_->hide();
    hide();
}

void GameInfoPanel::negotiate(const QString& text, bool answerButtons,
                              std::function<void(bool ok)> answer) {
    // Replaces any earlier callback, so answers from now on reach only this negotiation.
    answer_ = std::move(answer);
    fill();
    resize(300, 312);
    networkText_->setText(text);
    networkText_->setVisible(!text.isEmpty());
    // Without answer buttons, the side gets only the text, with no way to reply from this panel.
    for (auto* b : answers_) {
        b->setVisible(answerButtons);
        b->setEnabled(answerButtons);
    }
    requestChange_->hide();
    restore_->hide();
    close_->hide();
    // The joined side answers the host's rules under the host's text, untitled.
    title_->setVisible(!answerButtons);
    // Placed at table y 185, beside a chat if there is one. The panel must have a parent widget
    // here, and in open().
    move(placeBesideChat(*this, *parentWidget(), 185));
    raise();
    show();
    // A status line shown before (the last-played notice of a table opened
    // again) must not hide the answer buttons.
    if (auto* status = parentWidget()->findChild<QWidget*>(QStringLiteral("ssp_gameInfoMsg"));
        status && status->isVisible() && status->geometry().intersects(geometry()))
        status->move(status->x(), table_->statusTopBelow(this));
}

// Cleared first, so a click that arrives late reaches nobody.
void GameInfoPanel::negotiationEnd() {
    answer_ = nullptr;
    for (auto* b : answers_) b->hide();
    networkText_->hide();
    requestChange_->hide();
    close_->show();
    title_->show();
    resize(300, 250);
    hide();
}

void GameInfoPanel::fill() {
    const engine::GameOptions& o = table_->game().options;
    // A gameType of 1 to 3 lights the matching line, and 0 also lights "Standard 10 knock". For
    // example, gameType 2 lights only the "ace requires Gin" line.
    for (int i = 0; i < 3; ++i) ink(types_[i], o.gameType == i + 1 || (i == 0 && o.gameType == 0));
    ink(spade_, o.spadeDoubles);
    hollywood_->setText(o.doubleThirdGame ? QStringLiteral("HollyWood Scoring (Dbl G 3)")
                                          : QStringLiteral("HollyWood Scoring"));
    ink(hollywood_, o.hollywoodScoring);
    // Unlike the other rules, Double on Skunk disappears entirely when it is off rather than
    // turning grey.
    skunk_->setVisible(o.doubleOnSkunk);
    ink(skunk_, o.doubleOnSkunk);
    // Winner Deals takes precedence when both flags are set; with neither set, the dealers
    // alternate.
    dealer_->setText(o.winnerDeals ? QStringLiteral("Winner Deals")
                                   : (o.loserDeals ? QStringLiteral("Loser Deals")
                                                   : QStringLiteral("Dealers Alternate")));
    // Always in white, because one of the three dealing rules always applies.
    ink(dealer_, true);
    const int v[] = {o.gameScoreValue, o.gameBonusValue, o.skunkBonusValue,
                     o.boxBonusValue,  o.ginBonusValue,  o.undercutBonusValue};
    // Shown in slider order: Game Score, Game Bonus, Skunk Bonus, Box, Gin, Under Cut.
    for (int i = 0; i < 6; ++i) values_[i]->setText(QString::number(v[i]));
}

void GameInfoPanel::open() {
    // Ignored while the panel is showing, so a negotiation on screen is not refilled or moved.
    if (isVisible()) return;
    fill();
    const engine::Game& g = table_->game();
    // Restore Wizard is offered only when the wizard option is on, a hand is in progress, and the
    // game is not a network game.
    restore_->setVisible(table_->options().gameWizard && g.handInProgress && !g.networkGame);
    // Centred vertically, then raised by 60 pixels: on a 640-high table, the 250-high panel's top
    // is at (640 − 250) / 2 − 60 = 135.
    move(placeBesideChat(*this, *parentWidget(), (parentWidget()->height() - height()) / 2 - 60));
    raise();
    show();
}

}  // namespace corvale::table
