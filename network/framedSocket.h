#pragma once
// One end of one connection: a TCP socket that speaks in whole messages.
// Reads everything the peer sends as it arrives, cuts it into messages and
// closes the connection on the first frame that breaks the rules, so a peer
// can never make us hold more than one incomplete message.

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include "protocol/frame.h"

namespace corvale::network {

class FramedSocket : public QObject {
    Q_OBJECT
  public:
    // Takes ownership of `socket` (connected or connecting).
    explicit FramedSocket(QTcpSocket* socket, QObject* parent = nullptr);
    ~FramedSocket() override;

    bool isConnected() const;
    // Writes the framed message; false when the connection is not up.
    bool send(const Message& message);
    // Closes at once; no further signals except none (safe inside a slot of ours).
    void close();
    QTcpSocket* socket() const { return socket_; }
    // The error of the last failure of the socket (connect or transfer).
    QAbstractSocket::SocketError lastError() const { return lastError_; }
    QString lastErrorText() const { return lastErrorText_; }

  Q_SIGNALS:
    void connected();
    // Some bytes arrived (a piece of a message, or several messages).
    void arrival();
    void messageReceived(const corvale::network::Message& message);
    // The peer broke the frame rules; the connection is already closed.
    void protocolError(const QString& what);
    // The connection went down (not after close()).
    void disconnected();
    // Connecting failed (refused, unreachable, ...) before it was ever up.
    void connectFailed(QAbstractSocket::SocketError error, const QString& description);

  private:
    void readAvailable();

    QPointer<QTcpSocket> socket_;
    FrameReader reader_;
    bool wasConnected_ = false;
    bool closed_ = false;
    QAbstractSocket::SocketError lastError_ = QAbstractSocket::UnknownSocketError;
    QString lastErrorText_;
};

}  // namespace corvale::network
