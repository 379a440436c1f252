#!/usr/bin/python3
"""The hand review of the installed program, as a player meets it: a known
deal played with real keys and clicks to a knock the opponent lays off onto,
and to a gin; the review beside the layouts read through the accessibility
bus as a screen reader reads it, pictures of both, the review put away and
brought back by key and by the score panel's button, and gone at the next
deal.

The game shuffles from the time of day (its seconds) at every deal; the
program runs with its clock standing still (libfaketime) at a time whose
deal gives the wanted hand. Found by playing every second of the day
through the engine with the moves below against The Boss."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import tableSteps  # noqa: E402
from desktop import matching  # noqa: E402

FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"

# The Boss passes the upcard; the player takes it, knocks and throws one card.
KNOCK = {
    "time": "2026-12-15 09:40:19",
    "take": "Eight of spades",
    "throw": "Queen of clubs",
    "heading": "Hand 1: You knocked with 9",
    "line": "You 9, The Boss 33: you score 24",
    "laid_off": "laid off six of diamonds, seven of spades, queen of spades",
    "shot": "review-knock-layoffs.png",
}
GIN = {
    "time": "2026-12-15 06:28:40",
    "take": "Ten of clubs",
    "throw": "Three of hearts",
    "heading": "Hand 1: You went gin",
    "line": "You 0, The Boss 47: you score 47 + 25 gin bonus",
    "laid_off": None,
    "shot": "review-gin.png",
}


def review_label(p, name, timeout=20):
    return p.find(role="label", name=name, timeout=timeout)


def play_to_the_review(d, hand):
    env = {"LD_PRELOAD": FAKETIME, "FAKETIME": hand["time"],
           # Only the wall clock stands still; timers run on.
           "FAKETIME_DONT_FAKE_MONOTONIC": "1", "TZ": "UTC"}
    p = d.start(env=env)
    tableSteps.sit_down(d, p)
    d.key("n")
    desktop.wait_until("the deal", lambda: len(tableSteps.holder_cards(p)) == 10)
    # The Boss passed: the upcard is the player's to take.
    p.find(role="label", name="Select the discard or Pass.", timeout=30)
    d.key("d")
    desktop.wait_until("the upcard in the holder",
                       lambda: hand["take"] in tableSteps.holder_cards(p))
    d.key("k")
    p.find(role="push button", name="OK")  # "Select a discard.": OK knocks with the next one
    d.key("Return")
    throw = [a for a in p.all(name=hand["throw"]) if desktop._role(a) != "label"]
    assert throw, "no %s in the holder: %s" % (hand["throw"], tableSteps.holder_cards(p))
    # Near its top: the lower row's cards reach under the holder's cover.
    d.click(throw[0], dy=15 - desktop.extents(throw[0])[3] // 2)
    p.find(role="push button", name="Manual Melds", timeout=20)
    d.key("Return")  # the layout as laid out
    desktop.wait_until("the hand's end", lambda: tableSteps.action(p) == "New Hand", timeout=30)
    return p


def check_review(d, p, hand):
    heading = review_label(p, hand["heading"])
    line = review_label(p, hand["line"])
    mine = review_label(p, matching(r"^You \(knocked\): melds "))
    theirs = review_label(p, matching(r"^The Boss: "))
    names = p.names(role="label")
    print("review read:", [n for n in names if n.startswith(("Hand 1", "You", "The Boss", "Box",
                                                             "Gin", "Game score"))])
    if hand["laid_off"]:
        assert hand["laid_off"] in desktop._name(theirs), desktop._name(theirs)
    else:
        assert "laid off" not in desktop._name(theirs), desktop._name(theirs)
    assert "deadwood none = 0" in desktop._name(mine) or hand["laid_off"], desktop._name(mine)
    # Every part lies on the screen, below the layouts, nothing cut off.
    for part in (heading, line, mine, theirs):
        assert d.on_screen(part), desktop._name(part)
    # The score panel's way back to it, named for the reader.
    review = p.find(role="push button", name="Review the last hand")
    return review


def main():
    desktop.under_session_bus()
    if not os.path.exists(FAKETIME):
        raise AssertionError("libfaketime is missing: scripts/install-deps.sh installs faketime")
    with desktop.Desktop(screen="1280x800") as d:
        for hand in (KNOCK, GIN):
            p = play_to_the_review(d, hand)
            review = check_review(d, p, hand)
            desktop.pump(0.5)
            d.shot(hand["shot"])
            if hand is KNOCK:
                # R puts it away and brings it back; so does "Review".
                d.key("r")
                p.wait_gone(name=hand["line"], role="label")
                d.key("r")
                review_label(p, hand["line"])
                d.key("Escape")
                p.wait_gone(name=hand["line"], role="label")
                d.click(review)
                review_label(p, hand["line"])
                # The next deal puts it away; "Review" still has the last hand.
                d.key("n")
                desktop.wait_until("the next deal",
                                   lambda: len(tableSteps.holder_cards(p)) == 10)
                p.wait_gone(name=hand["line"], role="label")
                d.click(p.find(role="push button", name="Review the last hand"))
                review_label(p, hand["line"])
                d.shot("review-reopened-next-hand.png")
            p.kill()
    print("desktop hand review: passed")


if __name__ == "__main__":
    main()
