#!/usr/bin/python3
"""Options the player confirmed survive a crash: the installed program, the
four-colour deck, the large corner index and Medium cards chosen with real
clicks and confirmed with "Done", then SIGKILL. The next start has them: the
settings store and the player's file hold them, and the options page shows
them ticked."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import tableSteps  # noqa: E402


def checked(acc):
    return acc.getState().contains(desktop._atspi().STATE_CHECKED)


def card_size_page(d, p):
    d.click(p.find(role="push button", name="Options"))
    d.click(p.find(role="push button", name="Card Size"))
    return (p.find(role="check box", name="Four-colour deck"),
            p.find(role="check box", name="Large corner index"),
            p.find(role="radio button", name="Medium"))


def main():
    desktop.under_session_bus()
    with desktop.Desktop(screen="1280x800") as d:
        p = d.start()
        tableSteps.sit_down(d, p)
        four, large, medium = card_size_page(d, p)
        assert not checked(four) and not checked(large)
        for box in (four, large, medium):
            d.click(box, dx=-desktop.extents(box)[2] // 2 + 8)
        desktop.wait_until("the boxes ticked", lambda: checked(four) and checked(large)
                           and checked(medium))
        d.click(p.find(role="push button", name="Done"))
        p.wait_gone(name="Four-colour deck", role="check box")
        d.shot("options-confirmed.png")
        p.kill()

        with open(p.settings_file(), encoding="latin-1") as f:
            stored = f.read()
        assert "Four%20Colour%20Deck=True" in stored or "Four Colour Deck=True" in stored, stored
        assert "Large%20Card%20Index=True" in stored or "Large Card Index=True" in stored, stored
        with open(os.path.join(p.data_dir(), "data", "Ann.INI"), "rb") as f:
            record = f.read()
        assert len(record) >= 76 and record[10:12] == b"\x02\x00", record[:16].hex()

        again = d.start(home=p.home)
        tableSteps.sit_down(d, again)
        four, large, medium = card_size_page(d, again)
        assert checked(four) and checked(large) and checked(medium), "the options were lost"
        d.shot("options-after-kill.png")
    print("desktop options after kill -9: passed")


if __name__ == "__main__":
    main()
