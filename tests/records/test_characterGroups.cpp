/*
 * Tests the character-group records: the byte layout of one character record and of a whole group
 * file, loading a group with its fallback and fatal cases, listing the groups present, and the
 * per-character files (picture, profile, talk and advertiser paths, profile text and advertising
 * text). Each TEST_F runs in RecordsTest's private user and install folders, so files written
 * through userFile and installFile are the ones the loaders find. The fixture's group helper
 * builds predictable records, so each assertion can be traced back to a slot number.
 */
#include "records/characterGroups.h"
#include "recordsTestEnv.h"

namespace {

using namespace corvale::records;

class CharacterGroups : public corvale::testenv::RecordsTest {
  protected:
    // Builds count records for group g: slot s is named after characterNumber(g, s), its five
    // traits are s+1 through s+5, and only slot 2 has the flag set. Group 1's first record is
    // renamed "The Boss", the name the group-0 and unreadable-file cases look for.
    static std::vector<CharacterRecord> group(int g, int count = 4) {
        std::vector<CharacterRecord> records;
        for (int s = 0; s < count; ++s)
            records.push_back({QString("Char %1").arg(characterNumber(g, s)), s + 1, s + 2, s + 3,
                               s + 4, s + 5, g, s == 2 ? 1 : 0});
        if (g == 1) records[0].name = "The Boss";
        return records;
    }
    // Writes raw bytes as the installed group file, so a test can hand the loader damaged or
    // hand-built content; the vector overload goes through saveGroupFile instead and fails the
    // test if that save fails.
    void install(int g, const QByteArray& bytes) {
        writeBytes(installFile(groupFileRelativePath(g)), bytes);
    }
    void install(int g, const std::vector<CharacterRecord>& records) {
        ASSERT_TRUE(saveGroupFile(installFile(groupFileRelativePath(g)), records));
    }

    // Random source passed to characterGroupLoad; a fixed 0.5 makes every load repeatable.
    static double half() { return 0.5; }
};

TEST(CharacterRecordFormat, LayoutRoundTrip) {
    const CharacterRecord boss{"The Boss", 7, 6, 5, 4, 3, 1, 0};
    const QByteArray bytes = formatCharacterRecord(boss);
    // The name is written as its length in two bytes, low byte first (8 for "The Boss"), then its
    // characters, then each of the seven numbers as two bytes in the same order.
    EXPECT_EQ(bytes.toHex(), QByteArray("0800") + QByteArray("The Boss").toHex() +
                                 "0700"
                                 "0600"
                                 "0500"
                                 "0400"
                                 "0300"
                                 "0100"
                                 "0000");
    EXPECT_EQ(parseCharacterRecord(bytes), boss);

    const QByteArray file = formatGroupFile({boss, boss});
    // Each record but the last is padded to 128 bytes, so two records take 128 bytes plus the
    // unpadded length of the second.
    EXPECT_EQ(file.size(), 128 + bytes.size());
    EXPECT_EQ(file.mid(128), bytes);
}

TEST(CharacterRecordFormat, DamagedRecords) {
    EXPECT_FALSE(parseCharacterRecord(QByteArray()).has_value());
    // A length prefix of 8 with only the name and one more byte after it is cut short and
    // rejected.
    EXPECT_FALSE(parseCharacterRecord(QByteArray("\x08\x00The Boss\x01", 11)).has_value());
    EXPECT_FALSE(parseCharacterRecord(QByteArray(128, '\xff')).has_value());
    // Traits out of range are brought into 0..10.
    CharacterRecord wild{"W", 99, -4, 10, 0, 11, 1, 1};
    // 99 and 11 clamp to 10, -4 clamps to 0, and an in-range 10 stays as it is.
    const auto back = parseCharacterRecord(formatCharacterRecord(wild));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->intelligence, 10);
    EXPECT_EQ(back->intuition, 0);
    EXPECT_EQ(back->recall, 10);
    // A name too long for its record is cut to fit it.
    const QByteArray longName = formatCharacterRecord({QString(300, 'n'), 1, 1, 1, 1, 1, 1, 0});
    // The whole record then fills exactly one 128-byte slot.
    EXPECT_EQ(longName.size(), 128);
}

TEST_F(CharacterGroups, LoadsAGroup) {
    install(2, group(2));
    // Names and trait arrays are indexed from 1, so index n is slot n-1: names[1] is slot 0 ("Char
    // 5"), traitIntelligence[2] is slot 1's first trait (1+1=2), and universalFlags[3] is slot 2,
    // the only flagged one.
    const GroupLoadResult r = characterGroupLoad(2, half);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_FALSE(r.fatal);
    EXPECT_EQ(r.group.currentGroup, 2);
    EXPECT_EQ(r.group.characterCount, 4);
    EXPECT_EQ(r.group.characterNames[1], "Char 5");
    EXPECT_EQ(r.group.characterNames[4], "Char 8");
    EXPECT_EQ(r.group.traitIntelligence[2], 2);
    EXPECT_EQ(r.group.traitRecall[4], 8);
    EXPECT_TRUE(r.group.universalFlags[3]);
    EXPECT_FALSE(r.group.universalFlags[1]);
    // Group 0 means group 1.
    install(1, formatGroupFile(group(1)));
    EXPECT_EQ(characterGroupLoad(0, half).group.characterNames[1], "The Boss");
}

