/*
 * Builds and serves the parts that both score pad windows share: the fixed tool window, its title,
 * the choice buttons, page tabs with click-through buttons, Exit, and placement beside the owning
 * window. The three New actions check that there is something to delete, ask for confirmation,
 * then either send a network request or clear the session's score lists, restart the hands and
 * save. ScorePads holds guarded pointers to a standard and a Hollywood pad. open and gameEnd each
 * close whatever pad is open before creating the new one, and each pointer reads null once its pad
 * object is destroyed.
 */
#include "windows/frm_scorePads.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "records/session.h"
#include "windows/frm_common.h"
#include "windows/frm_scoreBook.h"
#include "windows/frm_scoreBookHolly.h"

namespace corvale::ui {

namespace {

// Colour of every tab that is not the current page; padTabsMark puts a tab back to it when another
// page is chosen.
const QColor tabGrey(224, 224, 224);

// The New actions treat a false answer as a cancel and return without changing anything.
bool warning(QWidget* pad, const QStringList& lines) {
    return messageBox(pad, MessageIcon::exclamation, lines.join(u'\n'), true);
}

}  // namespace

void padWindowInit(QWidget* pad, const QString& objectName, const QString& caption,
                   const QSize& size) {
    pad->setObjectName(objectName);
    // When a pad is set up here, close() also destroys it, and that is what lets ScorePads'
    // QPointer members fall back to null.
    pad->setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint turns off the default decorations, so only a title and a close button
    // appear, with no minimise or maximise button.
    pad->setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    pad->setWindowTitle(caption);
    setBackground(pad, QColor(128, 64, 64));
    pad->setFixedSize(size);
}

void padNewButtonsShow(const records::Session& session, QWidget* newHands, QWidget* newMatch,
                       QWidget* newMatches) {
    newHands->setVisible(true);
    newMatch->setVisible(true);
    // Hands and match buttons always show; the matches button follows padNewMatchesHidden, which
    // hides it in a network game.
    newMatches->setVisible(!padNewMatchesHidden(session));
}

QLabel* padTitleMake(QWidget* pad, int width) {
    // Placed 8 pixels in from the left and 6 down, 26 pixels high; the caller chooses the width to
    // suit its pad.
    QLabel* title =
        makeLabel(pad, QStringLiteral("fxs_scoreBook"), QString(), QRect(8, 6, width, 26));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("color: rgb(255,240,200); font: bold 13pt 'DejaVu Serif';"));
    return title;
}

void padChoicesMake(QWidget* pad, std::span<const PadChoice> choices, std::span<QPushButton*> made,
                    const std::function<void(int)>& chosen) {
    for (const PadChoice& c : choices) {
        // Each button's object name is indexed by the choice's own index, not by its position in
        // the choices span.
        auto* button = makeButton(pad, indexedName(QStringLiteral("cmd_whichScore"), c.index),
                                  QString::fromLatin1(c.caption), c.rect);
        // Copied so that each lambda captures its own index by value and each button reports its
        // own choice.
        const int index = c.index;
        QObject::connect(button, &QPushButton::clicked, pad, [chosen, index] { chosen(index); });
        // Precondition: made needs a slot for every index used in choices, because the span is
        // indexed without a check.
        made[c.index] = button;
    }
}

std::array<QLabel*, records::padPages> padTabsMake(QWidget* pad, QRect first, int step) {
    std::array<QLabel*, records::padPages> tabs{};
    // Tabs run left to right: tab p is first shifted p*step to the right, so with step 70 the
    // third tab sits 140 pixels right of the first.
    for (int p = 0; p < records::padPages; ++p) {
        tabs[p] = makeLabel(pad, indexedName(QStringLiteral("ssp_PageNum"), p),
                            QStringLiteral("Page %1").arg(p + 1), first.translated(p * step, 0));
        tabs[p]->setAlignment(Qt::AlignCenter);
        setBackground(tabs[p], tabGrey);
    }
    return tabs;
}

void padTabButtonsMake(const std::array<QLabel*, records::padPages>& tabs,
                       const std::function<void(int)>& chosen) {
    for (int p = 0; p < records::padPages; ++p) {
        // As a child of the label and given the label's own rect, the button covers exactly the
        // tab and moves with it; the transparent style lets the label show through.
        auto* button = new QPushButton(tabs[p]);
        button->setObjectName(indexedName(QStringLiteral("cmd_page"), p));
        button->setFlat(true);
        button->setGeometry(tabs[p]->rect());
        button->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        // The pad is the connection's context, so the connection ends when the pad is destroyed.
        QObject::connect(button, &QPushButton::clicked, tabs[p]->parentWidget(),
                         [chosen, p] { chosen(p); });
    }
}

