/*
 * Reads, writes and locates character-group files and the text files that belong to each
 * character. A group file is a run of records spaced lineRecordSize bytes apart. Each record holds
 * a little-endian 16-bit name length, the Latin-1 name, then seven 16-bit words.
 * characterGroupLoad reads one file through readWholeFile and steps down a group whenever the last
 * record names another group. It fills a LoadedGroup whose slots count from 1. Text files are
 * Latin-1 lines ending in CR LF, and every write goes through saveFileAtomically.
 */
#include "records/characterGroups.h"

#include <QFileInfo>
#include <algorithm>

#include "records/atomicFile.h"
#include "records/lineRecordFile.h"
#include "records/paths.h"

namespace corvale::records {
namespace {

// Clamps to the signed 16-bit range and writes the low byte first: 40000 becomes 32767 (bytes 0xFF
// 0x7F), and -1 becomes 0xFF 0xFF.
void putWord(QByteArray& bytes, int value) {
    const auto bits =
        static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(value, -32768, 32767)));
    bytes.append(static_cast<char>(bits & 0xff));
    bytes.append(static_cast<char>(bits >> 8));
}

// Reads two bytes low-first as a signed word, so 0xFF 0xFF gives -1; the caller must make sure `at
// + 1` lies inside `bytes`.
int wordAt(const QByteArray& bytes, qsizetype at) {
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

int trait(int value) {
    return std::clamp(value, 0, 10);
}

const QString kCrLf = QStringLiteral("\r\n");

// The text starts with a line break so it can be appended after earlier messages; a fatal message
// gets one more closing line.
QString invalidGroupMessage(int group, bool fatal) {
    QString text =
        kCrLf + QStringLiteral("An error has occurred while attempting to load Character Group ") +
        QString::number(group) + kCrLf +
        QStringLiteral("This character group is not valid or has been corrupted.");
    if (fatal) text += kCrLf + QStringLiteral("Can't contiune");
    return text;
}

}  // namespace

// A record takes 2 + name length + 14 bytes: the name is first cut to maxCharacterNameLength
// characters, then seven words follow.
QByteArray formatCharacterRecord(const CharacterRecord& r) {
    const QByteArray name = r.name.left(maxCharacterNameLength).toLatin1();
    QByteArray bytes;
    putWord(bytes, static_cast<int>(name.size()));
    bytes.append(name);
    for (const int v : {r.intelligence, r.intuition, r.luck, r.boldness, r.recall, r.groupNumber,
                        r.universalFlag})
        putWord(bytes, v);
    return bytes;
}

// The length word is read as unsigned, so a negative word turns into a large length and is
// refused. Bytes past the record are ignored, so a name "Ann" needs at least 19 bytes. Only the
// five traits are clamped to 0..10; the group number and flag stay as read.
std::optional<CharacterRecord> parseCharacterRecord(const QByteArray& bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const int length = static_cast<std::uint16_t>(wordAt(bytes, 0));
    if (length > maxCharacterNameLength || bytes.size() < 2 + length + 14) return std::nullopt;
    CharacterRecord r;
    r.name = QString::fromLatin1(bytes.constData() + 2, length);
    qsizetype at = 2 + length;
    for (int* v : {&r.intelligence, &r.intuition, &r.luck, &r.boldness, &r.recall, &r.groupNumber,
                   &r.universalFlag}) {
        *v = wordAt(bytes, at);
        at += 2;
    }
    for (int* v : {&r.intelligence, &r.intuition, &r.luck, &r.boldness, &r.recall}) *v = trait(*v);
    return r;
}

// Each record after the first begins at i * lineRecordSize: the array is zero-filled up to that
// offset before appending. The last record gets no padding.
QByteArray formatGroupFile(const std::vector<CharacterRecord>& records) {
    QByteArray bytes;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) bytes.resize(static_cast<qsizetype>(i) * lineRecordSize, '\0');
        bytes.append(formatCharacterRecord(records[i]));
    }
    return bytes;
}

bool saveGroupFile(const QString& path, const std::vector<CharacterRecord>& records) {
    return saveFileAtomically(path, formatGroupFile(records));
}

QString groupFileRelativePath(int group) {
    return QStringLiteral("data/opponent") + QString::number(group) + QStringLiteral(".dta");
}

