#!/usr/bin/python3
"""A table window saved large comes back whole on a smaller screen: the
installed program on 1920x1080, its table made 1900x1060 and the program
ended with "End"; started again on 1280x800, the window and every main
control of the table lie on the screen, the dealt cards too."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import tableSteps  # noqa: E402
from desktop import matching  # noqa: E402

MENU = ["Options", "End", "Game Speed", "Card Holder", "Score Book", "Music / Sounds",
        "Game Info", "Help", "Score Pad"]


def table_window(d, p):
    windows = d.windows(p)
    assert windows, "no window of the program shows"
    return max(windows, key=lambda w: w[3] * w[4])


def main():
    desktop.under_session_bus()
    home = tempfile.mkdtemp(prefix="corvale-place-")
    with desktop.Desktop(screen="1920x1080") as d:
        p = d.start(home=home)
        tableSteps.sit_down(d, p)
        title, x, y, w, h = table_window(d, p)
        wid = d._xdotool("search", "--onlyvisible", "--pid", str(p.pid)).split()
        big = max(wid, key=lambda i: int(dict(
            line.split("=", 1) for line in d._xdotool("getwindowgeometry", "--shell", i).split()
            if "=" in line)["WIDTH"]))
        d._xdotool("windowsize", "--sync", big, "1900", "1060")
        d._xdotool("windowmove", "--sync", big, "10", "10")
        desktop.wait_until("the large window", lambda: table_window(d, p)[3] >= 1800)
        d.shot("place-large.png")
        d.click(p.find(role="push button", name="End"))
        p.find(role="label", name=matching(r"Corvale will end\.$"))
        d.key("Return")
        assert p.wait_exit(20) == 0
    with desktop.Desktop(screen="1280x800") as d:
        p = d.start(home=home)
        tableSteps.sit_down(d, p)
        title, x, y, w, h = table_window(d, p)
        assert x >= 0 and y >= 0 and x + w <= 1280 and y + h <= 800, (x, y, w, h)
        for name in MENU:
            control = p.find(role="push button", name=name)
            assert d.on_screen(control), "%s lies off the screen: %s" % (
                name, desktop.extents(control))
        d.click(tableSteps.table_ready(p))
        desktop.wait_until("the deal", lambda: len(tableSteps.holder_cards(p)) == 10)
        for card in p.all(name=tableSteps.CARD_NAME):
            if desktop._role(card) != "label":
                assert d.on_screen(card), "%s lies off the screen" % desktop._name(card)
        d.shot("place-small.png")
    print("desktop table place: passed")


if __name__ == "__main__":
    main()