TEST_F(CharacterGroups, InvalidGroupFallsBack) {
    install(2, formatGroupFile(group(2)));
    auto wrong = group(3);
    // A last record that claims another group number makes the whole file invalid, not just that
    // record.
    wrong.back().groupNumber = 2;
    install(3, formatGroupFile(wrong));
    // The loader reports group 3 once and loads group 2 in its place, which is why currentGroup is
    // 2 rather than 3.
    const GroupLoadResult r = characterGroupLoad(3, half);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0],
              "\r\nAn error has occurred while attempting to load Character Group 3\r\n"
              "This character group is not valid or has been corrupted.");
    EXPECT_FALSE(r.fatal);
    EXPECT_EQ(r.group.currentGroup, 2);
    EXPECT_EQ(r.group.characterCount, 4);
    EXPECT_EQ(r.group.characterNames[1], "Char 5");
}

TEST_F(CharacterGroups, InvalidFirstGroupIsFatal) {
    auto wrong = group(1);
    wrong.back().groupNumber = 2;
    install(1, formatGroupFile(wrong));
    // Group 1 has nowhere to fall back to, so the result is fatal and holds no characters.
    const GroupLoadResult r = characterGroupLoad(1, half);
    EXPECT_TRUE(r.fatal);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].endsWith("corrupted.\r\nCan't contiune"));
    EXPECT_EQ(r.group.characterCount, 0);
}

TEST_F(CharacterGroups, EmptyMissingAndDamagedFiles) {
    writeBytes(userFile(groupFileRelativePath(4)), {});
    // An empty file in the user folder loads as no characters and is deleted.
    GroupLoadResult r = characterGroupLoad(4, half);
    EXPECT_EQ(r.group.characterCount, 0);
    EXPECT_FALSE(QFile::exists(userFile(groupFileRelativePath(4))));

    r = characterGroupLoad(7, half);  // no file at all
    EXPECT_EQ(r.group.characterCount, 0);
    EXPECT_TRUE(r.messages.isEmpty());

    // Nothing readable: the Boss with random traits 1..9 and no boldness/recall.
    install(5, QByteArray(40, '\xff'));
    // The random value picks each trait: 0.99 gives 9 and 0.0 gives 1, the two ends of the 1..9
    // range.
    r = characterGroupLoad(5, [] { return 0.99; });
    EXPECT_EQ(r.group.characterCount, 1);
    EXPECT_EQ(r.group.characterNames[1], "The Boss");
    EXPECT_EQ(r.group.traitIntelligence[1], 9);
    EXPECT_EQ(r.group.traitLuck[1], 9);
    EXPECT_EQ(r.group.traitBoldness[1], 0);
    EXPECT_EQ(r.group.traitRecall[1], 0);
    r = characterGroupLoad(5, [] { return 0.0; });
    EXPECT_EQ(r.group.traitIntuition[1], 1);

    // A good record followed by a cut one keeps the good one.
    install(6, formatGroupFile(group(6, 1)) +
                   QByteArray(128 - formatCharacterRecord(group(6, 1)[0]).size(), '\0') +
                   QByteArray("\x05\x00"
                              "ab",
                              4));
    // The zero padding makes the cut record start at byte 128, where its length prefix of 5 has
    // only two bytes after it; the load keeps the one whole record, group 6 slot 0, "Char 21".
    r = characterGroupLoad(6, half);
    EXPECT_EQ(r.group.characterCount, 1);
    EXPECT_EQ(r.group.characterNames[1], "Char 21");

    // More than five records: the loader holds five.
    install(8, formatGroupFile(group(8, 9)));
    r = characterGroupLoad(8, half);
    EXPECT_EQ(r.group.characterCount, 5);
}

TEST_F(CharacterGroups, ExistingGroupsAscending) {
    install(3, formatGroupFile(group(3)));
    install(1, formatGroupFile(group(1)));
    writeBytes(userFile(groupFileRelativePath(12)), formatGroupFile(group(12)));
    install(31, formatGroupFile(group(31)));
    // Both folders count: group 12 exists only in the user folder, and the list comes back sorted.
    // Group 31 is installed but not listed.
    EXPECT_EQ(checkExistingGroups(), (std::vector<int>{1, 3, 12}));
}

