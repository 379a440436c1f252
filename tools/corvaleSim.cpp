// corvale-sim: drives the game session the program uses, without a window.
//
//   corvale-sim play --games N --seed S --traits I,T,L,B,R --vs I,T,L,B,R|simple [--type 1|2|3]
//   [--hollywood] [--trace]    (--trace: every effect of the table as a JSON line)
//   corvale-sim script FILE corvale-sim melds < lines corvale-sim bench
//   corvale-sim host|join ...: two copies over the network (simNetwork.cpp)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "effectJson.h"
#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/game.h"
#include "engine/gameSetup.h"
#include "engine/masterPlayer.h"
#include "engine/meldFinder.h"
#include "engine/timedMoves.h"
#include "humanAgent.h"
#include "jsonInput.h"
#include "play/gameSession.h"
#include "settlementJson.h"
#include "soak.h"
#ifdef CORVALE_SIM_NETWORK
#include "simNetwork.h"
#endif

using namespace corvale::engine;
using namespace corvale::sim;

namespace {

// This exit status covers bad command lines and bad input; a stalled table exits with 1 instead.
constexpr int exitMalformed = 2;

// Never returns, so callers such as the option value reader can treat its call as the end of that
// path.
[[noreturn]] void malformed(const std::string& message) {
    std::cerr << "corvale-sim: " << message << "\n";
    std::exit(exitMalformed);
}

void usage() {
    std::cerr << "usage:\n"
                 "  corvale-sim play --games N --seed S --traits I,T,L,B,R --vs I,T,L,B,R|simple "
                 "[--type 1|2|3] "
                 "[--hollywood] [--trace]\n"
                 "  corvale-sim script FILE\n"
                 "  corvale-sim melds < hands.jsonl\n"
                 "  corvale-sim bench\n"
                 "  corvale-sim host [--port P] [--games N] [--traits I,T,L,B,R] [--seed S]\n"
                 "  corvale-sim join HOST [--port P] [--games N] [--traits I,T,L,B,R] [--seed S]\n"
                 "  corvale-sim soak --hands N [--seed S] [--table T]\n";
}

// Accepts only a complete base-10 number. Empty text, trailing characters such as "12x", overflow
// reported through errno, and values outside minimum..maximum all return false and leave out
// unchanged.
bool parseInt(const std::string& text, long long minimum, long long maximum, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno || *end || v < minimum || v > maximum) return false;
    out = v;
    return true;
}

// Splits on commas and needs exactly five parts, each 0..10. "5,5,5,5" fails on the count, and
// "5,,5,5,5" fails because parseInt rejects the empty part.
std::optional<Traits> parseTraits(const std::string& text) {
    std::vector<int> values;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        long long v = 0;
        if (!parseInt(part, 0, 10, v)) return std::nullopt;
        values.push_back(static_cast<int>(v));
    }
    if (values.size() != 5) return std::nullopt;
    return Traits{values[0], values[1], values[2], values[3], values[4]};
}

// "master:N" names master N (1..4); 0 for anything else.
int masterNumber(const std::string& text) {
    // rfind at position 0 tests only the prefix. The text after the seven characters of "master:"
    // must parse as 1..4, so "master:5" and "masters:1" both give 0.
    long long n = 0;
    if (text.rfind("master:", 0) != 0 || !parseInt(text.substr(7), 1, 4, n)) return 0;
    return static_cast<int>(n);
}

// ------------------------------------------------------------------ play

struct PlayStats {
    // hands counts every scored hand and every draw. knocks counts every scored hand, gins
    // included, and undercuts are a subset of knocks.
    long hands = 0;
    long gins = 0;
    long knocks = 0;
    long undercuts = 0;
    long draws = 0;
    long humanHands = 0;
    long computerHands = 0;
    long humanGames = 0;
    long computerGames = 0;
    long tiedGames = 0;
};

// Watches the effects of one table for the summary.
struct HandWatcher {
    // The kinds of effect counted here.
    static constexpr std::uint64_t readKinds =
        effectKindBit(EffectKind::warning) | effectKindBit(EffectKind::score);

