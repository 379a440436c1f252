/*
 * Turns a finished game's scores into one-line JSON text for the simulator's output.
 * settlementJson hands the played hand records to engine::settleGame and writes its result.
 * hollywoodJson copies each hand's points into plain vectors for engine::hollywoodSettle and
 * writes each column, embedding a settlement body in every closed one. Both use settlementBody, so
 * a settlement reads the same on its own as inside a column, and both bound the hand count through
 * handsOf.
 */
#include "settlementJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "engine/scoring.h"

namespace corvale::sim {

using engine::Settlement;
using engine::SettlementSide;
using Json = nlohmann::ordered_json;

namespace {

// Any value other than the two engine winner codes is written as none.
const char* winnerName(int winner) {
    return winner == engine::winnerHuman      ? "human"
           : winner == engine::winnerComputer ? "computer"
                                              : "none";
}

Json sideJson(const SettlementSide& s, bool shutout, bool doubled) {
    Json j;
    j["game_score"] = s.gameScore;
    j["boxes"] = s.boxes;
    j["box_bonus"] = s.boxBonus;
    j["game_bonus"] = s.gameBonus;
    j["skunk_bonus"] = s.skunkBonus;
    j["shutout"] = shutout;  // the other side won no box: this side takes the skunk
    j["doubled"] = doubled;
    j["total"] = s.totalScore;
    return j;
}

// Example: human 3 boxes and computer 0 gives the human the shutout. Both on 0 gives it only to
// the computer, because humanShutout also requires the human to have won a box.
Json settlementBody(const Settlement& s, const engine::GameOptions& o) {
    // The skunk goes to the side whose opponent won no box (the computer's
    // column when neither won one); with doubling on a skunk that total doubles.
    const bool computerShutout = s.human.boxes == 0;
    const bool humanShutout = s.computer.boxes == 0 && !computerShutout;
    Json j;
    j["winner"] = winnerName(s.winner);
    j["human"] = sideJson(s.human, humanShutout, humanShutout && o.doubleOnSkunk);
    j["computer"] = sideJson(s.computer, computerShutout, computerShutout && o.doubleOnSkunk);
    j["minus_low"] = s.minusLow;
    j["net"] = s.netWinnings;
    return j;
}

// Keeps the count within 0..maxHandsPerGame, which bounds the spans and vectors built from the
// hand records.
int handsOf(const engine::Game& g) {
    return std::clamp(g.handsPlayed, 0, engine::maxHandsPerGame);
}

}  // namespace

std::string settlementJson(const engine::Game& g) {
    const auto n = static_cast<std::size_t>(handsOf(g));
    // Hand records are indexed from 1, so each span starts one past data() and covers hands 1 to
    // n.
    const Settlement s = engine::settleGame({g.handRecordsHuman.data() + 1, n},
                                            {g.handRecordsComputer.data() + 1, n}, g.humanGameTotal,
                                            g.computerGameTotal, g.gameWinner, g.options);
    Json j;
    j["kind"] = "settlement";
    j["hands"] = handsOf(g);
    const Json body = settlementBody(s, g.options);
    // Copying the body's keys after kind and hands keeps that order in the line, since
    // ordered_json keeps insertion order.
    for (const auto& [key, value] : body.items()) j[key] = value;
    return j.dump();
}

std::string hollywoodJson(const engine::Game& g, int& closedColumns) {
    const int n = handsOf(g);
    std::vector<int> human(n), computer(n);
    for (int i = 1; i <= n; ++i) {
        human[i - 1] = g.handRecordsHuman[i].points;
        computer[i - 1] = g.handRecordsComputer[i].points;
    }
    // The last argument tells hollywoodSettle whether the game has reached its hand limit.
    const engine::HollywoodResult r = engine::hollywoodSettle(
        human, computer, g.options, g.handsPlayed >= engine::maxHandsPerGame);
    Json j;
    j["kind"] = "hollywood";
    j["hands"] = n;
    Json columns = Json::array();
    closedColumns = 0;
    for (const engine::HollywoodGame& game : r.games) {
        Json c;
        c["human_total"] = game.humanTotal;
        c["computer_total"] = game.computerTotal;
        c["human_boxes"] = game.humanBoxes;
        c["computer_boxes"] = game.computerBoxes;
        c["closed"] = game.closed;
        if (game.closed) {
            ++closedColumns;
            c["closed_after_hand"] = game.closedAfterHand;
            c["settlement"] = settlementBody(game.settlement, g.options);
        }
        columns.push_back(c);
    }
    j["columns"] = columns;
    j["finished"] = r.finished;
    j["human_net"] = r.humanNet;
    j["computer_net"] = r.computerNet;
    j["winner"] = winnerName(r.winner);
    j["difference"] = r.difference;
    return j.dump();
}

}  // namespace corvale::sim
