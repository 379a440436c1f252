// What each of the engine's effects shows on the table: captions, status and
// hints, scores, the layout window, the pictures of the scene. The effect
// player hands them over in order; moves, pauses and warnings it plays itself.
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "engine/cards.h"
#include "engine/game.h"
#include "engine/handReview.h"
#include "engine/masterPlayer.h"
#include "engine/messages.h"
#include "play/gameSession.h"
#include "records/paths.h"
#include "table/cardItem.h"
#include "table/chatPanel.h"
#include "table/coverStrip.h"
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_shuffle.h"
#include "table/frm_startUp.h"
#include "table/gameInfoPanel.h"
#include "table/handReviewPanel.h"
#include "table/panel.h"
#include "table/scoreBoard.h"
#include "table/statusLine.h"
#include "table/tableAccessibility.h"
#include "table/tableNotices.h"

namespace corvale::table {

namespace {
// The chat of a network game keeps clear of the knock's layouts.
void chatLayoutsShown(QWidget& table, bool shown) {
    if (auto* chat = table.findChild<ChatPanel*>()) chat->layoutsShown(shown);
}
}  // namespace

using engine::Effect;
using engine::EffectKind;
using engine::Place;

namespace {
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

bool frm_startUp::busy() const {
    return player_->busy();
}

void frm_startUp::playEffects(const engine::Effects& effects) {
    player_->play(effects);
}

bool frm_startUp::effectShow(const Effect& e) {
    switch (e.kind) {
        case EffectKind::move:
        case EffectKind::pause:
        case EffectKind::warning:
            return true;  // the player's own
        case EffectKind::caption:
            actionCaptionSet(qs(e.text));
            return true;
        case EffectKind::mainButtons:
            buttonState_.mainSet(e.flag);
            mainButtonsApply();
            return true;
        case EffectKind::tableButtons:
            if (e.flag)
                tableButtonsEnable();
            else
                tableButtonsDisable();
            return true;
        case EffectKind::hint:
            hintShow(e.code);
            return true;
        case EffectKind::status:
            statusShow(e.code, qs(e.text));
            return true;
        case EffectKind::statusHide:
            statusLine_->hide();
            return true;
        case EffectKind::remark:
            services_->remarkSay(e.code);
            return true;
        case EffectKind::sound:
            services_->soundPlay(e.code);
            return true;
        case EffectKind::stockCaption:
            cover_->stockCaptionSet(qs(engine::stockCaption(engine::deckSize - e.code)));
            return true;
        case EffectKind::gameTypeCaption:
            gameTypeCaptionSet(qs(e.text), qs(e.text2));
            return true;
        case EffectKind::stockPictures:
            tableScene_->stockPicturesSet(e.code);
            return true;
        case EffectKind::discardPictures:
            tableScene_->discardPicturesSet(e.code);
            return true;
        case EffectKind::discardTop:
            tableScene_->discardTopSet(e.card);
            return true;
        case EffectKind::spadeMarks:
            tableScene_->spadeMarksShow(e.flag);
            cover_->spadeShow(e.flag);
            return true;
        case EffectKind::shuffleDisplay:
            if (!options_.showShuffle) return true;
            // The riffle runs first; the deal goes on when it has closed.
            services_->animationsPause(true);
            shuffle_->start(tableScene_->faces().back(), game().humanDeals, mode_.tableHeight,
                            [this] {
                                services_->animationsPause(false);
                                player_->release();
                            });
            return !shuffle_->isVisible() && paths::timeScale() <= 0;
        case EffectKind::tableClear:
            tableClear();
            // Start / New Hand: the score files follow the game that starts
            // (a finished game or a renewed match list is written at once).
            parts_.program.scoresSave();
            return true;
        case EffectKind::holderCards:
            holderCardsShow(e.cards);
            return true;
        case EffectKind::holderHide:
            tableScene_->holderHide();
            return true;
        case EffectKind::cardRaised:
            if (e.card >= 1 && e.card <= 52) {
                tableScene_->cardRaise(e.card, e.flag);
                if (e.flag) services_->cardSelectSound();
            }
            return true;
        case EffectKind::computerFanCloses:
            tableScene_->computerCardsArrange();
            return true;
        case EffectKind::layoutCard:
            chatLayoutsShown(*this, true);
            tableScene_->layoutCardShow(e);
            return true;
        case EffectKind::layoutRowHide:
            tableScene_->layoutRowHide(e.side);
            if (e.side == 1) chatLayoutsShown(*this, false);  // the knock was withdrawn
            return true;
        case EffectKind::layoutWindowOpen:
            services_->animationsPause(true);
            {
                // Over the table's top, between the score panel (and its "?")
                // and the menu, ending just above the opponent's row: the
                // scores, the menu and the opponent's melds stay in sight.
                const int from =
                    std::max(scorePanel()->geometry().right(),
                             whatsThis_->isVisible() ? whatsThis_->geometry().right() : 0);
                const int to = menuPanel()->x();
                const QPoint bottomMiddle((from + to) / 2,
                                          tableScene_->handSlots().computer[0].y() - 4);
                message_->open(e.flag,
                               tableToGlobal(bottomMiddle) - QPoint(message_->width() / 2, 0));
            }
            return true;
        case EffectKind::layoutText:
            message_->setText(static_cast<engine::LayoutElement>(e.code), qs(e.text), e.flag);
            return true;
        case EffectKind::layoutButtonVisible:
            message_->setButtonVisible(e.code, e.flag);
            return true;
        case EffectKind::layoutWindowClose:
            message_->close();
            services_->animationsPause(false);
            return true;
        case EffectKind::score:
            scoreShow(e.score);
            handReviewShow();
            // Every scored hand goes to disk at once: a crash or a killed
            // program never loses a hand. A hand that ends the game is
            // written after the pad has settled the game (its own save
            // follows), so the game file gets the game's line.
            if (game().gameWinner == 0) parts_.program.scoresSave();
            return true;
        case EffectKind::state:
            // Two cards left on the stock: the hand ends without a score.
            if (e.text == engine::handPhaseName(engine::HandPhase::drawn)) handReviewShow();
            return true;
        case EffectKind::scorePad:
            parts_.program.scorePadGameEnd(e.code);
            return true;
        case EffectKind::saveScores:
            parts_.program.scoresSave();
            return true;
        case EffectKind::matchClosed:
        case EffectKind::matchesRenewed:
            return true;
        case EffectKind::newGame:
            scoreBoard_->scoresClear();
            scoreFirstRowSet();
            return true;
        case EffectKind::closeTable:
            services_->musicStop();
            closing_ = true;
            close();
            return true;
        case EffectKind::announce:
            // What the peer is told; the table shows nothing of it.
            return true;
    }
    return true;
}

// ---------------------------------------------------------------- card moves

// ---------------------------------------------------------------- table pictures

void frm_startUp::tableClear() {
    review_->hide();  // the last hand's review stays at hand behind "Review"
    tableScene_->drawnMark(0);
    chatLayoutsShown(*this, false);
    // A network notice ("Replies AFFIMATIVE.", "Affirmative reply sent") has
    // been read once the next hand starts; it would cover the chat.
    notices_->decisionNoticeHide();
    tableScene_->clear();
    notices_->hintHide();
    statusLine_->hide();
}

// ---------------------------------------------------------------- hand review

QRect frm_startUp::handReviewArea() const {
    // Where the holder was: the hand is over and the holder is put away;
    // the layouts stand above it, the cover's bar below.
    const QRect holder = tableScene_->holder().holder;
    const QFrame* cover = cover_->frame();
    const int bottom = cover->isVisible() ? cover->geometry().top() - 3 : holder.bottom();
    return QRect(QPoint(holder.left() + 4, holder.top() + 2),
                 QPoint(holder.right() - 4, std::min(bottom, height() - 3)));
}

void frm_startUp::handReviewShow() {
    const engine::Game& g = game();
    if (!g.handOver) return;
    review_->reviewShow(engine::handReview(g), handReviewArea());
    scoreBoard_->reviewButton()->setEnabled(true);
}

void frm_startUp::handReviewToggle() {
    if (review_->isVisible())
        review_->hide();
    else
        review_->reopen(handReviewArea());
}

void frm_startUp::holderCardsShow(const std::vector<int>& cards) {
    tableScene_->holderCardsShow(cards);
    button(4)->setEnabled(buttonState_.tableOn() &&
                          (!game().handInProgress || !game().humanMayDiscard));
}

// ---------------------------------------------------------------- messages

void frm_startUp::warningLocal(int code, std::function<void(bool)> then) {
    engine::MessageNames names;
    names.playerName = playerName_.toStdString();
    names.opponentName = opponentName_.toStdString();
    names.actionCaption = caption_.toStdString();
    const auto info = engine::warningInfo(code);
    player_->warningLocal(code, qs(engine::warningText(code, names)),
                          info.kind == engine::WarningKind::decision, info.sound, std::move(then));
}

void frm_startUp::hintShow(int code) {
    // The hint may have waited behind animations: the engine's rule decides
    // again whether the table still shows one now.
    if (code < 1 || code > 4 || options_.gameWizard ||
        engine::wizardHint(game(), code) == engine::hint::hidden) {
        notices_->hintHide();
        return;
    }
    notices_->hintShow(QString::fromStdString(engine::hintText(code)),
                       tableScene_->holder().holder.height());
}

void frm_startUp::masterHintShow() {
    const std::string move = engine::masterHint(parts_.game.game());
    if (move.empty()) return;
    notices_->masterHintShow(QString::fromStdString(move), tableScene_->holder().holder.height());
}

QRect frm_startUp::pilesArea() const {
    return tableScene_->pilesArea();
}

int frm_startUp::statusTopBelow(const QWidget* panel) const {
    return StatusLine::topBelow(tableScene_->holder().holder, panel);
}

void frm_startUp::statusShow(int code, const QString& text) {
    statusLine_->show(code, text, game().networkGame, tableScene_->holder().holder, gameInfo_);
}

void frm_startUp::scoreShow(const engine::ScoreDisplay& s) {
    scoreBoard_->scoresShow(s);
    services_->handEndShow(s.handWinner);
}

void frm_startUp::scoreFirstRowSet() {
    scoreBoard_->firstRowSet(game().options.hollywoodScoring);
}

void frm_startUp::gameTypeCaptionSet(const QString& longText, const QString& shortText) {
    scoreBoard_->gameTypeSet(longText, shortText);
    cover_->gameTypeSet(longText);
}

void frm_startUp::benchTick() {
    player_->benchTick();
}

}  // namespace corvale::table
