/*
 * Keeps one spare effect list per thread, so its storage can be reused, and gives text names to
 * effect kinds and card places. effectsList hands out the spare, reserved to the room asked for.
 * effectsDone clears a finished list and keeps it as the new spare. A thread that pairs the two
 * calls keeps reusing one buffer instead of allocating a new one for each list. Each thread has
 * its own spare and its own kind mask, so threads never touch each other's copies.
 */
#include "engine/effects.h"

#include <utility>

namespace corvale::engine {

// One mask per thread, starting as allEffectKinds; threads do not share it.
thread_local constinit std::uint64_t madeEffectKinds = allEffectKinds;

namespace {
// The storage of the last list handed back, emptied.
thread_local Effects spareEffects;
}  // namespace

// If effectsDone has not run since the last call, the spare is empty, and reserve allocates fresh
// storage of at least room entries.
Effects effectsList(std::size_t room) {
    Effects fx = std::move(spareEffects);  // leaves the spare empty
    fx.reserve(room);
    return fx;
}

// The list is kept only when its capacity is larger than the spare's. A smaller list is dropped,
// so the spare keeps the largest buffer seen so far on this thread.
void effectsDone(Effects&& fx) {
    fx.clear();
    if (fx.capacity() > spareEffects.capacity()) spareEffects = std::move(fx);
}

// Some names differ from their enumerators: layoutCard gives "layout".
const char* effectKindName(EffectKind kind) {
    switch (kind) {
        case EffectKind::move:
            return "move";
        case EffectKind::pause:
            return "pause";
        case EffectKind::caption:
            return "caption";
        case EffectKind::mainButtons:
            return "mainButtons";
        case EffectKind::tableButtons:
            return "tableButtons";
        case EffectKind::warning:
            return "warning";
        case EffectKind::hint:
            return "hint";
        case EffectKind::status:
            return "status";
        case EffectKind::statusHide:
            return "statusHide";
        case EffectKind::remark:
            return "remark";
        case EffectKind::sound:
            return "sound";
        case EffectKind::stockCaption:
            return "stockCaption";
        case EffectKind::gameTypeCaption:
            return "gameTypeCaption";
        case EffectKind::stockPictures:
            return "stockPictures";
        case EffectKind::discardPictures:
            return "discardPictures";
        case EffectKind::discardTop:
            return "discardTop";
        case EffectKind::spadeMarks:
            return "spadeMarks";
        case EffectKind::shuffleDisplay:
            return "shuffleDisplay";
        case EffectKind::tableClear:
            return "tableClear";
        case EffectKind::holderCards:
            return "holderCards";
        case EffectKind::holderHide:
            return "holderHide";
        case EffectKind::cardRaised:
            return "cardRaised";
        case EffectKind::computerFanCloses:
            return "computerFanCloses";
        case EffectKind::layoutCard:
            return "layout";
        case EffectKind::layoutRowHide:
            return "layoutRowHide";
        case EffectKind::layoutWindowOpen:
            return "layoutWindowOpen";
        case EffectKind::layoutText:
            return "layoutText";
        case EffectKind::layoutButtonVisible:
            return "layoutButtonVisible";
        case EffectKind::layoutWindowClose:
            return "layoutWindowClose";
        case EffectKind::score:
            return "score";
        case EffectKind::state:
            return "state";
        case EffectKind::scorePad:
            return "scorePad";
        case EffectKind::saveScores:
            return "saveScores";
        case EffectKind::matchClosed:
            return "matchClosed";
        case EffectKind::matchesRenewed:
            return "matchesRenewed";
        case EffectKind::newGame:
            return "newGame";
        case EffectKind::closeTable:
            return "closeTable";
        case EffectKind::announce:
            return "announce";
    }
    // Reached only for values outside the listed kinds, such as an integer cast to EffectKind.
    return "?";
}

// Short names, unlike the enumerators: humanHolder gives "holder", computerHand gives "computer"
// and humanMeldRow gives "meldRow".
const char* placeName(Place place) {
    switch (place) {
        case Place::deck:
            return "deck";
        case Place::stock:
            return "stock";
        case Place::discard:
            return "discard";
        case Place::humanHolder:
            return "holder";
        case Place::computerHand:
            return "computer";
        case Place::humanMeldRow:
            return "meldRow";
        case Place::computerLayout:
            return "computerLayout";
    }
    return "?";
}

}  // namespace corvale::engine
