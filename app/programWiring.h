#pragma once
// Corvale as a whole: the sign-in window first, the card table loaded while
// the player types, the score pads on the table's buttons, the sound player
// behind every window. The program owns the game session, the records of the
// run, the preferences and the sound, and hands each window what it needs
// when it builds it. The program's main() and the end-to-end tests use this.

#include <QObject>
#include <memory>

#include "engine/random.h"
#include "play/gameSession.h"
#include "records/session.h"
#include "records/settings.h"
#include "records/statisticsRecorder.h"
#include "table/tableProgram.h"
#include "windows/windowLinks.h"

namespace corvale::table {
class frm_startUp;
class TableWindow;
}  // namespace corvale::table

namespace corvale::character {
class CharacterServices;
}  // namespace corvale::character

namespace corvale::sound {
class SoundSystem;
}  // namespace corvale::sound

namespace corvale::network {
class NetworkGame;
}

namespace corvale::ui {
class frm_playerName;
class ScorePads;
}  // namespace corvale::ui

namespace corvale::app {

class NetworkPlay;

class Program : public QObject,
                private table::TableProgram,
                private ui::SignInProgram,
                private ui::PadGame,
                private ui::WindowSound {
    Q_OBJECT
  public:
    Program();
    ~Program() override;

    // Opens the sign-in window.
    void start();

    ui::frm_playerName* signIn() const { return signIn_.get(); }
    table::frm_startUp* table() const { return table_.get(); }
    ui::ScorePads& pads() const { return *pads_; }
    // The records of this run (who plays whom, options, scores).
    records::Session& session() { return session_; }
    // The game against a person (connection, chat, network game).
    NetworkPlay& network() const { return *network_; }

  signals:
    // The program has ended ("End" on the table or the sign-in window).
    void finished();

  private:
    void scoresToLists();
    void playOnTable(const engine::Effects& effects);

    // The network game at the table (rules agreed, status line, requests,
    // the end of the game).
    void networkGameConnect(network::NetworkGame* game);
    void networkStatus(int code, const QString& text);
    void networkRulesArrived();
    void networkRequestArrived(bool newMatch, const QString& text);
    void networkReplyArrived(bool affirmative, const QString& text);
    void networkGameOver();

    // What the table asks of the program.
    void scoreBookOpen() override;
    void statisticsOpen() override;
    void scorePadOpen() override;
    void scorePadClose() override;
    void scorePadGameEnd(int code) override;
    void scoresSave() override;
    void tableClosed() override;

    // What the sign-in and opponent windows ask.
    void tableLoad() override;
    void tableGameTypeCaption(const QString& caption) override;
    void tableAdvertiser(const QString& name, const QString& text) override;
    void tableScoresLoaded(bool restored, const records::ScorePanel& panel,
                           bool spadeMarker) override;
    void tableShow() override;
    void helpOpen(int context) override;
    double uniform() override;
    void programEnd() override;
    void hostOrJoin(int which) override;
    void scoreCountsAnnounce() override;
    void networkClose() override;

    // What the score pads ask.
    int gameWinner() const override;
    void newHandsRestart() override;
    void handScoresSave() override;
    void gameCountersChanged() override;
    void hollywoodGameEnded(const QString& winner) override;
    void networkRequestSend(bool newMatch) override;

    // The sound behind the windows.
    void soundPlay(int n) override;
    void soundPlayThen(int n, std::function<void()> done) override;
    void cardSoundStop() override;
    void noticeDeclined(bool declined) override;

    play::GameSession game_;
    records::Session session_;
    records::StatisticsRecorder history_;
    records::Settings settings_;
    engine::Random random_;  // the windows' own chances (card scatter, music, random opponents)
    std::unique_ptr<sound::SoundSystem> sound_;
    std::unique_ptr<character::CharacterServices> services_;
    std::unique_ptr<ui::ScorePads> pads_;
    std::unique_ptr<NetworkPlay> network_;
    std::unique_ptr<table::frm_startUp> table_;
    // The resizable window the table is shown in, scaled; goes before the table.
    std::unique_ptr<table::TableWindow> tableWindow_;
    std::unique_ptr<ui::frm_playerName> signIn_;
};

}  // namespace corvale::app
