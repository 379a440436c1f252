#include "windows/frm_scorePads.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "records/session.h"
#include "windows/frm_common.h"
#include "windows/frm_scoreBook.h"
#include "windows/frm_scoreBookHolly.h"

namespace corvale::ui {

namespace {
records::Session& session() {
    return records::programSession();
}

bool warning(QWidget* pad, const QStringList& lines) {
    if (links().warningTwoButton) return links().warningTwoButton(lines);
    return messageBox(pad, MessageIcon::exclamation, lines.join(u'\n'), true);
}

void saveHands() {
    if (links().handScoresSave) {
        links().handScoresSave();
        return;
    }
    records::Session& s = session();
    s.syncScoreOwners();
    s.scores.handScoresSave(s.options.rules, records::ScorePanel{}, false);
}

// In a network game the other player has to agree first.
bool networkConsent(int kind) {
    if (!session().networkGame) return true;
    return links().newRequestSend && links().newRequestSend(kind);
}
}  // namespace

void padWindowInit(QWidget* pad, const QString& objectName, const QString& caption,
                   const QSize& size) {
    pad->setObjectName(objectName);
    pad->setAttribute(Qt::WA_DeleteOnClose);
    pad->setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    pad->setWindowTitle(caption);
    setBackground(pad, QColor(128, 64, 64));
    pad->setFixedSize(size);
}

void padNewButtonsShow(QWidget* newHands, QWidget* newMatch, QWidget* newMatches) {
    const bool hideHandsGames = padNewHandsAndGamesHidden();
    newHands->setVisible(!hideHandsGames);
    newMatch->setVisible(!hideHandsGames);
    newMatches->setVisible(!padNewMatchesHidden());
}

QStringList padList(const std::vector<QString>& lines, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << (i < static_cast<int>(lines.size()) ? lines[i] : QString());
    return out;
}

records::PadRules padRules() {
    const auto& r = session().options.rules;
    records::PadRules rules;
    rules.gameScoreValue = r.gameScoreValue;
    rules.gameBonusValue = r.gameBonusValue;
    rules.skunkBonusValue = r.skunkBonusValue;
    rules.boxBonusValue = r.boxBonusValue;
    rules.doubleOnSkunk = r.doubleOnSkunk;
    rules.doubleThirdGame = r.doubleThirdGame;
    return rules;
}

void padPlace(QWidget* pad) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        pad->move(area.right() - 3 - pad->frameGeometry().width() + 1,
                  area.bottom() - 32 - pad->frameGeometry().height() + 1);
    }
}

bool padNewHandsAndGamesHidden() {
    return session().networkGame && links().networkLayoutPending && links().networkLayoutPending();
}

bool padNewMatchesHidden() {
    return session().networkGame;
}

void padNotice(QWidget* pad, const QStringList& lines) {
    if (links().notice)
        links().notice(lines);
    else
        messageBox(pad, MessageIcon::information, lines.join(u'\n'));
}

bool padNewHands(QWidget* pad) {
    records::Session& s = session();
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
    if (!networkConsent(0)) return true;
    s.scores.handScoresClear();
    // The table starts over from the emptied list, then the file follows it.
    if (links().newHandsRestart) links().newHandsRestart();
    saveHands();
    return true;
}

bool padNewMatch(QWidget* pad) {
    records::Session& s = session();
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
    if (!networkConsent(1)) return true;
    s.scores.handScoresClear();
    s.syncScoreOwners();
    s.scores.gameScoresClear();
    if (links().newHandsRestart) links().newHandsRestart();
    saveHands();
    s.scores.gameScoresSave();
    return true;
}

bool padNewMatches(QWidget* pad) {
    records::Session& s = session();
    if (s.scores.matchesPlayed == 0) {
        padNotice(pad, {QStringLiteral("No matches have been completed.")});
        return false;
    }
    if (!warning(pad, {QStringLiteral("1. Delete the matches on file. ")})) return false;
    s.syncScoreOwners();
    s.scores.matchScoresClear();
    return true;
}

void padRecordMatchIfFull() {
    records::Session& s = session();
    s.syncScoreOwners();
    const auto result = s.scores.recordMatchIfFull();
    if (result.recorded) padNotice(nullptr, records::maxGamesNotice(records::maxGames));
    if (result.full) padNotice(nullptr, records::maxMatchesNotice(records::maxMatches));
}

void scorePadOpen() {
    scorePadsClose();
    if (session().options.rules.hollywoodScoring) {
        auto* pad = new frm_scoreBookHolly(false);
        pad->show();
        pad->activate();
    } else {
        auto* pad = new frm_scoreBook();
        pad->show();
    }
}

void scorePadGameEnd(int code) {
    scorePadsClose();
    if (code == 2) {
        // Loaded unseen; it shows itself when the set has been decided.
        new frm_scoreBookHolly(true);
    } else {
        auto* pad = new frm_scoreBook();
        pad->show();
    }
}

void scorePadsClose() {
    if (frm_scoreBook* pad = frm_scoreBook::instance()) pad->close();
    if (frm_scoreBookHolly* pad = frm_scoreBookHolly::instance()) pad->close();
}

}  // namespace corvale::ui