    // These pointers are borrowed; playGames points them at its own locals, which outlive every
    // call.
    PlayStats* stats;
    const Game* game;
    const HumanAgent* agent;  // reads every list first
    bool trace = false;       // print every effect
    // Holds sideHuman or sideComputer from the list where a knock layout opens until that hand's
    // score or draw clears it; otherwise it is 0.
    int knocker = 0;          // side that knocked this hand
    void operator()(const Effects& fx) {
        if (trace)
            for (const Effect& e : fx) std::printf("%s\n", effectJson(e).c_str());
        // Checked on every list before the early return below, so the knocking side is caught even
        // from a list that carries no counted effect.
        if (game->knockLayoutOpen && !knocker)
            knocker = game->computerKnocks ? sideComputer : sideHuman;
        // The agent has read the list: most hold neither kind counted here.
        if (!(agent->effectKinds() & readKinds)) return;
        for (const Effect& e : fx) {
            if (!(effectKindBit(e.kind) & readKinds)) continue;
            // A warning with code 12 is tallied as a finished hand and a draw; other warnings pass
            // without effect.
            if (e.kind == EffectKind::warning && e.code == 12) {
                ++stats->hands;
                ++stats->draws;
                knocker = 0;
            } else if (e.kind == EffectKind::score) {
                const ScoreDisplay& s = e.score;
                ++stats->hands;
                ++stats->knocks;
                // A hand is a gin when the knocker's deadwood is 0. Otherwise, a decided hand won
                // by the other side is an undercut, for example when the human knocks with 6
                // deadwood and the computer wins the hand. For a hand with no winner, winner maps
                // to sideComputer, but the winnerNone test keeps it from counting.
                const int knockerDeadwood =
                    knocker == sideHuman ? s.humanDeadwood : s.computerDeadwood;
                const int winner = s.handWinner == winnerHuman ? sideHuman : sideComputer;
                if (knockerDeadwood == 0)
                    ++stats->gins;
                else if (s.handWinner != winnerNone && winner != knocker)
                    ++stats->undercuts;
                if (s.handWinner == winnerHuman)
                    ++stats->humanHands;
                else if (s.handWinner == winnerComputer)
                    ++stats->computerHands;
                knocker = 0;
            }
        }
    }
};

struct PlaySetup {
    long games = 1;
    std::uint64_t seed = 1;
    // Used for the computer side only when master is 0.
    Traits traits;
    bool vsSimple = false;
    // Used for the human side only when neither vsMaster nor vsSimple is set.
    Traits vsTraits;
    int master = 0;                    // the computer side is master 1..4
    int vsMaster = 0;                  // the human side is master 1..4
    const SideMoves* moves = nullptr;  // the computer side's moves instead of the master's
    int gameType = 1;
    bool hollywood = false;
    // When false, the per-game JSON lines are not printed; only the returned counts remain, as the
    // bench uses them.
    bool printGames = true;
    bool trace = false;
    bool everyEffect = false;  // make every effect, as the table gets them, even untraced
};

// Plays whole games; returns the stats. Prints one JSON line per game.
PlayStats playGames(const PlaySetup& setup, long handLimit = -1) {
    // A single session plays all games in a row, and the watcher counts the effects of every
    // agent.act call. The run stops after setup.games games or, when handLimit is 0 or more, once
    // that many hands are counted, which may fall mid-game.
    PlayStats stats;
    GameSetup prepared;
    // The run uses one seed with no reseeding, so the same setup replays the same games.
    prepared.reseedEachHand = false;
    prepared.seed = setup.seed;
    // A master number overrides the traits. Its moves come from the master player unless
    // setup.moves supplies others, as the bench does with its timing wrapper.
    prepared.computerTraits = setup.master ? masterTraits(setup.master) : setup.traits;
    if (setup.master) prepared.computerMoves = setup.moves ? setup.moves : &masterComputerPlayer();
    prepared.options.gameType = setup.gameType;
    prepared.options.hollywoodScoring = setup.hollywood;
    prepared.playerName = "Human";
    prepared.opponentName = "Computer";
    prepared.firstHandOfTable = false;
    prepared.humanDealsFirst = true;
    // Without the trace only the kinds of effect the agent and the counter
    // read are made; the games are the same.
    const OnlyEffectKinds only(setup.trace || setup.everyEffect
                                   ? allEffectKinds
                                   : HumanAgent::readKinds | HandWatcher::readKinds);
    corvale::play::GameSession session(preparedGame(prepared));
    const Game& g = session.game();
    // vsMaster takes precedence over vsSimple, which takes precedence over traits. A master also
    // replaces vsTraits with its own traits.
    HumanAgent agent(setup.vsMaster   ? AgentKind::master
                     : setup.vsSimple ? AgentKind::simple
                                      : AgentKind::traits,
                     setup.vsMaster ? masterTraits(setup.vsMaster) : setup.vsTraits, setup.seed);
    HandWatcher watcher{&stats, &g, &agent, setup.trace};
    // std::ref makes the function call this watcher rather than a copy, so knocker and the counts
    // carry from one effect list to the next.
    const std::function<void(const Effects&)> out = std::ref(watcher);
    long gamesDone = 0;
    int handsInGame = 0;
    long guard = 0;
    while (gamesDone < setup.games && (handLimit < 0 || stats.hands < handLimit)) {
        const int gamesBefore = g.gamesPlayed;
        const long handsBefore = stats.hands;
        agent.act(session, out);
        // A change in the hand count marks a finished hand and resets the stall guard.
        if (stats.hands != handsBefore) {
            ++handsInGame;
            guard = 0;
        }
        // After 100000 act calls without a finished hand, the run stops with exit status 1.
        if (++guard > 100000) {
            std::cerr << "corvale-sim: the table stopped moving\n";
            std::exit(1);
        }
        // gamesPlayed changes only when a game ends; until then the loop keeps acting.
        if (g.gamesPlayed == gamesBefore) continue;
        ++gamesDone;
        // The net comes from the slot of the last stored game. For a tie, the computer's net is
        // printed.
        const int n = g.gamesStored;
        const int net = g.gameWinner == winnerHuman ? g.gameNetHuman[n] : g.gameNetComputer[n];
        if (g.gameWinner == winnerHuman)
            ++stats.humanGames;
        else if (g.gameWinner == winnerComputer)
            ++stats.computerGames;
        else
            ++stats.tiedGames;
        if (setup.printGames) {
            std::printf(
                "{\"game\":%ld,\"winner\":\"%s\",\"hands\":%d,\"human_total\":%d,\"computer_"
                "total\":%d,"
                "\"human_boxes\":%d,\"computer_boxes\":%d,\"net\":%d}\n",
                gamesDone,
                g.gameWinner == winnerHuman      ? "human"
                : g.gameWinner == winnerComputer ? "computer"
                                                 : "tie",
                handsInGame, g.humanGameTotal, g.computerGameTotal, g.humanBoxes, g.computerBoxes,
                net);
        }
        handsInGame = 0;
    }
    return stats;
}

