/*
 * Converts between string lists and fixed 128-byte line records, and reads or writes whole files
 * through the atomic file helpers. Parsing steps from record to record by a fixed offset, whatever
 * length is stored. Formatting pads each earlier record with zeros up to the next 128-byte
 * boundary.
 */
#include "records/lineRecordFile.h"

#include <algorithm>

#include "records/atomicFile.h"

namespace corvale::records {

QStringList parseLineRecords(const QByteArray& bytes) {
    QStringList lines;
    const qsizetype size = bytes.size();
    // A record needs its two length bytes. With 129 bytes of data, the second record is skipped.
    // With 130 bytes, it reads as an empty string.
    for (qsizetype start = 0; start + 2 <= size; start += lineRecordSize) {
        const auto low = static_cast<unsigned char>(bytes[start]);
        const auto high = static_cast<unsigned char>(bytes[start + 1]);
        qsizetype length = low | (high << 8);
        length = std::min<qsizetype>(length, lineRecordMaxLength);
        // If a record claims length 50 but only 10 bytes remain, its line gets those 10
        // characters.
        length = std::min<qsizetype>(length, size - (start + 2));
        lines.append(QString::fromLatin1(bytes.constData() + start + 2, length));
    }
    return lines;
}

QByteArray formatLineRecords(const QStringList& lines) {
    QByteArray bytes;
    bytes.reserve(lines.size() * lineRecordSize);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray text = lines[i].left(lineRecordMaxLength).toLatin1();
        // Each text is at most 126 bytes, so the previous record never passes i*128, and resize()
        // only ever grows the array with zeros.
        if (i > 0) bytes.resize(i * lineRecordSize, '\0');  // zero tail of the previous record
        const auto length = static_cast<quint16>(text.size());
        bytes.append(static_cast<char>(length & 0xff));
        bytes.append(static_cast<char>(length >> 8));
        bytes.append(text);
    }
    return bytes;
}

QStringList readLineRecordFile(const QString& path, bool* ok, qint64 maxBytes) {
    return parseLineRecords(readWholeFile(path, nullptr, ok, maxBytes));
}

bool writeLineRecordFile(const QString& path, const QStringList& lines) {
    return saveFileAtomically(path, formatLineRecords(lines));
}

}  // namespace corvale::records
