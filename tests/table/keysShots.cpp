// Pictures of keyboard play and of the readable decks: the focus ring on a
// holder card, and the four-colour deck (with and without large indices) at
// Medium and Large size, on the table and as a sheet of all 52 faces.
// keys_shots <folder>; run it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "engine/cards.h"
#include "table/faceStore.h"
#include "table/frm_startUp.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/tableRig.h"

using namespace corvale;
using engine::testing::card;
using engine::testing::cards;

namespace {

void settle(int ms = 300) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool shoot(const QString& folder, const QString& name) {
    settle();
    return QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name +
                                                                QStringLiteral(".png"));
}

void key(int k) {
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    if (w) QTest::keyClick(w, Qt::Key(k));
    settle(100);
}

// All 52 faces in the style, one suit to a row.
bool sheet(const QString& folder, const QString& name, int cardSize, table::CardFaceStyle style) {
    const int base = cardSize == 3 ? 700 : 600;
    const QSize face = table::cardResource(base + 1, style).size();
    QImage img(13 * (face.width() + 4) + 4, 4 * (face.height() + 4) + 4, QImage::Format_RGB32);
    img.fill(QColor(14, 60, 38));
    QPainter p(&img);
    for (int n = 1; n <= 52; ++n)
        p.drawImage(4 + ((n - 1) % 13) * (face.width() + 4),
                    4 + ((n - 1) / 13) * (face.height() + 4), table::cardResource(base + n, style));
    p.end();
    return img.save(folder + u'/' + name + QStringLiteral(".png"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(folder);

    engine::testing::ScriptedMoves moves;
    moves.take = [](engine::Game&) { return false; };
    moves.discard = [](engine::Game&) { return 11; };
    moves.knockNow = [](engine::Game&) { return false; };
    const auto deck = testing::dealtDeck(cards({"QH", "8D", "4H", "6D"}), false);
    testing::TableRig rig(engine::testing::stackedGame(deck, false, &moves));
    rig.settings.loaded = true;
    rig.settings.showShuffle = false;
    rig.settings.knockMessage = true;
    table::frm_startUp t(rig.parts(), nullptr, QGuiApplication::primaryScreen()->size());
    t.tableShow();
    t.activateWindow();
    settle(600);

    bool ok = true;
    key(Qt::Key_N);  // deal
    key(Qt::Key_D);  // take the king of diamonds: the holder cards may be thrown
    key(Qt::Key_Down);
    for (int i = 0; i < 4; ++i) key(Qt::Key_Right);  // to the five of diamonds, raised
    ok &= shoot(folder, QStringLiteral("1-focus-ring-holder-card"));

    for (int size : {2, 3}) {
        t.options().cardSize = size;
        t.options().fourColourDeck = true;
        t.options().largeIndex = false;
        t.cardPicturesReload();
        const QString s = size == 2 ? QStringLiteral("medium") : QStringLiteral("large");
        ok &= shoot(folder, QStringLiteral("2-four-colour-table-") + s);
        ok &= sheet(folder, QStringLiteral("3-four-colour-sheet-") + s, size, {true, false});
        ok &= sheet(folder, QStringLiteral("4-four-colour-large-index-sheet-") + s, size,
                    {true, true});
        ok &= sheet(folder, QStringLiteral("5-plain-sheet-") + s, size, {false, false});
    }
    t.options().largeIndex = true;
    t.cardPicturesReload();
    ok &= shoot(folder, QStringLiteral("6-four-colour-large-index-table-large"));
    return ok ? 0 : 1;
}