// Options start at argv[2]. value() consumes the next argument, or exits when none is left.
// Numbers are range-checked: games 1..100000000, seed 0..2^62, type 1..3.
int commandPlay(int argc, char** argv) {
    PlaySetup setup;
    bool haveTraits = false;
    bool haveVs = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) malformed("missing value after " + arg);
            return argv[++i];
        };
        long long v = 0;
        if (arg == "--games") {
            if (!parseInt(value(), 1, 100000000, v))
                malformed("--games needs a whole number from 1");
            setup.games = v;
        } else if (arg == "--seed") {
            if (!parseInt(value(), 0, (1LL << 62), v))
                malformed("--seed needs a whole number from 0");
            setup.seed = static_cast<std::uint64_t>(v);
        } else if (arg == "--traits" && i + 1 < argc && masterNumber(argv[i + 1])) {
            setup.master = masterNumber(value());
            haveTraits = true;
        } else if (arg == "--vs" && i + 1 < argc && masterNumber(argv[i + 1])) {
            setup.vsMaster = masterNumber(value());
            haveVs = true;
        } else if (arg == "--traits") {
            const auto t = parseTraits(value());
            if (!t) malformed("--traits needs five values 0..10 as I,T,L,B,R");
            setup.traits = *t;
            haveTraits = true;
        } else if (arg == "--vs") {
            const std::string text = value();
            haveVs = true;
            if (text == "simple") {
                setup.vsSimple = true;
            } else {
                const auto t = parseTraits(text);
                if (!t) malformed("--vs needs five values 0..10 as I,T,L,B,R, or simple");
                setup.vsTraits = *t;
            }
        } else if (arg == "--type") {
            if (!parseInt(value(), 1, 3, v)) malformed("--type is 1, 2 or 3");
            setup.gameType = static_cast<int>(v);
        } else if (arg == "--hollywood") {
            setup.hollywood = true;
        } else if (arg == "--trace") {
            setup.trace = true;
        } else {
            malformed("unknown option " + arg);
        }
    }
    (void)haveTraits;
    (void)haveVs;
    // Wall time over the whole play gives hands_per_second; zero elapsed seconds prints 0.
    const auto start = std::chrono::steady_clock::now();
    const PlayStats s = playGames(setup);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long games = s.humanGames + s.computerGames + s.tiedGames;
    // decided leaves draws out, so the hand shares are of won hands only.
    const long decided = s.humanHands + s.computerHands;
    std::printf(
        "{\"summary\":true,\"games\":%ld,\"hands\":%ld,\"gins\":%ld,\"knocks\":%ld,\"undercuts\":%"
        "ld,"
        "\"draws\":%ld,\"human_hands_won\":%ld,\"computer_hands_won\":%ld,\"human_games_won\":%ld,"
        "\"computer_games_won\":%ld,\"tied_games\":%ld,\"hands_per_second\":%.0f",
        games, s.hands, s.gins, s.knocks, s.undercuts, s.draws, s.humanHands, s.computerHands,
        s.humanGames, s.computerGames, s.tiedGames, seconds > 0 ? s.hands / seconds : 0.0);
    // With --vs simple, the baseline plays the human side, so its shares come from the human
    // counts. Each share is 0 when its divisor is 0.
    if (setup.vsSimple) {
        std::printf(
            ",\"computer_game_share\":%.4f,\"simple_game_share\":%.4f,\"computer_hand_share\":%.4f,"
            "\"simple_hand_share\":%.4f",
            games ? double(s.computerGames) / games : 0.0,
            games ? double(s.humanGames) / games : 0.0,
            decided ? double(s.computerHands) / decided : 0.0,
            decided ? double(s.humanHands) / decided : 0.0);
    }
    std::printf("}\n");
    return 0;
}

