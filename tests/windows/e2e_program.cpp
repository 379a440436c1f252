// The whole program in one run and the next: sign in, choose an opponent,
// play a hand at the table, open both pads, end; start again and find the
// scores restored. Pictures of every window go to e2e-shots/ beside the test.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "app/programWiring.h"
#include "engine/game.h"
#include "play/gameSession.h"
#include "records/session.h"
#include "table/frm_startUp.h"
#include "windows/frm_common.h"
#include "windows/frm_opponentChoose.h"
#include "windows/frm_playerName.h"
#include "windows/frm_scoreBook.h"
#include "windows/frm_scoreBookHolly.h"
#include "windows/frm_scorePads.h"

using namespace corvale;

namespace {

// Set in the child that the FIFO test starts.
bool fifoChild() {
    return qEnvironmentVariableIsSet("CORVALE_FIFO_CHILD");
}

const QString shots = QStringLiteral(CORVALE_E2E_SHOTS);

void shoot(QWidget* w, const QString& name) {
    QDir().mkpath(shots);
    w->grab().save(shots + u'/' + name + QStringLiteral(".png"));
}

void waitIdle(table::frm_startUp* t, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The table's warning box is answered with OK (clicked after the
        // search: the answer may close windows).
        QPointer<QPushButton> ok;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frm_gameWarnings") && w->isVisible())
                for (auto* b : w->findChildren<QPushButton*>())
                    if (b->text().remove(u'&') == QStringLiteral("OK")) ok = b;
        if (ok) ok->click();
        // The computer's turn may still be thinking on the table's timer.
    } while ((t->busy() || t->game().computerThinking) && clock.elapsed() < ms);
}

// The player draws from the stock and throws its highest card until the hand
// has been scored (the computer knocks sooner or later) or drawn.
bool playOneHand(table::frm_startUp* t) {
    const engine::Game& g = t->game();
    play::GameSession& session = t->session();
    const int before = g.handsPlayed;
    QElapsedTimer clock;
    clock.start();
    // Time, not steps: the computer's turn may wait on the table's timers.
    while (g.handsPlayed == before && clock.elapsed() < 30000) {
        const QString state = QString::fromLatin1(engine::handStateName(g));
        if (state == QStringLiteral("idle") || state == QStringLiteral("drawn") ||
            state == QStringLiteral("handOver")) {
            t->playEffects(session.mainButton());
        } else if (state == QStringLiteral("upcard")) {
            // Pass; where passing is not open to the player, take the upcard.
            engine::Effects fx = session.mainButton();
            if (fx.empty()) fx = session.stockClick();
            if (fx.empty()) fx = session.discardClick();
            t->playEffects(fx);
        } else if (state == QStringLiteral("humanDraw")) {
            // The stock; should the rules refuse it, the discard pile.
            engine::Effects fx = session.stockClick();
            if (fx.empty()) fx = session.discardClick();
            if (fx.empty()) fx = session.mainButton();
            t->playEffects(fx);
        } else if (state == QStringLiteral("humanDiscard")) {
            // The highest card the rules let go (not the one just taken from
            // the discard pile): the pointer raises it, a click throws it.
            std::vector<int> held;
            for (int s = 1; s <= engine::handSlots; ++s)
                if (g.humanHand[s] != 0) held.push_back(g.humanHand[s]);
            std::sort(held.begin(), held.end(),
                      [](int a, int b) { return (a - 1) % 13 > (b - 1) % 13; });
            for (int card : held) {
                t->playEffects(session.holderCardHover(card, true));
                t->playEffects(session.holderCardClick(card, engine::MouseButton::left));
                if (!g.humanMayDiscard) break;
            }
        } else if (state == QStringLiteral("knockLayout")) {
            t->playEffects(session.layoutButton(0));
        }
        waitIdle(t);
        QTest::qWait(2);
    }
    if (g.handsPlayed == before)
        qWarning(
            "hand not finished: state %s, pending %d, busy %d, thinking %d, decide %d, "
            "passedFirst %d, effects %d, mayDiscard %d, raised %d, layout %d, over %d, caption %d, "
            "cards %d",
            engine::handStateName(g), int(g.pending), int(t->busy()), int(g.computerThinking),
            int(g.mustDecideUpcard), int(g.computerPassedFirst), int(session.stockClick().size()),
            int(g.humanMayDiscard), int(g.cardRaised), int(g.knockLayoutOpen), int(g.handOver),
            int(g.caption), g.humanCardCount);
    return g.handsPlayed > before;
}

