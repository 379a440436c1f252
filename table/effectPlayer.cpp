/*
 * Drives the queue of engine effects. play() appends to the queue, and pump() takes effects in
 * order until playOne returns false, which sets waiting_. The slide timer, the pause timer, a
 * warning's answer or release() then clear waiting_ and pump again. pumping_ keeps a resume that
 * happens inside a pump from starting a second, nested loop. Moves keep their state in flight_,
 * one flight at a time.
 */
#include "table/effectPlayer.h"

#include <algorithm>

#include "play/gameSession.h"
#include "records/paths.h"
#include "table/cardItem.h"
#include "table/frm_gameWarnings.h"
#include "table/tableOptions.h"
#include "table/tableServices.h"

namespace corvale::table {

using engine::Effect;
using engine::EffectKind;

EffectPlayer::EffectPlayer(Stage& stage, TableScene& scene, play::GameSession& game,
                           TableServices& services, const TableOptions& options,
                           frm_gameWarnings& warnings)
    : stage_(stage),
      scene_(scene),
      game_(game),
      services_(services),
      options_(options),
      warnings_(warnings) {
    slideTimer_.setTimerType(Qt::PreciseTimer);
    connect(&slideTimer_, &QTimer::timeout, this, &EffectPlayer::onSlideTick);
    connect(&pauseTimer_, &QTimer::timeout, this, [this] {
        // The pause counts down in 100 ms steps scaled by the time scale, so a code of 5 takes
        // five ticks.
        if (--pauseLeft_ <= 0) {
            pauseTimer_.stop();
            resume();
        }
    });
    connect(&warnings_, &frm_gameWarnings::answered, this, &EffectPlayer::warningAnswered);
}

bool EffectPlayer::busy() const {
    return waiting_ || pumping_ || !queue_.empty();
}

void EffectPlayer::play(const engine::Effects& effects) {
    for (const Effect& e : effects) queue_.push_back(e);
    if (!waiting_ && !pumping_) pump();
}

void EffectPlayer::pump() {
    pumping_ = true;
    while (!waiting_ && !queue_.empty()) {
        const Effect e = queue_.front();
        queue_.pop_front();
        if (!playOne(e)) waiting_ = true;
    }
    pumping_ = false;
}

void EffectPlayer::resume() {
    waiting_ = false;
    if (!pumping_) pump();
}

void EffectPlayer::release() {
    // Inside a pump only the flag is cleared, and the running loop goes on with the next effect.
    if (!pumping_)
        resume();
    else
        waiting_ = false;
}

bool EffectPlayer::playOne(const Effect& e) {
    switch (e.kind) {
        case EffectKind::move:
            startMove(e);
            // With no time scale the flight has already landed inside startMove, so the queue goes
            // straight on; otherwise the queue waits for finishMove.
            return !flight_.active;
        case EffectKind::pause: {
            const double scale = paths::timeScale();
            if (e.code <= 0 || scale <= 0) return true;
            pauseLeft_ = e.code;
            pauseTimer_.start(std::max(1, static_cast<int>(100 * scale)));
            return false;
        }
        case EffectKind::warning:
            // The engine sends the warning's sound as its own effect just before.
            warningDecision_ = e.flag;
            warnings_.ask(QString::fromStdString(e.text), e.flag, e.code);
            return false;
        default:
            return stage_.effectShow(e);
    }
}

// ---------------------------------------------------------------- card flights

void EffectPlayer::startMove(const Effect& e) {
    Flight& f = flight_;
    f = scene_.flightStart(e, game_.game(), std::max(1, options_.gameSpeed));
    services_.cardSound();

    const double scale = paths::timeScale();
    if (scale <= 0) {
        while (f.active) onSlideTick();
        return;
    }
    slideTimer_.start(std::max(1, static_cast<int>(20 * scale)));
}

void EffectPlayer::onSlideTick() {
    Flight& f = flight_;
    if (!f.active) {
        slideTimer_.stop();
        return;
    }
    game_.idleReset();
    // From fan step 3 on, the tick closes the fan instead of moving the picture.
    if (f.fanStep >= 3) {
        scene_.fanCloseStep(f, std::max(1, options_.gameSpeed));
        return;
    }
    const bool landed = f.motion.tick();
    f.picture->setPos(f.motion.position());
    if (landed) finishMove();
}

void EffectPlayer::finishMove() {
    slideTimer_.stop();
    scene_.flightLand(flight_);
    // A flight landed by startMove's loop during a pump must not pump again; there playOne returns
    // true and the running loop continues.
    if (!pumping_) resume();
}

void EffectPlayer::benchTick() {
    scene_.benchTick(flight_);
}

// ---------------------------------------------------------------- waiting for the player

void EffectPlayer::warningLocal(int code, const QString& text, bool decision, int sound,
                                std::function<void(bool)> then) {
    localWarning_ = true;
    localAnswer_ = std::move(then);
    waiting_ = true;
    if (sound > 0) services_.soundPlay(sound);
    warnings_.ask(text, decision, code);
}

void EffectPlayer::warningAnswered(bool ok) {
    services_.soundPlay(1);
    if (localWarning_) {
        localWarning_ = false;
        auto then = std::move(localAnswer_);
        localAnswer_ = nullptr;
        // waiting_ is cleared before the callback runs, so a callback that raises another warning
        // sets it again and keeps the queue held.
        waiting_ = false;
        if (then) then(ok);
        if (!waiting_) resume();
        return;
    }
    if (warningDecision_) {
        warningDecision_ = false;
        const auto answer = game_.warningAnswer(ok);
        // The engine's follow-up effects are pushed to the front in reverse, so they play in their
        // own order before anything already queued.
        for (auto it = answer.rbegin(); it != answer.rend(); ++it) queue_.push_front(*it);
    }
    resume();
}

}  // namespace corvale::table
