#!/usr/bin/python3
"""The installed program as a new player meets it: its first window opens
whole on the screen, a name typed with real keys signs in, and "End" (after
its question) ends the program cleanly with the name kept for next time."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


def main():
    desktop.under_session_bus()
    with desktop.Desktop(screen="1280x800") as d:
        p = d.start()
        name_box = p.find(role="text")
        assert d.on_screen(p.find(role="push button", name="Play Gin")), \
            "the sign-in window is not wholly on the screen"
        d.click(name_box)
        d.type("Ann")
        d.key("Return")
        p.find(role="label", name="Ann")
        d.shot("desktop-signin.png")

        d.click(p.find(role="push button", name="End"))
        p.find(role="label", name="Corvale will end.")
        d.click(p.find(role="push button", name="OK"))
        status = p.wait_exit(20)
        assert status == 0, "the program ended with status %s" % status

        with open(os.path.join(p.data_dir(), "data", "signIn.dta"), "rb") as f:
            assert b"Ann" in f.read(), "the name was not kept"
    print("desktop sign-in: passed")


if __name__ == "__main__":
    main()
