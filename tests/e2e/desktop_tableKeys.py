#!/usr/bin/python3
"""A whole hand at the installed program's table, by keyboard only: real X key
presses, the state read from the accessibility bus as a screen reader reads
it (the wizard's line, the action button, the cards' names), and what the
reader hears: the focus ring's card by its name, the status line's Alert."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import tableSteps  # noqa: E402
from desktop import matching  # noqa: E402

HINTS = {
    "Select the discard or Pass.": "p",
    "Select a card from the discard or the stock.": "s",
    "You must take the Stock card since you already passed.": "s",
    "Select a card below to discard or right click the discard to knock.": "1",
}


def wizard_line(p):
    for name in p.names(role="label"):
        if name in HINTS:
            return name
    return None


def main():
    desktop.under_session_bus()
    with desktop.Desktop(screen="1280x800") as d:
        p = d.start()
        tableSteps.sit_down(d, p)
        p.listen("object:state-changed:focused", "object:state-changed:showing",
                 "object:property-change:accessible-description", "window:activate")
        d.shot("keys-table.png")

        # Tab shows the focus ring; the reader hears where it stands.
        d.key("Tab")
        desktop.wait_until("the ring's focus event", lambda: any(
            t.startswith("object:state-changed:focused") for t, _, _ in p.events()))

        # N deals: ten cards in the holder, each with its name.
        d.key("n")
        desktop.wait_until("the deal", lambda: len(tableSteps.holder_cards(p)) == 10)
        dealt = tableSteps.holder_cards(p)
        assert all(tableSteps.CARD_NAME.search(c) for c in dealt), dealt
        # Down twice: from the buttons over the piles to the first card; the
        # reader hears the card's name.
        d.key("Down")
        d.key("Down")
        desktop.wait_until("the ring on a card", lambda: any(
            t == "object:state-changed:focused" and tableSteps.CARD_NAME.search(n)
            for t, n, _ in p.events()))

        # The rest of the hand: whatever the wizard asks, by its key; the
        # layout window and notices by Enter.
        # Bounded both ways: by moves, and by time while nothing asks for a key
        # (a wizard line that never shows must fail here, not hang the run).
        moves = 0
        last_move = time.monotonic()
        while tableSteps.action(p) != "New Hand":
            assert moves < 80, "the hand did not end"
            assert time.monotonic() - last_move < 30, \
                "nothing to answer for 30 s after %d moves" % moves
            p.check_running()
            if p.all(role="push button", name="Manual Melds") or \
                    p.all(role="label", name=matching(r"^Confirm Layout$")):
                d.key("Return")
            elif p.all(role="push button", name="OK"):
                d.key("Return")
            else:
                line = wizard_line(p)
                if line is None:
                    desktop.pump(0.2)
                    continue
                before = (line, tableSteps.holder_cards(p))
                d.key(HINTS[line])
                desktop.wait_until("an answer to " + HINTS[line], lambda: (
                    wizard_line(p), tableSteps.holder_cards(p)) != before or
                    tableSteps.action(p) == "New Hand" or p.all(role="push button", name="OK"),
                    timeout=20)
            moves += 1
            last_move = time.monotonic()
        d.shot("keys-hand-over.png")

        # What the reader heard: the ring's cards by their names, and each of
        # the wizard's lines as it came up (Qt's bridge carries no Alert of its
        # own, so the reader learns of the line through its showing and the
        # wizard's changed description).
        events = p.events()
        focused = {n for t, n, _ in events if t == "object:state-changed:focused"}
        assert any(tableSteps.CARD_NAME.search(n) for n in focused), sorted(focused)
        shown = {n for t, n, _ in events if t == "object:state-changed:showing"}
        assert set(HINTS) & shown, sorted(shown)
        assert any(t == "object:property-change:accessible-description" and n == "Game wizard"
                   for t, n, _ in events)
        # Every menu button says its caption, "End" too.
        for name in ("End", "Options", "Help", "Score Book"):
            p.find(role="push button", name=name)

        # F1: the help, in a window of its own with its title.
        d.key("F1")
        desktop.wait_until("the help window", lambda: any(
            t == "window:activate" and n == "Corvale Help" for t, n, _ in p.events()))
        d.shot("keys-help.png")
        print("keyboard hand: %d moves, %d events heard" % (moves, len(events)))
    print("desktop table keys: passed")


if __name__ == "__main__":
    main()