void padTabsMark(const std::array<QLabel*, records::padPages>& tabs, int page, QColor paper) {
    for (int p = 0; p < records::padPages; ++p) {
        const bool current = p == page;
        // The current tab takes the paper's colour and loses its top border, so it reads as one
        // piece with the paper above it.
        setBackground(tabs[p], current ? paper : tabGrey);
        tabs[p]->setStyleSheet(
            current
                ? QStringLiteral("border: 1px solid rgb(80,40,40); border-top: none; font: bold;")
                : QStringLiteral("border: 1px solid rgb(80,40,40);"));
    }
}

void padExitMake(QWidget* pad, QPoint at) {
    auto* exit = makeButton(pad, QStringLiteral("cmd_exit"), QStringLiteral("Exit"),
                            QRect(at, QSize(80, 28)));
    QObject::connect(exit, &QPushButton::clicked, pad, &QWidget::close);
}

// Entry 0 of lines is skipped, and positions past the end of lines become empty strings, so the
// result always holds count entries. For example, lines {x, a, b} with count 4 gives a, b, "", "".
// A count of 0 or less gives an empty list.
QStringList padList(const std::vector<QString>& lines, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << (i < static_cast<int>(lines.size()) ? lines[i] : QString());
    return out;
}

// Copies six rule values from the session options; hollywoodScoring is not part of PadRules.
records::PadRules padRules(const records::Session& session) {
    const auto& r = session.options.rules;
    records::PadRules rules;
    rules.gameScoreValue = r.gameScoreValue;
    rules.gameBonusValue = r.gameBonusValue;
    rules.skunkBonusValue = r.skunkBonusValue;
    rules.boxBonusValue = r.boxBonusValue;
    rules.doubleOnSkunk = r.doubleOnSkunk;
    rules.doubleThirdGame = r.doubleThirdGame;
    return rules;
}

void padPlace(QWidget* pad, const QWidget* over) {
    // With no window given, the active window is the owner; if that is the pad itself, there is no
    // owner and the pad is centred on the primary screen.
    if (!over) over = QApplication::activeWindow();
    if (over == pad) over = nullptr;
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = pad->frameGeometry().size();
    QRect place(QPoint(0, 0), size);
    if (over) {
        const QRect owner = over->frameGeometry();
        // QRect's right() is inclusive, hence the +1. For example, with the area running 0..1919,
        // an owner whose right edge is 1400 and a pad 500 wide: 1401+500=1901 fits within 1920, so
        // the pad goes on the right. With the owner's right edge at 1500 the sum is 2001, so the
        // left side is tried.
        if (owner.right() + 1 + size.width() <= area.right() + 1)
            place.moveTopLeft(QPoint(owner.right() + 1, owner.top()));
        else if (owner.left() - size.width() >= area.left())
            place.moveTopLeft(QPoint(owner.left() - size.width(), owner.top()));
        else
            place.moveCenter(owner.center());
    } else {
        place.moveCenter(area.center());
    }
    // The clamp keeps the pad inside the screen area. The max keeps the upper bound from falling
    // below the lower one, which std::clamp requires, when the pad is larger than the area; such a
    // pad is pinned to the area's left or top edge.
    place.moveLeft(std::clamp(place.left(), area.left(),
                              std::max(area.left(), area.right() + 1 - size.width())));
    place.moveTop(std::clamp(place.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - size.height())));
    pad->move(place.topLeft());
}

bool padNewMatchesHidden(const records::Session& session) {
    return session.networkGame;
}

void padNotice(QWidget* pad, const QStringList& lines) {
    messageBox(pad, MessageIcon::information, lines.join(u'\n'));
}

