#include "network/portMapper.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaObject>
#include <cstring>

namespace corvale::network {

namespace {

// UPnP error codes of AddPortMapping we answer ourselves.
constexpr int conflictInMappingEntry = 718;
constexpr int onlyPermanentLeasesSupported = 725;

// A text the router sent: at most `size` bytes, up to the first NUL.
QString routerText(const char* text, std::size_t size) {
    return QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, size))).trimmed();
}

// An IPv4 address as text, or empty when the router's text is not one.
QString ipv4Checked(const QString& text) {
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol) return {};
    return address.toString();
}

QString errorText(int code) {
    const char* known = strupnperror(code);
    return known ? QString::fromLatin1(known) : QStringLiteral("error %1").arg(code);
}

}  // namespace

RecordedMapping recordedMappingParse(const QString& line) {
    RecordedMapping m;
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 4) return m;
    if (parts[0] != QStringLiteral("TCP") && parts[0] != QStringLiteral("UDP")) return m;
    bool okExternal = false, okInternal = false;
    const uint external = parts[1].toUInt(&okExternal);
    const uint internal = parts[3].toUInt(&okInternal);
    if (!okExternal || !okInternal || external == 0 || external > 65535 || internal == 0 ||
        internal > 65535)
        return m;
    const QString client = ipv4Checked(parts[2]);
    if (client.isEmpty()) return m;
    m.valid = true;
    m.protocol = parts[0];
    m.externalPort = static_cast<quint16>(external);
    m.client = client;
    m.internalPort = static_cast<quint16>(internal);
    return m;
}

QString recordedMappingLine(const RecordedMapping& m) {
    return m.protocol + u' ' + QString::number(m.externalPort) + u' ' + m.client + u' ' +
           QString::number(m.internalPort);
}

