/*
 * Widget-free logic for the sign-in advertising panel. ProductCaptions::tick steps the caption
 * rotation: each caption shows alone, the info panel appears with the fourth, then all four show
 * together. advertisingPrintPages turns the text into printed pages, wrapping each paragraph with
 * wrapAtBlanks and then filling pages.
 */
#include "windows/signInAdvertising.h"

namespace corvale::records {

void ProductCaptions::tick() {
    // The counter wraps to 1 after 30000 so it never overflows. Captions move on only every fourth
    // tick.
    ticks = ticks >= 30000 ? 1 : ticks + 1;
    if (ticks % 4 != 0) return;
    if (caption >= 4) {
        // After the last one all four show together, then the round starts over.
        shown = {true, true, true, true};
        infoPanelShown = false;
        caption = 0;
        return;
    }
    shown = {false, false, false, false};
    shown[caption] = true;
    infoPanelShown = caption == 3;
    ++caption;
}

QStringList wrapAtBlanks(const QString& paragraph, int width) {
    QStringList lines;
    QString rest = paragraph;
    while (rest.size() > width) {
        // Cuts at the last blank at or before index width, so no line exceeds width. A cut at 0,
        // or no blank at all, forces a hard cut at width.
        int cut = rest.lastIndexOf(u' ', width);
        if (cut <= 0) cut = width;  // one word longer than a line
        lines.append(rest.left(cut));
        rest = rest.mid(cut);
        while (rest.startsWith(u' ')) rest.remove(0, 1);
    }
    lines.append(rest);
    return lines;
}

QList<QStringList> advertisingPrintPages(const QString& programTitle, const QString& text) {
    QStringList all{programTitle + QStringLiteral(" Adds"), QString()};
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (body.endsWith(u'\n')) body.chop(1);
    for (const QString& paragraph : body.split(u'\n')) all += wrapAtBlanks(paragraph, 60);

    const QString margin(4, u' ');  // text starts in column 5
    QList<QStringList> pages;
    QStringList page{QString(), QString()};
    for (const QString& line : all) {
        // A page holds two leading empty lines plus 53 text lines, so it is full at 55 entries.
        // Blank text lines stay empty instead of getting the margin.
        if (page.size() == 2 + 53) {
            pages.append(page);
            page = {QString(), QString()};
        }
        page.append(line.isEmpty() ? QString() : margin + line);
    }
    pages.append(page);
    return pages;
}

}  // namespace corvale::records