// ------------------------------------------------------------------ script

std::string readFile(const std::string& path) {
    // Reads the whole file in binary mode; an unreadable path exits with status 2.
    std::ifstream in(path, std::ios::binary);
    if (!in) malformed("cannot read " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

int cardValueOf(const Json& j, const std::string& where) {
    // Only an integer that isCard approves passes.
    if (!isInt(j) || !isCard(asInt(j))) malformed(where + ": a card number 1..52 expected");
    return asInt(j);
}

// Needs exactly 52 distinct card numbers. They are stored from index 1, so entry i goes to d[i +
// 1] and d[0] stays 0.
DeckCards deckFrom(const std::vector<const Json*>& entries, const std::string& where) {
    if (entries.size() != 52)
        malformed(where + ": a deck needs 52 card numbers, found " +
                  std::to_string(entries.size()));
    DeckCards d{};
    std::array<bool, 53> seen{};
    for (std::size_t i = 0; i < 52; ++i) {
        const int c = cardValueOf(*entries[i], where);
        if (seen[c]) malformed(where + ": card " + std::to_string(c) + " appears twice");
        seen[c] = true;
        d[i + 1] = c;
    }
    return d;
}

// These pointers point into j and stay valid while j lives. They let one deckFrom serve both
// nested and loose deck lists.
std::vector<const Json*> itemsOf(const Json& j) {
    std::vector<const Json*> out;
    for (const Json& item : j) out.push_back(&item);
    return out;
}

bool boolField(const Json& j, const std::string& where) {
    if (!j.is_boolean()) malformed(where + ": true or false expected");
    return j.get<bool>();
}

int intField(const Json& j, int minimum, int maximum, const std::string& where) {
    if (!isInt(j) || asInt(j) < minimum || asInt(j) > maximum)
        malformed(where + ": a whole number " + std::to_string(minimum) + ".." +
                  std::to_string(maximum) + " expected");
    return asInt(j);
}

// Fields left out keep GameOptions' defaults, and an unknown key exits. After the loop two
// cross-field rules apply; for example, gameScoreValue 150 with gameBonusValue 200 is rejected.
GameOptions optionsFrom(const Json& j) {
    if (!j.is_object()) malformed("options: an object expected");
    GameOptions o;
    for (const auto& [key, value] : j.items()) {
        const std::string where = "options." + key;
        if (key == "gameType")
            o.gameType = intField(value, 1, 3, where);
        else if (key == "hollywoodScoring")
            o.hollywoodScoring = boolField(value, where);
        else if (key == "spadeDoubles")
            o.spadeDoubles = boolField(value, where);
        else if (key == "doubleOnSkunk")
            o.doubleOnSkunk = boolField(value, where);
        else if (key == "doubleThirdGame")
            o.doubleThirdGame = boolField(value, where);
        else if (key == "winnerDeals")
            o.winnerDeals = boolField(value, where);
        else if (key == "loserDeals")
            o.loserDeals = boolField(value, where);
        else if (key == "gameScoreValue")
            o.gameScoreValue = intField(value, 100, 300, where);
        else if (key == "gameBonusValue")
            o.gameBonusValue = intField(value, 100, 300, where);
        else if (key == "skunkBonusValue")
            o.skunkBonusValue = intField(value, 100, 300, where);
        else if (key == "boxBonusValue")
            o.boxBonusValue = intField(value, 0, 50, where);
        else if (key == "ginBonusValue")
            o.ginBonusValue = intField(value, 0, 50, where);
        else if (key == "undercutBonusValue")
            o.undercutBonusValue = intField(value, 0, 50, where);
        else
            malformed("options: unknown field \"" + key + "\"");
    }
    if (o.winnerDeals && o.loserDeals)
        malformed("options: winnerDeals and loserDeals cannot both be on");
    if (o.gameBonusValue > o.gameScoreValue || o.skunkBonusValue > o.gameScoreValue)
        malformed("options: game and skunk bonus may not exceed the game score");
    return o;
}

// Expects an array of exactly five numbers, each 0..10, in the order I,T,L,B,R.
Traits traitsFrom(const Json& j) {
    if (!j.is_array() || j.size() != 5)
        malformed("traits: five numbers 0..10 expected ([I,T,L,B,R])");
    int v[5];
    for (int i = 0; i < 5; ++i) v[i] = intField(j[i], 0, 10, "traits");
    return Traits{v[0], v[1], v[2], v[3], v[4]};
}

struct ScriptInput {
    // kind has no default initializer; every path in inputFrom sets it before returning.
    enum class Kind { main, stock, discard, card, layout, answer, end, idle } kind;
    int value = 0;
    bool flag = false;
};

// The first key of the object decides the kind. Flag-only inputs must be exactly {"key":true}. A
// card input takes an optional boolean "right" for a right click, and an answer sets flag for "ok"
// and clears it for "cancel". Card and layout numbers are only bounded to plus or minus 1000000
// here; the session decides what they mean.
ScriptInput inputFrom(const Json& j, std::size_t index) {
    const std::string where = "inputs[" + std::to_string(index) + "]";
    if (!j.is_object() || j.empty()) malformed(where + ": an object expected");
    ScriptInput in{ScriptInput::Kind::main};
    const std::string& key = j.begin().key();
    const Json& value = j.begin().value();
    if (key == "main" || key == "stock" || key == "discard" || key == "end" || key == "idle") {
        if (j.size() != 1 || !value.is_boolean() || !value.get<bool>())
            malformed(where + ": {\"" + key + "\":true} expected");
        in.kind = key == "main"      ? ScriptInput::Kind::main
                  : key == "stock"   ? ScriptInput::Kind::stock
                  : key == "discard" ? ScriptInput::Kind::discard
                  : key == "end"     ? ScriptInput::Kind::end
                                     : ScriptInput::Kind::idle;
    } else if (key == "card") {
        in.kind = ScriptInput::Kind::card;
        in.value = intField(value, -1000000, 1000000, where + ".card");
        for (const auto& [k, v] : j.items()) {
            if (k == "right")
                in.flag = boolField(v, where + ".right");
            else if (k != "card")
                malformed(where + ": unknown field \"" + k + "\"");
        }
    } else if (key == "layout") {
        if (j.size() != 1) malformed(where + ": {\"layout\":K} expected");
        in.kind = ScriptInput::Kind::layout;
        in.value = intField(value, -1000000, 1000000, where + ".layout");
    } else if (key == "answer") {
        if (j.size() != 1 || !value.is_string() ||
            (value.get<std::string>() != "ok" && value.get<std::string>() != "cancel"))
            malformed(where + ": {\"answer\":\"ok\"} or {\"answer\":\"cancel\"} expected");
        in.kind = ScriptInput::Kind::answer;
        in.flag = value.get<std::string>() == "ok";
    } else {
        malformed(where + ": unknown input \"" + key + "\"");
    }
    return in;
}

int commandScript(int argc, char** argv) {
    if (argc != 3) malformed("script needs one FILE");
    const std::string text = readFile(argv[2]);
    Json doc;
    std::string error;
    if (!parseJson(text, doc, error)) malformed(std::string(argv[2]) + ": " + error);
    if (!doc.is_object()) malformed(std::string(argv[2]) + ": the script must be a JSON object");

    // The setup matches the play command's, except that the dealer, decks, seed, options and
    // traits come from the script.
    GameSetup prepared;
    prepared.reseedEachHand = false;
    prepared.firstHandOfTable = false;
    prepared.playerName = "Human";
    prepared.opponentName = "Computer";
    std::vector<ScriptInput> inputs;
    bool haveDeck = false;
    bool humanDeals = false;
    for (const auto& [key, value] : doc.items()) {
        if (key == "deck") {
            if (!value.is_array()) malformed("deck: a list of 52 card numbers expected");
            // "deck" goes to the front of presetDecks, so it is the first hand's deck whether it
            // comes before or after "decks".
            prepared.presetDecks.insert(prepared.presetDecks.begin(),
                                        deckFrom(itemsOf(value), "deck"));
            haveDeck = true;
        } else if (key == "seed") {
            if (!isInt(value) || asInt(value) < 0)
                malformed("seed: a whole number from 0 expected");
            prepared.seed = static_cast<std::uint64_t>(asInt(value));
        } else if (key == "humanDeals") {
            humanDeals = boolField(value, "humanDeals");
        } else if (key == "options") {
            prepared.options = optionsFrom(value);
        } else if (key == "traits") {
            prepared.computerTraits = traitsFrom(value);
        } else if (key == "decks") {
            if (!value.is_array()) malformed("decks: a list of decks expected");
            std::vector<const Json*> flat;
            for (const Json& item : value) {
                if (item.is_array()) {
                    prepared.presetDecks.push_back(deckFrom(itemsOf(item), "decks"));
                } else {
                    flat.push_back(&item);
                }
            }
            if (!flat.empty()) {
                if (flat.size() % 52 != 0)
                    malformed("decks: a flat list must hold 52 card numbers per deck");
                for (std::size_t at = 0; at < flat.size(); at += 52)
                    prepared.presetDecks.push_back(
                        deckFrom({flat.begin() + static_cast<long>(at),
                                  flat.begin() + static_cast<long>(at + 52)},
                                 "decks"));
            }
        } else if (key == "inputs") {
            if (!value.is_array()) malformed("inputs: a list expected");
            for (std::size_t i = 0; i < value.size(); ++i) inputs.push_back(inputFrom(value[i], i));
        } else {
            malformed("unknown field \"" + key + "\"");
        }
    }
    // Without a deck the first hand is shuffled from the seed like every later one.
    if (!haveDeck && !member(doc, "seed")) malformed("the script needs a deck or a seed");
    prepared.humanDealsFirst = humanDeals;
    corvale::play::GameSession session(preparedGame(prepared));

    // A game that ends is followed by what it settles to: the standard game's
    // settlement, or the Hollywood columns whenever another one closes.
    int hollywoodClosed = 0;
    // All effects of a list print first, then one settlement line per scorePad effect. Code 1
    // prints the standard settlement; any other code prints the Hollywood line only when the
    // closed count has grown since the last call.
    auto print = [&session, &hollywoodClosed](const Effects& fx) {
        for (const Effect& e : fx) std::printf("%s\n", effectJson(e).c_str());
        for (const Effect& e : fx) {
            if (e.kind != EffectKind::scorePad) continue;
            if (e.code == 1) {
                std::printf("%s\n", settlementJson(session.game()).c_str());
            } else {
                int closed = 0;
                const std::string line = hollywoodJson(session.game(), closed);
                if (closed > hollywoodClosed) std::printf("%s\n", line.c_str());
                hollywoodClosed = closed;
            }
        }
    };
    for (const ScriptInput& in : inputs) {
        switch (in.kind) {
            case ScriptInput::Kind::main:
                print(session.mainButton());
                break;
            case ScriptInput::Kind::stock:
                print(session.stockClick());
                break;
            case ScriptInput::Kind::discard:
                print(session.discardClick());
                break;
            case ScriptInput::Kind::card:
                // A card input hovers over the card first and then clicks it, printing both effect
                // lists. The click is a left click unless "right" was true.
                print(session.holderCardHover(in.value, true));
                print(session.holderCardClick(in.value,
                                              in.flag ? MouseButton::right : MouseButton::left));
                break;
            case ScriptInput::Kind::layout:
                print(session.layoutButton(in.value));
                break;
            case ScriptInput::Kind::answer:
                print(session.warningAnswer(in.flag));
                break;
            case ScriptInput::Kind::end:
                print(session.endButton());
                break;
            case ScriptInput::Kind::idle:
                print(session.idleSecond());
                break;
        }
    }
    // After the last input, one final line gives the hand state, both game totals and handsPlayed.
    std::printf(
        "{\"kind\":\"final\",\"state\":\"%s\",\"human_total\":%d,\"computer_total\":%d,\"hands\":%"
        "d}\n",
        handStateName(session.game()), session.game().humanGameTotal,
        session.game().computerGameTotal, session.game().handsPlayed);
    return 0;
}

// ------------------------------------------------------------------ melds

std::string cardList(const int* cards, int count) {
    // Formats count cards as a JSON array, such as "[3,17]", with no blanks.
    std::string s = "[";
    for (int i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(cards[i]);
    return s + "]";
}

int commandMelds() {
    // Reads one JSON object per line from standard input and prints one result object per line.
    // Blank lines are skipped but still counted, so messages name the real line.
    std::string line;
    long lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = "line " + std::to_string(lineNumber);
        Json doc;
        std::string error;
        if (!parseJson(line, doc, error)) malformed(where + ": " + error);
        if (!doc.is_object()) malformed(where + ": an object expected");
        const Json* hand = member(doc, "hand");
        // The hand needs 10 or 11 card numbers, checked below to be distinct.
        if (!hand || !hand->is_array() || hand->size() < 10 || hand->size() > 11)
            malformed(where + ": \"hand\" needs 10 or 11 card numbers");
        std::array<int, 11> cards{};
        std::array<bool, 53> seen{};
        for (std::size_t i = 0; i < hand->size(); ++i) {
            const int c = cardValueOf((*hand)[i], where + ": hand");
            if (seen[c]) malformed(where + ": card " + std::to_string(c) + " appears twice");
            seen[c] = true;
            cards[i] = c;
        }
        // The owner defaults to the computer when "owner" is absent.
        MeldOwner owner = MeldOwner::computer;
        if (const Json* o = member(doc, "owner")) {
            if (!o->is_string() ||
                (o->get<std::string>() != "computer" && o->get<std::string>() != "human"))
                malformed(where + ": \"owner\" is \"computer\" or \"human\"");
            owner = o->get<std::string>() == "human" ? MeldOwner::human : MeldOwner::computer;
        }
        std::optional<KnockerLayout> knocker;
        // The knocker layout is optional. When given, it has up to three melds, each a valid run
        // or set of 3..13 cards, none of them in the hand, and a deadwood value of 0..200.
        if (const Json* k = member(doc, "knocker")) {
            const Json* melds = member(*k, "melds");
            const Json* deadwood = member(*k, "deadwood");
            if (!k->is_object() || !melds || !melds->is_array() || melds->size() > 3 || !deadwood)
                malformed(where + ": \"knocker\" needs \"melds\" (up to 3 lists) and \"deadwood\"");
            KnockerLayout layout;
            layout.deadwood = intField(*deadwood, 0, 200, where + ": knocker.deadwood");
            for (const Json& m : *melds) {
                if (!m.is_array() || m.size() < 3 || m.size() > 13)
                    malformed(where + ": each knocker meld needs 3 or more card numbers");
                Meld meld;
                std::vector<int> mc;
                for (const Json& c : m) mc.push_back(cardValueOf(c, where + ": knocker meld"));
                if (!isValidMeld(mc))
                    malformed(where + ": a knocker meld is not a valid run or set");
                // Sorting keeps meld.cards ascending. For a set the two lowest cards share a rank
                // and that rank is stored; for a run setRank is 0.
                std::sort(mc.begin(), mc.end());
                meld.size = static_cast<int>(mc.size());
                for (std::size_t i = 0; i < mc.size(); ++i) {
                    if (seen[mc[i]])
                        malformed(where + ": card " + std::to_string(mc[i]) +
                                  " is in the hand and a knocker meld");
                    meld.cards[i] = mc[i];
                }
                meld.setRank = cardRank(mc[0]) == cardRank(mc[1]) ? cardRank(mc[0]) : 0;
                layout.melds[layout.meldCount++] = meld;
            }
            knocker = layout;
        }
        // The span covers only the hand's real size, so the spare zero slot of a 10-card hand is
        // not passed.
        const MeldResult r = findMelds(std::span<const int>(cards.data(), hand->size()), owner,
                                       knocker ? &*knocker : nullptr);
        // Deadwood cards are split by their laidOff flags into two lists: those left over and
        // those laid off.
        std::string out = "{\"melds\":[";
        for (int m = 0; m < r.meldCount; ++m)
            out += (m ? "," : "") + cardList(r.melds[m].cards.data(), r.melds[m].size);
        out += "],\"deadwood_cards\":[";
        bool first = true;
        for (int k = 0; k < r.deadwoodCount; ++k)
            if (!r.laidOff[k]) {
                out += (first ? "" : ",") + std::to_string(r.deadwoodCards[k]);
                first = false;
            }
        out += "],\"laid_off\":[";
        first = true;
        for (int k = 0; k < r.deadwoodCount; ++k)
            if (r.laidOff[k]) {
                out += (first ? "" : ",") + std::to_string(r.deadwoodCards[k]);
                first = false;
            }
        out += "],\"deadwood\":" + std::to_string(r.deadwood) + "}";
        std::printf("%s\n", out.c_str());
    }
    return 0;
}

// ------------------------------------------------------------------ bench

// CPU time of this thread: the figures stay those of one core even while
// other programs share the machine.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int commandBench() {
    // Meld finder: random 10- and 11-card hands, made before the clock starts.
    Random random(12345);
    // The bench uses 4096 hands: even indices take 10 cards and odd ones 11. For example, h=2 uses
    // k<10 so slot 10 stays 0, and h=3 fills all 11 from deck positions 1..11.
    constexpr int handCount = 4096;
    std::vector<std::array<int, 11>> hands(handCount);
    for (int h = 0; h < handCount; ++h) {
        const Deck d = shuffleDeck(random);
        for (int k = 0; k < 11; ++k) hands[h][k] = k < 10 + (h & 1) ? d[k + 1] : 0;
    }
    long calls = 0;
    // sink sums every result and is printed as a checksum, so each call's result is used.
    int sink = 0;
    auto start = std::chrono::steady_clock::now();
    double cpuStart = cpuSeconds();
    double cpu = 0;
    // Whole passes over all hands repeat until 1.5 s of thread CPU time have passed. calls grows
    // by full passes, so the rate is calls divided by the measured CPU time.
    while (cpu < 1.5) {
        for (int h = 0; h < handCount; ++h)
            sink +=
                findMelds(std::span<const int>(hands[h].data(), 11), MeldOwner::computer).deadwood;
        calls += handCount;
        cpu = cpuSeconds() - cpuStart;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "meld finder: %.0f calls per CPU second on one core (%ld calls, %.2f s CPU, %.2f s wall; "
        "checksum %d)\n",
        calls / cpu, calls, cpu, seconds, sink);

    // Lowest deadwood over every arrangement, on the same hands.
    std::vector<std::uint64_t> masks(handCount);
    // Each hand's card mask is built before the clock starts. Each pass runs the 4096 hands
    // sixteen times before CPU time is read again.
    for (int h = 0; h < handCount; ++h) masks[h] = cardMask(hands[h]);
    calls = 0;
    start = std::chrono::steady_clock::now();
    cpuStart = cpuSeconds();
    cpu = 0;
    while (cpu < 1.5) {
        for (int rep = 0; rep < 16; ++rep)
            for (int h = 0; h < handCount; ++h) sink += lowestDeadwood(masks[h]);
        calls += 16L * handCount;
        cpu = cpuSeconds() - cpuStart;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "lowest deadwood: %.0f calls per CPU second on one core (%ld calls, %.2f s CPU, %.2f s "
        "wall; checksum %d)\n",
        calls / cpu, calls, cpu, seconds, sink);

    // The strongest master's decisions, each timed on this thread's clock.
    {
        // TimedMoves wraps the master player and times each decision with cpuSeconds. Master 4
        // plays the simple baseline, and the huge games count leaves the 3000-hand limit to end
        // the run.
        const TimedMoves timed(masterComputerPlayer(), cpuSeconds);
        PlaySetup setup;
        setup.games = 1000000;
        setup.seed = 7;
        setup.master = 4;
        setup.vsSimple = true;
        setup.printGames = false;
        setup.moves = &timed;
        cpuStart = cpuSeconds();
        const PlayStats s = playGames(setup, 3000);
        cpu = cpuSeconds() - cpuStart;
        std::vector<double>& t = timed.times();
        std::sort(t.begin(), t.end());
        // at(q) reads the sorted time at index q*size, clamped to the last; with 1000 times,
        // at(0.99) reads index 990.
        const auto at = [&](double q) {
            return t.empty() ? 0.0
                             : t[std::min(t.size() - 1, static_cast<std::size_t>(q * t.size()))];
        };
        std::printf(
            "master 4 decisions: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms (%zu "
            "decisions); %.0f hands per CPU second against the simple baseline (%ld hands)\n",
            at(0.5) * 1e3, at(0.99) * 1e3, t.empty() ? 0.0 : t.back() * 1e3, t.size(),
            s.hands / cpu, s.hands);
    }

    // The simulator makes only the effects its players and counter read; the
    // last line makes every effect, as the table gets them (the same games).
    for (const int run : {0, 1, 2}) {
        // Run 0 pits the computer against a traits agent for 30000 hands, and run 1 plays the
        // simple baseline for 5000. Run 2 repeats run 0 while making every effect, so the gap
        // between runs 0 and 2 is the cost of the extra effects.
        const bool simple = run == 1;
        PlaySetup setup;
        setup.games = 1000000;
        setup.seed = 7;
        setup.vsSimple = simple;
        setup.printGames = false;
        setup.everyEffect = run == 2;
        start = std::chrono::steady_clock::now();
        cpuStart = cpuSeconds();
        const PlayStats s = playGames(setup, simple ? 5000 : 30000);
        cpu = cpuSeconds() - cpuStart;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "simulated hands (computer vs %s%s): %.0f hands per CPU second on one core (%ld "
            "hands, %.2f s CPU, %.2f s wall)\n",
            simple ? "simple baseline" : "computer",
            setup.everyEffect ? ", every effect made as for the table" : "", s.hands / cpu, s.hands,
            cpu, seconds);
    }
    return 0;
}

}  // namespace

// Dispatches on argv[1]. A missing or unknown command prints usage and returns 2, and host and
// join exist only in builds with CORVALE_SIM_NETWORK.
int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return exitMalformed;
    }
    const std::string command = argv[1];
    if (command == "play") return commandPlay(argc, argv);
    if (command == "script") return commandScript(argc, argv);
    if (command == "melds") return commandMelds();
    if (command == "bench") return commandBench();
    if (command == "soak") return commandSoak(argc, argv);
#ifdef CORVALE_SIM_NETWORK
    if (command == "host" || command == "join") return corvale::sim::commandNetwork(argc, argv);
#endif
    usage();
    return exitMalformed;
}
