// The table on today's screens: the window takes the screen's room (aspect
// kept, the room filling the margins), a hand is dealt and played through
// mouse clicks on the scaled window, and a picture of the whole screen goes
// to shots/scaled-<width>x<height>.png.
#include <QGraphicsObject>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "engine/cards.h"
#include "table/cardItem.h"
#include "table/tableWindow.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/realTable.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::cards;

class TableScaled : public testing::RealTableTest {
    Q_OBJECT
    std::unique_ptr<TableWindow> window;
    engine::testing::ScriptedMoves moves;

  public:
    TableScaled() : RealTableTest(QStringLiteral(E2E_SHOT_DIR)) {}

  private:
    // A click where the player sees the control: on the scaled window.
    void clickOnScreen(QWidget* w, QPoint local) {
        const QPoint global = t->tableToGlobal(w->mapTo(t.get(), local));
        QWidget* viewport = window->viewport();
        QTest::mouseMove(viewport, viewport->mapFromGlobal(global));
        settle(60);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFromGlobal(global));
        QTRY_VERIFY_WITH_TIMEOUT(!t->busy(), 20000);
        settle();
    }

  private slots:
    void initTestCase() {
        settings.showShuffle = false;
        settings.opponentComments = true;
        const auto deck = testing::dealtDeck(cards({"QH", "8D"}), false);
        game =
            std::make_unique<play::GameSession>(engine::testing::stackedGame(deck, false, &moves));
        tableBuild(QStringLiteral("The Boss"));
        window = std::make_unique<TableWindow>(t.get());
        tableReady(window.get());
    }

    void theTableFillsTheScreenAndPlays() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const qreal scale = window->tableScale();
        // The table takes the room the screen gives it, its shape kept.
        QVERIFY(scale > 0);
        const QSizeF shown = QSizeF(t->size()) * scale;
        QVERIFY(shown.width() <= window->width() + 1 && shown.height() <= window->height() + 1);
        QVERIFY(shown.width() >= window->width() - 2 || shown.height() >= window->height() - 2);
        if (screen.width() >= 1600) QVERIFY(scale > 1.2);
        // Start, through the scaled window.
        auto* start = t->findChild<QPushButton*>(QStringLiteral("ssc_buttons(0)"));
        clickOnScreen(start, start->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(start->text(), QStringLiteral("Pass"), 20000);
        // The cards are drawn for the real pixels.
        settle(400);
        auto* ace = qobject_cast<CardItem*>(t->item(QStringLiteral("fxi_playerHandCard(1)")));
        QVERIFY(ace && ace->isVisible());
        if (scale * window->devicePixelRatioF() > 1.01) {
            QVERIFY(ace->sharpen);
            const QPixmap fine = ace->sharpen(ace->pixmap());
            QVERIFY(!fine.isNull());
            QVERIFY(fine.width() >= qRound(ace->pixmap().width() * scale) - 1);
        }
        settle(800);
        const QPixmap screenShot = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(screenShot.save(QStringLiteral(E2E_SHOT_DIR "/scaled-%1x%2.png")
                                    .arg(screen.width())
                                    .arg(screen.height())));
    }

    void cleanupTestCase() {
        window.reset();
        tableClose();
    }
};

QTEST_MAIN(TableScaled)
#include "e2e_tableScaled.moc"