// Signs in as `name`, picks The Boss in the opponent window, plays.
void signInAndPlay(app::Program& program, const QString& name) {
    ui::frm_playerName* signIn = program.signIn();
    QTRY_VERIFY_WITH_TIMEOUT(signIn->ready(), 10000);
    shoot(signIn, QStringLiteral("1-signIn"));
    auto* box = signIn->findChild<QLineEdit*>(QStringLiteral("txt_playerName"));
    QTest::keyClicks(box, name);
    QTest::keyClick(box, Qt::Key_Return);
    signIn->findChild<QPushButton*>(QStringLiteral("ssc_gameOptions(0)"))->click();
    shoot(signIn, QStringLiteral("2-signIn-accepted"));
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* choose = qobject_cast<ui::frm_opponentChoose*>(w);
                choose && choose->isVisible()) {
                shoot(choose, QStringLiteral("3-opponentChoose"));
                choose->chooseCharacter(0);
                return;
            }
    });
    signIn->findChild<QPushButton*>(QStringLiteral("ssc_options0(0)"))->click();
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT
    QTemporaryDir data;

  private slots:
    void initTestCase() {
        ui::setMessageHook([](ui::MessageIcon, const QString&, bool) { return true; });
        if (fifoChild()) return;  // the parent gave the child its folders
        qputenv("CORVALE_INSTALL_DIR", QByteArray(CORVALE_E2E_ASSETS));
        qputenv("CORVALE_DATA_DIR", data.path().toUtf8());
        qputenv("CORVALE_SETTINGS_FILE", (data.path() + QStringLiteral("/settings.ini")).toUtf8());
    }

    // FIFOs in place of the files the program reads at start, in the opponent
    // window and at the table, in the user's folder and in the installation
    // alike: the program reaches the table all the same. Before, the settings
    // file, the icon, the character's picture and the room each blocked an
    // open() for good; the program runs in a child so a hang fails the test.
    void fifosInPlaceOfItsFilesHangNothing() {
        if (fifoChild()) {
            app::Program program;
            program.start();
            signInAndPlay(program, QStringLiteral("Ann"));
            table::frm_startUp* t = program.table();
            QTRY_VERIFY_WITH_TIMEOUT(t && t->isVisible(), 20000);
            waitIdle(t);
            QCOMPARE(program.session().opponentName, QStringLiteral("The Boss"));
            return;
        }
        QTemporaryDir root;
        const QString install = root.filePath(QStringLiteral("install"));
        const QString user = root.filePath(QStringLiteral("user"));
        // The installation: links to the real assets, but FIFOs for these.
        const QStringList fifos = {
            QStringLiteral("icons/corvale.png"),    QStringLiteral("P1/Pics/P1bfull.bmp"),
            QStringLiteral("P1/Pics/P1bFull.bmp"),  QStringLiteral("P1/Pics/P1b1.bmp"),
            QStringLiteral("Croom1.jpg"),           QStringLiteral("CRoom1T.bmp"),
            QStringLiteral("pics/talkBubble.png"),  QStringLiteral("pics/intro.png"),
            QStringLiteral("wave/buttonClick.wav"), QStringLiteral("wave/bg1.mid")};
        const QString assets = QStringLiteral(CORVALE_E2E_ASSETS);
        QDirIterator files(assets, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString relative = QDir(assets).relativeFilePath(from);
            if (fifos.contains(relative)) continue;
            QDir().mkpath(QFileInfo(install + u'/' + relative).absolutePath());
            QVERIFY(QFile::link(from, install + u'/' + relative));
        }
        for (const QString& base : {install, user})
            for (const QString& relative : fifos) {
                const QString path = base + u'/' + relative;
                QDir().mkpath(QFileInfo(path).absolutePath());
                QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            }
        const QString settings = root.filePath(QStringLiteral("settings.ini"));
        QCOMPARE(mkfifo(QFile::encodeName(settings).constData(), 0600), 0);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVALE_FIFO_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("CORVALE_INSTALL_DIR"), install);
        env.insert(QStringLiteral("CORVALE_DATA_DIR"), user);
        env.insert(QStringLiteral("CORVALE_SETTINGS_FILE"), settings);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("fifosInPlaceOfItsFilesHangNothing")});
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(120000);
        if (!ended) child.kill(), child.waitForFinished();
        QVERIFY2(ended, "the program hung on a FIFO");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    void scoresSurviveTheProgramEnding() {
        int handsAfterFirstRun = 0;
        int playerTotal = 0;
        int opponentTotal = 0;
        {
            app::Program program;
            bool finished = false;
            connect(&program, &app::Program::finished, [&] { finished = true; });
            program.start();
            signInAndPlay(program, QStringLiteral("Ann"));
            table::frm_startUp* t = program.table();
            QVERIFY(t);
            QTRY_VERIFY_WITH_TIMEOUT(t->isVisible(), 5000);
            QCOMPARE(program.session().opponentName, QStringLiteral("The Boss"));
            waitIdle(t);
            shoot(t, QStringLiteral("4-table"));
            QVERIFY(playOneHand(t));
            handsAfterFirstRun = t->game().handsPlayed;
            playerTotal = t->game().humanGameTotal;
            opponentTotal = t->game().computerGameTotal;
            QVERIFY(playerTotal + opponentTotal > 0);
            shoot(t, QStringLiteral("5-table-handScored"));

            t->findChild<QPushButton*>(QStringLiteral("SSCommand2"))->click();  // "Score Pad"
            QVERIFY(program.pads().book());
            shoot(program.pads().book(), QStringLiteral("6-scoreBook"));
            QCOMPARE(program.pads()
                         .book()
                         ->findChild<QWidget*>(QStringLiteral("pic_line(0)"))
                         ->isVisible(),
                     true);
            program.session().options.rules.hollywoodScoring = true;
            t->findChild<QPushButton*>(QStringLiteral("SSCommand2"))->click();
            QVERIFY(program.pads().holly());
            shoot(program.pads().holly(), QStringLiteral("7-scoreBookHolly"));
            program.session().options.rules.hollywoodScoring = false;
            program.pads().close();

            t->playEffects(t->session().endButton());
            waitIdle(t);
            QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);
        }
        // A new run: nothing in memory survives (a new program, new records).
        {
            app::Program program;
            program.start();
            signInAndPlay(program, QStringLiteral("Ann"));
            table::frm_startUp* t = program.table();
            QTRY_VERIFY_WITH_TIMEOUT(t && t->isVisible(), 5000);
            QCOMPARE(program.session().scores.handsPlayed, handsAfterFirstRun);
            QCOMPARE(t->game().handsPlayed, handsAfterFirstRun);
            QCOMPARE(t->game().humanGameTotal, playerTotal);
            QCOMPARE(t->game().computerGameTotal, opponentTotal);
            waitIdle(t);
            shoot(t, QStringLiteral("8-table-restored"));
        }
    }

    void aGameEndOpensThePadWhichStoresTheGame() {
        app::Program program;
        program.start();
        signInAndPlay(program, QStringLiteral("Bea"));
        table::frm_startUp* t = program.table();
        QTRY_VERIFY_WITH_TIMEOUT(t && t->isVisible(), 5000);
        waitIdle(t);
        const engine::Game& g = t->game();
        const int gamesBefore = g.gamesPlayed;
        for (int hand = 0; hand < 60 && g.gamesPlayed == gamesBefore; ++hand)
            QVERIFY(playOneHand(t));
        QVERIFY(g.gamesPlayed > gamesBefore);
        // The game's end opened the standard pad, which settled the game.
        ui::frm_scoreBook* pad = program.pads().book();
        QVERIFY(pad);
        QVERIFY(pad->isVisible());
        const records::ScoreLists& scores = program.session().scores;
        QCOMPARE(scores.gamesStored, 1);
        const QString net =
            (g.gameWinner == 2 ? scores.gameLinesPlayer : scores.gameLinesOpponent)[1];
        QCOMPARE(net, QString::number(pad->settlement().netWinnings).rightJustified(3, u'0'));
        QCOMPARE(pad->settlement().playerWon, g.gameWinner == 2);
        pad->showPage(pad->resultsPage());
        shoot(pad, QStringLiteral("9-scoreBook-gameEnded"));
        // The game file holds the game.
        records::ScoreLists reread;
        reread.playerName = QStringLiteral("Bea");
        reread.opponentName = QStringLiteral("The Boss");
        reread.gameScoresLoad();
        QCOMPARE(reread.gamesStored, 1);
        QCOMPARE(reread.gameLinesPlayer[1], scores.gameLinesPlayer[1]);
    }
};

QTEST_MAIN(ProgramTest)
#include "e2e_program.moc"
