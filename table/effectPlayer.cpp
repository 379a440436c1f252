// Playing the engine's effects in order: slides on the 20 ms timer, pauses on
// the 100 ms timer, dialogs that wait for the player. The engine is already in
// its next state; the table only catches up with it, and ignores clicks until
// it has.
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "engine/cards.h"
#include "engine/game.h"
#include "engine/masterPlayer.h"
#include "engine/messages.h"
#include "play/gameSession.h"
#include "records/paths.h"
#include "table/cardItem.h"
#include "table/chatPanel.h"
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_shuffle.h"
#include "table/frm_startUp.h"
#include "table/gameInfoPanel.h"
#include "table/panel.h"
#include "table/tableAccessibility.h"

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
    return waiting_ || pumping_ || !queue_.empty();
}

void frm_startUp::playEffects(const engine::Effects& effects) {
    for (const Effect& e : effects) queue_.push_back(e);
    if (!waiting_ && !pumping_) pump();
}

void frm_startUp::pump() {
    pumping_ = true;
    while (!waiting_ && !queue_.empty()) {
        const Effect e = queue_.front();
        queue_.pop_front();
        if (!playOne(e)) waiting_ = true;
    }
    pumping_ = false;
}

void frm_startUp::resume() {
    waiting_ = false;
    if (!pumping_) pump();
}

