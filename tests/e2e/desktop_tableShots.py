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


def portrait_is_sharp(d, p, tag):
    """On a dense screen the character at the table is drawn from pictures
    of the screen's density: its head and shoulders are not a picture of
    fewer pixels blown up."""
    title, x, y, w, h = [g for g in d.windows(p) if g[0] == "Corvale"][0]
    # The table (801 x 640 of its own pixels) fills the window's height or
    # width, centred; the character stands at the top, in its middle.
    s = min(w / 801.0, h / 640.0)
    left = x + (w - 801 * s) / 2
    top = y + (h - 640 * s) / 2
    area = (int(left + 311 * s), int(top + 20 * s), int(176 * s), int(120 * s))
    lines_not_repeated(d, "the table", area, tag)


def lines_not_repeated(d, where, area, tag):
    """Neither blocky (a picture blown up pixel by pixel repeats its lines)
    nor soft (one blown up smoothly spreads its edges)."""
    rows = d.grey(*area)
    repeated = desktop.repeated_lines(rows)
    sharp = desktop.sharpness(rows)
    print("portrait in %s at %s: %.3f of its lines repeated, sharpness %.3f (area %s)" % (
        where, tag, repeated, sharp, area))
    assert repeated < 0.5, "the character in %s is pixelated at %s: %.3f of its lines repeated" % (
        where, tag, repeated)
    assert sharp > 0.35, "the character in %s is blurred at %s: sharpness %.3f" % (
        where, tag, sharp)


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
        if scale:
            picture = p.find(role="image", name="Picture of The Boss")
            x, y, w, h = desktop.extents(picture)
            f = float(scale)
            # Inside its sunken frame, in the screen's pixels.
            area = (int((x + 4) * f), int((y + 4) * f), int((w - 8) * f), int((h - 8) * f))
            lines_not_repeated(d, "the opponent window", area, tag)
        d.click(boss)
        p.find(role="label", name=matching("^Play Gin with The Boss"))
        d.click(p.find(role="push button", name="OK"))
        start = tableSteps.table_ready(p)
        for name in ("Options", "End", "Help"):
            control = p.find(role="push button", name=name)
            assert d.on_screen(control), "%s off the screen at %s" % (name, tag)
        if scale:
            portrait_is_sharp(d, p, tag)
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
