/*
 * A score-pad window for standard scoring shows one of three lists a page at a time, with tabs to
 * turn pages: the hand scores of the current game, the game scores of the match, or the match
 * scores. The constructor builds the widgets and fills the names and game type from the session,
 * then opens the hands list through whichScore(0). showList records list_ and picks a starting
 * page. showPage redraws the lines, the totals bar and the final-score box, and the fill helpers
 * copy rows computed by the records functions into the line labels. When a game has a winner,
 * settleFinalScore fills the box and writes that game's line back into the session. The "New"
 * choices go to pad helpers and close the window when those report success.
 */
#include "windows/frm_scoreBook.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "records/session.h"
#include "windows/frm_common.h"
#include "windows/frm_scorePads.h"

namespace corvale::ui {

namespace {

// Background of every line. showPage resets all lines to it before filling, and markTab passes it
// to the tab marker.
const QColor lineWhite(255, 255, 255);

// Layout in 1/1440 inch: lines 240 apart.
constexpr int lineStep = 240;
constexpr int firstLineTop = 720;
// Left edge of the final-score box, also in 1/1440 inch and converted with tw.
constexpr int boxLeft = 504;

// Shorthand for padList, always called with a line list and the number of its entries in use.
const auto listOf = padList;

}  // namespace

frm_scoreBook::frm_scoreBook(PadParts parts, QWidget* parent) : QWidget(parent), parts_(parts) {
    padWindowInit(this, QStringLiteral("frm_scoreBook"),
                  QStringLiteral("Score Pad -- Standard Scoring"), QSize(372, 540));
    // The widgets must exist before the name, game-type and "New" button calls below touch them.
    buildWindow();
    padPlace(this);
    padNewButtonsShow(session(), whichScore_[2], whichScore_[3], whichScore_[5]);

    records::Session& s = session();
    labelTextFit(humanName_, s.playerName);
    labelTextFit(computerName_, s.opponentName);
    ginGame_->setText(records::padGameTypeCaption(s.options.rules.gameType));
    // Below 10 stored games the match counts as unrecorded again, which lets fillGamesOrMatches
    // call padRecordMatchIfFull once the games list fills.
    if (s.scores.gamesStored < 10) s.scores.matchRecorded = false;
    // Read before whichScore(0), because showPage uses a nonzero winner to settle the game and
    // show the final-score box.
    gameWinner_ = parts_.game.gameWinner();
    whichScore(0);
    // This runs after whichScore(0), so settleFinalScore has already written the ended game's line
    // before the games list is loaded and totalled.
    if (gameWinner_ != 0 && s.scores.gamesStored >= records::maxGames && !s.scores.matchRecorded) {
        // The 120th game: the games list, whose last page records the match.
        showList(games);
        showPage(records::padPages - 1);
    }
}

frm_scoreBook::~frm_scoreBook() {}

void frm_scoreBook::buildWindow() {
    title_ = padTitleMake(this, 356);
    // The first field is the index passed to whichScore: 0, 1 and 4 open lists, and 2, 3 and 5 are
    // the "New" actions beside them.
    const PadChoice choices[] = {
        {0, "  Hands", QRect(8, 38, 72, 28)},     {2, "New", QRect(80, 38, 40, 28)},
        {1, "  Games", QRect(126, 38, 72, 28)},   {3, "New", QRect(198, 38, 40, 28)},
        {4, "  Matches", QRect(244, 38, 80, 28)}, {5, "New", QRect(324, 38, 40, 28)}};
    padChoicesMake(this, choices, whichScore_, [this](int index) { whichScore(index); });

    paper_ = makePanel(this, QStringLiteral("ssp_scorePad(0)"), QRect(8, 72, 356, 404),
                       QColor(250, 250, 244));
    ginGame_ = makeLabel(paper_, QStringLiteral("lbl_ginGame(0)"), QString(), QRect(8, 4, 340, 18));
    ginGame_->setAlignment(Qt::AlignCenter);
    ginGame_->setStyleSheet(QStringLiteral("font: bold 10pt; color: rgb(110,30,30);"));
    humanName_ =
        makeLabel(paper_, QStringLiteral("lbl_humanName(0)"), QString(), QRect(96, 24, 124, 18));
    computerName_ = makeLabel(paper_, QStringLiteral("lbl_computerName(0)"), QString(),
                              QRect(224, 24, 124, 18));
    for (QLabel* l : {humanName_, computerName_}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(
            QStringLiteral("font: bold 9pt; border-bottom: 1px solid rgb(110,30,30);"));
    }
    // Each line is a framed strip with number, player and opponent labels. Its visibility and
    // texts are set by fillHands or fillGamesOrMatches.
    for (int i = 0; i < records::padLinesPerPage; ++i) {
        Line& line = lines_[i];
        line.line = new QFrame(paper_);
        line.line->setObjectName(indexedName(QStringLiteral("pic_line"), i));
        // Line i is placed at tw(720 + i * 240), one lineStep high, on the paper panel.
        line.line->setGeometry(4, tw(firstLineTop + i * lineStep), 348, tw(lineStep));
        setBackground(line.line, lineWhite);
        line.line->setStyleSheet(
            QStringLiteral("QFrame#%1 { border-bottom: 1px solid rgb(170,200,230); }")
                .arg(line.line->objectName()));
        line.number = makeLabel(line.line, indexedName(QStringLiteral("lbl_handNum"), i), QString(),
                                QRect(4, 0, 84, 15));
        line.player = makeLabel(line.line, indexedName(QStringLiteral("lbl_humanScore"), i),
                                QString(), QRect(92, 0, 124, 15));
        line.opponent = makeLabel(line.line, indexedName(QStringLiteral("lbl_computerScore"), i),
                                  QString(), QRect(220, 0, 124, 15));
        for (QLabel* l : {line.number, line.player, line.opponent})
            l->setStyleSheet(QStringLiteral("font: 9pt 'DejaVu Sans Mono';"));
        line.player->setAlignment(Qt::AlignCenter);
        line.opponent->setAlignment(Qt::AlignCenter);
    }
    totals_ = new QFrame(paper_);
    totals_->setObjectName(QStringLiteral("pic_totals"));
    // Placed at the top for now. fillGamesOrMatches moves it under the last shown line and shows
    // it.
    totals_->setGeometry(4, 0, 348, tw(lineStep));
    setBackground(totals_, QColor(255, 240, 200));
    total_ = makeLabel(totals_, QStringLiteral("lbl_total"), QString(), QRect(4, 0, 84, 15));
    totalHuman_ =
        makeLabel(totals_, QStringLiteral("lbl_totalHuman"), QString(), QRect(92, 0, 124, 15));
    totalComputer_ =
        makeLabel(totals_, QStringLiteral("lbl_totalComputer"), QString(), QRect(220, 0, 124, 15));
    for (QLabel* l : {total_, totalHuman_, totalComputer_})
        l->setStyleSheet(QStringLiteral("font: bold 9pt;"));
    totalHuman_->setAlignment(Qt::AlignCenter);
    totalComputer_->setAlignment(Qt::AlignCenter);
    totals_->hide();

    pageNum_ =
        makeLabel(paper_, QStringLiteral("lbl_pageNum(0)"), QString(), QRect(300, 380, 48, 18));
    pageNum_->setAlignment(Qt::AlignRight);
    results_ =
        makeLabel(paper_, QStringLiteral("lbl_results(1)"), QString(), QRect(8, 380, 200, 18));
    results_->setStyleSheet(QStringLiteral(
        "color: white; background: rgb(128,64,64); font: bold 9pt; padding-left: 4px;"));
    results_->hide();

    finalScore_ =
        makePanel(paper_, QStringLiteral("ssp_finalScore"),
                  QRect(tw(boxLeft), 0, 310, 7 * tw(lineStep) + 6), QColor(255, 250, 225));
    // The row order must match the records row indices. Row rowMinusLow's header is replaced with
    // the loser's name in settleFinalScore.
    const QString headers[] = {QStringLiteral("Game Score"),  QStringLiteral("Box Bonus"),
                               QStringLiteral("Skunk Bonus"), QStringLiteral("Game Bonus"),
                               QStringLiteral("Total Score"), QStringLiteral("Minus Low"),
                               QStringLiteral("Net Winnings")};
    for (int r = 0; r < records::finalRows; ++r) {
        auto* row = new QFrame(finalScore_);
        row->setObjectName(indexedName(QStringLiteral("pic_finalScore"), r));
        row->setGeometry(3, 3 + r * tw(lineStep), 304, tw(lineStep));
        gsHeader_[r] = makeLabel(row, indexedName(QStringLiteral("lbl_gsHeader"), r), headers[r],
                                 QRect(2, 0, 130, 15));
        gsHTotal_[r] = makeLabel(row, indexedName(QStringLiteral("lbl_gsHTotal"), r), QString(),
                                 QRect(134, 0, 80, 15));
        gsCTotal_[r] = makeLabel(row, indexedName(QStringLiteral("lbl_gsCTotal"), r), QString(),
                                 QRect(218, 0, 80, 15));
        gsHeader_[r]->setStyleSheet(QStringLiteral("font: bold 9pt; color: rgb(110,30,30);"));
        for (QLabel* l : {gsHTotal_[r], gsCTotal_[r]}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Rows from rowTotalScore onward are printed bold.
            l->setStyleSheet(r >= records::rowTotalScore ? QStringLiteral("font: bold 9pt;")
                                                         : QStringLiteral("font: 9pt;"));
        }
    }
    finalScore_->hide();

    tabs_ = padTabsMake(this, QRect(8, 476, 58, 24), 59);
    for (QLabel* tab : tabs_) tab->setCursor(Qt::PointingHandCursor);
    padExitMake(this, QPoint(284, 506));
    // Clicking a tab plays sound 1 and then shows that page of whichever list is open.
    padTabButtonsMake(tabs_, [this](int p) {
        playSound(1);
        showPage(p);
    });
}

// Indices 0, 1 and 4 switch lists. Indices 2, 3 and 5 run the New Hands, New Match and New Matches
// helpers, and the window closes only when the helper returns true. Other indices do nothing.
void frm_scoreBook::whichScore(int index) {
    switch (index) {
        case 0:
            showList(hands);
            break;
        case 1:
            showList(games);
            break;
        case 4:
            showList(matches);
            break;
        case 2:
            if (padNewHands(parts_, this)) close();
            break;
        case 3:
            if (padNewMatch(parts_, this)) close();
            break;
        case 5:
            if (padNewMatches(parts_, this)) close();
            break;
        default:
            break;
    }
}

void frm_scoreBook::newHands() {
    whichScore(2);
}
void frm_scoreBook::newMatch() {
    whichScore(3);
}
void frm_scoreBook::newMatches() {
    whichScore(5);
}

// Hands always open on page 0. Games are synced and reloaded first and open on the last page once
// maxGames are stored. Matches are reloaded and open on page 0. The results text and final-score
// box are hidden for games and matches because only the hands list uses them.
void frm_scoreBook::showList(List list) {
    records::Session& s = session();
    list_ = list;
    if (list == hands) {
        ginGame_->show();
        title_->setText(QStringLiteral("Hand Scores This Game"));
        showPage(0);
    } else if (list == games) {
        s.syncScoreOwners();
        s.scores.gameScoresLoad();
        ginGame_->hide();
        title_->setText(QStringLiteral("Game Scores This Match"));
        results_->hide();
        finalScore_->hide();
        showPage(s.scores.gamesStored >= records::maxGames ? records::padPages - 1 : 0);
    } else {
        s.syncScoreOwners();
        s.scores.matchScoresLoad();
        ginGame_->hide();
        results_->hide();
        finalScore_->hide();
        title_->setText(QStringLiteral("Match Scores"));
        showPage(0);
    }
}

// page_ is kept for the current page. The totals bar and line backgrounds are reset on every call,
// so nothing from the previous page stays visible.
void frm_scoreBook::showPage(int page) {
    page_ = page;
    totals_->hide();
    if (gameWinner_ == 0) results_->hide();
    for (Line& l : lines_) setBackground(l.line, lineWhite);
    // For hands with a winner, the settlement is recomputed on every page turn. The box sits on
    // line resultsLine_ of page resultsPage_. Every other page shows a banner pointing to that
    // page, 1-based: resultsPage_ 1 gives resultsOnPageText(2).
    if (list_ == hands) {
        fillHands(page);
        if (gameWinner_ != 0) {
            settleFinalScore();
            if (page == resultsPage_) {
                results_->hide();
                finalScore_->move(tw(boxLeft), tw(firstLineTop + resultsLine_ * lineStep));
                finalScore_->show();
                finalScore_->raise();
            } else {
                finalScore_->hide();
                results_->setText(records::resultsOnPageText(resultsPage_ + 1));
                results_->show();
            }
        } else {
            finalScore_->hide();
        }
    } else {
        finalScore_->hide();
        fillGamesOrMatches(page);
    }
    // Page numbers are shown 1-based.
    pageNum_->setText(QString::number(page + 1));
    markTab(page);
}

void frm_scoreBook::markTab(int page) {
    padTabsMark(tabs_, page, lineWhite);
    tabs_[page]->raise();
}

// Rows come from standardHandsPage using only the first handsPlayed entries of each side's hand
// lines. Rows it marks invisible hide their strips.
void frm_scoreBook::fillHands(int page) {
    const records::ScoreLists& sc = session().scores;
    const records::PadPage lines = records::standardHandsPage(
        listOf(sc.handLinesPlayer, sc.handsPlayed), listOf(sc.handLinesOpponent, sc.handsPlayed),
        sc.handsPlayed, page);
    for (int i = 0; i < records::padLinesPerPage; ++i) {
        lines_[i].line->setVisible(lines[i].visible);
        lines_[i].number->setText(lines[i].number);
        lines_[i].player->setText(lines[i].player);
        lines_[i].opponent->setText(lines[i].opponent);
    }
}

void frm_scoreBook::fillGamesOrMatches(int page) {
    records::ScoreLists& sc = session().scores;
    const bool gameList = list_ == games;
    // Games count stored games and matches count played matches. Only the label prefix and the
    // totals caption differ between the two lists.
    const int count = gameList ? sc.gamesStored : sc.matchesPlayed;
    records::PadTotals totals;
    const records::PadPage lines =
        gameList ? records::gamesPage(listOf(sc.gameLinesPlayer, count),
                                      listOf(sc.gameLinesOpponent, count), count, page,
                                      QStringLiteral("Game# "), &totals)
                 : records::gamesPage(listOf(sc.matchLinesPlayer, count),
                                      listOf(sc.matchLinesOpponent, count), count, page,
                                      QStringLiteral("Match:"), &totals);
    for (int i = 0; i < records::padLinesPerPage; ++i) {
        lines_[i].line->setVisible(lines[i].visible);
        lines_[i].number->setText(lines[i].number);
        lines_[i].player->setText(lines[i].player);
        lines_[i].opponent->setText(lines[i].opponent);
    }
    if (totals.visible) {
        total_->setText(gameList ? QStringLiteral("Match Total:") : QStringLiteral("Total:"));
        totalHuman_->setText(QString::number(totals.player));
        totalComputer_->setText(QString::number(totals.opponent));
        totals_->move(4, tw(firstLineTop + (totals.line + 1) * lineStep));
        totals_->show();
        totals_->raise();
        // A full, unrecorded games list records the match when its totals are shown.
        if (gameList && count >= records::maxGames && !sc.matchRecorded)
            padRecordMatchIfFull(session());
    }
}

// Works out where the box goes from the number of hands played. It then settles the game from the
// played hand lines, the winner and the rules, and fills all seven rows of both columns.
void frm_scoreBook::settleFinalScore() {
    records::Session& s = session();
    records::ScoreLists& sc = s.scores;
    const records::BoxPlace place = records::standardResultsPlace(sc.handsPlayed);
    resultsPage_ = place.page;
    resultsLine_ = place.line;
    settlement_ = records::settleStandardGame(listOf(sc.handLinesPlayer, sc.handsPlayed),
                                              listOf(sc.handLinesOpponent, sc.handsPlayed),
                                              sc.handsPlayed, gameWinner_, padRules(session()));
    // The Minus Low heading names the side that did not win.
    const QString loser = settlement_.playerWon ? s.opponentName : s.playerName;
    labelTextFit(gsHeader_[records::rowMinusLow], records::minusLowHeading(loser));
    for (int r = 0; r < records::finalRows; ++r) {
        gsHTotal_[r]->setText(settlement_.playerCells[r]);
        gsCTotal_[r]->setText(settlement_.opponentCells[r]);
    }
    // The game line of the game just ended.
    const int g = sc.gamesStored;
    // The line is written at index gamesStored, and only when that index is at least 1 and inside
    // the list, so a bad count writes nothing.
    if (g >= 1 && g < static_cast<int>(sc.gameLinesPlayer.size())) {
        sc.gameLinesPlayer[g] = settlement_.gameLinePlayer;
        sc.gameLinesOpponent[g] = settlement_.gameLineOpponent;
    }
}

void frm_scoreBook::closeEvent(QCloseEvent* event) {
    // Stops any card sound before the default close handling.
    parts_.sound.cardSoundStop();
    QWidget::closeEvent(event);
}

}  // namespace corvale::ui
