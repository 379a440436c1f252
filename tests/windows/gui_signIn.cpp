// The sign-in window: name rules, the names list, "Play Gin" and its refusals.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "guiSupport.h"
#include "records/dataLists.h"
#include "records/playerDefaults.h"
#include "windows/frm_playerName.h"

using namespace corvale;
using namespace corvale::guitest;

// Drives the sign-in window through a fresh Fixture for each test. init builds the fixture,
// installs group one, constructs frm_playerName from the fixture's parts and waits until ready()
// before any test runs. cleanup destroys the window before the fixture it was built from. Tests
// act through named child widgets or the window's public slots. They observe the effects through
// the session record, the sign-in names file and the fixture's recorded messages, sounds, queued
// answers and program callbacks, each of which is set before the action that triggers it.
class SignInTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // Declared after fx, so even without cleanup the window is destroyed before the fixture whose
    // parts it was built from.
    std::unique_ptr<ui::frm_playerName> window;

    // Looks the box up by object name on every call instead of caching a pointer, because init
    // builds a new window for each test.
    QLineEdit* nameBox() {
        return child<QLineEdit>(window.get(), QStringLiteral("txt_playerName"));
    }
    // The same record the window writes to, so tests read the accepted name, opponent, options and
    // network flags here.
    records::Session& session() { return fx->session; }

  private slots:
    void init() {
        fx = std::make_unique<Fixture>();
        fx->installGroupOne();
        window = std::make_unique<ui::frm_playerName>(fx->parts());
        window->show();
        // QTRY_VERIFY keeps processing events until ready() turns true or its timeout passes, so
        // every test starts from the opened-up window rather than the loading lines.
        QTRY_VERIFY(window->ready());
    }
    void cleanup() {
        // The window goes first, while the fixture it was built from still exists.
        window.reset();
        fx.reset();
    }

    // Once ready, the name input is up, the caution label is hidden with its text already set,
    // sound 20 was played and the opponent window exists. The game options stay hidden until a
    // name is accepted.
    void startsWithTheLoadingLinesThenOpensUp() {
        QVERIFY(child<QWidget>(window.get(), QStringLiteral("ssp_inputName"))->isVisible());
        QVERIFY(!child<QWidget>(window.get(), QStringLiteral("label5"))->isVisible());
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("label5"))->text(),
                 QStringLiteral(
                     "Caution, you may encounter unsavory characters while playing this game."));
        QVERIFY(fx->sounds.contains(20));
        QVERIFY(window->opponentWindow() != nullptr);
        QVERIFY(child<QWidget>(window.get(), QStringLiteral("fxs_programName(3)"))->isVisible());
        QVERIFY(!child<QWidget>(window.get(), QStringLiteral("ssp_gameOptions"))->isVisible());
    }

    void typingKeepsLettersAndBlanksOnly() {
        // Digits and the characters - . _ / are dropped as they are typed, but leading blanks are
        // kept, so 20 keystrokes leave 16 characters.
        QTest::keyClicks(nameBox(), QStringLiteral("  Ab1c-d.e_fghi/jklm"));
        QCOMPARE(nameBox()->text(), QStringLiteral("  Abcdefghijklm"));
        // Backspace removes the trailing m, leaving two blanks and twelve letters.
        QTest::keyClick(nameBox(), Qt::Key_Backspace);
        QCOMPARE(nameBox()->text(), QStringLiteral("  Abcdefghijkl"));
        // Enter accepts: left-trimmed, ten characters, stored once.
        QTest::keyClick(nameBox(), Qt::Key_Return);
        // Worked through: "  Abcdefghijkl" loses its two leading blanks (12 letters), then only
        // the first ten, "Abcdefghij", are kept.
        QCOMPARE(session().playerName, QStringLiteral("Abcdefghij"));
        // The names list holds exactly one entry after the first accept.
        QCOMPARE(records::namesSignInGet(), QStringList{QStringLiteral("Abcdefghij")});
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("fxs_playerName"))->text(),
                 QStringLiteral("Abcdefghij"));
        // Accepting a name is what reveals the game options panel.
        QVERIFY(child<QWidget>(window.get(), QStringLiteral("ssp_gameOptions"))->isVisible());
        // Accepted without a defaults file: the defaults apply.
        QCOMPARE(session().options.gameSpeed, 14);
    }

    // The first accept creates the names file, and later accepts are checked against what is then
    // on disk.
    void anAlreadyListedNameIsNotWrittenAgain() {
        nameBox()->setText(QStringLiteral("Ann"));
        window->acceptName();
        const QString file = fx->userFile(QStringLiteral("data/signIn.dta"));
        QVERIFY(QFile::exists(file));
        // Another program run added a name meanwhile; accepting Ann again must
        // leave the file as it is.
        records::writeLineRecordFile(file, {QStringLiteral("Ann"), QStringLiteral("Zed")});
        // Ann is already listed, so this accept must leave the two lines written by the other run
        // untouched, Zed included.
        window->acceptName();
        QCOMPARE(records::readLineRecordFile(file),
                 (QStringList{QStringLiteral("Ann"), QStringLiteral("Zed")}));
        // A new name is added in sorted order.
        nameBox()->setText(QStringLiteral("bea"));
        // After bea is added the file holds only Ann and bea. Zed, written outside the window, is
        // not kept once the window writes its own list.
        window->acceptName();
        QCOMPARE(records::readLineRecordFile(file),
                 (QStringList{QStringLiteral("Ann"), QStringLiteral("bea")}));
    }

    // Nothing typed: the only result is one exclamation message and sound 2. The opponent button
    // stays disabled and no name reaches the session.
    void acceptWithAnEmptyBoxRefuses() {
        window->acceptName();
        QCOMPARE(fx->messages.size(), size_t(1));
        QCOMPARE(fx->messages[0].text, QStringLiteral("Please input your name."));
        QCOMPARE(fx->messages[0].icon, ui::MessageIcon::exclamation);
        QVERIFY(fx->sounds.contains(2));
        QVERIFY(
            !child<QPushButton>(window.get(), QStringLiteral("ssc_chooseOpponent"))->isEnabled());
        QVERIFY(session().playerName.isEmpty());
    }

    void playGinWithoutAcceptUsesTheBoxAsTypedAndNoDefaults() {
        // A defaults file for the name exists but is not read without Accept.
        records::PlayerOptions stored;
        stored.gameSpeed = 9;
        // Saved under the name with its leading blank, exactly as it will be typed, so only the
        // missing Accept can explain the defaults going unread.
        records::playerDefaultsSave(stored, QStringLiteral(" Bob"), false, 0);
        bool tableShown = false;
        fx->program.onTableShow = [&] { tableShown = true; };
        // Set directly so that playGin's opponent check passes without choosing one in the window.
        session().opponentName = QStringLiteral("The Boss");
        nameBox()->setText(QStringLiteral(" Bob"));
        window->playGin();
        QVERIFY(tableShown);
        QCOMPARE(session().playerName, QStringLiteral(" Bob"));
        // 0 rather than 9 from the saved file or 14 from the defaults applied on Accept, so
        // playGin without Accept applies no options at all.
        QCOMPARE(session().options.gameSpeed, 0);
        // The window hides itself when the table shows.
        QVERIFY(!window->isVisible());
    }

    void playGinRefusals() {
        bool tableShown = false;
        fx->program.onTableShow = [&] { tableShown = true; };
        // The refusals come in order: with the box empty the name check fails first.
        window->playGin();
        QCOMPARE(fx->messages.back().text, QStringLiteral("Please input your name."));
        nameBox()->setText(QStringLiteral("Cy"));
        // With a name typed, the missing opponent is refused next, with an information icon rather
        // than an exclamation.
        window->playGin();
        QCOMPARE(fx->messages.back().text, QStringLiteral("Select an opponent."));
        QCOMPARE(fx->messages.back().icon, ui::MessageIcon::information);
        // ... and "Accept" ran.
        QCOMPARE(session().playerName, QStringLiteral("Cy"));
        QVERIFY(!tableShown);
        // Neither refusal shows the table, and the window stays up.
        QVERIFY(window->isVisible());
    }

    void playGinLoadsTheScoresOfThePair() {
        session().playerName = QStringLiteral("Ann");
        session().opponentName = QStringLiteral("Ida");
        session().syncScoreOwners();
        // One hand is recorded and saved together with a game score value of 200 for the Ann and
        // Ida pair.
        session().scores.handLinesSet(1, QStringLiteral(" 25 - 25"), QStringLiteral("  0 -  0"));
        session().scores.handsPlayed = 1;
        session().options.rules.gameScoreValue = 200;
        session().scores.handScoresSave(session().options.rules, {}, false);
        // Emptying the lists and changing the value to 150 means that whatever comes back after
        // playGin can only come from the saved file.
        session().scores = records::ScoreLists{};
        session().options.rules.gameScoreValue = 150;
        bool restoredSeen = false;
        fx->program.onScoresLoaded = [&](bool restored, const records::ScorePanel&, bool) {
            restoredSeen = restored;
        };
        window->playGin();
        QVERIFY(restoredSeen);
        QCOMPARE(session().scores.handsPlayed, 1);
        // The saved rules come back with the scores: 200, not the 150 set just before.
        QCOMPARE(session().options.rules.gameScoreValue, 200);
    }

    void selectFromListAndRemoveName() {
        // With no names saved yet, the list is refused with a message instead of being shown.
        window->selectFromList();
        QCOMPARE(fx->messages.back().text, QStringLiteral("No Names on File!"));
        records::namesSignInSave({QStringLiteral("Ann"), QStringLiteral("Bob")});
        window->selectFromList();
        auto* list = child<QListWidget>(window.get(), QStringLiteral("lst_names"));
        QVERIFY(list->isVisible());
        // Removing with no row selected is refused.
        window->removeName();
        QCOMPARE(fx->messages.back().text,
                 QStringLiteral("Select a name to remove from the list!"));
        list->setCurrentRow(1);
        // The queued false cancels the removal confirmation. The message names Bob, and both rows
        // remain.
        fx->answers = {false};
        window->removeName();
        QCOMPARE(fx->messages.back().text, QStringLiteral("Bob will be removed from the list."));
        QCOMPARE(list->count(), 2);
        window->removeName();  // OK this time
        // The file now holds only Ann, and sound 18 accompanies the removal.
        QCOMPARE(records::namesSignInGet(), QStringList{QStringLiteral("Ann")});
        QVERIFY(fx->sounds.contains(18));
        // A double click accepts the name.
        emit list->itemDoubleClicked(list->item(0));
        QCOMPARE(session().playerName, QStringLiteral("Ann"));
    }

    void internetKindTakesTheDefaultProxy() {
        nameBox()->setText(QStringLiteral("Ann"));
        window->acceptName();
        // Kind 2 marks a network game, takes "The Boss" as the proxy, shows it in its label and
        // opens auxiliary panel 2.
        window->chooseKind(2);
        QVERIFY(session().networkGame);
        QCOMPARE(session().proxyName, QStringLiteral("The Boss"));
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lbl_proxy(1)"))->text(),
                 QStringLiteral("The Boss"));
        QVERIFY(child<QWidget>(window.get(), QStringLiteral("ssp_aux(2)"))->isVisible());
        // Choosing the computer while connected and cancelling keeps it all.
        session().connected = true;
        // Cancelling the disconnect question leaves both networkGame and connected set.
        fx->answers = {false};
        window->chooseKind(0);
        QCOMPARE(fx->messages.back().text, QStringLiteral("Diconnect from on line?"));
        QVERIFY(session().networkGame);
        QVERIFY(session().connected);
    }

    void hostOrJoinCancelledDropsTheNetworkChoice() {
        nameBox()->setText(QStringLiteral("Ann"));
        window->acceptName();
        window->chooseKind(2);
        int opened = -1;
        // The window closes without a connection (its unload drops the choice).
        fx->program.onHostOrJoin = [&](int which) {
            opened = which;
            QVERIFY(!window->isVisible());
            session().networkGame = false;
        };
        bool shown = false;
        fx->program.onTableShow = [&] { shown = true; };
        QTest::mouseClick(child<QPushButton>(window.get(), QStringLiteral("ssc_hostOrJoin(1)")),
                          Qt::LeftButton);
        // Button index 1 is passed through as which.
        QCOMPARE(opened, 1);
        QVERIFY(!shown);
        // Once the callback returns without a connection, the window shows itself again and closes
        // panel 2. It shows no table, sends no score announcement and gives no "not available"
        // message.
        QVERIFY(window->isVisible());
        QVERIFY(!session().networkGame);
        QVERIFY(!child<QWidget>(window.get(), QStringLiteral("ssp_aux(2)"))->isVisible());
        QCOMPARE(fx->program.scoreAnnouncements, 0);
        for (const auto& m : fx->messages)
            QVERIFY(!m.text.contains(QStringLiteral("not available")));
    }

    void hostOrJoinConnectedGoesToTheTableAndAnnouncesTheCounts() {
        nameBox()->setText(QStringLiteral("Ann"));
        window->acceptName();
        window->chooseKind(2);
        // Setting the opponent and connected here is what lets the click go on to the table.
        fx->program.onHostOrJoin = [&](int) {
            // The greeting named the opponent; "Play Gin" hid the window.
            session().opponentName = QStringLiteral("Bob");
            session().connected = true;
        };
        bool shown = false;
        fx->program.onTableShow = [&] {
            shown = true;
            // The counts go to the peer before the table shows.
            QCOMPARE(fx->program.scoreAnnouncements, 1);
        };
        QTest::mouseClick(child<QPushButton>(window.get(), QStringLiteral("ssc_hostOrJoin(0)")),
                          Qt::LeftButton);
        QVERIFY(shown);
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("fxs_opponentName"))->text(),
                 QStringLiteral("Bob"));
        // Choosing the computer while connected, answered OK, closes the connection.
        fx->answers = {true};
        window->chooseKind(0);
        QCOMPARE(fx->messages.back().text, QStringLiteral("Diconnect from on line?"));
        QCOMPARE(fx->program.networkCloses, 1);
        QVERIFY(!session().connected);
        QVERIFY(!session().networkGame);
        QVERIFY(session().opponentName.isEmpty());
        // "End" closes any connection too.
        window->endProgram();
        // endProgram closes the connection again, bringing the count to two.
        QCOMPARE(fx->program.networkCloses, 2);
    }

    void endAsksAndEnds() {
        bool ended = false;
        fx->program.onProgramEnd = [&] { ended = true; };
        // The first End is cancelled: the question is asked and the program keeps running.
        fx->answers = {false};
        window->endProgram();
        QCOMPARE(fx->messages.back().text, QStringLiteral("Corvale will end."));
        QVERIFY(!ended);
        // With no answer queued this time, End goes through, and sound 18 is played.
        window->endProgram();
        QVERIFY(ended);
        QVERIFY(fx->sounds.contains(18));
    }

    void audioNoticeWaitsForOk() {
        // SSCheck1 is clicked before OK, and its effect is read afterwards in
        // settings.waveWarning.
        auto* check = child<QAbstractButton>(window.get(), QStringLiteral("SSCheck1"));
        bool shownWhileWaiting = false;
        // The notice stays up, without holding the program, until OK.
        QVERIFY(window->audioNoticeShow(QStringLiteral("text"), QStringLiteral("line"), QString()));
        // qWait processes events for 20 ms, so the visibility read next reflects the panel left
        // standing rather than a state reached before events ran.
        QTest::qWait(20);
        shownWhileWaiting =
            child<QWidget>(window.get(), QStringLiteral("ssp_corvaleMPEG"))->isVisible();
        check->click();
        // (the opponent window, a child of this one, has a Command1 of its own)
        child<QPushButton>(child<QWidget>(window.get(), QStringLiteral("ssp_corvaleMPEG")),
                           QStringLiteral("Command1"))
            ->click();
        QVERIFY(shownWhileWaiting);
        QVERIFY(!child<QWidget>(window.get(), QStringLiteral("ssp_corvaleMPEG"))->isVisible());
        QVERIFY(fx->settings.waveWarning);
    }
};

// Creates the application and runs each private slot as a test, with init before it and cleanup
// after it.
QTEST_MAIN(SignInTest)
#include "gui_signIn.moc"