GroupLoadResult characterGroupLoad(int currentGroup, const std::function<double()>& uniform) {
    GroupLoadResult result;
    // A group number of zero or below starts the search at group 1.
    if (currentGroup <= 0) currentGroup = 1;
    for (;;) {
        LoadedGroup group;
        group.currentGroup = currentGroup;

        const QString path = paths::findFile(groupFileRelativePath(currentGroup));
        bool exists = false;
        bool ok = true;
        const QByteArray bytes = readWholeFile(path, &exists, &ok, maxGroupFileBytes);
        // An empty group file is dropped, but only the user's own copy: the
        // installation's files are never touched.
        if (exists && ok && bytes.isEmpty() &&
            path == paths::dataFile(groupFileRelativePath(currentGroup)))
            removeFile(path);

        std::vector<CharacterRecord> loaded;
        bool damaged = !ok;
        // At most maxLoadedCharacters slices are read, and the last one may be shorter than
        // lineRecordSize. The first slice that does not parse marks the file damaged and ends the
        // reading, but the records read before it are kept.
        for (qsizetype start = 0; start < bytes.size() && loaded.size() < maxLoadedCharacters;
             start += lineRecordSize) {
            const auto record = parseCharacterRecord(bytes.mid(start, lineRecordSize));
            if (!record) {
                damaged = true;
                break;
            }
            loaded.push_back(*record);
        }

        // Only the last record's group number is checked. On a mismatch the load retries one group
        // lower, so a bad group 3 loads group 2 and adds a message. Falling to 0 is fatal and
        // returns a group with currentGroup 0 and no characters.
        if (!loaded.empty() && loaded.back().groupNumber != currentGroup) {
            const int invalid = currentGroup;
            --currentGroup;
            result.fatal = currentGroup <= 0;
            result.messages.append(invalidGroupMessage(invalid, result.fatal));
            if (result.fatal) {
                group.currentGroup = currentGroup;
                result.group = group;
                return result;
            }
            continue;
        }

        // Record i fills slot i + 1. Universal flags are set only for the first charactersPerGroup
        // slots, and only a stored value of exactly 1 counts as true.
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            const std::size_t s = i + 1;
            group.characterNames[s] = loaded[i].name;
            group.traitIntelligence[s] = loaded[i].intelligence;
            group.traitIntuition[s] = loaded[i].intuition;
            group.traitLuck[s] = loaded[i].luck;
            group.traitBoldness[s] = loaded[i].boldness;
            group.traitRecall[s] = loaded[i].recall;
            if (s <= charactersPerGroup) group.universalFlags[s] = loaded[i].universalFlag == 1;
        }
        group.characterCount = static_cast<int>(loaded.size());

        if (damaged && loaded.empty()) {
            // Nothing readable: the Boss stands in with traits of the day.
            auto draw = [&] {
                // The value is clamped below 1 so the result stays in 1..9. For example, 0.5 gives
                // 9 * 0.5 = 4.5, truncated to 4, plus 1 is 5; with no generator every drawn trait
                // is 5.
                return static_cast<int>(9 * std::clamp(uniform ? uniform() : 0.5, 0.0, 0.999999)) +
                       1;
            };
            group.characterCount = 1;
            group.characterNames[1] = QStringLiteral("The Boss");
            group.traitIntelligence[1] = draw();
            group.traitIntuition[1] = draw();
            group.traitLuck[1] = draw();
            group.traitBoldness[1] = 0;
            group.traitRecall[1] = 0;
        }
        result.group = group;
        return result;
    }
}

// Groups 1..maxCharacterGroups are checked for the file's existence only; the contents are not
// read.
std::vector<int> checkExistingGroups() {
    std::vector<int> groups;
    for (int g = 1; g <= maxCharacterGroups; ++g)
        if (QFileInfo::exists(paths::findFile(groupFileRelativePath(g)))) groups.push_back(g);
    return groups;
}

// Each group has four slots: group 1 slot 1 is character 1, and group 2 slot 1 is character 5.
int characterNumber(int group, int slot) {
    return slot + 4 * group - 3;
}

QString characterPictureRelativePath(int n) {
    const QString p = QStringLiteral("P") + QString::number(n);
    return p + QStringLiteral("/Pics/") + p + QStringLiteral("bfull.bmp");
}

