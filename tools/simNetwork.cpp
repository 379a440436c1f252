// corvale-sim host [--port P] [--games N] [--traits I,T,L,B,R] [--seed S]
// corvale-sim join HOST [--port P] [--games N] [--traits I,T,L,B,R] [--seed S]
//
// Both print one JSON line per hand (this side's and the peer's hand points
// and totals, the dealer, how the hand ended) and exit 0 after N games; a peer
// that breaks the rules or disappears ends the run with a message and status 1.
// The score files of this player against the peer are written as the game
// writes them (into the data folder, CORVALE_DATA_DIR in tests).

#include "simNetwork.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/arrangement.h"
#include "engine/cards.h"
#include "engine/game.h"
#include "engine/meldFinder.h"
#include "engine/seatPlayer.h"
#include "network/networkGame.h"
#include "network/transport.h"
#include "play/gameSession.h"
#include "records/paths.h"
#include "records/scoreFiles.h"
#include "records/scoreGameBridge.h"
#include "records/scoresKeptAside.h"

namespace corvale::sim {

using namespace corvale::engine;
using corvale::network::NetworkGame;
using corvale::network::Transport;

namespace {

// Exit statuses: exitMalformed for a bad command line, exitPeerFailed when listening or connecting
// fails or the network game ends before the run is finished, exitStuck when the table keeps
// refusing moves.
constexpr int exitMalformed = 2;
constexpr int exitPeerFailed = 1;
constexpr int exitStuck = 3;

// Filled by parseArgs; with no options a run hosts one game with seed 1 on the game's own ports.
struct NetworkSetup {
    bool host = true;
    std::string address;
    int port = 0;  // 0: the game's ports
    int games = 1;
    Traits traits;
    std::uint64_t seed = 1;
    int newHandsAfter = 0;       // host: ask for new hands after this hand (0 never)
    int newMatchAfterGames = 0;  // host: ask for a new match after this many games
};

// Prints and ends the process at once, so parseArgs needs no error path of its own.
[[noreturn]] void malformed(const std::string& message) {
    std::cerr << "corvale-sim: " << message << "\n";
    std::exit(exitMalformed);
}

// Parses base-10 text and refuses empty text, anything left after the digits, and values outside
// lo..hi: '12x' stops at x and fails, and an overflow clamps to LLONG_MAX, which is above every hi
// passed here.
long long numberArg(const std::string& option, const std::string& text, long long lo,
                    long long hi) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end || v < lo || v > hi)
        malformed(option + " needs a number from " + std::to_string(lo) + " to " +
                  std::to_string(hi));
    return v;
}

// Reads argv[1]; any word other than host means join, which then needs the address in argv[2].
// Options come in pairs, a repeated option overrides the earlier one, and an option given last
// without a value fails.
NetworkSetup parseArgs(int argc, char** argv) {
    NetworkSetup s;
    s.host = std::string(argv[1]) == "host";
    int i = 2;
    if (!s.host) {
        // An address starting with -- is really an option, so join was given no host.
        if (argc < 3 || std::string(argv[2]).rfind("--", 0) == 0) malformed("join needs HOST");
        s.address = argv[2];
        i = 3;
    }
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) malformed(a + " needs a value");
        const std::string v = argv[++i];
        if (a == "--port") {
            // The chat port is one above the game port, so the game port stops at 65534.
            s.port = static_cast<int>(numberArg(a, v, 1, 65534));
        } else if (a == "--games") {
            s.games = static_cast<int>(numberArg(a, v, 1, 1000));
        } else if (a == "--seed") {
            s.seed = static_cast<std::uint64_t>(numberArg(a, v, 0, 1LL << 62));
        } else if (a == "--new-hands-after") {
            s.newHandsAfter = static_cast<int>(numberArg(a, v, 0, 1000));
        } else if (a == "--new-match-after") {
            s.newMatchAfterGames = static_cast<int>(numberArg(a, v, 0, 1000));
        } else if (a == "--traits") {
            // Splits on commas, each part 0..10 and exactly five parts: '3,,4' fails on the empty
            // part, '3,4' on the count.
            std::vector<int> t;
            std::stringstream in(v);
            std::string part;
            while (std::getline(in, part, ','))
                t.push_back(static_cast<int>(numberArg(a, part, 0, 10)));
            if (t.size() != 5) malformed("--traits needs five values I,T,L,B,R from 0 to 10");
            s.traits = Traits{t[0], t[1], t[2], t[3], t[4]};
        } else {
            malformed("unknown option " + a);
        }
    }
    return s;
}

