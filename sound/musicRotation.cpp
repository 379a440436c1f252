/*
 * Advances the piece counter, skipping pieces that exist but fail to play; a missing piece or
 * wrapping round to 1 gives 0.
 */
#include "sound/musicRotation.h"

namespace corvale::sound {

int MusicRotation::next(const std::function<bool(int)>& exists,
                        const std::function<bool(int)>& play) {
    advance();
    for (;;) {
        if (!exists(counter_)) return 0;
        if (play(counter_)) return counter_;
        advance();
        if (counter_ == 1) return 0;
    }
}

}  // namespace corvale::sound
