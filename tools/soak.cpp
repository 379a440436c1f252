/*
 * Runs the soak test: one seeded Random draws a sequence of tables, each fixing the rules, the
 * computer's seat, the agent and traits in the human's seat, and the seeds. A HumanAgent then
 * feeds inputs to a GameSession until that table's first game ends. After every input the card
 * invariant is checked, and after every finished hand the score arithmetic is checked; the first
 * fault prints the table and returns 1. Hands in which the two players trade discards without end
 * are counted and their table is left. A clean run prints a one-line JSON summary to stdout.
 */
#include "soak.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cardInvariant.h"
#include "engine/gameSetup.h"
#include "engine/masterPlayer.h"
#include "engine/random.h"
#include "humanAgent.h"
#include "play/gameSession.h"

using namespace corvale::engine;

namespace corvale::sim {
namespace {

// Who plays the computer's seat.
enum class Opponent { computer, master };

// One table: the rules and players it runs with until its game ends.
struct SoakTable {
    // One-based table index; it drives the rotation of type, scoring, opponent and agent in
    // nextTable, and is what --table names.
    long number = 0;
    std::uint64_t seed = 0;
    GameOptions rules;
    Opponent opponent = Opponent::computer;
    Traits computer;
    Traits human;
    AgentKind agent = AgentKind::traits;