TEST_F(CharacterGroups, CharacterFiles) {
    EXPECT_EQ(characterNumber(1, 0), 1);
    // Numbers run on from group to group, four to a group: group 3 slot 3 is (3-1)*4+3+1 = 12.
    EXPECT_EQ(characterNumber(3, 3), 12);
    EXPECT_EQ(characterPictureRelativePath(6), "P6/Pics/P6bfull.bmp");
    EXPECT_EQ(profileRelativePath(6), "P6/Text/profile6.tlk");
    EXPECT_EQ(talkFileRelativePath(6, "hWin"), "P6/Text/hWin6.tlk");
    EXPECT_EQ(advertiserRelativePath(6), "Data/AddInfo6.dta");

    // Character 1 counts as installed with no files written; character 6 counts only once its hWin
    // talk file exists.
    EXPECT_TRUE(characterInstalled(1));
    EXPECT_FALSE(characterInstalled(6));
    writeBytes(installFile("P6/Text/hWin6.tlk"), "x");
    EXPECT_TRUE(characterInstalled(6));
}

TEST_F(CharacterGroups, Profiles) {
    // A missing profile reads as the single line "No Profile found".
    EXPECT_EQ(loadProfile(2), QStringList{"No Profile found"});
    QByteArray twenty;
    for (int i = 1; i <= 20; ++i) twenty += "line " + QByteArray::number(i) + "\r\n";
    writeBytes(installFile(profileRelativePath(2)), twenty);
    const QStringList profile = loadProfile(2);
    // Only the first 15 of the 20 lines are kept.
    ASSERT_EQ(profile.size(), 15);
    EXPECT_EQ(profile.first(), "line 1");
    EXPECT_EQ(profile.last(), "line 15");
    writeBytes(installFile(profileRelativePath(3)), "Caf\xe9 owner\nno final newline");
    // The single byte 0xE9 reads as é, and a last line with no newline is still returned.
    EXPECT_EQ(loadProfile(3), (QStringList{"Caf\u00e9 owner", "no final newline"}));
    const QStringList written{"Caf\u00e9 owner", "", "  indented"};
    ASSERT_TRUE(saveTextLines(installFile(profileRelativePath(4)), written));
    EXPECT_EQ(loadProfile(4), written);
    // Binary junk still reads as lines of text.
    writeBytes(installFile(profileRelativePath(5)), QByteArray("\x00\xff\r\r\n\x01", 6));
    // Two lines here, rather than a failed read.
    EXPECT_EQ(loadProfile(5).size(), 2);
}

TEST_F(CharacterGroups, AdvertiserFiles) {
    EXPECT_FALSE(advertiserLoad(2).has_value());
    QByteArray text = "* comment\nAcme Cards\n*another\nBest decks.\r\nBuy now.\n";
    for (int i = 0; i < 100; ++i) text += "more\n";
    writeBytes(installFile(advertiserRelativePath(2)), text);
    // Lines starting with * are skipped; the first line left is the name, and the text joins the
    // lines after it with CRLF, whatever ending the file used.
    const auto info = advertiserLoad(2);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->name, "Acme Cards");
    EXPECT_TRUE(info->text.startsWith("Best decks.\r\nBuy now.\r\nmore\r\n"));
    EXPECT_EQ(info->text.count("\r\n"), 69);  // 70 lines taken, the first is the name
}

TEST_F(CharacterGroups, AdvertisingText) {
    // With no Data/Adds1.dta the text is empty.
    EXPECT_TRUE(advertisingTextLoad().text.isEmpty());
    writeBytes(installFile("Data/Adds1.dta"),
               "*header comment\nIntro.\nBackground: old.\nGame Description: gin.\n"
               "Advertising Concept: you.\n");
    const AdvertisingText ads = advertisingTextLoad();
    EXPECT_EQ(
        ads.text,
        "Intro.\r\nBackground: old.\r\nGame Description: gin.\r\nAdvertising Concept: you.\r\n");
    // section(n) is the text from heading n onward and section(0) is all of it; a heading that is
    // not in the text is stored as -1.
    EXPECT_EQ(ads.section(0), ads.text);
    EXPECT_EQ(ads.section(1),
              "Background: old.\r\nGame Description: gin.\r\nAdvertising Concept: you.\r\n");
    EXPECT_EQ(ads.section(4), "Advertising Concept: you.\r\n");
    EXPECT_EQ(ads.headings[2], -1);
    EXPECT_EQ(ads.section(3), ads.text);  // missing heading: the whole text
    QStringList many;
    for (int i = 0; i < 150; ++i) many << "x";
    // Each of the 100 one-character lines gains CRLF, so 100 × 3 = 300 characters.
    EXPECT_EQ(advertisingTextFrom(many.mid(0, 100)).text.size(), 300);
}

}  // namespace
