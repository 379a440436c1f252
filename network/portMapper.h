#pragma once
// Opens the game and chat ports in the player's home router (UPnP IGD,
// libminiupnpc) while the Host window is open, and reads the router's
// internet address, so that a friend on another network can join.
//
// Discovery and every request to the router take seconds, so they run on a
// thread of their own, one after the other; the window thread only hears the
// results (stateChanged). The mappings carry a lease that is renewed while
// hosting and are removed when hosting stops or the program ends. What was
// mapped is written to a small record first, so that mappings a crash left
// behind are removed at the next start: only those the router still gives
// to this very computer under our description.

#include <QDeadlineTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

namespace corvale::network {

// The mappings we made, as lines: "<protocol> <external port> <internal
// client> <internal port>". The program keeps them in a line-record file of
// the data folder; tests keep them in memory.
class MappingRecord {
  public:
    virtual ~MappingRecord() = default;
    virtual QStringList load() = 0;
    virtual bool save(const QStringList& lines) = 0;
};

// One mapping of a record line; `valid` is false for a line that is not one.
struct RecordedMapping {
    bool valid = false;
    QString protocol;  // "TCP"
    quint16 externalPort = 0;
    QString client;  // the internal (LAN) address the router forwards to
    quint16 internalPort = 0;
    bool operator==(const RecordedMapping&) const = default;
};
RecordedMapping recordedMappingParse(const QString& line);
QString recordedMappingLine(const RecordedMapping& mapping);

// An IPv4 address a router can hand out as its "external" one although no
// friend on the internet can reach it: private, shared (carrier-grade NAT),
// loopback, link-local or unspecified. A second router in front of ours.
bool notReachableFromInternet(const QString& address);

struct PortMapState {
    enum class Phase {
        off,     // mapping switched off (or never asked for): no traffic at all
        asking,  // looking for the router, asking it
        mapped,  // both ports open, externalAddress read
        failed,  // no router answered, or it refused
    };
    Phase phase = Phase::off;
    QString externalAddress;  // the router's internet address (mapped)
    QString localAddress;     // this computer's address on the router's network
    QString why;              // failed: what went wrong, in a few words
    int leaseSeconds = 0;     // 0: the router only keeps permanent mappings
    // The router's internet address is itself a private one: the ports are
    // open on our router, but another router in front keeps friends out.
    bool behindAnotherRouter() const {
        return phase == Phase::mapped && notReachableFromInternet(externalAddress);
    }
};

struct PortMapTiming {
    int discoverMs = 2000;    // how long the routers have to answer the search
    int leaseSeconds = 3600;  // asked of the router; renewed at half of it
    int finishWaitMs = 8000;  // program end: the most we wait for the removal
};

class PortMapper : public QObject {
    Q_OBJECT
  public:
    // `lockPath`: a lock file beside the record, held while this program has
    // mappings, so another copy of the game never removes them as left over.
    PortMapper(MappingRecord& record, const QString& lockPath, QObject* parent = nullptr);
    // Removes what is still mapped, waiting for the router at most finishWaitMs.
    ~PortMapper() override;

    void setTiming(const PortMapTiming& timing) { timing_ = timing; }
    // The description the router shows for our mappings ("Corvale game").
    static inline const QString descriptionPrefix = QStringLiteral("Corvale");

    // Hosting begins: search the router, open both ports, read its address.
    void open(quint16 gamePort, quint16 chatPort);
    // Hosting ends: the mappings are removed (in the background).
    void close();
    // The program starts: mappings a crash left behind are removed. Does
    // nothing (and sends nothing) when the record is empty.
    void leftoversRemove();
    // Program end: close() and wait until the router has answered (bounded).
    void finish();

    const PortMapState& state() const { return state_; }
    // The ports of the last open() (what the Host window tells the player).
    quint16 gamePort() const { return gamePort_; }
    quint16 chatPort() const { return chatPort_; }
    // Work sent to the router's thread and not yet done (tests wait for 0).
    int pending() const { return pending_.load(); }

  Q_SIGNALS:
    void stateChanged();
    // A leftover cleaning ended: how many mappings were removed.
    void leftoversRemoved(int count);

  private:
    struct Gateway;
    void post(std::function<void()> job);
    void publish(const PortMapState& state, int generation);
    void renew();
    // Runs on the router's thread.
    void mapJob(quint16 gamePort, quint16 chatPort, int generation, bool renewal);
    void unmapJob();
    void leftoversJob(const QStringList& lines);
    bool lockTake();
    void lockRelease();

    MappingRecord& record_;
    PortMapTiming timing_;
    PortMapState state_;
    quint16 gamePort_ = 0;
    quint16 chatPort_ = 0;
    int generation_ = 0;  // a newer open() or close() makes older results stale
    QTimer renewTimer_;
    std::unique_ptr<QLockFile> lock_;
    QString lockPath_;
    std::atomic<int> pending_{0};
    std::atomic<bool> ending_{false};
    // Touched only on the router's thread.
    std::unique_ptr<Gateway> gateway_;
    QThread thread_;
    QObject* worker_ = nullptr;  // lives on thread_; jobs are queued to it
};

}  // namespace corvale::network
