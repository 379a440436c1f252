#pragma once
// Which background piece comes next: a counter running 1, 2, 3, 4, 5, 1, ...
// picks "bg<counter>.mid". A missing piece ends the music; a piece the player
// cannot play is skipped, until the counter has come round to 1.

#include <functional>

namespace corvale::sound {

class MusicRotation {
  public:
    inline static constexpr int firstPiece = 3;  // what the table opens with
    inline static constexpr int pieces = 5;

    // At the end of a piece: tries the following pieces. `exists(k)` tells
    // whether bg<k>.mid is there, `play(k)` starts it and reports success.
    // Returns the piece now playing, or 0 when the music has stopped.
    int next(const std::function<bool(int)>& exists, const std::function<bool(int)>& play);

    int counter() const { return counter_; }

  private:
    void advance() { counter_ = counter_ % pieces + 1; }
    int counter_ = 0;
};

}  // namespace corvale::sound
