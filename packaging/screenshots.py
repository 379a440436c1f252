#!/usr/bin/python3
"""Takes the software-centre screenshots of the installed program: the
sign-in window, and a hand just dealt against a computer character.
Writes sign-in.png and table.png into $CORVALE_SHOTS."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import desktop  # noqa: E402


def main():
    desktop.under_session_bus()
    with desktop.Desktop(screen="1280x800") as d:
        p = d.start(env={"CORVALE_TIME_SCALE": "0.05"})
        d.click(p.find(role="text"))
        d.type("Ann")
        d.key("Return")
        p.find(role="label", name="Ann")
        d.shot("sign-in.png")
        d.click(p.find(role="push button", name=desktop.matching(r"^Computer\s+opponents$")))
        d.click(p.find(role="push button", name="Choose Opponent"))
        d.click(p.find(role="push button", name="Aunt Mabel"))
        d.click(p.find(role="push button", name="OK"))
        d.click(p.find(role="push button", name="Start"))
        # Ann's first move: the upcard to take or pass, or, when Aunt Mabel
        # took it, a card to draw.
        desktop.wait_until("the hand dealt and Ann to play", lambda: "Pass" in p.names(
            role="push button") or "Select a card from the discard or the stock." in p.names(
            role="label"), timeout=40)
        desktop.pump(3)
        d.shot("table.png")
    print("screenshots in " + d.shots)


if __name__ == "__main__":
    main()
