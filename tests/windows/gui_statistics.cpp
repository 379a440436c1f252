// The statistics window by its controls: figures, filters, charts, notes of
// damaged files, keyboard order, whole texts, and its way in from the
// sign-in window.
#include <QAbstractItemView>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <memory>

#include "../support/textFit.h"
#include "guiSupport.h"
#include "records/lineRecordFile.h"
#include "records/statisticsHistory.h"
#include "windows/frm_playerName.h"
#include "windows/frm_statistics.h"

using namespace corvale;
using namespace corvale::guitest;

namespace {

// Checks the statistics window against a fixed history for Ann. Each init writes four hands and
// four games into the statistics database, plus two score-pad files, one of which ends in a record
// without a colon. Every date is a day offset from kStart, so the week grouping is predictable.
// Tests read the window's tables, labels, charts and its shown() data, changing the filters by
// keyboard or setCurrentIndex. They also check accessible names, Tab order and text fit, and the
// path into the window from the sign-in window.
const QDateTime kStart(QDate(2026, 3, 2), QTime(19, 0), Qt::UTC);  // a Monday

// gin follows from deadwood 0; undercut means no gin and a win that differs from knocking. For
// example, knocked false with deadwood 4 and won true gives undercut; knocked true with deadwood 8
// and won false also does. The winner gets 20 points and the loser 0.
records::HistoryHand hand(const QString& opponent, int day, bool knocked, int deadwood, bool won,
                          bool hollywood = false) {
    records::HistoryHand h;
    h.playedAt = kStart.addDays(day);
    h.player = QStringLiteral("Ann");
    h.opponent = opponent;
    h.hollywood = hollywood;
    h.playerKnocked = knocked;
    h.knockerDeadwood = deadwood;
    h.gin = deadwood == 0;
    h.playerWon = won;
    h.undercut = !h.gin && won != knocked;
    h.pointsPlayer = won ? 20 : 0;
    h.pointsOpponent = won ? 0 : 20;
    return h;
}

// Only the net scores and the scoring kind vary; the player is always Ann.
records::HistoryGame game(const QString& opponent, int day, int player, int opponentNet,
                          bool hollywood = false) {
    records::HistoryGame g;
    g.finishedAt = kStart.addDays(day);
    g.player = QStringLiteral("Ann");
    g.opponent = opponent;
    g.hollywood = hollywood;
    g.netPlayer = player;
    g.netOpponent = opponentNet;
    return g;
}

// Yields an empty string for a missing item, so a comparison fails on its value instead of
// dereferencing null.
QString cell(QTableWidget* t, int row, int column) {
    return t->item(row, column) ? t->item(row, column)->text() : QString();
}

}  // namespace

class StatisticsWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;

    // Three hands are against The Boss, all won, and one is a lost Hollywood hand against Ida: 3
    // of 4 hands won. Games: 110-0 and 90-0 won against The Boss, 0-150 (Hollywood) against Ida
    // and 0-30 against The Boss: 2 of 4 won, net 110+90-150-30 = +20.
    void historyWrite() {
        records::StatisticsHistory history(fx->userFile(QStringLiteral("data/statistics.db")));
        for (const auto& h :
             {hand("The Boss", 0, true, 0, true), hand("The Boss", 0, true, 6, true),
              hand("The Boss", 8, false, 4, true), hand("Ida", 9, true, 8, false, true)})
            QVERIFY(history.handAdd(h));
        for (const auto& g : {game("The Boss", 0, 110, 0), game("The Boss", 8, 90, 0),
                              game("Ida", 9, 0, 150, true), game("The Boss", 20, 0, 30)})
            QVERIFY(history.gameAdd(g));
    }

  private slots:
    void init() {
        fx = std::make_unique<Fixture>();
        historyWrite();
        // Two records for The Boss: 110 and 90 to 0, for +200 in the pads table.
        QVERIFY(records::writeLineRecordFile(
            fx->userFile(QStringLiteral("Scores/gameScores Ann vs The Boss.gsg")),
            {QStringLiteral("110:000"), QStringLiteral("090:000")}));
        // The second record, "broken", has no colon, which produces the note checked later and
        // must survive unchanged on disk.
        QVERIFY(records::writeLineRecordFile(
            fx->userFile(QStringLiteral("Scores/gameScores Ann vs Ida.gsg")),
            {QStringLiteral("000:150"), QStringLiteral("broken")}));
    }
    void cleanup() { fx.reset(); }

    void showsTheFiguresPerOpponentAndFollowsTheFilters() {
        ui::frm_statistics window(QStringLiteral("Ann"));
        window.show();
        auto* figures = child<QTableWidget>(&window, QStringLiteral("tbl_figures"));
        // Ida, The Boss, Total.
        QCOMPARE(figures->rowCount(), 3);
        QCOMPARE(cell(figures, 0, 0), QStringLiteral("Ida"));
        QCOMPARE(cell(figures, 1, 0), QStringLiteral("The Boss"));
        // Total row: 2 games won of 4 played, 3 hands won of 4, net +20 from the sum worked in
        // historyWrite.
        const QStringList total{"Total", "2", "4", "3", "4", "1", "1", "2", "7.0", "2", "+20"};
        for (int c = 0; c < total.size(); ++c) QCOMPARE(cell(figures, 2, c), total[c]);
        QVERIFY(child<QLabel>(&window, QStringLiteral("lbl_summary"))
                    ->text()
                    .startsWith(QStringLiteral("Games won: 2 of 4. Hands won: 3 of 4.")));

        // The opponent by keyboard: "The Boss" is the third entry.
        auto* opponent = child<QComboBox>(&window, QStringLiteral("cbo_opponent"));
        opponent->setFocus();
        // Two Down presses from the first entry reach the third.
        QTest::keyClick(opponent, Qt::Key_Down);
        QTest::keyClick(opponent, Qt::Key_Down);
        QCOMPARE(opponent->currentText(), QStringLiteral("The Boss"));
        QCOMPARE(figures->rowCount(), 2);
        QCOMPARE(cell(figures, 1, 2), QStringLiteral("3"));      // games played
        // Only The Boss's three games count: 110 + 90 - 30 = +170.
        QCOMPARE(cell(figures, 1, 10), QStringLiteral("+170"));  // net points
        // Days 0, 8 and 20 from a Monday fall in three different weeks.
        QCOMPARE(window.shown().weeks.size(), 3u);

        auto* scoring = child<QComboBox>(&window, QStringLiteral("cbo_scoringKind"));
        opponent->setCurrentIndex(0);
        // Back to all opponents, with the Hollywood filter only Ida's 0-150 game remains, so the
        // net series has one point and the chart description starts "After 1 games".
        scoring->setCurrentIndex(scoring->findText(QStringLiteral("Hollywood")));
        QCOMPARE(figures->rowCount(), 2);
        QCOMPARE(cell(figures, 0, 0), QStringLiteral("Ida"));
        QCOMPARE(cell(figures, 1, 10), QStringLiteral("-150"));
        QCOMPARE(window.shown().net.size(), 1u);
        QVERIFY(child<QChartView>(&window, QStringLiteral("cht_netPoints"))
                    ->accessibleDescription()
                    .startsWith(QStringLiteral("After 1 games: -150 net points")));
    }

    void theScorePadsAndTheNotesOfDamagedFilesAreShown() {
        ui::frm_statistics window(QStringLiteral("Ann"));
        window.show();
        auto* pads = child<QTableWidget>(&window, QStringLiteral("tbl_scorePads"));
        QCOMPARE(pads->rowCount(), 2);
        QCOMPARE(cell(pads, 1, 0), QStringLiteral("The Boss"));
        QCOMPARE(cell(pads, 1, 1), QStringLiteral("2"));
        // +200 is the sum 110 + 90 of the two records in The Boss's pad file.
        QCOMPARE(cell(pads, 1, 4), QStringLiteral("+200"));
        auto* notes = child<QLabel>(&window, QStringLiteral("lbl_notes"));
        QVERIFY(notes->isVisible());
        // The note gives the file's path relative to the user folder, the record number counted
        // from 1, and the record's text.
        QVERIFY2(notes->text().contains(QStringLiteral(
                     "Scores/gameScores Ann vs Ida.gsg: record 2 (\"broken\") has no \":\"")),
                 qPrintable(notes->text()));
        // Reading never rewrites a score file.
        QCOMPARE(records::readLineRecordFile(
                     fx->userFile(QStringLiteral("Scores/gameScores Ann vs Ida.gsg"))),
                 (QStringList{QStringLiteral("000:150"), QStringLiteral("broken")}));
    }

    void everyControlIsNamedReachableByTabAndItsTextsAreWhole() {
        ui::frm_statistics window(QStringLiteral("Ann"));
        window.show();
        // Waiting for exposure and activating the window lets QApplication::focusWidget and the
        // Tab key presses act on this window.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        const QStringList order{"cbo_opponent",  "cbo_scoringKind",  "lbl_summary",
                                "tbl_figures",   "cht_gamesPerWeek", "cht_netPoints",
                                "tbl_scorePads", "lbl_notes",        "cmd_close"};
        for (const QString& name : order) {
            auto* w = child<QWidget>(&window, name);
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(name));
        }
        child<QWidget>(&window, order.first())->setFocus();
        QStringList visited;
        // Records the focused widget and then presses Tab, once per name, so the visited list must
        // match the order exactly; the Tab from cmd_close is not checked.
        for (int i = 0; i < order.size(); ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, order);

        // Texts whole: labels and buttons, and every heading and cell of the tables.
        const QStringList misfits = testing::textsThatDoNotFit(&window);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
        for (const char* name : {"tbl_figures", "tbl_scorePads"}) {
            auto* t = child<QTableWidget>(&window, QString::fromLatin1(name));
            QVERIFY2(t->width() >= t->minimumWidth(), name);
            for (int c = 0; c < t->columnCount(); ++c) {
                const QFontMetrics header(t->horizontalHeader()->font());
                const QString heading = t->horizontalHeaderItem(c)->text();
                // Each column must be at least as wide as its heading in the header font.
                QVERIFY2(t->columnWidth(c) >= header.size(0, heading).width(), qPrintable(heading));
                for (int r = 0; r < t->rowCount(); ++r) {
                    const QFontMetrics fm(t->item(r, c)->font());
                    // Strictly wider than each cell's text advance in that cell's own font, so no
                    // cell text is cut off.
                    QVERIFY2(t->columnWidth(c) > fm.horizontalAdvance(cell(t, r, c)),
                             qPrintable(cell(t, r, c)));
                }
            }
        }

        // Escape closes.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    void opensFromTheSignInWindowForTheNameInTheBox() {
        fx->installGroupOne();
        ui::frm_playerName signIn(fx->parts());
        signIn.show();
        QTRY_VERIFY(signIn.ready());
        auto* button = child<QPushButton>(&signIn, QStringLiteral("cmd_statistics"));
        QVERIFY(button->isVisible());
        // The accessible name is checked, or the button text when no accessible name is set.
        QCOMPARE(button->accessibleName().isEmpty() ? button->text() : button->accessibleName(),
                 QStringLiteral("Statistics"));
        child<QLineEdit>(&signIn, QStringLiteral("txt_playerName"))->setText(QStringLiteral("Ann"));
        QString title;
        int rows = 0;
        // This zero-delay timer can only fire once click() runs an event loop. It expects the
        // statistics window to be the active modal widget by then, reads its title and row count
        // and closes it so that click() can return. If no such window is found, title stays empty
        // and the comparison below fails.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<ui::frm_statistics*>(QApplication::activeModalWidget());
            if (!window) return;
            title = window->windowTitle();
            rows = child<QTableWidget>(window, QStringLiteral("tbl_figures"))->rowCount();
            window->close();
        });
        button->click();
        QCOMPARE(title, QStringLiteral("Statistics of Ann"));
        // Three rows, Ida, The Boss and Total, the same figures the window shows when opened
        // directly for Ann.
        QCOMPARE(rows, 3);
    }
};

// Creates the application and runs each private slot as a test, with init before it and cleanup
// after it.
QTEST_MAIN(StatisticsWindowTest)
#include "gui_statistics.moc"