QString profileRelativePath(int n) {
    return QStringLiteral("P%1/Text/profile%1.tlk").arg(n);
}

// For example, kind "hWin" and n 2 give "P2/Text/hWin2.tlk".
QString talkFileRelativePath(int n, const QString& kind) {
    return QStringLiteral("P%1/Text/").arg(n) + kind + QString::number(n) + QStringLiteral(".tlk");
}

QString voiceFolderRelativePath(int n) {
    return QStringLiteral("P%1/Voice").arg(n);
}

QString advertiserRelativePath(int n) {
    return QStringLiteral("Data/AddInfo%1.dta").arg(n);
}

// Character 1 always counts as installed; any other character counts only when its "hWin" talk
// file is found.
bool characterInstalled(int n) {
    return n == 1 ||
           QFileInfo::exists(paths::findFile(talkFileRelativePath(n, QStringLiteral("hWin"))));
}

// `ok` is true whenever the file exists and reads, even if it is empty. Lines are split on '\n',
// the empty piece after a final line end is dropped, and one trailing '\r' is removed from each
// line.
QStringList readTextLines(const QString& path, bool* ok) {
    bool exists = false;
    bool readable = true;
    const QByteArray bytes = readWholeFile(path, &exists, &readable, maxTextFileBytes);
    if (ok) *ok = exists && readable;
    if (!exists || !readable || bytes.isEmpty()) return {};
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();  // the final line end
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

// Every line, the last included, ends in CR LF, so readTextLines returns the same list for Latin-1
// text.
bool saveTextLines(const QString& path, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + kCrLf;
    return saveFileAtomically(path, text.toLatin1());
}

// A missing or unreadable profile gives a single placeholder line; otherwise the result is the
// first maxProfileLines lines.
QStringList loadProfile(int whichProfile) {
    bool ok = false;
    const QStringList lines =
        readTextLines(paths::findFile(profileRelativePath(whichProfile)), &ok);
    if (!ok) return {QStringLiteral("No Profile found")};
    return lines.mid(0, maxProfileLines);
}

namespace {
// Lines starting with '*' are skipped and do not count toward `limit`; reading stops once `limit`
// lines are kept.
QStringList uncommentedLines(const QString& relative, int limit, bool* ok) {
    QStringList taken;
    for (const QString& line : readTextLines(paths::findFile(relative), ok)) {
        if (taken.size() == limit) break;
        if (!line.startsWith(QLatin1Char('*'))) taken.append(line);
    }
    return taken;
}
}  // namespace

// Nothing is returned only when the file is missing or unreadable. The first kept line is the
// name, and the remaining lines are joined with CR LF.
std::optional<AdvertiserInfo> advertiserLoad(int n) {
    bool ok = false;
    const QStringList lines = uncommentedLines(advertiserRelativePath(n), 70, &ok);
    if (!ok) return std::nullopt;
    AdvertiserInfo info;
    if (!lines.isEmpty()) info.name = lines.first();
    for (qsizetype i = 1; i < lines.size(); ++i) info.text += lines[i] + kCrLf;
    return info;
}

// Each heading's position is the offset of its first occurrence in the joined text, or -1 when
// that heading is absent.
AdvertisingText advertisingTextFrom(const QStringList& lines) {
    AdvertisingText result;
    for (const QString& line : lines) result.text += line + kCrLf;
    const char* headings[] = {"Background:", "Game Description:", "Distribution:",
                              "Advertising Concept:", "Advertising Exposure:"};
    for (std::size_t i = 0; i < result.headings.size(); ++i)
        result.headings[i] = result.text.indexOf(QLatin1String(headings[i]));
    return result;
}

AdvertisingText advertisingTextLoad() {
    return advertisingTextFrom(uncommentedLines(QStringLiteral("Data/Adds1.dta"), 100, nullptr));
}

// Sections 1..4 run from their heading to the end of the text. Any other k, or a heading that was
// not found, gives the whole text.
QString AdvertisingText::section(int k) const {
    if (k <= 0 || k > 4) return text;
    const qsizetype at = headings[static_cast<std::size_t>(k - 1)];
    return at < 0 ? text : text.mid(at);  // a missing heading shows the whole text
}

}  // namespace corvale::records
