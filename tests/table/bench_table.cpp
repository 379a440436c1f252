// Prints what one animation tick and one full repaint of the table cost.
// Run under a real or virtual display, e.g.
//   xvfb-run -s "-screen 0 1280x1024x24" build/tests/table/table_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <cstdio>

#include "engine/game.h"
#include "table/frm_startUp.h"
#include "tests/support/tableRig.h"

int main(int argc, char** argv) {
    qputenv("CORVALE_TIME_SCALE", "0");  // the deal below lands at once
    QApplication app(argc, argv);
    corvale::testing::TableRig rig;
    corvale::table::frm_startUp table(rig.parts(), nullptr, QSize(1280, 1024));
    table.options().showShuffle = false;
    table.tableShow();
    app.processEvents();
    // A dealt hand: holder cards, the opponent's fan and both piles are on the table.
    table.options().showShuffle = false;
    table.playEffects(rig.game.mainButton());
    for (int i = 0; i < 20; ++i) app.processEvents();

    constexpr int ticks = 2000;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < ticks; ++i) {
        table.benchTick();
        app.processEvents();  // the view repaints what the moved card exposed
    }
    const double tickMs = clock.nsecsElapsed() / 1e6 / ticks;

    constexpr int repaints = 200;
    clock.restart();
    for (int i = 0; i < repaints; ++i) table.view()->viewport()->repaint();
    const double repaintMs = clock.nsecsElapsed() / 1e6 / repaints;

    std::printf("table animation tick (move + partial repaint): %.3f ms\n", tickMs);
    std::printf("table full repaint (800 x 635): %.3f ms\n", repaintMs);
    return 0;
}
