// The card table with the real character and sound on a real display, as the
// end-to-end tests drive it: mouse clicks on its controls, waits until what
// the table shows has played, screenshots. A test class derives from it and
// keeps its own slots.
#pragma once

#include <QDir>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>
#include <utility>

#include "character/characterServices.h"
#include "play/gameSession.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundSystem.h"
#include "table/frm_startUp.h"
#include "tests/support/tableRig.h"

namespace corvale::testing {

class RealTableTest : public QObject {
  protected:
    explicit RealTableTest(QString shotDir) : shotDir_(std::move(shotDir)) {}

    // Sound, the character and the table around `game` (made by the test,
    // with the settings it wants); the player is "Pat".
    void tableBuild(const QString& opponent) {
        QDir().mkpath(shotDir_);
        settings.loaded = true;
        sound = std::make_unique<sound::SoundSystem>(random);
        services = std::make_unique<character::CharacterServices>(*sound, session, settings);
        t = std::make_unique<table::frm_startUp>(
            table::TableParts{*game, *services, program, session, settings, random});
        t->setNames(QStringLiteral("Pat"), opponent);
    }
    // Shows the table (in `shownIn`, the window it lives in, if any) and waits
    // until the opponent has come and Start may be pressed. `active`: the
    // table also gets the keyboard (its keys are window shortcuts).
    void tableReady(QWidget* shownIn = nullptr, bool active = false) {
        t->tableShow();
        QVERIFY(QTest::qWaitForWindowExposed(shownIn ? shownIn : t.get()));
        if (active) {
            t->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(t.get()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(button(indexedName("ssc_buttons", 0))->isEnabled(), 20000);
        settle(600);
    }
    // The table goes before the character it talks to.
    void tableClose() {
        t.reset();
        services.reset();
    }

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
    // The table's 800 x 640 at its place on the screen, to shots/<file>.
    void shot(const char* file) {
        settle(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect g = t->frameGeometry();
        QPixmap pix = screen->grabWindow(0, g.x(), g.y(), 800, 640);
        QVERIFY(pix.save(shotDir_ + QLatin1Char('/') + QLatin1String(file)));
    }

    engine::Random random{3};
    records::Session session;
    records::Settings settings;
    std::unique_ptr<sound::SoundSystem> sound;
    std::unique_ptr<character::CharacterServices> services;
    std::unique_ptr<play::GameSession> game;
    RecordingProgram program;
    std::unique_ptr<table::frm_startUp> t;

  private:
    QString shotDir_;
};

}  // namespace corvale::testing
