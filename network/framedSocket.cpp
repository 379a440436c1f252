/*
 * Wraps a QTcpSocket, which it takes as its own child, and turns the socket's byte stream into
 * messageReceived signals through a FrameReader; outgoing messages go through frameEncode. The
 * socket's connected, readyRead, disconnected and errorOccurred signals are translated into this
 * class's own signals. closed_ is set before any of disconnected, connectFailed or protocolError
 * is emitted and is checked before each of them, so a connection ends with one such signal and
 * none follows close().
 */
#include "network/framedSocket.h"

namespace corvale::network {

namespace {
// Read in slices so the messages of one slice are handed on before the next
// slice is read: a flooding peer cannot pile up messages in memory.
constexpr qint64 readSlice = 16 * 1024;
}  // namespace

FramedSocket::FramedSocket(QTcpSocket* socket, QObject* parent) : QObject(parent), socket_(socket) {
    socket_->setParent(this);
    // Qt's own buffer never holds more than one whole frame either.
    socket_->setReadBufferSize(static_cast<qint64>(lengthBytes + maxMessageLength));
    // Turns off Nagle's delay so small game messages go out at once; the option is set again in
    // the connected handler, for a socket that was still connecting here.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A socket handed over already connected never emits connected, so its state is read now. The
    // flag later decides whether an error counts as a failed connect or as a lost connection.
    wasConnected_ = socket_->state() == QAbstractSocket::ConnectedState;
    connect(socket_, &QTcpSocket::connected, this, [this] {
        wasConnected_ = true;
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Q_EMIT connected();
    });
    connect(socket_, &QTcpSocket::readyRead, this, &FramedSocket::readAvailable);
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        if (closed_) return;
        closed_ = true;
        Q_EMIT disconnected();
    });
    // An error before the connection was ever up ends it as connectFailed. After that, an error
    // reports disconnected only when the socket has left the connected state, and a remote close
    // is left to the disconnected handler, so that it is reported once.
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        lastError_ = error;
        lastErrorText_ = socket_ ? socket_->errorString() : QString();
        if (closed_) return;
        if (!wasConnected_) {
            closed_ = true;
            Q_EMIT connectFailed(error, lastErrorText_);
        } else if (socket_ && socket_->state() != QAbstractSocket::ConnectedState &&
                   error != QAbstractSocket::RemoteHostClosedError) {
            closed_ = true;
            Q_EMIT disconnected();
        }
    });
}

// closed_ is set before abort, so signals the socket emits during abort do nothing here.
FramedSocket::~FramedSocket() {
    closed_ = true;
    if (socket_) socket_->abort();
}

bool FramedSocket::isConnected() const {
    return !closed_ && socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

bool FramedSocket::send(const Message& message) {
    if (!isConnected()) return false;
    const std::string frame = frameEncode(message.name, message.payload);
    const qint64 written = socket_->write(frame.data(), static_cast<qint64>(frame.size()));
    // flush hands the bytes to the system now rather than on a later pass of the event loop; a
    // short write returns false.
    socket_->flush();
    return written == static_cast<qint64>(frame.size());
}

void FramedSocket::close() {
    closed_ = true;
    if (socket_) socket_->abort();
}

void FramedSocket::readAvailable() {
    // A slot of arrival or messageReceived may delete this object, so the guarded pointer is
    // checked after every emit before any member is touched.
    QPointer<FramedSocket> self(this);
    char buffer[readSlice];
    while (self && !closed_ && socket_ && socket_->bytesAvailable() > 0) {
        const qint64 got = socket_->read(buffer, readSlice);
        if (got <= 0) break;
        Q_EMIT arrival();
        if (!self || closed_) return;
        // feed returns false on a frame that breaks the rules; messages completed before that
        // frame are still queued and are emitted first.
        const bool intact = reader_.feed(buffer, static_cast<std::size_t>(got));
        // The messages before a broken frame are the peer's own: hand them on.
        while (self && !closed_ && reader_.hasMessage())
            Q_EMIT messageReceived(reader_.takeMessage());
        if (!self || closed_) return;
        // close() comes before the emit, so a slot that reconnects or deletes us finds the
        // connection already shut.
        if (!intact) {
            const QString what = QString::fromLatin1(frameErrorText(reader_.error()));
            close();
            Q_EMIT protocolError(what);
            return;
        }
    }
}

}  // namespace corvale::network