// The local player at the table, played by the computer player looking at the
// table from the player's seat.
class Seat {
  public:
    // The seed drives the seat player's own choices; NetworkRun gives the client seed + 1, so the
    // two seats get different seeds.
    Seat(Traits traits, std::uint64_t seed) : player_(traits, seed) {}

    // The next move the table waits for, through the session's inputs.
    void act(play::GameSession& s, const std::function<void(const Effects&)>& out) {
        // Checks in this order: an open warning is answered yes, an open knock layout is closed
        // with button 0, between hands the main button starts the next, then eleven or more held
        // cards mean discard and fewer mean draw.
        const Game& g = s.game();
        if (g.pending != Pending::none) return out(s.warningAnswer(true));
        if (g.knockLayoutOpen) return out(s.layoutButton(0));
        if (!g.handInProgress || g.handOver) return out(s.mainButton());
        if (g.humanCardCount >= 11)
            discardPhase(s, out);
        else
            drawPhase(s, out);
    }

    // Remembers the card that last moved into the player's holder from stock or discard;
    // takenCard_ is set only for the discard pile, so discard can tell whether that card was
    // picked up.
    void observe(const Effects& fx) {
        for (const Effect& e : fx) {
            if (e.kind == EffectKind::move && e.to == Place::humanHolder &&
                (e.from == Place::stock || e.from == Place::discard)) {
                drawnCard_ = e.card;
                takenCard_ = e.from == Place::discard ? e.card : 0;
            }
        }
    }

  private:
    // Clears the remembered draw first. While the upcard is still offered, the seat takes it when
    // the player wants it, passes when the caption offers a pass it has not used, or else draws
    // from the stock. Once both have passed in that phase only the stock is drawn from.
    void drawPhase(play::GameSession& s, const std::function<void(const Effects&)>& out) {
        const Game& g = s.game();
        drawnCard_ = takenCard_ = 0;
        bool take = false;
        if (g.discardTop != 0) take = player_.takeDiscard(g);
        if (g.upcardPhase && !(g.humanPassed && g.computerPassed)) {
            if (take) return out(s.discardClick());
            if (g.caption == MainCaption::pass && !g.humanPassed) return out(s.mainButton());
            return out(s.stockClick());
        }
        // Both passed the upcard: the stock it must be.
        out(take && !g.upcardPhase ? s.discardClick() : s.stockClick());
    }

    // A thrown card the player names that is not in the hand falls back to the first hand slot.
    // Before a knock the remaining cards are checked: if the engine's melds leave too much
    // deadwood but the best arrangement fits the knock value, the seat lays out its own melds; if
    // neither fits, it discards without knocking.
    void discardPhase(play::GameSession& s, const std::function<void(const Effects&)>& out) {
        const Game& g = s.game();
        int thrown = player_.discard(g, drawnCard_, takenCard_);
        if (!isCard(thrown) ||
            std::find(g.humanHand.begin() + 1, g.humanHand.end(), thrown) == g.humanHand.end())
            thrown = g.humanHand[1];
        std::array<int, 11> after{};
        int n = 0;
        for (int k = 1; k <= handSlots; ++k)
            if (g.humanHand[k] && g.humanHand[k] != thrown) after[n++] = g.humanHand[k];
        bool knock = player_.knock(after, n);
        bool ownMelds = false;
        if (knock) {
            std::array<int, 12> held{};
            // findMelds takes a 1-based hand, so slot 0 stays empty.
            for (int k = 0; k < n; ++k) held[k + 1] = after[k];
            if (findMelds(held, MeldOwner::human).deadwood > g.knockValue) {
                if (lowestDeadwood(cardMask(after)) <= g.knockValue)
                    ownMelds = true;
                else
                    knock = false;
            }
        }
        // Hover, then click: a right click throws the card with a knock, a left click throws it
        // plainly.
        out(s.holderCardHover(thrown, true));
        out(s.holderCardClick(thrown, knock ? MouseButton::right : MouseButton::left));
        // Without a knock, or when the table opened no layout, the discard is the whole move.
        if (!knock || !s.game().knockLayoutOpen) return;
        // Own layout: button 1 before each meld, then each of its cards; button 0 closes the
        // layout in either case.
        if (ownMelds) {
            const Arrangement best = bestArrangement(cardMask(after));
            out(s.layoutButton(1));
            for (int m = 0; m < best.meldCount; ++m) {
                if (m > 0) out(s.layoutButton(1));
                for (int k = 0; k < best.meldSize[m]; ++k)
                    out(s.holderCardClick(best.melds[m][k], MouseButton::left));
            }
        }
        out(s.layoutButton(0));
    }

