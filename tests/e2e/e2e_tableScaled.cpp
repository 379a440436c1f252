// The table on today's screens: the window takes the screen's room (aspect
// kept, the room filling the margins), a hand is dealt and played through
// mouse clicks on the scaled window, and a picture of the whole screen goes
// to shots/scaled-<width>x<height>.png.
#include <QDir>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "character/characterServices.h"
#include "engine/cards.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundSystem.h"
#include "table/cardItem.h"
#include "table/frm_startUp.h"
#include "table/tableWindow.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/tableRig.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::card;
using engine::testing::cards;

class TableScaled : public QObject {
    Q_OBJECT
    records::Session session;
    records::Settings settings;
    std::unique_ptr<sound::SoundSystem> sound;
    std::unique_ptr<character::CharacterServices> services;
    std::unique_ptr<play::GameSession> game;
    testing::RecordingProgram program;
    engine::Random random{3};
    std::unique_ptr<frm_startUp> t;
    std::unique_ptr<TableWindow> window;
    engine::testing::ScriptedMoves moves;

    void settle(int ms = 150) { QTest::qWait(ms); }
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
        QDir().mkpath(QStringLiteral(E2E_SHOT_DIR));
        settings.loaded = true;
        settings.showShuffle = false;
        settings.opponentComments = true;
        sound = std::make_unique<sound::SoundSystem>(random);
        services = std::make_unique<character::CharacterServices>(*sound, session, settings);
        moves.take = [](engine::Game&) { return false; };
        moves.discard = [](engine::Game&) { return 11; };
        const auto deck = engine::testing::stackedDeck(
            cards({"AC", "2C", "3C", "5D", "5H", "5S", "9S", "10S", "JS", "2H"}),
            cards({"KC", "QD", "JH", "9C", "7D", "4S", "KH", "8H", "6C", "QS"}), card("KD"),
            cards({"QH", "8D"}), false);
        game =
            std::make_unique<play::GameSession>(engine::testing::stackedGame(deck, false, &moves));
        t = std::make_unique<frm_startUp>(
            TableParts{*game, *services, program, session, settings, random});
        window = std::make_unique<TableWindow>(t.get());
        t->setNames(QStringLiteral("Pat"), QStringLiteral("The Boss"));
        t->tableShow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(
            t->findChild<QPushButton*>(QStringLiteral("ssc_buttons(0)"))->isEnabled(), 20000);
        settle(600);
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
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(shot.save(QStringLiteral(E2E_SHOT_DIR "/scaled-%1x%2.png")
                              .arg(screen.width())
                              .arg(screen.height())));
    }

    void cleanupTestCase() {
        window.reset();
        t.reset();
    }
};

QTEST_MAIN(TableScaled)
#include "e2e_tableScaled.moc"
