#pragma once
// Corvale as a whole: the sign-in window first, the card table loaded while
// the player types, the score pads on the table's buttons, the sound player
// behind every window. The program's main() and the end-to-end tests use this.

#include <QObject>
#include <memory>

#include "engine/random.h"
#include "play/gameSession.h"
#include "table/tableProgram.h"

namespace corvale::table {
class frm_startUp;
class CharacterServices;
}  // namespace corvale::table

namespace corvale::ui {
class frm_playerName;
}

namespace corvale::app {

class Program : public QObject, private table::TableProgram {
    Q_OBJECT
  public:
    Program();
    ~Program() override;

    // Opens the sign-in window.
    void start();

    ui::frm_playerName* signIn() const { return signIn_.get(); }
    table::frm_startUp* table() const { return table_.get(); }
    // The running game; tests drive it as the table does.
    play::GameSession& game() { return game_; }

  signals:
    // The program has ended ("End" on the table or the sign-in window).
    void finished();

  private:
    void tableLoad();
    void scoresToLists();
    void playOnTable(const engine::Effects& effects);

    // What the table asks of the program.
    void scoreBookOpen() override;
    void scorePadOpen() override;
    void scorePadClose() override;
    void scorePadGameEnd(int code) override;
    void scoresSave() override;
    void tableClosed() override;

    play::GameSession game_;
    engine::Random random_;  // the windows' own chances (card scatter, random opponent)
    std::unique_ptr<table::CharacterServices> services_;
    std::unique_ptr<table::frm_startUp> table_;
    std::unique_ptr<ui::frm_playerName> signIn_;
};

}  // namespace corvale::app