    engine::SeatPlayer player_;  // the computer player's choices from the player's seat
    int drawnCard_ = 0;
    int takenCard_ = 0;
};

// The score files of this player against the peer, as the program keeps them.
class SimScores : public network::NetworkScores {
  public:
    SimScores(play::GameSession& session, QString player) : session_(session) {
        lists_.playerName = std::move(player);
        lists_.networkGame = true;
    }
    // Loads the hand and game files for this pair of names and, if they hold any hands or stored
    // games, restores them with their counters into the session, so a run carries on from an
    // earlier one.
    void setOpponent(const QString& name) {
        lists_.opponentName = name;
        engine::GameOptions rules = session_.game().options;
        records::ScorePanel panel;
        bool spade = false;
        lists_.handScoresLoad(rules, panel, spade);
        lists_.gameScoresLoad();
        // A saved game comes back into the session as the program brings it back.
        if (lists_.handsPlayed > 0 || lists_.gamesStored > 0) {
            session_.scoresRestore(records::savedScores(lists_, panel));
            session_.countersRestore(lists_.gamesPlayed, lists_.gamesStored);
        }
    }
    network::ScoreCounts localCounts() override { return {lists_.handsPlayed, lists_.gamesStored}; }
    QStringList scoresKeepAside() override {
        return records::scoreFilesKeepAside(lists_, QDateTime::currentDateTime());
    }
    // Clears the game files only for a new match and the hand files always. It then restarts the
    // session, keeping its game counts unless those were cleared too, and saves. The restart's
    // effects wait in resetEffects for NetworkRun to watch.
    void scoresReset(bool games) override {
        const Game& g = session_.game();
        if (games) {
            lists_.gameScoresClear();
            lists_.gamesPlayed = lists_.gamesStored = 0;
        }
        lists_.handScoresClear();
        lists_.handsPlayed = 0;
        resetEffects =
            session_.newHandsRestart(games ? 0 : g.gamesPlayed, games ? 0 : g.gamesStored);
        save();
    }
    // Counts take the max, so a save never lowers what the lists already hold.
    void save() {
        const Game& g = session_.game();
        records::handLinesFromGame(g, lists_);
        lists_.gamesStored = std::max(lists_.gamesStored, g.gamesStored);
        lists_.gamesPlayed = std::max(lists_.gamesPlayed, g.gamesPlayed);
        lists_.handScoresSave(g.options, records::scorePanelFromGame(g),
                              g.upcardIsSpade && g.options.spadeDoubles);
        lists_.gameScoresSave();
    }
    // The score files as they now read back from disk, as one JSON line.
    std::string filesJson() const {
        // A separate ScoreLists with default rules reads the files back, so the line shows what is
        // on disk rather than what is in memory.
        records::ScoreLists disk;
        disk.playerName = lists_.playerName;
        disk.opponentName = lists_.opponentName;
        disk.networkGame = true;
        engine::GameOptions rules;
        records::ScorePanel panel;
        bool spade = false;
        disk.handScoresLoad(rules, panel, spade);
        disk.gameScoresLoad();
        // Lines are 1-based; at most n are taken and never beyond the lines read, so a short file
        // gives a shorter list.
        auto list = [](const std::vector<QString>& lines, int n) {
            std::string out = "[";
            for (int k = 1; k <= n && k < static_cast<int>(lines.size()); ++k) {
                if (k > 1) out += ",";
                out += "\"" + lines[k].trimmed().toStdString() + "\"";
            }
            return out + "]";
        };
        // A fragment without braces: callers wrap it after their side key.
        return "\"files\":true,\"hands\":" + std::to_string(disk.handsPlayed) +
               ",\"games\":" + std::to_string(disk.gamesStored) +
               ",\"player\":" + list(disk.handLinesPlayer, disk.handsPlayed) +
               ",\"opponent\":" + list(disk.handLinesOpponent, disk.handsPlayed);
    }
    Effects resetEffects;

