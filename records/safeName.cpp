#include "records/safeName.h"

#include <QCryptographicHash>

namespace corvale::records {

QString safeFileNamePart(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("_");
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        // Surrogate halves are never kept on their own.
        const bool keep = !c.isSurrogate() && (c.isLetterOrNumber() || c == QLatin1Char(' '));
        if (keep)
            safe.append(c);
        else
            safe += QStringLiteral("_%1")
                        .arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'))
                        .toUpper();
    }
    if (safe.toUtf8().size() <= safeNameMaxBytes) return safe;

    // Too long for a file name: a prefix, then a hash of the whole name.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const int room = safeNameMaxBytes - 1 - static_cast<int>(hash.size());
    QString prefix;
    int bytes = 0;
    for (const QChar c : safe) {  // kept characters are never surrogates
        const int width = c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
        if (bytes + width > room) break;
        prefix.append(c);
        bytes += width;
    }
    return prefix + QLatin1Char('~') + hash;
}

}  // namespace corvale::records
