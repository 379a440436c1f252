// A hand against the Grandmaster (group 3) at the table on a real display:
// the player draws and throws as the simple baseline would, the master plays
// its own cards, and the H key shows the master's hint for the player.
// Screenshots go to shots/.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/masterPlayer.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/realTable.h"

using namespace corvale;
using namespace corvale::table;
using testing::indexedName;

class MasterHand : public testing::RealTableTest {
    Q_OBJECT

  public:
    MasterHand() : RealTableTest(QStringLiteral(E2E_SHOT_DIR)) {}

  private:
    QString wizardLine() const {
        return t->findChild<QLabel*>(QStringLiteral("lbl_gameHelp(0)"))->text();
    }

  private slots:
    void initTestCase() {
        settings.showShuffle = false;
        settings.gameWizard = false;
        settings.opponentComments = true;
        session.characterNumber = 12;
        engine::Random deal(2026);
        engine::Game g = engine::testing::stackedGame(engine::shuffleDeck(deal), false, nullptr);
        game = std::make_unique<play::GameSession>(g);
        game->opponentSet(engine::masterTraits(4), true);
        tableBuild(QStringLiteral("The Grandmaster"));
        tableReady(nullptr, true);  // the H key is a window shortcut
    }

    void playAFewTurnsAndAskForTheHint() {
        QTest::mouseClick(button(indexedName("ssc_buttons", 0)), Qt::LeftButton);  // Start
        waitIdle();
        const engine::Game& g = game->game();
        for (int turn = 0; turn < 4 && g.handInProgress && !g.handOver && !g.knockLayoutOpen;
             ++turn) {
            QTRY_VERIFY_WITH_TIMEOUT(!g.computerThinking, 20000);
            if (g.upcardPhase && g.caption == engine::MainCaption::pass && !g.humanPassed) {
                QTest::mouseClick(button(indexedName("ssc_buttons", 0)), Qt::LeftButton);  // Pass
                waitIdle();
                continue;
            }
            clickItem(indexedName("fxi_stockPile", 0), Qt::LeftButton, {20, 40});
            if (g.humanCardCount < 11) break;
            const int c = engine::simpleDiscard({g.humanHand.data() + 1, engine::handSlots}, 0);
            clickItem(indexedName("fxi_playerHandCard", c));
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
        tableClose();
        sound.reset();
    }
};

QTEST_MAIN(MasterHand)
#include "e2e_masterHand.moc"
