/*
 * Tests the user's saved lists: sign-in names, predefined chat messages, and host and email
 * addresses. It checks how each loader and saver drops empty entries, sorts, caps and falls back
 * to defaults, and that a user copy hides the installed one. It also checks that damaged files
 * still give bounded lists. Files are checked both through the loaders and raw through
 * readLineRecordFile.
 */
#include "records/dataLists.h"
#include "records/lineRecordFile.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;
using DataLists = corvale::testenv::RecordsTest;

// Builds prefix1 through prefixN, used to overflow each list's cap.
QStringList numbered(const QString& prefix, int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i) list << prefix + QString::number(i);
    return list;
}

TEST_F(DataLists, NamesListRoundTripSortedAndCapped) {
    EXPECT_TRUE(namesSignInGet().isEmpty());
    ASSERT_TRUE(namesSignInSave({"zoe", "Ann", "", "Bob"}));
    // The file keeps the given order with the empty name dropped; only the getter sorts.
    EXPECT_EQ(readLineRecordFile(userFile("data/signIn.dta")), (QStringList{"zoe", "Ann", "Bob"}));
    EXPECT_EQ(namesSignInGet(), (QStringList{"Ann", "Bob", "zoe"}));

    ASSERT_TRUE(namesSignInSave(numbered("N", 130)));
    // Saving 130 names stores the first 100.
    EXPECT_EQ(readLineRecordFile(userFile("data/signIn.dta")).size(), 100);
}

TEST_F(DataLists, PredefinedMessagesDefaultsWhenTheFileHoldsNone) {
    const QStringList defaults = predefinedMessageDefaults();
    ASSERT_EQ(defaults.size(), 10);
    EXPECT_EQ(defaults.first(), "What are you doing there?");
    EXPECT_EQ(defaults.last(), "Is it my turn now?");

    EXPECT_EQ(predefinedMessagesLoad(), defaults);  // missing
    writeBytes(userFile("data/preDefM.dta"), {});
    EXPECT_EQ(predefinedMessagesLoad(), defaults);  // empty
    writeBytes(userFile("data/preDefM.dta"), formatLineRecords({""}));
    EXPECT_EQ(predefinedMessagesLoad(), defaults);  // one empty record

    // Two empty records are a list the player emptied: no defaults.
    writeBytes(userFile("data/preDefM.dta"), formatLineRecords({"", ""}));
    EXPECT_TRUE(predefinedMessagesLoad().isEmpty());

    // Saving drops the empty message and cuts the 200-character one to 126 characters.
    ASSERT_TRUE(predefinedMessagesSave({"Hi there", "", QString(200, 'm')}));
    EXPECT_EQ(predefinedMessagesLoad(), (QStringList{"Hi there", QString(126, 'm')}));
    ASSERT_TRUE(predefinedMessagesSave(numbered("M", 150)));
    EXPECT_EQ(predefinedMessagesLoad().size(), 100);
}

TEST_F(DataLists, AddressListsKeepOrderAndLimit) {
    bool none = false;
    // The flag reports that no address file was found; it turns false once a list is stored.
    EXPECT_TRUE(hostAddressesLoad(&none).isEmpty());
    EXPECT_TRUE(none);
    ASSERT_TRUE(hostAddressesSave({"gin.example.org", "", "10.0.0.2"}));
    EXPECT_EQ(hostAddressesLoad(&none), (QStringList{"gin.example.org", "10.0.0.2"}));
    EXPECT_FALSE(none);
    ASSERT_TRUE(hostAddressesSave(numbered("h", 600)));
    // Host addresses are capped at 500, not at 100.
    EXPECT_EQ(hostAddressesLoad().size(), 500);

    // A new recipient goes first; a known one or none writes nothing.
    ASSERT_TRUE(emailAddressesSave({"b@x.org", "c@x.org"}));
    // Remember returns true only when it writes, putting a new address in front of the list it is
    // given.
    EXPECT_TRUE(emailAddressRemember("a@x.org", emailAddressesLoad()));
    EXPECT_EQ(emailAddressesLoad(), (QStringList{"a@x.org", "b@x.org", "c@x.org"}));
    EXPECT_FALSE(emailAddressRemember("b@x.org", emailAddressesLoad()));
    EXPECT_FALSE(emailAddressRemember("", emailAddressesLoad()));
    EXPECT_EQ(emailAddressesLoad().size(), 3);
    // Removing the last address leaves a file with no entries.
    ASSERT_TRUE(emailAddressesSave({}));
    EXPECT_TRUE(QFile::exists(userFile("data/EmailAddress.dta")));
    EXPECT_TRUE(emailAddressesLoad().isEmpty());
}

TEST_F(DataLists, UserCopyComesBeforeTheInstalledOne) {
    writeBytes(installFile("data/address.dta"), formatLineRecords({"shipped.example.org"}));
    // With no user copy the installed file is read; the save goes to the user folder, and the
    // installed file keeps its content.
    EXPECT_EQ(hostAddressesLoad(), QStringList{"shipped.example.org"});
    ASSERT_TRUE(hostAddressesSave({"mine.example.org"}));
    EXPECT_EQ(hostAddressesLoad(), QStringList{"mine.example.org"});
    EXPECT_EQ(readLineRecordFile(installFile("data/address.dta")),
              QStringList{"shipped.example.org"});
}

TEST_F(DataLists, DamagedFilesReadSafely) {
    const QByteArray damaged[] = {QByteArray("\x7f", 1), QByteArray(129, '\xff'),
                                  QByteArray(5000, '\0'),
                                  QByteArray("\x05\x00"
                                             "ab",
                                             4)};
    // Each damaged content is written to all four files, and every loader must then return at most
    // 100 entries, none empty and none over 126 characters.
    for (const QByteArray& bytes : damaged) {
        for (const char* file : {"signIn.dta", "preDefM.dta", "address.dta", "EmailAddress.dta"})
            writeBytes(userFile(QString("data/") + file), bytes);
        for (const QStringList& list : {namesSignInGet(), predefinedMessagesLoad(),
                                        hostAddressesLoad(), emailAddressesLoad()}) {
            EXPECT_LE(list.size(), 100);
            for (const QString& entry : list) {
                EXPECT_FALSE(entry.isEmpty());
                EXPECT_LE(entry.size(), 126);
            }
        }
    }
}

}  // namespace
