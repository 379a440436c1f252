// Hand, game and match score files: any three files load into lists the pads
// can show, the header round-trips, and every total the pads and lists sum
// stays what the bounded lines allow (UBSan reports any overflow).
//
// Input: the hand file, the game file and the match file, separated by the
// four bytes "\xffSEP".

#include "engine/gameOptions.h"
#include "fuzzEnv.h"
#include "records/scoreFiles.h"
#include "records/scorePad.h"
#include "records/scorePadHollywood.h"

using namespace corvale;

namespace {

// Copies entries 1..count, skipping index 0, and stops at the end of lines. With 4 lines and count
// 10 it returns entries 1, 2 and 3; a count of 0 or less returns an empty list.
QStringList listOf(const std::vector<QString>& lines, int count) {
    QStringList out;
    for (int n = 1; n <= count && n < static_cast<int>(lines.size()); ++n) out << lines[n];
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fuzzFoldersSet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::fuzzBytes(data, size);
    // A part after the first that starts with "SEP" moves on to the next file, at most twice.
    // Other 0xff bytes are put back. Example: "ab\xffSEPcd\xffxy" splits into ["ab", "SEPcd",
    // "xy"] and gives files[0] = "ab" and files[1] = "cd\xffxy".
    const QList<QByteArray> parts = input.split('\xff');
    QByteArray files[3];
    int which = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray part = parts[i];
        if (i > 0 && part.startsWith("SEP") && which < 2) {
            ++which;
            part = part.mid(3);
        } else if (i > 0) {
            files[which] += '\xff';
        }
        files[which] += part;
    }

    // Both names are set before any of the three relative paths is taken from scores.
    records::ScoreLists scores;
    scores.playerName = QStringLiteral("Fuzz");
    scores.opponentName = QStringLiteral("The Boss");
    fuzz::fuzzWrite(fuzz::fuzzUserFile(scores.handScoresRelativePath()), files[0]);
    fuzz::fuzzWrite(fuzz::fuzzUserFile(scores.gameScoresRelativePath()), files[1]);
    fuzz::fuzzWrite(fuzz::fuzzUserFile(scores.matchScoresRelativePath()), files[2]);

    engine::GameOptions rules;
    records::ScorePanel panel;
    bool marker = false;
    // The hand file fills the rules, the panel and the marker through its parameters; the game and
    // match files fill only scores.
    scores.handScoresLoad(rules, panel, marker);
    scores.gameScoresLoad();
    scores.matchScoresLoad();
    if (scores.handsPlayed < 0 || scores.handsPlayed > records::maxHands)
        fuzz::fuzzFail("hand count out of range");
    if (scores.gamesStored < 0 || scores.gamesStored > records::scoreListSlots)
        fuzz::fuzzFail("game count out of range");
    if (scores.matchesPlayed < 0 || scores.matchesPlayed > records::scoreListSlots)
        fuzz::fuzzFail("match count out of range");
    // The rules read from the hand file must come out already sanitised.
    if (!(engine::gameOptionsSanitized(rules) == rules)) fuzz::fuzzFail("rules not sane");

    // The header's columns hold what they read.
    if (!files[0].isEmpty()) {
        // The first 126 bytes are read as Latin-1. After a parse, format and parse, only panel and
        // handsPlayed are compared.
        const QString header = QString::fromLatin1(files[0].left(126));
        const records::HandScoreHeader h = records::parseHandScoreHeader(header);
        const records::HandScoreHeader again =
            records::parseHandScoreHeader(records::formatHandScoreHeader(h));
        if (!(again.panel == h.panel) || again.handsPlayed != h.handsPlayed)
            fuzz::fuzzFail("header does not round-trip");
    }

    // Totals of the lists and of the pads.
    const qint64 bound = qint64{records::scoreListSlots} * records::maxScoreLineValue;
    // Each total must stay within plus or minus scoreListSlots × maxScoreLineValue. That bound is
    // computed in qint64, so the product cannot itself overflow.
    for (const int total : {scores.gameLinesTotalPlayer(), scores.gameLinesTotalOpponent(),
                            scores.matchLinesTotalPlayer(), scores.matchLinesTotalOpponent()})
        if (total > bound || total < -bound) fuzz::fuzzFail("list total out of bounds");

    // The pads get entries from index 1 on, capped by the stored counts.
    const QStringList handsP = listOf(scores.handLinesPlayer, scores.handsPlayed);
    const QStringList handsO = listOf(scores.handLinesOpponent, scores.handsPlayed);
    const QStringList gamesP = listOf(scores.gameLinesPlayer, scores.gamesStored);
    const QStringList gamesO = listOf(scores.gameLinesOpponent, scores.gamesStored);
    const QStringList matchesP = listOf(scores.matchLinesPlayer, scores.matchesPlayed);
    const QStringList matchesO = listOf(scores.matchLinesOpponent, scores.matchesPlayed);
    // Only these four values of the loaded rules reach the pad code.
    records::PadRules padRules;
    padRules.gameScoreValue = rules.gameScoreValue;
    padRules.gameBonusValue = rules.gameBonusValue;
    padRules.skunkBonusValue = rules.skunkBonusValue;
    padRules.boxBonusValue = rules.boxBonusValue;
    // All seven pages are drawn whatever the counts, so pages past the stored lines are exercised
    // too. One PadTotals is shared by the game page and the match page of each pass.
    for (int page = 0; page < 7; ++page) {
        records::PadTotals totals;
        records::gamesPage(gamesP, gamesO, scores.gamesStored, page, QStringLiteral("Game# "),
                           &totals);
        records::gamesPage(matchesP, matchesO, scores.matchesPlayed, page, QStringLiteral("Match:"),
                           &totals);
        records::standardHandsPage(handsP, handsO, scores.handsPlayed, page);
    }
    records::columnSum(gamesP, scores.gamesStored);
    records::columnSum(matchesP, scores.matchesPlayed);
    // The standard game is settled with padNoWinner, from the hand lists alone.
    records::settleStandardGame(handsP, handsO, scores.handsPlayed, records::padNoWinner, padRules);
    const records::HollywoodSet set =
        records::buildHollywoodSet(handsP, handsO, scores.handsPlayed, padRules,
                                   QStringLiteral("Fuzz"), QStringLiteral("The Boss"));
    // Hollywood pages and winner lines are drawn for the same seven pages as above.
    for (int page = 0; page < 7; ++page) {
        records::hollywoodHandsPage(set, page);
        records::hollywoodWinnerLine(set, page);
    }
    return 0;
}