    // Everything needed to recognise the table in a break message; snprintf cuts the text at 319
    // characters.
    std::string describe() const {
        char text[320];
        std::snprintf(
            text, sizeof text,
            "table %ld seed %llu type %d hollywood %d spade %d skunk %d third %d "
            "dealer %s %s %d,%d,%d,%d,%d human %s %d,%d,%d,%d,%d",
            number, static_cast<unsigned long long>(seed), rules.gameType, rules.hollywoodScoring,
            rules.spadeDoubles, rules.doubleOnSkunk, rules.doubleThirdGame,
            rules.winnerDeals  ? "winner"
            : rules.loserDeals ? "loser"
                               : "alternate",
            opponent == Opponent::master ? "master" : "computer", computer.intelligence,
            computer.intuition, computer.luck, computer.boldness, computer.recall,
            agent == AgentKind::simple   ? "simple"
            : agent == AgentKind::master ? "master"
                                         : "traits",
            human.intelligence, human.intuition, human.luck, human.boldness, human.recall);
        return text;
    }
};

Traits randomTraits(Random& r) {
    return Traits{r.pickRandom(11), r.pickRandom(11), r.pickRandom(11), r.pickRandom(11),
                  r.pickRandom(11)};
}

// Every table makes the same draws in the same order, so the Random stays in step and --table T
// can rebuild table T by drawing all the tables before it. The seed is the draw shifted left 16,
// then XORed with the number (<< binds tighter than ^): a draw of 5 at table 3 gives (5<<16)^3 =
// 327683.
SoakTable nextTable(long number, Random& r) {
    SoakTable t;
    t.number = number;
    t.seed = static_cast<std::uint64_t>(r.pickRandom(1 << 30)) << 16 ^ number;
    // Every combination of type, scoring, opponent and human agent comes
    // round in turn; the rest is drawn. The masters' player sits in the
    // human's seat at one table in eight: it is the slowest player and the
    // game only ever seats it on the computer's side.
    t.rules.gameType = 1 + number % 3;
    // Hollywood scoring flips every three tables (off for 1 and 2, on for 3 to 5, off for 6 to 8).
    // Opponent and agent below flip every 6 and 12, so each block of 24 tables covers all 3×2×2×2
    // combinations.
    t.rules.hollywoodScoring = (number / 3) % 2 == 1;
    t.opponent = (number / 6) % 2 == 1 ? Opponent::master : Opponent::computer;
    t.agent = (number / 12) % 2 == 1 ? AgentKind::simple : AgentKind::traits;
    // This is the eighth block of 24 in every 192 tables, i.e. tables 168 to 191, 360 to 383 and
    // so on.
    if ((number / 24) % 8 == 7) t.agent = AgentKind::master;
    t.rules.spadeDoubles = r.pickRandom(2) == 1;
    t.rules.doubleOnSkunk = r.pickRandom(2) == 1;
    t.rules.doubleThirdGame = r.pickRandom(2) == 1;
    // 0 leaves both flags false, which describe() reports as "alternate".
    const int dealer = r.pickRandom(3);
    t.rules.winnerDeals = dealer == 1;
    t.rules.loserDeals = dealer == 2;
    t.rules.gameScoreValue = 100 + 10 * r.pickRandom(21);
    t.rules.gameBonusValue = 100 + 10 * r.pickRandom(21);
    t.rules.skunkBonusValue = 100 + 10 * r.pickRandom(21);
    t.rules.boxBonusValue = 5 * r.pickRandom(11);
    t.rules.ginBonusValue = 5 * r.pickRandom(11);
    t.rules.undercutBonusValue = 5 * r.pickRandom(11);
    // The draws above happen whatever the sanitizer then changes, so the Random stays in step
    // across tables.
    t.rules = gameOptionsSanitized(t.rules);
    t.computer = randomTraits(r);
    t.human = randomTraits(r);
    return t;
}

// This rejects empty text, trailing characters ("12x") and negative values, and leaves out
// untouched on failure.
bool parseCount(const char* text, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!*text || *end || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

int commandSoak(int argc, char** argv) {
    long long hands = 100000;
    long long seed = 1;
    // 0 means play every table.
    long long only = 0;  // replay this one table of the run (after a break)
    // Parsing starts at argv[2] because argv[1] is the subcommand. An unknown flag, a missing
    // value or a bad number ends the run with the usage text and status 2.
    for (int i = 2; i < argc; ++i) {
        const bool last = i + 1 >= argc;
        if (!std::strcmp(argv[i], "--hands") && !last && parseCount(argv[i + 1], hands)) {
            ++i;
        } else if (!std::strcmp(argv[i], "--seed") && !last && parseCount(argv[i + 1], seed)) {
            ++i;
        } else if (!std::strcmp(argv[i], "--table") && !last && parseCount(argv[i + 1], only)) {
            ++i;
        } else {
            std::fprintf(stderr,
                         "corvale-sim: soak takes --hands N, --seed S and --table T (replay)\n");
            return 2;
        }
    }

    Random draw(static_cast<std::uint64_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    long long played = 0;
    long long inputs = 0;
    long long endlessHands = 0;
    long long masterHands = 0;
    long tables = 0;
    constexpr long maxInputsPerHand = 20000;
    // Reports the hands completed before the fault and returns the exit status 1 for the caller to
    // return.
    auto fail = [&](const SoakTable& t, const std::string& what) {
        std::fprintf(stderr, "corvale-sim soak: break after %lld hands (%s): %s\n", played,
                     t.describe().c_str(), what.c_str());
        return 1;
    };

    while (played < hands) {
        // With --table 5, tables 1 to 4 are drawn and skipped, table 5 is played, and the next
        // pass stops here. --hands still limits that table.
        if (only > 0 && tables == only) break;
        const SoakTable t = nextTable(++tables, draw);
        if (only > 0 && tables < only) continue;  // drawn, not played
        GameSetup setup;
        setup.options = t.rules;
        setup.computerTraits = t.computer;
        setup.seed = t.seed;
        setup.reseedEachHand = false;
        setup.firstHandOfTable = false;
        setup.playerName = "Human";
        setup.opponentName = "Computer";
        if (t.opponent == Opponent::master) setup.computerMoves = &masterComputerPlayer();
        play::GameSession session(preparedGame(setup));
        const Game& g = session.game();
        // The agent's seed is kept apart from the table's seed by the XOR, so the two streams
        // differ.
        HumanAgent agent(t.agent, t.human, t.seed ^ 0x5a5a5a5aULL);
        bool handEnded = false;
        // A hand counts as ended when a score effect or a handDrawn warning comes back from an
        // input.
        auto watch = [&](const Effects& fx) {
            for (const Effect& e : fx)
                if (e.kind == EffectKind::score ||
                    (e.kind == EffectKind::warning && e.code == warning::handDrawn))
                    handEnded = true;
        };
        const int gamesAtStart = g.gamesPlayed;
        long stall = 0;
        // -1 means no snapshot yet; the stock-draw count is snapshotted halfway to the input
        // limit.
        int stockDrawsAtStall = -1;
        int tableHands = 0;
        // A table plays until its first game ends, at most 150 hands.
        while (played < hands && g.gamesPlayed == gamesAtStart && tableHands < 150) {
            agent.act(session, watch);
            ++inputs;
            if (const std::string f = corvale::tools::cardInvariantFault(g); !f.empty())
                return fail(t, "card invariant: " + f);
            if (!handEnded) {
                // Two computer players can hand the same two cards back and
                // forth without end: each takes the other's discard and
                // neither draws from the stock. Their play is the characters'
                // own, so such a hand is counted and its table left; anything
                // else that stops is a break.
                if (++stall > maxInputsPerHand) {
                    // After 20001 inputs with no end to the hand, an unchanged stock-draw count
                    // since input 10000 means nobody drew from the stock. That hand is counted as
                    // endless and the table is left without adding to played; any other stall is a
                    // break.
                    if (g.stockDraws == stockDrawsAtStall) {
                        ++endlessHands;
                        break;
                    }
                    return fail(t, std::string("the table stopped moving in state ") +
                                       handStateName(g) + ", caption " + captionText(g.caption) +
                                       ", pending " + std::to_string(static_cast<int>(g.pending)));
                }
                if (stall == maxInputsPerHand / 2) stockDrawsAtStall = g.stockDraws;
                // The score check and the hand counters run only once a hand has ended.
                continue;
            }
            handEnded = false;
            stall = 0;
            ++played;
            ++tableHands;
            if (played % 1000000 == 0)  // a sign of life on long runs
                std::fprintf(stderr, "corvale-sim soak: %lld hands, %.0f s\n", played,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                 .count());
            if (t.opponent == Opponent::master) ++masterHands;
            // This runs after the counters are bumped, so a fault reports this hand among the
            // hands played.
            if (const std::string f = corvale::tools::scoreArithmeticFault(g); !f.empty())
                return fail(t, "score arithmetic: " + f);
        }
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // "breaks" is always 0 here because every break has already returned 1; the guard avoids
    // dividing by zero seconds.
    std::printf(
        "{\"soak\":true,\"hands\":%lld,\"tables\":%ld,\"inputs\":%lld,\"master_hands\":%lld,"
        "\"endless_hands\":%lld,\"seconds\":%.1f,\"hands_per_second\":%.0f,\"breaks\":0}\n",
        played, tables, inputs, masterHands, endlessHands, seconds,
        seconds > 0 ? played / seconds : 0.0);
    return 0;
}

}  // namespace corvale::sim
