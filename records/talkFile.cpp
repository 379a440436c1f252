/*
 * Loads a character's talk files. readTalkFile reads at most maxTalkFileBytes as Latin-1, and
 * parseTalkLines cuts the text into remarks. talkCategoryOf and talkFileRelative map a remark code
 * to its category and to the file's path.
 */
#include "records/talkFile.h"

#include "records/atomicFile.h"

namespace corvale::records {

QStringList parseTalkLines(const QString& text) {
    QStringList raw = text.split(u'\n');
    // Drops the empty piece after a final newline, so a file that ends in one gets no extra blank
    // remark.
    if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
    QStringList lines;
    for (QString line : raw) {
        if (lines.size() >= talkMaxLines) break;
        if (line.endsWith(u'\r')) line.chop(1);
        lines << line;
    }
    return lines;
}

std::optional<QStringList> readTalkFile(const QString& path) {
    bool exists = false;
    bool ok = true;
    const QByteArray bytes = readWholeFile(path, &exists, &ok, maxTalkFileBytes);
    if (!exists || !ok) return std::nullopt;
    return parseTalkLines(QString::fromLatin1(bytes));
}

const TalkCategory* talkCategoryOf(int code) {
    for (const TalkCategory& c : talkCategories)
        if (c.code == code) return &c;
    return nullptr;
}

QString talkFileRelative(const TalkCategory& category, int characterNumber) {
    const QString n = QString::number(characterNumber);
    // For category cWin and character 3 this gives P3/Text/cWin3.tlk.
    return QStringLiteral("P%1/Text/%2%1.tlk").arg(n, QLatin1String(category.file));
}

}  // namespace corvale::records
