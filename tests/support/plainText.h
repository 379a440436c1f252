// Text from the other player (names, chat, addresses, reasons) must read as
// typed wherever it is shown: a label that holds it shows plain text, and no
// tool tip would take it for markup.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace corvale::testing {

// A name the peer may send (20 characters, the longest a name travels).
inline const QString peerMarkup = QStringLiteral("<h1><i>EVE</i></h1>");

struct MarkupShown {
    int places = 0;        // labels and tool tips that hold the marker
    QStringList where;     // their names
    QStringList asMarkup;  // those that would draw it as markup
};

// Every widget of the application (message boxes included while they are
// open) that shows `marker`, the start of the peer's markup (a name may be
// shortened where it is shown).
inline MarkupShown markupShown(const QString& marker = QStringLiteral("<h1>")) {
    MarkupShown seen;
    for (QWidget* w : QApplication::allWidgets()) {
        const QString where = w->objectName().isEmpty()
                                  ? QString::fromLatin1(w->metaObject()->className())
                                  : w->objectName();
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text().contains(marker)) {
            ++seen.places;
            seen.where << where;
            const bool rich =
                label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (rich) seen.asMarkup << where;
        }
        if (w->toolTip().contains(marker)) {
            ++seen.places;
            seen.where << where + QStringLiteral(" tip");
            if (Qt::mightBeRichText(w->toolTip())) seen.asMarkup << where + QStringLiteral(" tip");
        }
    }
    return seen;
}

}  // namespace corvale::testing
