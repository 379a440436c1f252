#pragma once
// The advertising panel opened from the sign-in window, without widgets: the
// rotating product captions and the printed pages.

#include <QString>
#include <QStringList>
#include <array>

namespace corvale::records {

// The rotating captions of the picture area, advanced once a second.
struct ProductCaptions {
    int ticks = 0;
    int caption = 0;
    std::array<bool, 4> shown{true, true, true, true};
    bool infoPanelShown = false;
    void tick();
};

// The printed document: programTitle + " Adds", a blank line, then the text,
// word-wrapped at blanks to 60 characters, from column 5, 53 lines a page,
// every page starting two lines below the top.
QList<QStringList> advertisingPrintPages(const QString& programTitle, const QString& text);
// Word-wraps one paragraph at blanks so no line is longer than `width`.
QStringList wrapAtBlanks(const QString& paragraph, int width);

}  // namespace corvale::records
