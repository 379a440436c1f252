// The card table as the widget tests open and play it: the deal they start
// from, the table built on a TableRig (in the scaling window when asked), and
// real mouse clicks on its named controls and scene pictures. A test class
// derives from it and keeps its own slots.
#pragma once

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_startUp.h"
#include "table/tableWindow.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/tableRig.h"

namespace corvale::testing {

// How a test wants its table: the usual deal (the player holds three melds and
// a deuce, see dealtHuman()) with `stock` on top, no shuffle, wizard or knock
// notice.
struct TableDeal {
    bool humanDeals = false;
    std::vector<int> stock = engine::testing::cards({"QH", "8D", "4H", "6D"});
    bool shuffle = false;
    int drawLimit = 0;  // 0: the game's own
    QSize screen = QSize(1280, 1024);
    bool inWindow = false;  // in the scaling window the program shows it in
    QString lastPlayedSummary;
};

class TableFixture : public QObject {
  protected:
    // A new table for `deal` (the one before goes), built and shown. The
    // window the player sees it in is then `shown()`.
    void tableOpen(const TableDeal& deal) {
        window.reset();
        t.reset();
        engine::Game game = engine::testing::stackedGame(dealtDeck(deal.stock, deal.humanDeals),
                                                         deal.humanDeals, &moves);
        if (deal.drawLimit > 0) game.drawLimit = deal.drawLimit;
        rig = std::make_unique<TableRig>(std::move(game));
        records::Settings& s = rig->settings;
        s.loaded = true;
        s.showShuffle = deal.shuffle;
        s.gameWizard = false;
        s.knockMessage = false;
        s.opponentComments = true;
        rig->session.scores.lastPlayedSummary = deal.lastPlayedSummary;
        t = std::make_unique<table::frm_startUp>(rig->parts(), nullptr, deal.screen);
        if (deal.inWindow) window = std::make_unique<table::TableWindow>(t.get());
        t->tableShow();
    }
    void tableClose() {
        window.reset();
        t.reset();
    }
    QWidget* shown() const {
        return window ? static_cast<QWidget*>(window.get()) : static_cast<QWidget*>(t.get());
    }

    // A button of the table, of the warning dialog or of the layout window.
    QPushButton* button(const QString& n) const {
        auto* b = t->findChild<QPushButton*>(n);
        if (!b) b = t->warnings()->findChild<QPushButton*>(n);
        if (!b) b = t->layoutWindow()->findChild<QPushButton*>(n);
        return b;
    }
    void press(const QString& n) {
        QPushButton* b = button(n);
        QVERIFY2(b, qPrintable(n));
        QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(n + " not usable"));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString label(const QString& n) const {
        auto* l = t->findChild<QLabel*>(n);
        if (!l) l = t->layoutWindow()->findChild<QLabel*>(n);
        return l ? l->text() : QStringLiteral("<missing %1>").arg(n);
    }
    QString caption() const { return button(indexedName("ssc_buttons", 0))->text(); }

    // The view's point of `local` on a scene picture.
    QPoint at(QGraphicsObject* it, QPointF local) const {
        return t->view()->mapFromScene(it->mapToScene(local));
    }
    void clickItem(const QString& n, Qt::MouseButton b = Qt::LeftButton, QPointF local = {20, 8}) {
        QGraphicsObject* it = t->item(n);
        QVERIFY2(it && it->isVisible(), qPrintable(n));
        QTest::mouseClick(t->view()->viewport(), b, {}, at(it, local));
    }
    void clickStock() { clickItem(indexedName("fxi_stockPile", 0), Qt::LeftButton, {20, 40}); }
    void clickDiscard() {
        for (int k = 5; k >= 0; --k) {
            if (t->item(indexedName("fxi_discardStack", k))->isVisible()) {
                clickItem(indexedName("fxi_discardStack", k), Qt::LeftButton, {20, 40});
                return;
            }
        }
        QFAIL("no discard picture showing");
    }
    // Points at a holder card (raising it when it may be thrown), then clicks it.
    void throwCard(const char* c, Qt::MouseButton b = Qt::LeftButton) {
        const QString n = indexedName("fxi_playerHandCard", engine::testing::card(c));
        QGraphicsObject* it = t->item(n);
        QVERIFY2(it && it->isVisible(), qPrintable(n));
        QTest::mouseMove(t->view()->viewport(), at(it, {20, 8}));
        clickItem(n, b);
    }

    int discardTop() const {
        for (int k = 5; k >= 0; --k) {
            auto* it = t->item(indexedName("fxi_discardStack", k));
            if (it->isVisible()) return it->property("card").toInt();
        }
        return 0;
    }
    bool inHolder(const char* c) const {
        return t->item(indexedName("fxi_playerHandCard", engine::testing::card(c)))->isVisible();
    }

    std::unique_ptr<TableRig> rig;
    std::unique_ptr<table::frm_startUp> t;
    std::unique_ptr<table::TableWindow> window;
    engine::testing::ScriptedMoves moves;
};

}  // namespace corvale::testing
