// Character group files, profiles and advertiser texts: any file loads into a
// group the opponent window can show, with traits 0..10 and at most five
// characters; a profile has at most 15 lines.
//
// Input: the group file, then "\xffSEP", then the text given to the profile,
// the advertiser file and the advertising panel's file.

#include "fuzzEnv.h"
#include "records/characterGroups.h"

using namespace corvale;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fuzzFoldersSet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::fuzzBytes(data, size);
    const qsizetype cut = input.indexOf("\xffSEP");
    const QByteArray group = cut < 0 ? input : input.left(cut);
    const QByteArray text = cut < 0 ? QByteArray() : input.mid(cut + 4);

    // Groups 2 and 1: an invalid group 2 falls back to a good group 1.
    fuzz::fuzzWrite(fuzz::fuzzUserFile(records::groupFileRelativePath(2)), group);
    records::saveGroupFile(fuzz::fuzzUserFile(records::groupFileRelativePath(1)),
                           {{QStringLiteral("The Boss"), 5, 5, 5, 5, 5, 1, 0}});
    const records::GroupLoadResult r = records::characterGroupLoad(2, [] { return 0.5; });
    if (r.group.characterCount < 0 || r.group.characterCount > records::maxLoadedCharacters)
        fuzz::fuzzFail("character count out of range");
    if (r.fatal) fuzz::fuzzFail("group 1 is good: no fatal end");
    for (int s = 1; s <= r.group.characterCount; ++s)
        for (const int t : {r.group.traitIntelligence[s], r.group.traitIntuition[s],
                            r.group.traitLuck[s], r.group.traitBoldness[s], r.group.traitRecall[s]})
            if (t < 0 || t > 10) fuzz::fuzzFail("trait out of range");

    // Each record on its own, and back.
    for (qsizetype at = 0; at < group.size(); at += 128) {
        if (const auto record = records::parseCharacterRecord(group.mid(at, 128))) {
            const auto again =
                records::parseCharacterRecord(records::formatCharacterRecord(*record));
            if (!again || !(*again == *record)) fuzz::fuzzFail("record does not round-trip");
        }
    }

    fuzz::fuzzWrite(fuzz::fuzzUserFile(records::profileRelativePath(2)), text);
    fuzz::fuzzWrite(fuzz::fuzzUserFile(records::advertiserRelativePath(2)), text);
    fuzz::fuzzWrite(fuzz::fuzzUserFile(QStringLiteral("Data/Adds1.dta")), text);
    if (records::loadProfile(2).size() > records::maxProfileLines)
        fuzz::fuzzFail("profile longer than 15 lines");
    records::advertiserLoad(2);
    const records::AdvertisingText panel = records::advertisingTextLoad();
    for (int k = 0; k <= 4; ++k) panel.section(k);
    return 0;
}
