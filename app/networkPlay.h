#pragma once
// The program's side of a game against a person: the connection, the
// conversation log, the network game and the Host or Join window while one is
// open. The sign-in window opens a window through it; the window's unload
// (Cancel, choosing the computer, "End") ends the network game.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <memory>

#include "network/chatLog.h"
#include "network/networkGame.h"
#include "network/portMapper.h"
#include "network/transport.h"
#include "table/chatPanel.h"
#include "windows/connectionParts.h"
#include "windows/frm_client.h"
#include "windows/frm_host.h"

namespace corvale::play {
class GameSession;
}

namespace corvale::app {

// What the router was asked to map, in data/portMap.dta (a line-record file
// like the other lists of the data folder, written whole and atomically).
class MappingRecordFile : public network::MappingRecord {
  public:
    MappingRecordFile();
    QStringList load() override;
    bool save(const QStringList& lines) override;
    QString path() const { return path_; }

  private:
    QString path_;
};

class NetworkPlay : public QObject,
                    public ui::ConnectionProgram,
                    public network::TransportFeedback,
                    public network::NetworkScores,
                    public table::ChatLink {
    Q_OBJECT
  public:
    NetworkPlay(play::GameSession& game, records::Session& session, records::Settings& settings,
                ui::WindowSound& sound, std::function<void(int)> helpOpen);
    ~NetworkPlay() override;

    // Host (0) or Join (1): the window opens modally and this returns once
    // it is hidden ("Play Gin") or closed (the network game is then over).
    // A host window kept open after a lost connection shows again.
    void hostOrJoin(int which, QWidget* parent);
    // The same window, built and not yet shown (tests show it themselves).
    QDialog* windowOpen(int which, QWidget* parent);
    ui::frm_host* host() const { return host_; }
    ui::frm_client* client() const { return client_; }
    // Leaving the sign-in window for the table: our counts go to the peer.
    void scoreCountsAnnounce();
    // The table has opened in a network game: the score check and the rules.
    void tableOpened();
    // The open window unloads: the connection closes and the game is over.
    void close();
    // The program is ending: a dropped connection shows no message.
    void shutdown();

    bool windowOpen() const { return host_ || client_; }
    network::Transport& transport() { return transport_; }
    network::ChatLog& chat() { return chat_; }
    network::NetworkGame* game() { return game_.get(); }

    // The table opens in a network game: its chat panel (built once), with
    // the predefined messages loaded and the log shown. `idleReset` clears
    // the table's idle count.
    table::ChatPanel* tableChatOpen(QWidget* table, std::function<void()> idleReset);
    // The table unloads: the predefined messages are saved.
    void tableChatClose();
    table::ChatPanel* chatPanel() const { return chatPanel_; }

    // ChatLink
    void chatSend(const QString& text) override;
    void hurrySend() override;
    void resendLastGame() override;
    void chatShown() override;
    void idleReset() override;
    void soundPlay(int n) override;

    // ConnectionProgram
    void helpOpen(int context) override;
    void invitationOpen(ui::InvitationHost& host, QWidget* hostWindow) override;
    quint16 gamePort() const override;
    quint16 chatPort() const override;
    network::PortMapper* portMapper() override;

    // TransportFeedback
    void messageBox(const QString& text, bool critical) override;
    void playSound(const QString& wave, std::function<void()> finished) override;

    // NetworkScores
    network::ScoreCounts localCounts() override;
    void scoresReset(bool games) override;
    QStringList scoresKeepAside() override;

  signals:
    // The conversation log changed (a message arrived or the log emptied).
    void chatChanged();
    // One message came into the log (the views add it instead of showing
    // the whole log again); `dropped` is the oldest entry it pushed out.
    void chatAdded(const QString& added, const QString& dropped);
    // The peer pressed "Hurry Message".
    void hurryReceived();
    // The game connection is gone.
    void connectionLost(const QString& message);
    // A network game began (a Host or Join window opened): the program
    // connects what the table shows of it.
    void gameCreated(corvale::network::NetworkGame* game);
    // The scores of the game were started over (score check or agreed
    // request); the table shows the cleared score panel.
    void scoresRestarted(const corvale::engine::Effects& effects);

  private:
    void chatArrived(const network::Message& m);
    void chatAdd(const network::ChatLog::Change& change);
    void greeted(const QString& opponentName, int opponentIndex);
    void indicatorsShow();

    play::GameSession& gameSession_;
    records::Session& session_;
    records::Settings& settings_;
    ui::WindowSound& sound_;
    std::function<void(int)> helpOpen_;
    network::Transport transport_;
    network::ChatLog chat_;
    std::unique_ptr<network::NetworkGame> game_;
    QPointer<ui::frm_host> host_;
    QPointer<ui::frm_client> client_;
    bool shuttingDown_ = false;
    QPointer<table::ChatPanel> chatPanel_;
    std::function<void()> idleReset_;
    // Last, so that the mappings go first when the program ends.
    MappingRecordFile mappingRecord_;
    network::PortMapper portMapper_;
};

}  // namespace corvale::app
