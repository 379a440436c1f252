// Whether the texts of a window fit their controls: every named label,
// button, check box and option under a widget is measured with its own font
// (style sheets applied) against the room the control gives its text.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace corvale::testing {

// The text as drawn: mnemonic ampersands gone, line breaks kept.
inline QString drawnText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Describes a control whose text does not fit, else an empty string.
inline QString textMisfit(QWidget* w) {
    w->ensurePolished();
    const QFontMetrics fm(w->font());
    auto describe = [w](const QString& text, int needW, int needH, int haveW, int haveH) {
        return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
            .arg(w->objectName(), text)
            .arg(needW)
            .arg(needH)
            .arg(haveW)
            .arg(haveH);
    };
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString text = l->text();
        if (text.trimmed().isEmpty() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return {};
        const QRect room =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int indent = l->indent() > 0 ? l->indent() : 0;
        const int width = room.width() - indent;
        QRect need;
        if (l->wordWrap())
            need = fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | l->alignment(),
                                   text);
        else
            need = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
        // A word longer than the line would be broken inside it.
        bool wordTooLong = false;
        if (l->wordWrap())
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                wordTooLong = wordTooLong || fm.horizontalAdvance(word) > width;
        if (need.width() > width || need.height() > room.height() || wordTooLong)
            return describe(text, need.width(), need.height(), width, room.height());
        return {};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString text = drawnText(b->text());
        if (text.trimmed().isEmpty()) return {};
        const QRect need = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, text);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        QRect room;
        if (qobject_cast<QCheckBox*>(b))
            room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
        else if (qobject_cast<QRadioButton*>(b))
            room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
        else
            room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        if (need.width() > room.width() || fm.height() > b->height())
            return describe(text, need.width(), need.height(), room.width(), b->height());
        return {};
    }
    return {};
}

// Every named, visible-to-`root` label and button under `root` (and `root`)
// whose text does not fit.
inline QStringList textsThatDoNotFit(QWidget* root, bool hiddenToo = false) {
    QStringList out;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (!hiddenToo && !w->isVisibleTo(root) && w != root) continue;
        const QString misfit = textMisfit(w);
        if (!misfit.isEmpty()) out << misfit;
    }
    return out;
}

}  // namespace corvale::testing
