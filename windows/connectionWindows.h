#pragma once
// What the Host a Game and Join a Game windows do alike: the banner's colours,
// the conversation box, sending a typed line, Enter in the send box, and the
// records forgetting the network game when a window unloads.

#include <QObject>
#include <QString>
#include <functional>

#include "network/chatLog.h"

class QDialog;
class QPlainTextEdit;
class QWidget;

namespace corvale::network {
class Transport;
enum class BannerTone;
}  // namespace corvale::network

namespace corvale::records {
struct Session;
}

namespace corvale::ui {

// White on green once connected, white on red while waiting or after a failure.
void bannerPaint(QWidget* banner, network::BannerTone tone);

// The conversation as the received-messages box shows it.
QString chatBoxText(const network::ChatLog& chat);
// A received-messages box kept up to date one message at a time: the new
// entry goes in front, the entry the log dropped leaves the end. A box that
// was emptied (the join window's disconnect) shows the whole log again.
void chatBoxAdd(QPlainTextEdit* box, const network::ChatLog& chat,
                const network::ChatLog::Change& change);

// Sends one typed line to the other player; an empty line sends nothing.
// Returns whether anything was sent.
bool chatLineSend(network::Transport& transport, const QString& text);

// No button of the window is its default: Enter belongs to the box it is
// typed in (Resolve, Send).
void defaultButtonsOff(QDialog* window);

// The records forget the network game (connection, role, opponent).
void networkSessionForget(records::Session& session);

// Enter in a send box presses its button unless the previous key was Enter
// too; Enter never reaches the box itself.
class EnterSends : public QObject {
  public:
    EnterSends(QObject* parent, std::function<void()> press);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> press_;
    bool previousEnter_ = false;
};

}  // namespace corvale::ui
