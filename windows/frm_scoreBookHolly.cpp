/*
 * Draws the Hollywood score pad: three side-by-side games worked out from the session's hand
 * lists, a score box under each closed game, a winner line once the set is decided, and the stored
 * game or match lines. The constructor builds every widget once, and showPage then hides the boxes
 * and totals and refills one of two sheets. Hand pages always use the first sheet, while game and
 * match pages alternate between the sheets by page parity. The computed set lives in set_ and
 * buildColumns rebuilds it lazily whenever columnsBuilt_ is false. A pad opened at a hand's end
 * records a decided set in decideSet, and closing the pad after that clears the hands and restarts
 * play.
 */
#include "windows/frm_scoreBookHolly.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "records/session.h"
#include "windows/frm_common.h"
#include "windows/frm_scorePads.h"

namespace corvale::ui {

namespace {

// Default fill of every score line; showPage resets all lines to it before filling, and the page
// tabs are marked with it.
const QColor lightYellow(255, 255, 192);
// Fill for the NET row of the third game when the rules double that game.
const QColor orange(255, 128, 0);

// These layout constants are in the units noted here and are only ever used through tw.
constexpr int lineStep = 240;  // 1/1440 inch
// Row i of a sheet sits at firstLineTop + i * lineStep, so row 3 starts at 780 + 720 = 1500 before
// tw.
constexpr int firstLineTop = 780;
// Left edges of the three game columns, each columnWidth wide: 432 + 1980 = 2412, so the columns
// abut. Each column splits into a player half and an opponent half.
constexpr int boxLefts[] = {432, 2412, 4392};
constexpr int columnWidth = 1980;

// Local alias for padList, used wherever a score list is read together with a count.
const auto listOf = padList;

}  // namespace

frm_scoreBookHolly::frm_scoreBookHolly(PadParts parts, bool byGameEnd, QWidget* parent)
    : QWidget(parent), byGameEnd_(byGameEnd), parts_(parts) {
    padWindowInit(this, QStringLiteral("frm_scoreBookHolly"),
                  QStringLiteral("Score Pad -- Hollywood scoring"), QSize(460, 548));
    buildWindow();
    padPlace(this);
    // The three New buttons sit in slots 2, 3 and 6 of whichScore_, the same numbers that
    // whichScore receives.
    padNewButtonsShow(session(), whichScore_[2], whichScore_[3], whichScore_[6]);

    const records::Session& s = session();
    for (Sheet& sheet : sheets_) {
        for (int k = 0; k < 3; ++k) {
            // Names are cut to eight characters to fit the half-column labels, and are written for
            // all three games on both sheets.
            sheet.humanName[k]->setText(s.playerName.left(8));
            sheet.computerName[k]->setText(s.opponentName.left(8));
        }
        sheet.ginGame->setText(records::padGameTypeCaption(s.options.rules.gameType));
    }
    // showList reaches showPage, which builds set_ from the current hands, so the decided check
    // below reads a fresh set.
    showList(hands);
    // Only a pad opened at a hand's end settles the set, and only when the newly built set reports
    // it decided.
    if (byGameEnd_ && set_.decided) decideSet();
}

frm_scoreBookHolly::~frm_scoreBookHolly() {}

void frm_scoreBookHolly::buildWindow() {
    title_ = padTitleMake(this, 444);
    // Each choice's first number is both its slot in whichScore_ and the index passed to
    // whichScore, so the on-screen order differs from the numbering.
    const PadChoice choices[] = {
        {0, "  Hands", QRect(8, 38, 72, 28)},     {2, "New", QRect(80, 38, 40, 28)},
        {1, "  Games", QRect(128, 38, 72, 28)},   {3, "New", QRect(200, 38, 40, 28)},
        {5, "  Matches", QRect(248, 38, 82, 28)}, {6, "New", QRect(330, 38, 40, 28)},
        {4, "?", QRect(412, 38, 40, 28)}};
    padChoicesMake(this, choices, whichScore_, [this](int index) { whichScore(index); });

    const char* const cellNames[3][2] = {{"lbl_humanScore", "lbl_computerScore"},
                                         {"lbl_humanScoreG2", "lbl_computerScoreG2"},
                                         {"lbl_humanScoreG3", "lbl_computerScoreG3"}};
    // Both sheets get identical widgets. Object names use sh * 3 + k and sh * padLinesPerPage + i
    // so that they stay unique across the two sheets.
    for (int sh = 0; sh < 2; ++sh) {
        Sheet& sheet = sheets_[sh];
        sheet.paper = makePanel(this, indexedName(QStringLiteral("ssp_scorePad"), sh),
                                QRect(8, 72, 444, 410), QColor(250, 250, 236));
        sheet.ginGame = makeLabel(sheet.paper, indexedName(QStringLiteral("lbl_ginGame"), sh),
                                  QString(), QRect(8, 2, 300, 16));
        sheet.ginGame->setStyleSheet(QStringLiteral("font: bold 9pt; color: rgb(110,30,30);"));
        sheet.pageNum = makeLabel(sheet.paper, indexedName(QStringLiteral("lbl_pageNum"), sh),
                                  QString(), QRect(380, 2, 56, 16));
        sheet.pageNum->setAlignment(Qt::AlignRight);
        for (int k = 0; k < 3; ++k) {
            const int left = tw(boxLefts[k]);
            sheet.whichGame[k] =
                makeLabel(sheet.paper, indexedName(QStringLiteral("lbl_whichGame"), sh * 3 + k),
                          QString(), QRect(left, 18, tw(columnWidth) - 4, 16));
            sheet.whichGame[k]->setAlignment(Qt::AlignCenter);
            sheet.whichGame[k]->setStyleSheet(
                QStringLiteral("font: bold 9pt; color: rgb(110,30,30);"));
            sheet.humanName[k] =
                makeLabel(sheet.paper, indexedName(QStringLiteral("lbl_humanName"), sh * 3 + k),
                          QString(), QRect(left, 34, tw(columnWidth) / 2 - 2, 16));
            sheet.computerName[k] = makeLabel(
                sheet.paper, indexedName(QStringLiteral("lbl_computerName"), sh * 3 + k), QString(),
                QRect(left + tw(columnWidth) / 2, 34, tw(columnWidth) / 2 - 4, 16));
            for (QLabel* l : {sheet.humanName[k], sheet.computerName[k]}) {
                l->setAlignment(Qt::AlignCenter);
                l->setStyleSheet(
                    QStringLiteral("font: 8pt; border-bottom: 1px solid rgb(110,30,30);"));
            }
        }
        for (int i = 0; i < records::padLinesPerPage; ++i) {
            const int index = sh * records::padLinesPerPage + i;
            Line& line = sheet.lines[i];
            line.line = new QFrame(sheet.paper);
            line.line->setObjectName(indexedName(QStringLiteral("pic_line"), index));
            line.line->setGeometry(4, tw(firstLineTop + i * lineStep), 436, tw(lineStep));
            setBackground(line.line, lightYellow);
            line.number = makeLabel(line.line, indexedName(QStringLiteral("lbl_handNum"), index),
                                    QString(), QRect(0, 0, 26, 15));
            line.number->setStyleSheet(QStringLiteral("font: 8pt; color: rgb(120,120,120);"));
            for (int k = 0; k < 3; ++k)
                for (int side = 0; side < 2; ++side) {
                    // The player half starts 4 left of the column edge and the opponent half
                    // starts half a column further right, matching the name labels above.
                    const int left = tw(boxLefts[k]) - 4 + side * (tw(columnWidth) / 2);
                    QLabel* cell = makeLabel(
                        line.line, indexedName(QString::fromLatin1(cellNames[k][side]), index),
                        QString(), QRect(left, 0, tw(columnWidth) / 2 - 2, 15));
                    cell->setAlignment(Qt::AlignCenter);
                    cell->setStyleSheet(QStringLiteral("font: 8pt 'DejaVu Sans Mono';"));
                    line.cells[k][side] = cell;
                }
        }
        sheet.winnerLine = new QFrame(sheet.paper);
        sheet.winnerLine->setObjectName(indexedName(QStringLiteral("pic_finalWinnerHolly"), sh));
        sheet.winnerLine->setGeometry(4, 384, 436, 20);
        setBackground(sheet.winnerLine, QColor(255, 236, 200));
        sheet.winnerText =
            makeLabel(sheet.winnerLine, indexedName(QStringLiteral("lbl_finalWinnerHolly"), sh),
                      QString(), QRect(4, 1, 428, 18));
        sheet.winnerText->setStyleSheet(QStringLiteral("font: bold 9pt; color: rgb(110,30,30);"));
        // The winner line stays hidden until fillHands gives it text.
        sheet.winnerLine->hide();
    }

    // The seven captions are indexed by r below, so finalRows may not exceed seven.
    const QString rowNames[] = {QStringLiteral("GS"), QStringLiteral("BB"),  QStringLiteral("SB"),
                                QStringLiteral("GB"), QStringLiteral("TOT"), QStringLiteral("- LO"),
                                QStringLiteral("NET")};
    for (int k = 0; k < 3; ++k) {
        Box& box = boxes_[k];
        // Boxes belong to the first sheet only, because hand pages, the only pages that show
        // boxes, always use that sheet. A box is seven line steps tall plus a margin.
        box.panel =
            makePanel(sheets_[0].paper, indexedName(QStringLiteral("ssp_gameScoreHolly"), k),
                      QRect(tw(boxLefts[k]) - 4, 0, tw(columnWidth) - 4, 7 * tw(lineStep) + 6),
                      QColor(255, 250, 225));
        for (int r = 0; r < records::finalRows; ++r) {
            const int y = 3 + r * tw(lineStep);
            box.header[r] =
                makeLabel(box.panel, indexedName(QStringLiteral("lbl_gsHeader"), k * 7 + r),
                          rowNames[r], QRect(2, y, 36, 15));
            box.header[r]->setStyleSheet(QStringLiteral("font: bold 8pt; color: rgb(110,30,30);"));
            box.player[r] =
                makeLabel(box.panel, indexedName(QStringLiteral("lbl_gsHTotal"), k * 7 + r),
                          QString(), QRect(38, y, 43, 15));
            box.opponent[r] =
                makeLabel(box.panel, indexedName(QStringLiteral("lbl_gsCTotal"), k * 7 + r),
                          QString(), QRect(81, y, 43, 15));
            for (QLabel* l : {box.player[r], box.opponent[r]}) {
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setStyleSheet(QStringLiteral("font: 8pt;"));
            }
        }
        box.panel->hide();
    }

    // The totals strip starts on sheet 0, but fillGamesOrMatches moves it to whichever sheet shows
    // the last entry.
    totals_ = new QFrame(sheets_[0].paper);
    totals_->setObjectName(QStringLiteral("pic_finalScoreGames"));
    totals_->setGeometry(4, 0, 436, tw(lineStep));
    setBackground(totals_, QColor(255, 236, 200));
    gamesTotal_ =
        makeLabel(totals_, QStringLiteral("lbl_gamesTotal"), QString(), QRect(4, 0, 120, 15));
    matchTotalH_ = makeLabel(totals_, QStringLiteral("lbl_matchTotalH"), QString(),
                             QRect(tw(boxLefts[1]) - 4, 0, tw(columnWidth) / 2 - 2, 15));
    matchTotalC_ =
        makeLabel(totals_, QStringLiteral("lbl_matchTotalC"), QString(),
                  QRect(tw(boxLefts[1]) - 4 + tw(columnWidth) / 2, 0, tw(columnWidth) / 2 - 2, 15));
    for (QLabel* l : {gamesTotal_, matchTotalH_, matchTotalC_})
        l->setStyleSheet(QStringLiteral("font: bold 8pt;"));
    matchTotalH_->setAlignment(Qt::AlignCenter);
    matchTotalC_->setAlignment(Qt::AlignCenter);
    totals_->hide();

    // A height of 196 fits seven abbreviation rows plus the NET D row; buildColumns trims the
    // panel to 176 when NET D is hidden.
    abbreviations_ = makePanel(this, QStringLiteral("ssp_abbreviations"), QRect(230, 72, 220, 196),
                               QColor(255, 250, 225));
    makeLabel(abbreviations_, QStringLiteral("lbl_abbreviationsTitle"),
              QStringLiteral("Score Information"), QRect(8, 4, 170, 18))
        ->setStyleSheet(QStringLiteral("font: bold 10pt;"));
    const char* const abbreviations[][2] = {
        {"GS", "= Game Score"},    {"BB", "= Box Bonus"},         {"GB", "= Game Bonus"},
        {"TOT", "= Total Points"}, {"- LO", "= Minus Low Total"}, {"NET", "= Net Points"},
        {"SB", "= Skunk Bonus"}};
    for (int i = 0; i < 7; ++i) {
        makeLabel(abbreviations_, indexedName(QStringLiteral("lbl_abbreviation"), i),
                  QString::fromLatin1(abbreviations[i][0]), QRect(12, 26 + i * 20, 40, 18))
            ->setStyleSheet(QStringLiteral("font: bold 9pt;"));
        makeLabel(abbreviations_, indexedName(QStringLiteral("lbl_abbreviationText"), i),
                  QString::fromLatin1(abbreviations[i][1]), QRect(56, 26 + i * 20, 156, 18));
    }
    // The NET D row sits at 26 + 7 * 20 = 166, just under the seventh row, so dropping it trims
    // exactly 20 pixels.
    netDLine_ =
        makeLabel(abbreviations_, QStringLiteral("lbl_netD"),
                  QStringLiteral("NET D = Game 3 doubled "), QRect(12, 26 + 7 * 20, 200, 18));
    netDLine_->setStyleSheet(QStringLiteral("font: bold 9pt; color: rgb(255,128,0);"));
    auto* close = makeButton(abbreviations_, QStringLiteral("cmd_close"), QStringLiteral("x"),
                             QRect(190, 4, 24, 22));
    // The close button only hides the panel; the "?" choice toggles it again.
    connect(close, &QPushButton::clicked, abbreviations_, &QWidget::hide);
    abbreviations_->hide();

    tabs_ = padTabsMake(this, QRect(8, 484, 72, 24), 74);
    // Tab clicks play sound 1 and change page within whatever list is current.
    padTabButtonsMake(tabs_, [this](int p) {
        playSound(1);
        showPage(p);
    });
    padExitMake(this, QPoint(372, 514));
}

// Returns to the hands view without clearing set_, so a set already built stays until the pad
// closes.
void frm_scoreBookHolly::activate() {
    abbreviations_->hide();
    showList(hands);
}

void frm_scoreBookHolly::buildColumns() {
    const records::Session& s = session();
    const records::ScoreLists& sc = s.scores;
    // Rebuilds the set from the first handsPlayed hand lines of each side, the current rules and
    // both names. The boxes, line cells and winner text all read from set_.
    set_ = records::buildHollywoodSet(listOf(sc.handLinesPlayer, sc.handsPlayed),
                                      listOf(sc.handLinesOpponent, sc.handsPlayed), sc.handsPlayed,
                                      padRules(session()), s.playerName, s.opponentName);
    const bool doubled = padRules(session()).doubleThirdGame;
    for (int k = 0; k < 3; ++k) {
        Box& box = boxes_[k];
        const records::HollywoodPadGame& game = set_.games[k];
        for (int r = 0; r < records::finalRows; ++r) {
            // An open game gets blank cells so that figures from an earlier build do not linger.
            box.player[r]->setText(game.closed ? game.box.playerCells[r] : QString());
            box.opponent[r]->setText(game.closed ? game.box.opponentCells[r] : QString());
        }
        // Only the third game is flagged, and only when the rules double it.
        const bool netD = k == 2 && doubled;
        box.header[records::rowNetWinnings]->setText(netD ? QStringLiteral("NET D")
                                                          : QStringLiteral("NET"));
        for (QLabel* l : {box.header[records::rowNetWinnings], box.player[records::rowNetWinnings],
                          box.opponent[records::rowNetWinnings]}) {
            // Turning auto-fill off removes an orange fill left by an earlier build that had
            // doubling on.
            if (netD)
                setBackground(l, orange);
            else
                l->setAutoFillBackground(false);
        }
    }
    netDLine_->setVisible(doubled);
    abbreviations_->resize(abbreviations_->width(), doubled ? 196 : 176);
    // Keeps showPage from rebuilding until closeEvent clears the flag.
    columnsBuilt_ = true;
}

void frm_scoreBookHolly::decideSet() {
    records::Session& s = session();
    records::ScoreLists& sc = s.scores;
    // The counters move only for a pad opened by a hand's end, and gameCountersChanged is then
    // called on the game.
    if (byGameEnd_) {
        sc.gamesStored += 1;
        sc.gamesPlayed += 1;
        parts_.game.gameCountersChanged();
    }
    const int g = sc.gamesStored;
    // The set's line goes into slot gamesStored, so the first stored set fills slot 1 and slot 0
    // is never written here. A count outside the lists skips the write.
    if (g >= 1 && g < static_cast<int>(sc.gameLinesPlayer.size())) {
        sc.gameLinesPlayer[g] = set_.gameLinePlayer;
        sc.gameLinesOpponent[g] = set_.gameLineOpponent;
    }
    // The set is marked done before the redraw, so fillHands adds the winner line and a later
    // close clears the hands.
    hollywoodDone_ = true;
    showPage(page_);
    if (byGameEnd_) {
        // A draw passes an empty name; otherwise the winner's name is passed.
        parts_.game.hollywoodGameEnded(
            set_.draw ? QString() : (set_.playerWon ? s.playerName : s.opponentName));
        show();
        // Once the game list is full, the pad jumps to the last games page. There
        // fillGamesOrMatches records the match if the last entry falls on that page.
        if (sc.gamesStored >= records::maxGames) {
            showList(games);
            showPage(records::padPages - 1);
        }
    }
}

void frm_scoreBookHolly::whichScore(int index) {
    switch (index) {
        case 0:
            showList(hands);
            break;
        case 1:
            showList(games);
            break;
        case 5:
            showList(matches);
            break;
        // Toggles the abbreviations panel; raise keeps it above the visible sheet.
        case 4:
            playSound(1);
            abbreviations_->setVisible(!abbreviations_->isVisible());
            abbreviations_->raise();
            break;
        // For each New choice the pad closes only when the helper returns true, and closing runs
        // the clean-up in closeEvent.
        case 2:
            if (padNewHands(parts_, this)) close();
            break;
        case 3:
            if (padNewMatch(parts_, this)) close();
            break;
        case 6:
            if (padNewMatches(parts_, this)) close();
            break;
        default:
            break;
    }
}

void frm_scoreBookHolly::showList(List list) {
    // The lists in memory are the truth: this pad shows them as they stand.
    list_ = list;
    // Every change of list starts from its first page.
    showPage(0);
}

void frm_scoreBookHolly::showPage(int page) {
    page_ = page;
    // Boxes, totals and line colors are reset first so that nothing from the previous page shows
    // through.
    totals_->hide();
    for (Box& box : boxes_) box.panel->hide();
    for (Sheet& sheet : sheets_)
        for (Line& l : sheet.lines) setBackground(l.line, lightYellow);
    int sheetShown = 0;
    if (list_ == hands) {
        if (!columnsBuilt_) buildColumns();
        fillHands(page);
    } else {
        // Game and match pages alternate sheets by parity: page 0 uses sheet 0 and page 3 uses
        // sheet 1.
        sheetShown = page % 2;
        fillGamesOrMatches(page);
    }
    for (int sh = 0; sh < 2; ++sh) sheets_[sh].paper->setVisible(sh == sheetShown);
    sheets_[sheetShown].paper->raise();
    // Keeps an open abbreviations panel above the newly raised sheet.
    if (abbreviations_->isVisible()) abbreviations_->raise();
    // Page numbers are shown starting from one.
    sheets_[sheetShown].pageNum->setText(QString::number(page + 1));
    markTab(page);
}

void frm_scoreBookHolly::markTab(int page) {
    padTabsMark(tabs_, page, lightYellow);
}

void frm_scoreBookHolly::fillHands(int page) {
    title_->setText(QStringLiteral("Hollywood Hands"));
    Sheet& sheet = sheets_[0];
    sheet.ginGame->show();
    for (int k = 0; k < 3; ++k) {
        sheet.whichGame[k]->setText(QStringLiteral("Game %1").arg(k + 1));
        sheet.humanName[k]->show();
        sheet.computerName[k]->show();
    }
    // The line cells and their visibility come ready-made for this page from set_.
    const records::HollywoodPage lines = records::hollywoodHandsPage(set_, page);
    for (int i = 0; i < records::padLinesPerPage; ++i) {
        Line& line = sheet.lines[i];
        line.line->show();
        // Hand numbers run on across pages: line i on page p shows p * padLinesPerPage + i + 1.
        // Lines not marked visible get no number.
        line.number->setText(lines[i].visible
                                 ? QString::number(page * records::padLinesPerPage + i + 1)
                                 : QString());
        for (int k = 0; k < 3; ++k)
            for (int side = 0; side < 2; ++side)
                line.cells[k][side]->setText(lines[i].cells[k][side]);
    }
    for (int k = 0; k < 3; ++k) {
        const records::HollywoodPadGame& game = set_.games[k];
        // A box appears only on the page where its closed game ended, at the top of the score line
        // recorded in boxPlace.
        if (!game.closed || game.boxPlace.page != page) continue;
        boxes_[k].panel->move(tw(boxLefts[k]) - 4,
                              tw(firstLineTop + game.boxPlace.line * lineStep));
        boxes_[k].panel->show();
        boxes_[k].panel->raise();
    }
    // Winner text appears only after the set is decided. An empty result for this page hides the
    // line on both sheets.
    const QString winner = hollywoodDone_ ? records::hollywoodWinnerLine(set_, page) : QString();
    for (Sheet& sh : sheets_) {
        sh.winnerText->setText(winner);
        sh.winnerLine->setVisible(!winner.isEmpty());
        sh.winnerLine->raise();
    }
}

void frm_scoreBookHolly::fillGamesOrMatches(int page) {
    const bool gameList = list_ == games;
    title_->setText(gameList ? QStringLiteral("Hollywood Games")
                             : QStringLiteral("Hollywood Matches"));
    const records::ScoreLists& sc = session().scores;
    // The count decides which lines show: stored games for the games list, played matches for the
    // matches list.
    const int count = gameList ? sc.gamesStored : sc.matchesPlayed;
    const QStringList player = listOf(gameList ? sc.gameLinesPlayer : sc.matchLinesPlayer, count);
    const QStringList opponent =
        listOf(gameList ? sc.gameLinesOpponent : sc.matchLinesOpponent, count);
    const int sh = page % 2;
    Sheet& sheet = sheets_[sh];
    sheet.ginGame->hide();
    // The games view heads its columns Games, Per and Match, while the matches view uses only the
    // first heading. Names show only over the middle column, which holds the scores.
    const QString headings[] = {gameList ? QStringLiteral("Games") : QStringLiteral("Matches"),
                                gameList ? QStringLiteral("Per") : QString(),
                                gameList ? QStringLiteral("Match") : QString()};
    for (int k = 0; k < 3; ++k) {
        sheet.whichGame[k]->setText(headings[k]);
        sheet.humanName[k]->setVisible(k == 1);
        sheet.computerName[k]->setVisible(k == 1);
    }
    for (Sheet& s : sheets_) s.winnerLine->hide();
    for (int i = 0; i < records::padLinesPerPage; ++i) {
        const int entry = page * records::padLinesPerPage + i + 1;
        Line& line = sheet.lines[i];
        const bool visible = entry <= count;
        line.line->setVisible(visible);
        // Cells are cleared first because the same labels may still hold text from an earlier page
        // or list.
        for (auto& game : line.cells)
            for (QLabel* cell : game) cell->clear();
        if (!visible) {
            line.number->clear();
            continue;
        }
        line.number->setText(QString());
        line.cells[0][0]->setText(
            (gameList ? QStringLiteral("Set # ") : QStringLiteral("Match: ")) +
            QString::number(entry));
        // Entry n reads index n - 1 of each list, with leading blanks dropped.
        line.cells[1][0]->setText(records::withoutLeadingBlanks(player[entry - 1]));
        line.cells[1][1]->setText(records::withoutLeadingBlanks(opponent[entry - 1]));
        // The totals strip follows the last entry. Changing a widget's parent hides it in Qt,
        // hence the explicit show. The strip is moved one line below that entry plus 30.
        if (entry == count) {
            totals_->setParent(sheet.paper);
            gamesTotal_->setText(gameList ? QStringLiteral("Match Total:")
                                          : QStringLiteral("Total:"));
            matchTotalH_->setText(QString::number(records::columnSum(player, count)));
            matchTotalC_->setText(QString::number(records::columnSum(opponent, count)));
            totals_->move(4, tw(firstLineTop + (i + 1) * lineStep + 30));
            totals_->show();
            totals_->raise();
            // Reaching the last entry of a full game list with no match recorded yet triggers the
            // recording here.
            if (gameList && count >= records::maxGames && !sc.matchRecorded)
                padRecordMatchIfFull(session());
        }
    }
}

void frm_scoreBookHolly::closeEvent(QCloseEvent* event) {
    // Forgets the set so that a reopened pad rebuilds it from the hand lists.
    set_ = records::HollywoodSet{};
    columnsBuilt_ = false;
    parts_.sound.cardSoundStop();
    // Runs only after a decided set: the session syncs owners, clears hand scores, saves game
    // scores and restarts hands. The flag is then cleared so this runs once per set.
    if (hollywoodDone_) {
        records::Session& s = session();
        s.syncScoreOwners();
        s.scores.handScoresClear();
        s.scores.gameScoresSave();
        parts_.game.newHandsRestart();
        hollywoodDone_ = false;
    }
    QWidget::closeEvent(event);
}

}  // namespace corvale::ui
