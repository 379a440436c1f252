// A hand against the Grandmaster (group 3) at the table on a real display:
// the player draws and throws as the simple baseline would, the master plays
// its own cards, and the H key shows the master's hint for the player.
// Screenshots go to shots/.
#include <QDir>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "character/characterServices.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/masterPlayer.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundSystem.h"
#include "table/frm_startUp.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/tableRig.h"

using namespace corvale;
using namespace corvale::table;

namespace {
QString name(const char* base, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i);
}
}  // namespace

class MasterHand : public QObject {
    Q_OBJECT
    records::Session session;
    records::Settings settings;
    std::unique_ptr<sound::SoundSystem> sound;
    std::unique_ptr<character::CharacterServices> services;
    std::unique_ptr<play::GameSession> game;
    testing::RecordingProgram program;
    engine::Random random{3};
    std::unique_ptr<frm_startUp> t;

    void settle(int ms = 150) { QTest::qWait(ms); }
    void waitIdle() {
        QTRY_VERIFY_WITH_TIMEOUT(!t->busy(), 20000);
        settle();
    }
    QPushButton* button(const QString& n) const { return t->findChild<QPushButton*>(n); }
    QPoint at(QGraphicsObject* it, QPointF local) const {
        return t->view()->mapFromScene(it->mapToScene(local));
    }
    void clickItem(const QString& n, Qt::MouseButton b = Qt::LeftButton, QPointF local = {20, 8}) {
        QGraphicsObject* it = t->item(n);
        QVERIFY2(it && it->isVisible(), qPrintable(n));
        QTest::mouseMove(t->view()->viewport(), at(it, local));
        settle(60);
        QTest::mouseClick(t->view()->viewport(), b, {}, at(it, local));
        waitIdle();
    }
    void shot(const char* file) {
        settle(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect g = t->frameGeometry();
        QPixmap pix = screen->grabWindow(0, g.x(), g.y(), 800, 640);
        QVERIFY(pix.save(QStringLiteral(E2E_SHOT_DIR "/%1").arg(QLatin1String(file))));
    }
    QString wizardLine() const {
        return t->findChild<QLabel*>(QStringLiteral("lbl_gameHelp(0)"))->text();
    }

  private slots:
    void initTestCase() {
        QDir().mkpath(QStringLiteral(E2E_SHOT_DIR));
        records::Settings& s = settings;
        s.loaded = true;
        s.showShuffle = false;
        s.gameWizard = false;
        s.opponentComments = true;
        session.characterNumber = 12;
        sound = std::make_unique<sound::SoundSystem>(random);
        services = std::make_unique<character::CharacterServices>(*sound, session, settings);
        engine::Random deal(2026);
        engine::Game g = engine::testing::stackedGame(engine::shuffleDeck(deal), false, nullptr);
        game = std::make_unique<play::GameSession>(g);
        game->opponentSet(engine::masterTraits(4), true);
        t = std::make_unique<frm_startUp>(
            TableParts{*game, *services, program, session, s, random});
        t->setNames(QStringLiteral("Pat"), QStringLiteral("The Grandmaster"));
        t->tableShow();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        t->activateWindow();  // the H key is a window shortcut
        QVERIFY(QTest::qWaitForWindowActive(t.get()));
        QTRY_VERIFY_WITH_TIMEOUT(button(name("ssc_buttons", 0))->isEnabled(), 20000);
        settle(600);
    }

    void playAFewTurnsAndAskForTheHint() {
        QTest::mouseClick(button(name("ssc_buttons", 0)), Qt::LeftButton);  // Start
        waitIdle();
        const engine::Game& g = game->game();
        for (int turn = 0; turn < 4 && g.handInProgress && !g.handOver && !g.knockLayoutOpen;
             ++turn) {
            QTRY_VERIFY_WITH_TIMEOUT(!g.computerThinking, 20000);
            if (g.upcardPhase && g.caption == engine::MainCaption::pass && !g.humanPassed) {
                QTest::mouseClick(button(name("ssc_buttons", 0)), Qt::LeftButton);  // Pass
                waitIdle();
                continue;
            }
            clickItem(name("fxi_stockPile", 0), Qt::LeftButton, {20, 40});
            if (g.humanCardCount < 11) break;
            const int c = engine::simpleDiscard({g.humanHand.data() + 1, engine::handSlots}, 0);
            clickItem(name("fxi_playerHandCard", c));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!t->busy(), 20000);
        if (g.handInProgress && !g.handOver && !g.knockLayoutOpen) {
            QTest::keyClick(t.get(), Qt::Key_H);
            const QString expected = QString::fromStdString(engine::masterHint(g));
            QCOMPARE(wizardLine(), expected);
        }
        shot("master_hand.png");
        QVERIFY(g.discardsMade > 0);
    }

    void cleanupTestCase() {
        t.reset();
        services.reset();
        sound.reset();
    }
};

QTEST_MAIN(MasterHand)
#include "e2e_masterHand.moc"
