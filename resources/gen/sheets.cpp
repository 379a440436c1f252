/*
 * Builds two proof images from the generated pictures: a grid of card pictures by id, and a mock
 * table. The mock table loads a saved room JPEG and paints a character, cards, a holder and a talk
 * bubble over it. The preview uses the room's top-left pixel to choose the character's height.
 * Both painters are ended before their images are saved.
 */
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
    // 13 columns of 72 px with 6 px gaps make the sheet 1020 wide; the height, 1378, sums the rows
    // drawn below.
    const int W = pad + cols * (72 + pad);
    const int H =
        pad + 4 * (100 + pad) + 4 * (80 + pad) + (100 + pad) + (80 + pad) + 2 * (200 + pad);
    QImage sheet(W, H, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(22, 96, 54));
    QPainter p(&sheet);
    int y = pad;
    for (int suit = 0; suit < 4; ++suit, y += 100 + pad)
        for (int r = 0; r < 13; ++r)
            p.drawImage(pad + r * (72 + pad), y, cardPicture(701 + suit * 13 + r));
    for (int suit = 0; suit < 4; ++suit, y += 80 + pad)
        for (int r = 0; r < 13; ++r)
            p.drawImage(pad + r * (72 + pad), y, cardPicture(601 + suit * 13 + r));
    // The two back rows reuse the 72 px column step but hold ten pictures each, ids 821 to 830 and
    // then 811 to 820.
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
        if (x + 114 > W) {
            x = pad;
            y += 160 + pad;
        }
    }
    p.end();
    return sheet.save(path);
}

}  // namespace corvale::gen

namespace corvale::gen {

namespace {
QImage keyed(const QImage& img) {
    QImage k = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < k.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(k.scanLine(y));
        for (int x = 0; x < k.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0) row[x] = 0;
    }
    return k;
}
}  // namespace

bool writeTablePreview(const QString& assetDir, int room, int character, const QString& path) {
    QImage table(assetDir + QString("/Croom%1.jpg").arg(room));
    if (table.isNull()) return false;
    table = table.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&table);
    const QString pics = assetDir + QString("/P%1/Pics/P%1").arg(character);
    // The room generator fills the top-left corner of dark rooms with pure black; in those rooms
    // the character sits 8 px lower than in other rooms.
    const bool darkRoom = (table.pixel(0, 0) & 0xFFFFFF) == 0;
    const int shift = darkRoom ? 0 : 8;
    // 251 centres a 298 px wide picture on the 801 px table.
    const int left = (801 - 298) / 2;
    p.drawImage(left, 8 - shift, keyed(QImage(pics + "b1.bmp")));
    p.drawImage(left + 89, 8 + 4 - shift, keyed(QImage(pics + "hr1.bmp")));
    QImage object(pics + "o1.bmp");
    // The object picture is optional and stands with its bottom on y 242.
    if (!object.isNull()) p.drawImage(left + 13, 242 - object.height(), keyed(object));
    // Opponent's fan, piles and a hand in the holder, as the table lays them out.
    const QImage back = cardPicture(811);
    for (int k = 0; k < 10; ++k) p.drawImage(801 / 2 - 86 + k * 10, 242, back);
    // Five backs, each stepped 2 px right and 2 px up, form a pile.
    for (int k = 0; k < 5; ++k) p.drawImage(620 + 2 * k, 318 - 2 * k, back);
    p.drawImage(544, 318, cardPicture(601 + 39 + 6));
    p.fillRect(QRect(96, 470, 610, 160), QColor(255, 192, 128));
    const int hand[] = {601, 602, 603, 614 + 6, 627 + 6, 640 + 6, 610, 624, 649, 651};
    for (int k = 0; k < 10; ++k)
        p.drawImage(120 + k * 38, 490 + (k % 3) * 20, cardPicture(hand[k]));
    QImage bubble(assetDir + "/pics/talkBubble.png");
    p.drawImage(801 / 2 + 36, 0, bubble);
    p.setPen(Qt::black);
    p.drawText(QRect(801 / 2 + 36 + 42, 28, 123, 50), Qt::AlignCenter | Qt::TextWordWrap,
               "Evening. Shall we play some Gin?");
    p.end();
    return table.save(path);
}

}  // namespace corvale::gen
