#!/usr/bin/python3
"""Pictures of the installed program as a player sees it on one screen (and
scale): the opponent window, the table after the deal with the focus ring on
a card, and the options page. Each window must lie wholly on the screen."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import tableSteps  # noqa: E402
from desktop import matching  # noqa: E402


def main():
    desktop.under_session_bus()
    screen = sys.argv[1] if len(sys.argv) > 1 else "1280x800"
    scale = sys.argv[2] if len(sys.argv) > 2 else None
    tag = screen + ("-scale" + scale if scale else "")
    with desktop.Desktop(screen=screen, scale=scale) as d:
        p = d.start()
        tableSteps.sign_in(d, p, "Ann")
        d.click(p.find(role="push button", name=matching(r"^Computer\s+opponents")))
        d.click(p.find(role="push button", name="Choose Opponent"))
        boss = p.find(role="push button", name=matching("^The Boss"))
        desktop.pump(0.5)
        d.shot("opponents-%s.png" % tag)
        d.click(boss)
        p.find(role="label", name=matching("^Play Gin with The Boss"))
        d.click(p.find(role="push button", name="OK"))
        start = tableSteps.table_ready(p)
        for name in ("Options", "End", "Help"):
            control = p.find(role="push button", name=name)
            assert d.on_screen(control), "%s off the screen at %s" % (name, tag)
        d.click(p.find(role="push button", name="Options"))
        d.click(p.find(role="push button", name="Score / Bonus"))
        desktop.pump(0.8)
        d.shot("options-%s.png" % tag)
        d.click(p.find(role="push button", name="Done"))
        p.wait_gone(name="Score / Bonus", role="push button")
        d.key("n")
        desktop.wait_until("the deal", lambda: len(tableSteps.holder_cards(p)) == 10)
        d.key("Down")
        d.key("Down")
        desktop.pump(0.8)
        d.shot("table-%s.png" % tag)
        del start
    print("desktop shots %s: passed" % tag)


if __name__ == "__main__":
    main()