  private:
    play::GameSession& session_;
    records::ScoreLists lists_;
};

// Message boxes go to stderr, and sounds end at once so whatever waits on their end still runs.
class QuietSimFeedback : public network::TransportFeedback {
  public:
    void messageBox(const QString& text, bool) override {
        std::cerr << "corvale-sim: " << text.toStdString() << "\n";
    }
    void playSound(const QString&, std::function<void()> finished) override {
        if (finished) finished();
    }
};

class NetworkRun {
  public:
    // Members are built in declaration order: session_ is ready before scores_ and game_, and
    // feedback_ before transport_ and game_, which take references to them.
    explicit NetworkRun(const NetworkSetup& setup)
        : setup_(setup),
          session_(startGame(setup)),
          seat_(setup.traits, setup.seed + (setup.host ? 0 : 1)),
          scores_(session_, setup.host ? QStringLiteral("Host") : QStringLiteral("Client")),
          transport_(feedback_),
          game_(transport_, session_, scores_, feedback_) {
        game_.setLocalPlayer(setup.host ? QStringLiteral("Host") : QStringLiteral("Client"), 1);
        // The same seed plays the same games: this side's part of every
        // shuffle comes from it too.
        seedRandom_.reseed(setup.seed * 2 + (setup.host ? 0 : 1) + 0x5eed);
        // Each shuffle seed is shuffleSeedBytes bytes, each drawn from 0..255.
        game_.setSeedSource([this] {
            QByteArray seed(network::shuffleSeedBytes, '\0');
            for (char& c : seed) c = static_cast<char>(seedRandom_.pickRandom(256));
            return seed;
        });
        // The greeting names the peer, so its score files load before the scores are announced and
        // the table opens.
        QObject::connect(&game_, &NetworkGame::greeted, [this](const QString& name, int) {
            scores_.setOpponent(name);
            game_.announceScores();
            game_.tableOpened();
            schedule();
        });
        QObject::connect(&game_, &NetworkGame::gameFlagsReceived,
                         [this](const network::GameFlagFields&) {
                             game_.flagsAnswer(true);
                             schedule();
                         });
        QObject::connect(&game_, &NetworkGame::status, [this](int, const QString&) { schedule(); });
        QObject::connect(&game_, &NetworkGame::effects, [this](const Effects& fx) {
            watch(fx);
            schedule();
        });
        // Every request from the peer is granted; the reset that scoresReset left in resetEffects
        // is then watched like any other effects.
        QObject::connect(&game_, &NetworkGame::requestReceived, [this](bool, const QString&) {
            game_.answerRequest(true);
            watch(scores_.resetEffects);
            std::printf("{\"side\":\"%s\",\"agreed\":true}\n", side());
            schedule();
        });
        QObject::connect(
            &game_, &NetworkGame::replyReceived, [this](bool newMatch, bool yes, const QString&) {
                watch(scores_.resetEffects);
                std::printf("{\"side\":\"%s\",\"reply\":\"%s\",\"new_match\":%s}\n", side(),
                            yes ? "affirmative" : "negative", newMatch ? "true" : "false");
                // Our own request has its answer, so acting between hands resumes.
                requestOut_ = false;
                schedule();
            });
        QObject::connect(&game_, &NetworkGame::handComplete, [this] { schedule(); });
        QObject::connect(&game_, &NetworkGame::deckAgreed, [this] { schedule(); });
        // An end after the summary is the normal close; before it, this side prints the connection
        // indicator and the files and exits with exitPeerFailed.
        QObject::connect(&game_, &NetworkGame::networkGameEnded, [this](const QString& why) {
            if (finished_) return QCoreApplication::exit(0);
            std::printf("{\"side\":\"%s\",\"indicator\":\"%s\"}\n", side(),
                        transport_.onLine().text.toStdString().c_str());
            std::printf("{\"side\":\"%s\",%s}\n", side(), scores_.filesJson().c_str());
            std::fflush(stdout);
            std::cerr << "corvale-sim: " << why.toStdString() << "\n";
            QCoreApplication::exit(exitPeerFailed);
        });
    }

