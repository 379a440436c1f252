#include "sheets.h"

#include <QImage>
#include <QPainter>

#include "resources/cardPictures.h"

namespace corvale::gen {

bool writeCardSheet(const QString& path) {
    // Rows: Large faces by suit (real size), Medium faces by suit, backs, and
    // a row of Large faces at double size to judge the detail.
    const int pad = 6;
    const int cols = 13;
    const int W = pad + cols * (72 + pad);
    const int H = pad + 4 * (100 + pad) + 4 * (80 + pad) + (100 + pad) + (80 + pad) + 2 * (200 + pad);
    QImage sheet(W, H, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(22, 96, 54));
    QPainter p(&sheet);
    int y = pad;
    for (int suit = 0; suit < 4; ++suit, y += 100 + pad)
        for (int r = 0; r < 13; ++r) p.drawImage(pad + r * (72 + pad), y, cardPicture(701 + suit * 13 + r));
    for (int suit = 0; suit < 4; ++suit, y += 80 + pad)
        for (int r = 0; r < 13; ++r) p.drawImage(pad + r * (72 + pad), y, cardPicture(601 + suit * 13 + r));
    for (int d = 0; d < 10; ++d) p.drawImage(pad + d * (72 + pad), y, cardPicture(821 + d));
    y += 100 + pad;
    for (int d = 0; d < 10; ++d) p.drawImage(pad + d * (72 + pad), y, cardPicture(811 + d));
    y += 80 + pad;
    const int zoomIds[] = {601, 614, 627, 640, 611, 625, 638, 652, 610, 644};
    int x = pad;
    for (int id : zoomIds) {
        const QImage img = cardPicture(id);
        p.drawImage(QRect(x, y, img.width() * 2, img.height() * 2), img);
        x += img.width() * 2 + pad;
        if (x + 114 > W) { x = pad; y += 160 + pad; }
    }
    p.end();
    return sheet.save(path);
}

}  // namespace corvale::gen