bool padNewHands(const PadParts& parts, QWidget* pad) {
    records::Session& s = parts.session;
    // With no completed hands there is nothing to delete; a notice shows and the pad stays open.
    if (s.scores.handsPlayed == 0) {
        padNotice(pad, {QStringLiteral("No Hands have been completed.")});
        return false;
    }
    const QString& opponent = s.opponentName;
    const QStringList lines =
        s.networkGame
            ? QStringList{QStringLiteral("1. New Hands: Send a request to ") + opponent +
                              QStringLiteral(
                                  " asking to delete the hands played so far in this game. "),
                          QStringLiteral("2. ") + opponent +
                              QStringLiteral(" must agree before the game will be started over "
                                             "with new hands.")}
            : QStringList{QStringLiteral("1. Delete the hands played so far in this game. "),
                          QStringLiteral("2. Start this game over with new hands.")};
    if (!warning(pad, lines)) return false;
    // In a network game the other player has to agree first: the request goes out.
    if (s.networkGame) {
        // Nothing is cleared here: the argument is false here and true in padNewMatch, and the pad
        // still closes.
        parts.game.networkRequestSend(false);
        return true;
    }
    s.scores.handScoresClear();
    // The table starts over from the emptied list, then the file follows it.
    parts.game.newHandsRestart();
    parts.game.handScoresSave();
    return true;
}

bool padNewMatch(const PadParts& parts, QWidget* pad) {
    records::Session& s = parts.session;
    // Nothing to delete when no games are stored; the pad stays open.
    if (s.scores.gamesStored == 0) {
        padNotice(pad, {QStringLiteral("No games have been completed in this match.")});
        return false;
    }
    const QString& opponent = s.opponentName;
    const QStringList lines =
        s.networkGame
            ? QStringList{QStringLiteral("1. New Match:  Send a request to ") + opponent +
                              QStringLiteral(
                                  " asking to delete the games played so far in this match. "),
                          QStringLiteral("2. ") + opponent +
                              QStringLiteral(" must agree before the match will be started over "
                                             "with new games.")}
            : QStringList{QStringLiteral("1. Delete the games played so far in this match. "),
                          QStringLiteral("2. Start this match over with new games.")};
    if (!warning(pad, lines)) return false;
    if (s.networkGame) {
        parts.game.networkRequestSend(true);
        return true;
    }
    // Unlike padNewHands, the game list is also cleared and saved; the match scores are left
    // alone.
    s.scores.handScoresClear();
    s.syncScoreOwners();
    s.scores.gameScoresClear();
    parts.game.newHandsRestart();
    parts.game.handScoresSave();
    s.scores.gameScoresSave();
    return true;
}

bool padNewMatches(const PadParts& parts, QWidget* pad) {
    records::Session& s = parts.session;
    if (s.scores.matchesPlayed == 0) {
        padNotice(pad, {QStringLiteral("No matches have been completed.")});
        return false;
    }
    // This action has no network branch; padNewButtonsShow hides its button in a network game.
    if (!warning(pad, {QStringLiteral("1. Delete the matches on file. ")})) return false;
    s.syncScoreOwners();
    s.scores.matchScoresClear();
    return true;
}

void padRecordMatchIfFull(records::Session& session) {
    records::Session& s = session;
    s.syncScoreOwners();
    const auto result = s.scores.recordMatchIfFull();
    // The notices have no parent window. Both may show, one after the other, when the match is
    // recorded and the match list is also full.
    if (result.recorded) padNotice(nullptr, records::maxGamesNotice(records::maxGames));
    if (result.full) padNotice(nullptr, records::maxMatchesNotice(records::maxMatches));
}

ScorePads::~ScorePads() {
    // The pads are not owned here; closing them on destruction keeps none of them open without a
    // holder.
    close();
}

void ScorePads::open() {
    close();
    // The session's scoring option picks which of the two pads opens.
    if (parts_.session.options.rules.hollywoodScoring) {
        holly_ = new frm_scoreBookHolly(parts_, false);
        holly_->show();
        holly_->activate();
    } else {
        book_ = new frm_scoreBook(parts_);
        book_->show();
    }
}

void ScorePads::gameEnd(int code) {
    close();
    // Only code 2 chooses the Hollywood pad; every other code, not just 1, opens the standard pad.
    if (code == 2) {
        // Loaded unseen; it shows itself when the set has been decided.
        holly_ = new frm_scoreBookHolly(parts_, true);
    } else {
        book_ = new frm_scoreBook(parts_);
        book_->show();
    }
}

frm_scoreBook* ScorePads::book() const {
    // Null when no standard pad exists or after it has been destroyed.
    return book_.data();
}

frm_scoreBookHolly* ScorePads::holly() const {
    return holly_.data();
}

void ScorePads::close() {
    // close() only asks each window to close; a pointer keeps its value until the pad object is
    // actually destroyed.
    if (book_) book_->close();
    if (holly_) holly_->close();
}

}  // namespace corvale::ui
