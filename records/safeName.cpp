#include "records/safeName.h"

namespace corvale::records {

QString safeFileNamePart(const QString& name) {
    QString safe;
    safe.reserve(std::min<qsizetype>(name.size(), safeNameMaxLength));
    for (const QChar c : name) {
        if (safe.size() == safeNameMaxLength) break;
        // Surrogate halves are never kept on their own.
        const bool keep = !c.isSurrogate() && (c.isLetterOrNumber() || c == QLatin1Char(' '));
        safe.append(keep ? c : QLatin1Char('_'));
    }
    if (safe.isEmpty()) safe = QStringLiteral("_");
    return safe;
}

}  // namespace corvale::records
