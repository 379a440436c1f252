// Must not compile: the session hands out the game read only, so nothing
// outside the engine and the session can change a field of it.
#include "play/gameSession.h"

int main() {
    corvale::play::GameSession session;
    session.game().handsPlayed = 3;
    return 0;
}
