// Plays the game's effects in order: card flights on the 20 ms timer, pauses
// on the 100 ms timer, warnings that wait for the player's answer. The engine
// is already in its next state; the table only catches up with it, and
// ignores clicks while it does (busy()). Every other effect the player hands
// to its stage, which shows it at once.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

#include "engine/effects.h"
#include "table/tableScene.h"

namespace corvale::play {
class GameSession;
}

namespace corvale::table {

class TableServices;
struct TableOptions;
class frm_gameWarnings;

class EffectPlayer : public QObject {
    Q_OBJECT
  public:
    // Where the effects that take no time of the player's own are shown.
    class Stage {
      public:
        virtual ~Stage() = default;
        // Shows `e` at once; false: the player waits until release() (the
        // shuffle display).
        virtual bool effectShow(const engine::Effect& e) = 0;
    };

    EffectPlayer(Stage& stage, TableScene& scene, play::GameSession& game, TableServices& services,
                 const TableOptions& options, frm_gameWarnings& warnings);

    // True while effects are being played (clicks are ignored then).
    bool busy() const;
    // Plays a list of effects (appended to whatever is still playing).
    void play(const engine::Effects& effects);
    // The wait an effect began is over (the shuffle display has closed).
    void release();
    // A warning the table raises itself (not the engine's): `then` gets the
    // answer; nothing plays until it has been given.
    void warningLocal(int code, const QString& text, bool decision, int sound,
                      std::function<void(bool)> then);
    // Benchmarks: one slide tick.
    void benchTick();

  private:
    void pump();
    bool playOne(const engine::Effect& e);  // false: wait until resumed
    void resume();
    void startMove(const engine::Effect& e);
    void onSlideTick();
    void finishMove();
    void warningAnswered(bool ok);

    Stage& stage_;
    TableScene& scene_;
    play::GameSession& game_;
    TableServices& services_;
    const TableOptions& options_;
    frm_gameWarnings& warnings_;

    std::deque<engine::Effect> queue_;
    bool waiting_ = false;
    bool pumping_ = false;
    QTimer slideTimer_;
    QTimer pauseTimer_;
    int pauseLeft_ = 0;
    Flight flight_;
    bool warningDecision_ = false;  // the engine's warning asks OK or Cancel
    bool localWarning_ = false;     // the warning open is the table's own
    std::function<void(bool)> localAnswer_;
};

}  // namespace corvale::table
