// Placement and talk files: any text parses into values the animation can
// use (never zero ticks per frame) and at most 50 remarks.

#include "fuzzEnv.h"
#include "records/placementFile.h"
#include "records/talkFile.h"

using namespace corvale;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromLatin1(fuzz::fuzzBytes(data, size));
    const records::Placement p = records::parsePlacement(text);
    if (p.body.ticksPerFrame < 1 || p.winLose.ticksPerFrame < 1)
        fuzz::fuzzFail("zero ticks per frame");
    if (records::placementLines(text).size() > 70) fuzz::fuzzFail("more than 70 placement lines");
    if (records::parseTalkLines(text).size() > records::talkMaxLines)
        fuzz::fuzzFail("more than 50 remarks");
    return 0;
}
