/*
 * Keeps the small lists under data/ as line-record files. Reads gather the non-empty records from
 * the user's copy or the installed one, and writes always go to the user's data folder, dropping
 * empty entries and capping the count. Each named list wraps this pair with its own file name and
 * limit. Predefined messages fall back to ten built-in lines, and the email list stays newest
 * first because new entries are prepended.
 */
#include "records/dataLists.h"

#include <algorithm>

#include "records/atomicFile.h"
#include "records/lineRecordFile.h"
#include "records/paths.h"

namespace corvale::records {
namespace {

QString dataPath(const QString& fileName) {
    return QStringLiteral("data/") + fileName;
}

}  // namespace

QStringList dataListRead(const QString& fileName, bool* heldNoEntry) {
    // The sweep runs on the user's data/ folder before every read, even when the file is then
    // found in the installation.
    staleTemporaryFilesSweep(paths::dataDir() + QStringLiteral("/data"));
    const QStringList records = readLineRecordFile(paths::findFile(dataPath(fileName)));
    if (heldNoEntry)
        *heldNoEntry = records.isEmpty() || (records.size() == 1 && records[0].isEmpty());
    QStringList entries;
    for (const QString& record : records)
        if (!record.isEmpty()) entries.append(record);
    return entries;
}

bool dataListWrite(const QString& fileName, const QStringList& entries, int limit) {
    QStringList records;
    for (const QString& entry : entries) {
        // The limit counts kept entries, not input ones. With limit 2 and entries "", "a", "b",
        // "c", only "a" and "b" are written.
        if (records.size() == limit) break;
        if (!entry.isEmpty()) records.append(entry);
    }
    return writeLineRecordFile(paths::dataFile(dataPath(fileName)), records);
}

QStringList namesSignInGet() {
    QStringList names = dataListRead(QStringLiteral("signIn.dta"));
    // Only the returned copy is sorted; the saved order is whatever the caller passes to
    // namesSignInSave.
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool namesSignInSave(const QStringList& names) {
    return dataListWrite(QStringLiteral("signIn.dta"), names, maxSignInNames);
}

QStringList predefinedMessageDefaults() {
    return {
        QStringLiteral("What are you doing there?"), QStringLiteral("Is it your turn or what?"),
        QStringLiteral("I'm waiting over here?"),    QStringLiteral("Please play a little faster."),
        QStringLiteral("How did you like that?"),    QStringLiteral("That was pure luck!"),
        QStringLiteral("How did you do that?"),      QStringLiteral("Call me when you wake up."),
        QStringLiteral("Did you like that card?"),   QStringLiteral("Is it my turn now?")};
}

QStringList predefinedMessagesLoad() {
    bool none = false;
    const QStringList messages = dataListRead(QStringLiteral("preDefM.dta"), &none);
    // Defaults apply only when the file held no entry. A file of several empty records yields an
    // empty list instead.
    return none ? predefinedMessageDefaults() : messages;
}

bool predefinedMessagesSave(const QStringList& messages) {
    return dataListWrite(QStringLiteral("preDefM.dta"), messages, maxPredefinedMessages);
}

QStringList hostAddressesLoad(bool* heldNoEntry) {
    return dataListRead(QStringLiteral("address.dta"), heldNoEntry);
}

bool hostAddressesSave(const QStringList& addresses) {
    return dataListWrite(QStringLiteral("address.dta"), addresses, maxAddresses);
}

QStringList emailAddressesLoad() {
    return dataListRead(QStringLiteral("EmailAddress.dta"));
}

bool emailAddressesSave(const QStringList& addresses) {
    return dataListWrite(QStringLiteral("EmailAddress.dta"), addresses, maxAddresses);
}

bool emailAddressRemember(const QString& recipient, const QStringList& listed) {
    // contains() matches exactly and case-sensitively. Once the list holds 500 addresses, saving
    // with the new one in front drops the last (oldest) entry.
    if (recipient.isEmpty() || listed.contains(recipient)) return false;
    return emailAddressesSave(QStringList{recipient} + listed);
}

}  // namespace corvale::records
