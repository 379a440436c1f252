#!/usr/bin/env bash
# Only the engine and the game session may change the game: everywhere else a
# Game is seen through a const reference or pointer (session.game()). Flags any
# other mention of the Game type in the program's sources: a non-const
# reference or pointer, an object of its own, a const_cast.
# Tests build their own games and are not checked.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
find . -path ./build -prune -o -path ./engine -prune -o -path ./play -prune \
    -o -path ./tests -prune -o -path ./fuzz -prune \
    -o -path './build-*' -prune -o -path ./.git -prune \
    -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 perl -ne '
        BEGIN { $found = 0 }
        s{//.*$}{};                      # comments say what they like
        s{"(?:[^"\\]|\\.)*"}{""}g;       # and so do strings
        my $bad = 0;
        while (/(const\s+)?\b(engine::Game|Game)\b(\s*[&*])?/g) {
            my ($const, $name, $ref) = ($1, $2, $3);
            next if $const && $ref;                      # const Game& / const Game*
            next if $name eq "Game" && !$ref;            # the bare word, not a declaration
            $bad = 1;
        }
        $bad = 1 if /const_cast\s*<[^>]*\bGame\b/;
        if ($bad) { print "$ARGV:$.: $_"; $found = 1; }
        close ARGV if eof;               # line numbers per file
        END { if ($found) { print STDERR "The game is changed only through play::GameSession (see above).\n"; exit 1 } }
    '
