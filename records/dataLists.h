#pragma once
// The small lists under data/: the names list (signIn.dta), the predefined
// chat messages (preDefM.dta), the join window's host addresses (address.dta)
// and the host window's invitation recipients (EmailAddress.dta). All are
// line-record files; empty records are skipped when read.

#include <QString>
#include <QStringList>

namespace corvale::records {

inline constexpr int maxSignInNames = 100;
inline constexpr int maxPredefinedMessages = 100;
inline constexpr int maxAddresses = 500;

// Non-empty entries of a line-record file under data/ (user copy first).
// `heldNoEntry` is set when the file was missing, empty or held only one
// empty record: the cases where the callers show their defaults.
QStringList dataListRead(const QString& fileName, bool* heldNoEntry = nullptr);
// Writes the non-empty entries, in order, at most `limit` of them.
bool dataListWrite(const QString& fileName, const QStringList& entries, int limit);

// signIn.dta: the names, sorted as the list shows them.
QStringList namesSignInGet();
bool namesSignInSave(const QStringList& names);

// preDefM.dta: the stored messages, or the ten defaults when it holds none.
QStringList predefinedMessagesLoad();
bool predefinedMessagesSave(const QStringList& messages);
QStringList predefinedMessageDefaults();

// address.dta (list order) and EmailAddress.dta (newest first).
QStringList hostAddressesLoad(bool* heldNoEntry = nullptr);
bool hostAddressesSave(const QStringList& addresses);
QStringList emailAddressesLoad();
bool emailAddressesSave(const QStringList& addresses);
// toAddressSave: a recipient not yet listed goes first, then the list.
// Nothing is written for an empty or already listed recipient (returns false).
bool emailAddressRemember(const QString& recipient, const QStringList& listed);

}  // namespace corvale::records