bool frm_startUp::playOne(const Effect& e) {
    switch (e.kind) {
        case EffectKind::move:
            if (e.from == Place::deck) dealing_ = true;
            startMove(e);
            return !flight_.active;
        case EffectKind::pause: {
            const double scale = paths::timeScale();
            if (e.code <= 0 || scale <= 0) return true;
            pauseLeft_ = e.code;
            genTimer_.start(std::max(1, static_cast<int>(100 * scale)));
            return false;
        }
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
        case EffectKind::warning:
            // The engine sends the warning's sound as its own effect just before.
            warningShow(e.code, qs(e.text), e.flag, 0);
            return false;
        case EffectKind::hint:
            hintShow(e.code);
            return true;
        case EffectKind::status:
            statusShow(e.code, qs(e.text));
            return true;
        case EffectKind::statusHide:
            gameInfoMsg_->hide();
            return true;
        case EffectKind::remark:
            services_->remarkSay(e.code);
            return true;
        case EffectKind::sound:
            services_->soundPlay(e.code);
            return true;
        case EffectKind::stockCaption:
            stockCaption_->setText(qs(engine::stockCaption(engine::deckSize - e.code)));
            return true;
        case EffectKind::gameTypeCaption:
            gameTypeCaptionSet(qs(e.text), qs(e.text2));
            return true;
        case EffectKind::stockPictures:
            stockTop_ = e.code;
            for (int k = 1; k <= 5; ++k) stockPile_[k]->setVisible(k <= stockTop_);
            return true;
        case EffectKind::discardPictures:
            discardSteps_ = std::clamp(e.code, 0, 5);
            return true;
        case EffectKind::discardTop:
            discardTopCard_ = e.card;
            for (int k = 0; k <= 5; ++k) {
                discardStack_[k]->setVisible(e.card != 0 && k <= discardSteps_);
                if (k == discardSteps_ && e.card) {
                    discardStack_[k]->setPixmap(faces_.face(e.card));
                    discardStack_[k]->card = e.card;
                }
            }
            lblDiscards_->show();
            return true;
        case EffectKind::spadeMarks:
            for (auto* m : spadeMarks_) m->setVisible(e.flag);
            if (auto* s = findChild<QLabel*>(QStringLiteral("img_spade(1)"))) s->setVisible(e.flag);
            return true;
        case EffectKind::shuffleDisplay:
            if (!options_.showShuffle) return true;
            // The riffle runs first; the deal goes on when it has closed.
            services_->animationsPause(true);
            shuffle_->start(faces_.back(), game().humanDeals, mode_.tableHeight, [this] {
                services_->animationsPause(false);
                if (!pumping_)
                    resume();
                else
                    waiting_ = false;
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
            for (int n = 1; n <= 52; ++n) handCards_[n]->hide();
            holderItem_->hide();
            return true;
        case EffectKind::cardRaised:
            if (e.card >= 1 && e.card <= 52) {
                handCards_[e.card]->setPos(holder_.cards[e.card] - QPoint(0, e.flag ? 10 : 0));
                if (e.flag) services_->cardSelectSound();
            }
            return true;
        case EffectKind::computerFanCloses:
            computerCardsArrange();
            return true;
        case EffectKind::layoutCard:
            layoutCardShow(e);
            return true;
        case EffectKind::layoutRowHide:
            if (e.side == 1) {
                for (int k = 1; k <= 11; ++k) meldRow_[k]->hide();
                humanLayoutCount_ = humanLayoutGaps_ = 0;
                chatLayoutsShown(*this, false);  // the knock was withdrawn
            } else {
                computerLayoutCount_ = computerLayoutGaps_ = 0;
            }
            return true;
        case EffectKind::layoutWindowOpen:
            services_->animationsPause(true);
            {
                // Over the table's top, between the score panel (and its "?")
                // and the menu, ending just above the opponent's row: the
                // scores, the menu and the opponent's melds stay in sight.
                const int from =
                    std::max(scorePanel_->geometry().right(),
                             whatsThis_->isVisible() ? whatsThis_->geometry().right() : 0);
                const int to = menuPanel_->x();
                const QPoint bottomMiddle((from + to) / 2, slots_.computer[0].y() - 4);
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
            // Every scored hand goes to disk at once: a crash or a killed
            // program never loses a hand. A hand that ends the game is
            // written after the pad has settled the game (its own save
            // follows), so the game file gets the game's line.
            if (game().gameWinner == 0) parts_.program.scoresSave();
            return true;
        case EffectKind::state:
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
            for (int r = 0; r < 5; ++r) {
                scoreHuman_[r]->setText(QStringLiteral("0"));
                scoreComputer_[r]->setText(QStringLiteral("0"));
            }
            for (auto* total : scoreTotals_) total->setText(QStringLiteral("0"));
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

QPoint frm_startUp::placePosition(Place place, int slot, int card, bool from) const {
    const QSize back = faces_.backSize();
    switch (place) {
        case Place::deck:
            return QPoint(mode_.tableWidth / 2 - back.width() / 2,
                          game().humanDeals ? mode_.tableHeight - 20 : 242);
        case Place::stock:
            return pileLayer(stockAnchor(mode_), std::max(0, stockTop_));
        case Place::discard:
            return pileLayer(discardAnchor(mode_), discardSteps_);
        case Place::humanHolder:
            if (dealing_) return slots_.player[std::clamp(slot, 0, 10)];
            return holderCardPos(std::clamp(card, 1, 52));
        case Place::computerHand:
            if (dealing_) return slots_.computer[std::clamp(slot, 0, 10)];
            if (from) return computerCards_[1]->pos().toPoint();
            return computerFanSlot(slots_.computer[0], back, std::clamp(slot, 1, 11) - 1);
        case Place::humanMeldRow:
            return meldRowSlot(holder_.holder, faces_.faceSize(), std::max(0, slot - 1),
                               std::max(0, game().manual.workingMeld - 1), 1.0 / 8.0);
        case Place::computerLayout:
            return computerLayoutSlot(
                computerLayoutOrigin(mode_, slots_.computer[0], faces_.faceSize()),
                faces_.faceSize(), std::max(0, slot - 1), 0, false);
    }
    return QPoint();
}

void frm_startUp::startMove(const Effect& e) {
    Flight& f = flight_;
    f = Flight{};
    const QPoint to = placePosition(e.to, e.slot, e.card, false);
    QPoint from = placePosition(e.from, e.slot, e.card, true);
    f.picture = e.faceUp ? cardMove_ : cardBack_;
    f.picture->setPixmap(e.faceUp ? faces_.face(e.card) : faces_.back());
    f.picture->card = e.faceUp ? e.card : 0;

    switch (e.to) {
        case Place::humanHolder:
            f.destination = dealing_ ? playerCards_[std::clamp(e.slot, 0, 10)]
                                     : handCards_[std::clamp(e.card, 1, 52)];
            break;
        case Place::computerHand:
            f.destination = computerCards_[dealing_ ? std::clamp(e.slot, 0, 10) : 11];
            break;
        case Place::discard:
            f.destination = discardStack_[discardSteps_];
            break;
        case Place::humanMeldRow:
            f.destination = meldRow_[std::clamp(e.slot, 1, 11)];
            break;
        default:
            f.destination = nullptr;
            break;
    }
    if (e.to == Place::computerHand && !dealing_) f.destination->setPos(to);

    const int speed = std::max(1, options_.gameSpeed);
    if (e.from == Place::deck) {
        f.motion = CardMotion::dealing(from, to, game().firstSide == engine::sideHuman ? 20 : 60);
    } else if (e.to == Place::humanMeldRow) {
        f.motion = CardMotion::dealing(from, to, speed);
    } else if (e.from == Place::stock && e.to == Place::humanHolder && mode_.tableWidth >= 800) {
        f.motion =
            CardMotion::dropping(from, to, speed, from.y() + back().height(), back().height());
    } else {
        f.motion = CardMotion::stepping(from, to, speed);
    }

    if (e.from == Place::humanHolder && e.card >= 1) handCards_[e.card]->hide();
    // The card just drawn stays marked in the holder until the next discard.
    if (e.from == Place::humanHolder || dealing_) drawnMark(0);
    if ((e.from == Place::stock || e.from == Place::discard) && e.to == Place::humanHolder &&
        !dealing_)
        drawnMark(e.card);
    if (e.from == Place::computerHand && !dealing_) f.fanStep = 11;
    if (e.from == Place::discard) {
        // The card leaves the pile; the engine names the new top next.
        discardStack_[discardSteps_]->hide();
    }
    if (f.destination) {
        const bool face = e.to == Place::computerHand
                              ? false
                              : (e.to == Place::humanHolder && dealing_ ? false : true);
        f.destination->setPixmap(face ? faces_.face(e.card) : faces_.back());
        f.destination->card = face ? e.card : 0;
        if (e.to != Place::humanHolder || dealing_) f.destination->hide();
    }
    f.picture->setPos(from);
    f.picture->setVisible(f.fanStep == 0);
    f.active = true;
    services_->cardSound();

    const double scale = paths::timeScale();
    if (scale <= 0) {
        while (f.active) onSlideTick();
        return;
    }
    slideTimer_.start(std::max(1, static_cast<int>(20 * scale)));
}

void frm_startUp::onSlideTick() {
    Flight& f = flight_;
    if (!f.active) {
        slideTimer_.stop();
        return;
    }
    parts_.game.idleReset();
    if (f.fanStep >= 3) {
        // The opponent's fan closes up, one card per tick, from the right.
        const qreal left = computerCards_[1]->x();
        if (f.fanStep == 11) {
            computerCards_[11]->hide();
        }
        computerCards_[f.fanStep]->setX(left + f.fanStep + 2);
        if (--f.fanStep < 3) {
            f.fanStep = 0;
            computerCardsArrange();
            computerCards_[11]->hide();
            f.picture->setPos(computerCards_[1]->pos());
            f.motion = CardMotion::stepping(computerCards_[1]->pos().toPoint(), f.motion.target(),
                                            std::max(1, options_.gameSpeed));
            f.picture->show();
        }
        return;
    }
    const bool landed = f.motion.tick();
    f.picture->setPos(f.motion.position());
    if (landed) finishMove();
}

void frm_startUp::finishMove() {
    Flight& f = flight_;
    slideTimer_.stop();
    f.active = false;
    f.picture->hide();
    if (f.destination) {
        f.destination->show();
        // A pile layer that grew shows the same face under the new top.
        for (int k = 0; k < 6; ++k) {
            if (f.destination != discardStack_[k]) continue;
            for (int j = 0; j < k; ++j) {
                if (!discardStack_[j]->card) {
                    discardStack_[j]->setPixmap(f.destination->pixmap());
                    discardStack_[j]->card = f.destination->card;
                }
                discardStack_[j]->show();
            }
        }
    }
    // The moving picture waits out of sight below the window.
    f.picture->setPos(0, height() + 200);
    if (!pumping_) resume();
}

void frm_startUp::drawnMark(int card) {
    if (drawnCard_ >= 1 && drawnCard_ <= 52) handCards_[drawnCard_]->setFrame({}, 0);
    drawnCard_ = card >= 1 && card <= 52 ? card : 0;
    if (drawnCard_) handCards_[drawnCard_]->setFrame(drawnMarkColour, 2);
}

QPixmap frm_startUp::back() const {
    return faces_.back();
}

// ---------------------------------------------------------------- table pictures

void frm_startUp::tableClear() {
    drawnMark(0);
    chatLayoutsShown(*this, false);
    // A network notice ("Replies AFFIMATIVE.", "Affirmative reply sent") has
    // been read once the next hand starts; it would cover the chat.
    if (!wizardAnswer_) gameWizard_->hide();
    for (int i = 0; i <= 11; ++i) {
        computerCards_[i]->hide();
        computerCards_[i]->setPixmap(faces_.back());
        computerCards_[i]->card = 0;
        computerCards_[i]->layoutGroup = 0;
        computerCards_[i]->setY(slots_.computer[0].y());
    }
    for (int i = 0; i <= 10; ++i) playerCards_[i]->hide();
    for (int k = 1; k <= 11; ++k) meldRow_[k]->hide();
    for (int k = 0; k <= 5; ++k) {
        discardStack_[k]->hide();
        stockPile_[k]->hide();
    }
    for (int n = 1; n <= 52; ++n) {
        handCards_[n]->hide();
        handCards_[n]->setPos(holder_.cards[n]);
    }
    for (auto* m : spadeMarks_) m->hide();
    lblStock_->hide();
    lblDiscards_->hide();
    gameHelp_->hide();
    gameInfoMsg_->hide();
    discardSteps_ = 0;
    discardTopCard_ = 0;
    stockTop_ = 5;
    humanLayoutCount_ = humanLayoutGaps_ = 0;
    computerLayoutCount_ = computerLayoutGaps_ = 0;
    dealing_ = false;
    // The deck waits on the dealer's side until the backs fly.
    cardBack_->setPixmap(faces_.back());
    for (int i = 1; i <= 10; ++i) computerCards_[i]->setPos(slots_.computer[i]);
}

void frm_startUp::computerCardsArrange() {
    const QSize back = faces_.backSize();
    for (int k = 1; k <= 11; ++k) {
        computerCards_[k]->setPos(computerFanSlot(slots_.computer[0], back, k - 1));
        computerCards_[k]->setZValue(30 + k);
    }
}

void frm_startUp::holderCardsShow(const std::vector<int>& cards) {
    if (dealing_) {
        // The deal is over: the backs on the table give way to the holder,
        // the opponent's cards close into a fan and the stock takes its place.
        dealing_ = false;
        for (int i = 0; i <= 10; ++i) playerCards_[i]->hide();
        computerCardsArrange();
        for (int k = 1; k <= 10; ++k) computerCards_[k]->show();
        computerCards_[11]->hide();
        pilesLayout();
        for (int k = 0; k <= 5; ++k) stockPile_[k]->setVisible(k <= stockTop_);
        lblStock_->show();
        lblDiscards_->show();
    }
    holderItem_->show();
    for (int n = 1; n <= 52; ++n) handCards_[n]->hide();
    int z = 1;
    for (int card : cards) {
        if (card < 1 || card > 52) continue;
        handCards_[card]->setPos(holder_.cards[card]);
        handCards_[card]->setZValue(z++);
        handCards_[card]->show();
    }
    // Meld cards of the layout window stay out of the holder.
    for (int k = 1; k <= 11; ++k)
        if (meldRow_[k]->isVisible() && meldRow_[k]->card) handCards_[meldRow_[k]->card]->hide();
    buttons_[4]->setEnabled(buttonState_.tableOn() &&
                            (!game().handInProgress || !game().humanMayDiscard));
}

void frm_startUp::layoutCardShow(const Effect& e) {
    chatLayoutsShown(*this, true);
    const QSize card = faces_.faceSize();
    if (e.side == 1) {
        if (humanLayoutCount_ >= 11) return;
        if (e.flag && humanLayoutCount_ > 0) ++humanLayoutGaps_;
        const int index = humanLayoutCount_++;
        QPoint p = meldRowSlot(holder_.holder, card, index, 0, 0) +
                   QPoint(humanLayoutGaps_ * card.width() / 4, 0);
        if (e.mark == engine::markLaidOff) p.ry() -= 20;
        CardItem* it = meldRow_[index + 1];
        it->setPixmap(faces_.face(e.card));
        it->card = e.card;
        it->layoutGroup = e.group;
        it->laidOff = e.mark == engine::markLaidOff;
        it->setPos(p);
        it->setZValue(40 + index);
        it->show();
    } else {
        if (computerLayoutCount_ >= 11) return;
        if (e.flag && computerLayoutCount_ > 0) ++computerLayoutGaps_;
        const int index = computerLayoutCount_++;
        const QPoint p =
            computerLayoutSlot(computerLayoutOrigin(mode_, slots_.computer[0], card), card, index,
                               computerLayoutGaps_, e.mark == engine::markLaidOff);
        CardItem* it = computerCards_[index + 1];
        it->setPixmap(faces_.face(e.card));
        it->card = e.card;
        it->layoutGroup = e.group;
        it->laidOff = e.mark == engine::markLaidOff;
        it->setPos(p);
        it->setZValue(30 + index);
        it->show();
        if (computerLayoutCount_ == 1)
            for (int k = 2; k <= 11; ++k) computerCards_[k]->hide();
    }
}

// ---------------------------------------------------------------- messages

void frm_startUp::warningShow(int code, const QString& text, bool decision, int sound) {
    if (sound > 0) services_->soundPlay(sound);
    warningDecision_ = decision;
    warnings_->ask(text, decision, code);
}

void frm_startUp::warningLocal(int code, std::function<void(bool)> then) {
    engine::MessageNames names;
    names.playerName = playerName_.toStdString();
    names.opponentName = opponentName_.toStdString();
    names.actionCaption = caption_.toStdString();
    const auto info = engine::warningInfo(code);
    localWarning_ = true;
    localAnswer_ = std::move(then);
    waiting_ = true;
    if (info.sound > 0) services_->soundPlay(info.sound);
    warnings_->ask(qs(engine::warningText(code, names)), info.kind == engine::WarningKind::decision,
                   code);
}

void frm_startUp::onWarningAnswered(bool ok) {
    services_->soundPlay(1);
    if (localWarning_) {
        localWarning_ = false;
        auto then = std::move(localAnswer_);
        localAnswer_ = nullptr;
        waiting_ = false;
        if (then) then(ok);
        if (!waiting_) resume();
        return;
    }
    if (warningDecision_) {
        warningDecision_ = false;
        const auto answer = parts_.game.warningAnswer(ok);
        for (auto it = answer.rbegin(); it != answer.rend(); ++it) queue_.push_front(*it);
    }
    resume();
}

void frm_startUp::hintShow(int code) {
    // The hint may have waited behind animations: the engine's rule decides
    // again whether the table still shows one now.
    if (code < 1 || code > 4 || options_.gameWizard ||
        engine::wizardHint(game(), code) == engine::hint::hidden) {
        gameHelp_->hide();
        return;
    }
    gameHelpText_->setText(QString::fromStdString(engine::hintText(code)));
    gameHelp_->move(width() / 2 - gameHelp_->width() / 4 - gameHelp_->width() / 2,
                    height() - holder_.holder.height() - (gameHelp_->height() + 10) - 4);
    gameHelpCheck_->blockSignals(true);
    gameHelpCheck_->setChecked(false);
    gameHelpCheck_->blockSignals(false);
    gameHelp_->raise();
    gameHelp_->show();
    tableAnnounce(gameHelp_, gameHelpText_->text());
}

void frm_startUp::masterHintShow() {
    const std::string move = engine::masterHint(parts_.game.game());
    if (move.empty()) return;
    gameHelpText_->setText(QString::fromStdString(move));
    tableAnnounce(gameHelp_, gameHelpText_->text());
    if (gameHelp_->isVisible()) return;
    gameHelp_->move(width() / 2 - gameHelp_->width() / 4 - gameHelp_->width() / 2,
                    height() - holder_.holder.height() - (gameHelp_->height() + 10) - 4);
    gameHelp_->raise();
    gameHelp_->show();
}

int frm_startUp::statusTopBelow(const QWidget* panel) const {
    const int top = holder_.holder.top() + 10;
    return panel && panel->isVisible() ? std::max(top, panel->geometry().bottom() + 6) : top;
}

void frm_startUp::statusShow(int code, const QString& text) {
    const bool go = code == 21 || code == 25 || code == 26;
    gameInfoMsg_->setStyleSheet(
        code == 0
            ? QStringLiteral(
                  "QFrame#ssp_gameInfoMsg { background: #fff3b0; } QLabel { color: #2b1a00; }")
        : go ? QStringLiteral("QFrame#ssp_gameInfoMsg { background: #00a000; }")
             : QStringLiteral("QFrame#ssp_gameInfoMsg { background: #ff8080; }"));
    lightGo_ = go;
    trafficLightSet(go ? QStringLiteral("go") : QStringLiteral("stop"));
    if (game().networkGame && !lightTimer_.isActive()) lightTimer_.start();
    // Tall enough for the whole text: the restart notice runs to seven lines.
    gameInfoMsgText_->setText(text);
    const int textHeight = gameInfoMsgText_->heightForWidth(gameInfoMsgText_->width());
    const int panelHeight = std::max(statusPanelHeight, textHeight + 6);
    gameInfoMsg_->resize(gameInfoMsg_->width(), panelHeight);
    gameInfoMsgText_->resize(gameInfoMsgText_->width(), panelHeight - 4);
    light_->move(light_->x(), (panelHeight - light_->height()) / 2);
    int left = (width() - gameInfoMsg_->width()) / 2;
    int top = height() - holder_.holder.height() - (gameInfoMsg_->height() + 10);
    if ((code > 0 && code < 14) || code == 26) left -= gameInfoMsg_->width() / 6;
    if (code == 15 || code == 27 || code == 28) top = holder_.holder.top() + 10;
    // While the rules are agreed the line stands below the rules panel (no
    // hand is in the holder then), not over the panel's text or its buttons
    // (the last-played notice of a table opened again included).
    if (code == 20 || code == 21 || code == 23 || (gameInfo_ && gameInfo_->isVisible()))
        top = statusTopBelow(gameInfo_);
    if (code == 15) left = (width() - gameInfoMsg_->width()) / 4;
    gameInfoMsg_->move(left, top);
    gameInfoMsgText_->setAlignment(
        engine::statusLeftAligned(code) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    gameInfoMsg_->raise();
    gameInfoMsg_->show();
    tableAnnounce(gameInfoMsg_, text);
}

void frm_startUp::scoreShow(const engine::ScoreDisplay& s) {
    scoreLabelsSet(s);
    services_->handEndShow(s.handWinner);
}

void frm_startUp::scoreLabelsSet(const engine::ScoreDisplay& s) {
    auto n = [](int v) { return QString::number(v); };
    if (s.hollywood) {
        scoreHuman_[0]->setText(QStringLiteral("Hollywood"));
        scoreComputer_[0]->setText(QStringLiteral("Scoring"));
    } else {
        scoreHuman_[0]->setText(n(s.humanPrevTotal));
        scoreComputer_[0]->setText(n(s.computerPrevTotal));
    }
    scoreHuman_[1]->setText(n(s.humanHandScore));
    scoreComputer_[1]->setText(n(s.computerHandScore));
    scoreHuman_[2]->setText(n(s.humanHandBonus));
    scoreComputer_[2]->setText(n(s.computerHandBonus));
    scoreHuman_[3]->setText(n(s.humanGameTotal));
    scoreComputer_[3]->setText(n(s.computerGameTotal));
    scoreHuman_[4]->setText(n(s.humanBoxes));
    scoreComputer_[4]->setText(n(s.computerBoxes));
    scoreTotals_[0]->setText(n(s.humanGameTotal));
    scoreTotals_[1]->setText(n(s.computerGameTotal));
}

void frm_startUp::scoreFirstRowSet() {
    QFont f = scoreHuman_[0]->font();
    if (game().options.hollywoodScoring) {
        scoreHuman_[0]->setText(QStringLiteral("Hollywood"));
        scoreComputer_[0]->setText(QStringLiteral("Scoring"));
        f.setBold(false);
    } else {
        if (scoreHuman_[0]->text() == QStringLiteral("Hollywood")) {
            scoreHuman_[0]->setText(QStringLiteral("0"));
            scoreComputer_[0]->setText(QStringLiteral("0"));
        }
        f.setBold(true);
    }
    scoreHuman_[0]->setFont(f);
    scoreComputer_[0]->setFont(f);
}

void frm_startUp::gameTypeCaptionSet(const QString& longText, const QString& shortText) {
    const bool narrow = typeGin_->width() <= scoreSize_->width();
    typeGinText_->setText(narrow ? shortText : longText);
    cardCoverText_->setText(QStringLiteral("          ") + longText);
    typeGin_->show();
    typeGin_->raise();
}

void frm_startUp::benchTick() {
    Flight& f = flight_;
    if (!f.active) {
        f = Flight{};
        f.picture = cardMove_;
        cardMove_->setPixmap(faces_.face(1));
        cardMove_->show();
        f.motion = CardMotion::stepping(QPoint(40, 300), QPoint(700, 300), 1);
        f.active = true;
    }
    const bool landed = f.motion.tick();
    f.picture->setPos(f.motion.position());
    if (landed) f.active = false;
}

}  // namespace corvale::table
