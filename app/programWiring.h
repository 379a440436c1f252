#pragma once
// Corvale as a whole: the sign-in window first, the card table loaded while
// the player types, the score pads on the table's buttons, the sound player
// behind every window. The program's main() and the end-to-end tests use this.

#include <QObject>
#include <memory>

namespace corvale::table {
class frm_startUp;
class CharacterServices;
}  // namespace corvale::table

namespace corvale::ui {
class frm_playerName;
}

namespace corvale::app {

class Program : public QObject {
    Q_OBJECT
  public:
    Program();
    ~Program() override;

    // Opens the sign-in window.
    void start();

    ui::frm_playerName* signIn() const { return signIn_.get(); }
    table::frm_startUp* table() const { return table_.get(); }

  signals:
    // The program has ended ("End" on the table or the sign-in window).
    void finished();

  private:
    void tableLoad();
    void scoresToLists();
    void scoresSave();

    std::unique_ptr<table::CharacterServices> services_;
    std::unique_ptr<table::frm_startUp> table_;
    std::unique_ptr<ui::frm_playerName> signIn_;
};

}  // namespace corvale::app
