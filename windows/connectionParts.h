#pragma once
// What the Host a Game and Join a Game windows are built with: the program's
// connection to the other player, the conversation log they share with the
// table, and the records, sound and help of the run.

#include <QString>

class QWidget;

#include "windows/windowLinks.h"

namespace corvale::network {
class Transport;
class ChatLog;
class PortMapper;
}  // namespace corvale::network

namespace corvale::ui {

class InvitationHost;

// What the connection windows ask of the program beyond the transport.
class ConnectionProgram {
  public:
    virtual ~ConnectionProgram() = default;
    virtual void helpOpen(int context) = 0;
    // "Click here to Email an Internet Invitation": the e-mail invitation
    // for what the Host window holds.
    virtual void invitationOpen(InvitationHost& host, QWidget* hostWindow) = 0;
    // Game and chat ports (the test override or 1028 / 1029).
    virtual quint16 gamePort() const = 0;
    virtual quint16 chatPort() const = 0;
    // The router's port mapping, or null when the program may not touch
    // the router (tests).
    virtual network::PortMapper* portMapper() { return nullptr; }
};

struct ConnectionParts {
    network::Transport& transport;
    network::ChatLog& chat;
    records::Session& session;
    records::Settings& settings;
    ConnectionProgram& program;
    WindowSound& sound;
};

}  // namespace corvale::ui
