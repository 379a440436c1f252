#!/usr/bin/python3
"""The advertiser's notice at the installed program's table names the opponent
the player sat down with: against Lucky Lou (whose advertiser the program
ships) the notice "Double Click Lucky Lou" comes up once the table has stood
idle past the delay threshold, read from the accessibility bus."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import tableSteps  # noqa: E402
from desktop import matching  # noqa: E402


def main():
    desktop.under_session_bus()
    with desktop.Desktop(screen="1280x800") as d:
        p = d.start()
        tableSteps.sit_down(d, p, opponent="Lucky Lou")
        # The threshold is 30 s of the table's one-second timer; the notice
        # then stands for 8 s.
        notice = p.find(role="label", name=matching(r"^Double Click "), timeout=60)
        d.shot("advertiser-notice.png")
        assert desktop._name(notice) == "Double Click Lucky Lou", desktop._name(notice)
    print("desktop advertiser: passed")


if __name__ == "__main__":
    main()