    // Port 0 means the game's configured ports; otherwise the chat port is the given port + 1.
    bool start() {
        const quint16 gamePort =
            setup_.port ? static_cast<quint16>(setup_.port) : paths::gamePort();
        const quint16 chatPort =
            setup_.port ? static_cast<quint16>(setup_.port + 1) : paths::chatPort();
        if (setup_.host) {
            if (!transport_.startHosting(gamePort, chatPort)) return false;
            // Whoever starts the client waits for this line (a probe connection
            // would be the one game connection a host accepts).
            std::printf("{\"side\":\"host\",\"listening\":%d}\n", transport_.gamePortInUse());
            std::fflush(stdout);
            return true;
        }
        return transport_.connectTo(QString::fromStdString(setup_.address), gamePort, chatPort);
    }

  private:
    // The two sides' generators are seeded one apart, and with reseedEachHand off each sequence
    // runs on across hands.
    static Game startGame(const NetworkSetup& setup) {
        Game g;
        g.rng.reseed(setup.seed * 2 + (setup.host ? 0 : 1));
        g.reseedEachHand = false;
        g.networkGame = true;
        return g;
    }
    const char* side() const { return setup_.host ? "host" : "client"; }

    // Queues at most one step at a time; singleShot with 0 runs it after the current events, so a
    // burst of signals causes one step.
    void schedule() {
        if (!scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, [this] { step(); });
        }
    }

    // Whether the table waits for this side's player.
    bool mayAct() const {
        const Game& g = session_.game();
        if (game_.ended() || !game_.flagsAccepted()) return false;
        // An open warning or knock layout must be answered even after the last game.
        if (g.pending != Pending::none || g.knockLayoutOpen) return true;
        if (!g.handInProgress || g.handOver) {
            if (gamesDone_ >= setup_.games || requestOut_) return false;
            // The dealer deals once the shared shuffle is made; the other side
            // waits for the dealer's deck.
            if (game_.nextDealer() == game_.role()) return g.sharedDeck.has_value();
            // presetDeckNext below presetDecks.size() means a deck from the dealer is waiting to
            // be used.
            return g.presetDeckNext < g.presetDecks.size();
        }
        // In a hand, act only when nothing is expected from the peer and no local knock is
        // waiting.
        return g.remoteWait == RemoteWait::none && !g.localKnockPending;
    }

    void step() {
        scheduled_ = false;
        const Game& g = session_.game();
        // finished_ makes the summary and the files print once, at a point between hands after the
        // last game.
        if (gamesDone_ >= setup_.games && (!g.handInProgress || g.handOver) && !finished_) {
            finished_ = true;
            std::printf("{\"side\":\"%s\",\"summary\":true,\"hands\":%d,\"games\":%d}\n", side(),
                        handsSeen_, gamesDone_);
            std::printf("{\"side\":\"%s\",%s}\n", side(), scores_.filesJson().c_str());
            std::fflush(stdout);
            // Let the last messages leave, then go.
            QTimer::singleShot(1500, [] { QCoreApplication::exit(0); });
            return;
        }
        if (!mayAct()) return;
        // The host asks for new hands or a new match once the agreed point has
        // passed, at a hand it deals (the client then waits for its deck and has
        // no hand of its own in progress).
        if (setup_.host && (!g.handInProgress || g.handOver) && !requestOut_ &&
            game_.nextDealer() == game_.role()) {
            // Each request is made at most once per run; when the request call returns false the
            // step goes on to play instead.
            if (setup_.newHandsAfter && handsSeen_ >= setup_.newHandsAfter && !newHandsAsked_) {
                newHandsAsked_ = requestOut_ = game_.requestNewHands();
                // No schedule here: the reply handler schedules the next step.
                if (requestOut_) return;
            }
            if (setup_.newMatchAfterGames && gamesDone_ >= setup_.newMatchAfterGames &&
                !newMatchAsked_) {
                newMatchAsked_ = requestOut_ = game_.requestNewMatch();
                if (requestOut_) return;
            }
        }
        bool moved = false;
        // Every batch a press produces goes to the seat, the peer and watch, in that order; moved
        // notes whether any batch had effects.
        seat_.act(session_, [this, &moved](const Effects& fx) {
            moved = moved || !fx.empty();
            seat_.observe(fx);
            game_.relay(fx);
            watch(fx);
        });
        // A player whose every press is refused would spin for ever: say so.
        idlePresses_ = moved ? 0 : idlePresses_ + 1;
        // 101 steps in a row without effects end the run with exitStuck.
        if (idlePresses_ > 100) {
            std::cerr << "corvale-sim: the table refuses every move in state "
                      << handStateName(session_.game()) << "\n";
            QCoreApplication::exit(exitStuck);
            return;
        }
        schedule();
    }

    // Runs on this side's presses as well as on the batches NetworkGame emits and on reset
    // effects.
    void watch(const Effects& fx) {
        const Game& g = session_.game();
        for (const Effect& e : fx) {
            // Who knocked: our knocking discard goes out, theirs makes the
            // character say its knock or gin line.
            if (e.kind == EffectKind::announce && e.code == static_cast<int>(Announce::discard) &&
                e.flag)
                knocker_ = sideHuman;
            if (e.kind == EffectKind::remark && (e.code == 6 || e.code == 7))
                knocker_ = sideComputer;
            // The score files are written at the end of every hand.
            if (e.kind == EffectKind::saveScores || e.kind == EffectKind::score) scores_.save();
            // A scorePad effect with code 1 counts one finished game; a warning with code 12 is
            // printed as a drawn hand.
            if (e.kind == EffectKind::scorePad && e.code == 1) ++gamesDone_;
            if (e.kind == EffectKind::warning && e.code == 12) printHand(g, true, nullptr);
            if (e.kind == EffectKind::score) printHand(g, false, &e.score);
        }
    }

    // Classifies the hand from the knocker watch saw: an undercut if the other side won, else gin
    // when the knocker's deadwood is 0, else a knock. Example: we knocked and handWinner is
    // winnerComputer, so undercut. With no knocker seen, the peer counts as knocker; knocker_ is
    // cleared for the next hand.
    void printHand(const Game& g, bool drawn, const ScoreDisplay* s) {
        ++handsSeen_;
        // The dealer of the hand just played, as this side's game saw it.
        const std::string dealer = g.humanDeals ? side() : (setup_.host ? "client" : "host");
        std::string ending = "drawn";
        if (!drawn) {
            const bool weKnocked = knocker_ == sideHuman;
            const bool undercut = s->handWinner == (weKnocked ? winnerComputer : winnerHuman);
            const int knockerDeadwood = weKnocked ? s->humanDeadwood : s->computerDeadwood;
            ending = undercut ? "undercut" : knockerDeadwood == 0 ? "gin" : "knock";
        }
        knocker_ = 0;
        // Points are hand score plus bonus, 0 for both on a drawn hand; my is this side, peer the
        // other.
        std::printf(
            "{\"side\":\"%s\",\"hand\":%d,\"dealer\":\"%s\",\"ending\":\"%s\",\"my_points\":%d,"
            "\"peer_points\":%d,\"my_total\":%d,\"peer_total\":%d,\"games\":%d,\"hands_in_game\":%"
            "d}\n",
            side(), handsSeen_, dealer.c_str(), ending.c_str(),
            drawn ? 0 : s->humanHandScore + s->humanHandBonus,
            drawn ? 0 : s->computerHandScore + s->computerHandBonus, g.humanGameTotal,
            g.computerGameTotal, gamesDone_, g.handsPlayed);
        std::fflush(stdout);
    }

    NetworkSetup setup_;
    play::GameSession session_;
    Seat seat_;
    SimScores scores_;
    QuietSimFeedback feedback_;
    Transport transport_;
    NetworkGame game_;
    engine::Random seedRandom_;
    bool scheduled_ = false;
    bool finished_ = false;
    bool requestOut_ = false;
    bool newHandsAsked_ = false;
    bool newMatchAsked_ = false;
    int handsSeen_ = 0;
    int gamesDone_ = 0;
    // sideHuman, sideComputer, or 0 while no knock has been seen in the current hand.
    int knocker_ = 0;
    // Consecutive steps whose presses produced no effects.
    int idlePresses_ = 0;
};

}  // namespace

int commandNetwork(int argc, char** argv) {
    const NetworkSetup setup = parseArgs(argc, argv);
    // Qt sees only the program name, so the simulator's options never reach it; app.exec returns
    // whatever QCoreApplication::exit was given.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QCoreApplication app(qtArgc, qtArgv);
    NetworkRun run(setup);
    if (!run.start()) {
        std::cerr << "corvale-sim: cannot " << (setup.host ? "listen" : "connect") << "\n";
        return exitPeerFailed;
    }
    return app.exec();
}

}  // namespace corvale::sim