bool notReachableFromInternet(const QString& text) {
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return true;
    const quint32 a = address.toIPv4Address();
    auto in = [a](quint32 net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    return a == 0 || in(0x0A000000, 8)  // 10/8
           || in(0xAC100000, 12)        // 172.16/12
           || in(0xC0A80000, 16)        // 192.168/16
           || in(0x64400000, 10)        // 100.64/10, carrier-grade NAT
           || in(0x7F000000, 8)         // loopback
           || in(0xA9FE0000, 16);       // link-local
}

// The router found by the last search, and what we mapped on it. Used only
// on the router's thread.
struct PortMapper::Gateway {
    bool found = false;
    UPNPUrls urls{};
    IGDdatas data{};
    QString localAddress;
    QString why;
    QList<RecordedMapping> mapped;

    ~Gateway() { forget(); }
    void forget() {
        if (found) FreeUPNPUrls(&urls);
        found = false;
        urls = UPNPUrls{};
    }

    // Sends the search and takes the first internet gateway that answers.
    bool search(int delayMs) {
        forget();
        int error = 0;
        UPNPDev* devices =
            upnpDiscover(delayMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
        if (!devices) {
            why = QStringLiteral("no router answered the search");
            return false;
        }
        char lan[64] = {};
#if MINIUPNPC_API_VERSION >= 18
        char wan[64] = {};
        const int kind = UPNP_GetValidIGD(devices, &urls, &data, lan, sizeof lan, wan, sizeof wan);
#else
        const int kind = UPNP_GetValidIGD(devices, &urls, &data, lan, sizeof lan);
#endif
        freeUPNPDevlist(devices);
        // 1: a connected gateway; 2: one that says it is not connected (some
        // say so wrongly, so it is asked all the same); 3: not a gateway.
        if (kind != 1 && kind != 2) {
            if (kind != 0) FreeUPNPUrls(&urls);
            urls = UPNPUrls{};
            why = QStringLiteral("no internet gateway answered");
            return false;
        }
        found = true;
        localAddress = ipv4Checked(routerText(lan, sizeof lan));
        if (localAddress.isEmpty() || !urls.controlURL) {
            forget();
            why = QStringLiteral("the router's answer made no sense");
            return false;
        }
        return true;
    }

    const char* serviceType() const {
        return data.first.servicetype;
    }

    // What the router forwards its external `port` to, or an empty client.
    RecordedMapping entry(const QString& protocol, quint16 port, QString* description) {
        char client[64] = {}, internalPort[16] = {}, desc[96] = {}, enabled[16] = {},
             lease[32] = {};
        RecordedMapping m;
        const QByteArray external = QByteArray::number(port);
        const int r = UPNP_GetSpecificPortMappingEntry(
            urls.controlURL, serviceType(), external.constData(), protocol.toLatin1().constData(),
            nullptr, client, internalPort, desc, enabled, lease);
        if (r != UPNPCOMMAND_SUCCESS) return m;
        m.protocol = protocol;
        m.externalPort = port;
        m.client = ipv4Checked(routerText(client, sizeof client));
        m.internalPort =
            static_cast<quint16>(routerText(internalPort, sizeof internalPort).toUInt());
        m.valid = !m.client.isEmpty();
        if (description) *description = routerText(desc, sizeof desc);
        return m;
    }

    bool remove(const RecordedMapping& m) {
        const QByteArray external = QByteArray::number(m.externalPort);
        return UPNP_DeletePortMapping(urls.controlURL, serviceType(), external.constData(),
                                      m.protocol.toLatin1().constData(),
                                      nullptr) == UPNPCOMMAND_SUCCESS;
    }
};

PortMapper::PortMapper(MappingRecord& record, const QString& lockPath, QObject* parent)
    : QObject(parent), record_(record), lockPath_(lockPath), gateway_(std::make_unique<Gateway>()) {
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("router"));
    thread_.start();
    renewTimer_.setSingleShot(false);
    connect(&renewTimer_, &QTimer::timeout, this, &PortMapper::renew);
}

PortMapper::~PortMapper() {
    finish();
    thread_.quit();
    thread_.wait();
}

void PortMapper::post(std::function<void()> job) {
    ++pending_;
    QMetaObject::invokeMethod(worker_, [this, job = std::move(job)] {
        job();
        --pending_;
    });
}

void PortMapper::publish(const PortMapState& state, int generation) {
    // Back on the window thread; a result of an older open() or close() is stale.
    QMetaObject::invokeMethod(this, [this, state, generation] {
        if (generation != generation_) return;
        state_ = state;
        if (state.phase == PortMapState::Phase::mapped && state.leaseSeconds > 0)
            renewTimer_.start(state.leaseSeconds * 1000 / 2);
        else
            renewTimer_.stop();
        Q_EMIT stateChanged();
    });
}

bool PortMapper::lockTake() {
    if (lock_) return true;
    if (lockPath_.isEmpty()) return true;
    auto lock = std::make_unique<QLockFile>(lockPath_);
    // Only a dead owner makes the lock stale, never its age: a game hosting
    // for hours keeps its mappings.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);
    return true;
}

void PortMapper::lockRelease() {
    lock_.reset();
}

void PortMapper::open(quint16 gamePort, quint16 chatPort) {
    const int generation = ++generation_;
    gamePort_ = gamePort;
    chatPort_ = chatPort;
    renewTimer_.stop();
    if (!lockTake()) {
        state_ = PortMapState{};
        state_.phase = PortMapState::Phase::failed;
        state_.why = QStringLiteral("another copy of the game holds the router's ports");
        Q_EMIT stateChanged();
        return;
    }
    state_ = PortMapState{};
    state_.phase = PortMapState::Phase::asking;
    Q_EMIT stateChanged();
    post([this, gamePort, chatPort, generation] { mapJob(gamePort, chatPort, generation, false); });
}

void PortMapper::renew() {
    if (state_.phase != PortMapState::Phase::mapped) return;
    const int generation = generation_;
    const quint16 game = gamePort_, chat = chatPort_;
    post([this, game, chat, generation] { mapJob(game, chat, generation, true); });
}

void PortMapper::close() {
    ++generation_;
    renewTimer_.stop();
    const bool wasAsked = state_.phase != PortMapState::Phase::off;
    state_ = PortMapState{};
    if (wasAsked) {
        post([this] { unmapJob(); });
        Q_EMIT stateChanged();
    }
}

void PortMapper::leftoversRemove() {
    // The lock says whether another copy of the game, still running, made them.
    if (!lockTake()) return;
    post([this] { leftoversJob(record_.load()); });
}

void PortMapper::finish() {
    if (ending_.exchange(true)) return;
    close();
    // The router's thread works through what is queued (a search still
    // running ends by its own timeout); the removal is the last job.
    QDeadlineTimer deadline(timing_.finishWaitMs);
    while (pending_.load() > 0 && !deadline.hasExpired()) QThread::msleep(10);
    lockRelease();
}

void PortMapper::mapJob(quint16 gamePort, quint16 chatPort, int generation, bool renewal) {
    Gateway& g = *gateway_;
    PortMapState s;
    s.phase = PortMapState::Phase::failed;
    if (ending_.load()) return;
    // A new hosting searches afresh (the router found at start may be gone);
    // a renewal asks the router that gave us the lease.
    if ((!renewal || !g.found) && !g.search(timing_.discoverMs)) {
        s.why = g.why;
        publish(s, generation);
        return;
    }
    s.localAddress = g.localAddress;

    // The record first: a crash right after the router's answer still
    // leaves us the note of what to remove.
    QList<RecordedMapping> wanted;
    for (const quint16 port : {gamePort, chatPort}) {
        RecordedMapping m;
        m.valid = true;
        m.protocol = QStringLiteral("TCP");
        m.externalPort = port;
        m.client = g.localAddress;
        m.internalPort = port;
        wanted << m;
    }
    QStringList lines = record_.load();
    for (const RecordedMapping& m : wanted)
        if (!lines.contains(recordedMappingLine(m))) lines << recordedMappingLine(m);
    record_.save(lines);

    int lease = timing_.leaseSeconds;
    for (const RecordedMapping& m : wanted) {
        const QByteArray port = QByteArray::number(m.externalPort);
        const QByteArray client = m.client.toLatin1();
        const QByteArray description =
            (descriptionPrefix +
             (m.externalPort == gamePort ? QStringLiteral(" game") : QStringLiteral(" chat")))
                .toLatin1();
        auto add = [&](int seconds) {
            const QByteArray leaseText = QByteArray::number(seconds);
            return UPNP_AddPortMapping(
                g.urls.controlURL, g.serviceType(), port.constData(), port.constData(),
                client.constData(), description.constData(), "TCP", nullptr, leaseText.constData());
        };
        int r = add(lease);
        if (r == onlyPermanentLeasesSupported) {
            lease = 0;
            r = add(lease);
        }
        if (r == conflictInMappingEntry) {
            const RecordedMapping held = g.entry(m.protocol, m.externalPort, nullptr);
            s.why = held.valid && held.client != m.client
                        ? QStringLiteral("the router gives port %1 to another computer (%2)")
                              .arg(m.externalPort)
                              .arg(held.client)
                        : QStringLiteral("the router keeps port %1 for something else")
                              .arg(m.externalPort);
        } else if (r != UPNPCOMMAND_SUCCESS) {
            s.why = QStringLiteral("the router refused port %1: %2")
                        .arg(m.externalPort)
                        .arg(errorText(r));
        }
        if (r != UPNPCOMMAND_SUCCESS) {
            // A renewal that fails may be a router that started again under
            // another address: search once more next time.
            if (renewal) g.forget();
            publish(s, generation);
            return;
        }
        if (!g.mapped.contains(m)) g.mapped << m;
    }

    char external[64] = {};
    const int r = UPNP_GetExternalIPAddress(g.urls.controlURL, g.serviceType(), external);
    s.externalAddress =
        r == UPNPCOMMAND_SUCCESS ? ipv4Checked(routerText(external, 16)) : QString();
    if (s.externalAddress.isEmpty()) {
        s.why = QStringLiteral("the router did not tell its internet address");
        publish(s, generation);
        return;
    }
    s.phase = PortMapState::Phase::mapped;
    s.leaseSeconds = lease;
    publish(s, generation);
}

void PortMapper::unmapJob() {
    Gateway& g = *gateway_;
    if (g.mapped.isEmpty()) return;
    QStringList lines = record_.load();
    QList<RecordedMapping> kept;
    for (const RecordedMapping& m : g.mapped) {
        if (g.found && g.remove(m))
            lines.removeAll(recordedMappingLine(m));
        else
            kept << m;  // the next start tries again
    }
    g.mapped = kept;
    record_.save(lines);
}

void PortMapper::leftoversJob(const QStringList& lines) {
    if (lines.isEmpty() || ending_.load()) return;
    Gateway& g = *gateway_;
    int removed = 0;
    if (g.found || g.search(timing_.discoverMs)) {
        for (const QString& line : lines) {
            const RecordedMapping m = recordedMappingParse(line);
            if (!m.valid) continue;
            // Only what the router still forwards to this computer under our
            // name: the port may long since belong to someone else.
            QString description;
            const RecordedMapping held = g.entry(m.protocol, m.externalPort, &description);
            if (held.valid && held.client == m.client && held.client == g.localAddress &&
                description.startsWith(descriptionPrefix) && g.remove(m))
                ++removed;
        }
        // Whatever the router holds now is not ours to remove.
        QStringList still;
        for (const RecordedMapping& m : g.mapped) still << recordedMappingLine(m);
        record_.save(still);
    }
    QMetaObject::invokeMethod(this, [this, removed] { Q_EMIT leftoversRemoved(removed); });
}

}  // namespace corvale::network
