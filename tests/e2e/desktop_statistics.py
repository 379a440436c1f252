#!/usr/bin/python3
"""The statistics window of the installed program with a year of games in the
data folder: opened from the sign-in window with a real click, its figures
read through the accessibility bus and checked against the same figures
worked out here from the fixture, the filters changed with real keys, a
damaged score file named in the window, and pictures of it (also on a dense
screen at twice the scale)."""
import datetime
import os
import random
import sqlite3
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import matching  # noqa: E402

PLAYER = "Ann"
OPPONENTS = [("The Boss", False), ("Aunt Mabel", False), ("Ida", True)]  # (name, Hollywood)
FIRST_DAY = datetime.datetime(2025, 1, 6, 19, 0, tzinfo=datetime.timezone.utc)  # a Monday


def year_of_games(seed=28):
    """About 300 games over 52 weeks, each with its hands."""
    rnd = random.Random(seed)
    games, hands = [], []
    for day in range(364):
        for g in range(rnd.choice([0, 0, 1, 1, 1, 2])):
            opponent, hollywood = rnd.choice(OPPONENTS)
            when = FIRST_DAY + datetime.timedelta(days=day, minutes=40 * g)
            skill = {"The Boss": 0.45, "Aunt Mabel": 0.6, "Ida": 0.5}[opponent]
            for h in range(rnd.randint(3, 8)):
                knocked = rnd.random() < 0.5
                gin = rnd.random() < 0.15
                deadwood = 0 if gin else rnd.randint(1, 10)
                undercut = (not gin) and rnd.random() < 0.12
                won = knocked != undercut
                points = rnd.randint(5, 45)
                hands.append(dict(at=when + datetime.timedelta(minutes=3 * h), opponent=opponent,
                                  hollywood=hollywood, knocked=knocked, gin=gin,
                                  undercut=undercut, deadwood=deadwood, won=won,
                                  pp=points if won else 0, po=0 if won else points))
            won = rnd.random() < skill
            if hollywood and rnd.random() < 0.05:
                net = (0, 0)  # a drawn set
            else:
                value = rnd.randint(60, 400)
                net = (value, 0) if won else (0, value)
            games.append(dict(at=when + datetime.timedelta(minutes=30), opponent=opponent,
                              hollywood=hollywood, np=net[0], no=net[1]))
    return games, hands


def iso(t):
    return t.strftime("%Y-%m-%dT%H:%M:%SZ")


def write_history(path, games, hands):
    db = sqlite3.connect(path)
    db.executescript("""
        CREATE TABLE hands (id INTEGER PRIMARY KEY, playedAt TEXT NOT NULL,
          player TEXT NOT NULL, opponent TEXT NOT NULL, network INTEGER NOT NULL,
          hollywood INTEGER NOT NULL, playerKnocked INTEGER NOT NULL, gin INTEGER NOT NULL,
          undercut INTEGER NOT NULL, knockerDeadwood INTEGER NOT NULL,
          playerWon INTEGER NOT NULL, pointsPlayer INTEGER NOT NULL,
          pointsOpponent INTEGER NOT NULL);
        CREATE TABLE games (id INTEGER PRIMARY KEY, finishedAt TEXT NOT NULL,
          player TEXT NOT NULL, opponent TEXT NOT NULL, network INTEGER NOT NULL,
          hollywood INTEGER NOT NULL, netPlayer INTEGER NOT NULL, netOpponent INTEGER NOT NULL);
        PRAGMA user_version = 1;
    """)
    db.executemany("INSERT INTO hands (playedAt, player, opponent, network, hollywood,"
                   " playerKnocked, gin, undercut, knockerDeadwood, playerWon, pointsPlayer,"
                   " pointsOpponent) VALUES (?,?,?,0,?,?,?,?,?,?,?,?)",
                   [(iso(h["at"]), PLAYER, h["opponent"], h["hollywood"], h["knocked"], h["gin"],
                     h["undercut"], h["deadwood"], h["won"], h["pp"], h["po"]) for h in hands])
    db.executemany("INSERT INTO games (finishedAt, player, opponent, network, hollywood,"
                   " netPlayer, netOpponent) VALUES (?,?,?,0,?,?,?)",
                   [(iso(g["at"]), PLAYER, g["opponent"], g["hollywood"], g["np"], g["no"])
                    for g in games])
    db.commit()
    db.close()


def line_records(lines):
    """The game's small-file container: 128-byte records, a 16-bit length each."""
    out = b""
    for i, line in enumerate(lines):
        data = line.encode("latin-1")
        record = struct.pack("<H", len(data)) + data
        out += record if i == len(lines) - 1 else record.ljust(128, b"\0")
    return out


def write_score_files(scores):
    os.makedirs(scores, exist_ok=True)

    def put(name, lines):
        with open(os.path.join(scores, name), "wb") as f:
            f.write(line_records(lines))

    header = ("001 000 000 100 025 100 025 025 025" + "000031000031001" + "000000000000001"
              + " NO" + "002" + "12/14/25")
    put("handScores Ann vs The Bossgsh", [header, " 31 - 31:  0 -  0", "  0 - 31:  0 -  0"])
    put("gameScores Ann vs The Boss.gsg", ["120:000", "000:085", "064:000"])
    put("matchScores Ann vs The Boss.gsm", ["5400:3100", "2000:2500"])
    damaged = line_records(["000:150", "090:000", "oops"])
    with open(os.path.join(scores, "gameScores Ann vs Ida.gsg"), "wb") as f:
        f.write(damaged)
    return damaged


def figures(games, hands, opponent=None, hollywood=None):
    def wanted(r):
        return (opponent is None or r["opponent"] == opponent) and \
            (hollywood is None or r["hollywood"] == hollywood)
    hs = [h for h in hands if wanted(h)]
    gs = sorted((g for g in games if wanted(g)), key=lambda g: g["at"])
    run = best = 0
    for g in gs:
        run = run + 1 if g["np"] > 0 else 0
        best = max(best, run)
    knocks = [h for h in hs if h["knocked"] and not h["gin"]]
    net = sum(g["np"] - g["no"] for g in gs)
    return dict(
        games_won=sum(1 for g in gs if g["np"] > 0), games=len(gs),
        hands_won=sum(1 for h in hs if h["won"]), hands=len(hs),
        gins=sum(1 for h in hs if h["knocked"] and h["gin"]),
        undercuts=sum(1 for h in hs if not h["knocked"] and h["undercut"]),
        knocks=len(knocks),
        average="%.1f" % (sum(h["deadwood"] for h in knocks) / len(knocks)),
        run=best, net=("+%d" % net) if net > 0 else str(net))


def summary_of(f):
    return ("Games won: %(games_won)d of %(games)d. Hands won: %(hands_won)d of %(hands)d. "
            "Gins: %(gins)d. Undercuts: %(undercuts)d. Knocks: %(knocks)d. "
            "Longest winning run: %(run)d. Net points: %(net)s." % f)


def total_row(f):
    return ["Total", str(f["games_won"]), str(f["games"]), str(f["hands_won"]), str(f["hands"]),
            str(f["gins"]), str(f["undercuts"]), str(f["knocks"]), f["average"], str(f["run"]),
            f["net"]]


def table_rows(p, table_name, columns):
    table = p.find(role="table", name=table_name)
    cells = [desktop.text_of(a) for a in desktop.walk(table) if desktop._role(a) == "table cell"]
    return [cells[i:i + columns] for i in range(0, len(cells), columns)]


def read_summary(p):
    return desktop.text_of(p.find(role="label", name=matching(r"^(Games won|No hands)")))


def wait_summary(p, expected):
    return desktop.wait_until("the summary to read %r" % expected,
                              lambda: read_summary(p).startswith(expected), timeout=15)


def run(screen, scale, games, hands):
    tag = screen + ("-scale" + scale if scale else "")
    with desktop.Desktop(screen=screen, scale=scale) as d:
        home = os.path.join(d.workdir, "home-" + tag)
        data = os.path.join(home, ".local", "share", "corvale")
        os.makedirs(os.path.join(data, "data"), exist_ok=True)
        write_history(os.path.join(data, "data", "statistics.db"), games, hands)
        damaged = write_score_files(os.path.join(data, "Scores"))

        p = d.start(home=home, env={"TZ": "UTC", "LANG": "C.UTF-8"})
        name_box = p.find(role="text")
        d.click(name_box)
        d.type(PLAYER)
        d.click(p.find(role="push button", name="Statistics"))
        p.find(role="push button", name="Close")
        desktop.pump(1.0)

        everything = figures(games, hands)
        print("fixture at %s: %d games, %d hands; expected %s" % (
            tag, len(games), len(hands), summary_of(everything)))
        summary = read_summary(p)
        print("read: %s" % summary)
        assert summary.startswith(summary_of(everything)), summary
        rows = table_rows(p, "Figures per opponent", 11)
        print("figures table:", rows)
        assert rows[-1] == total_row(everything), rows[-1]
        for name, _ in OPPONENTS:
            row = [r for r in rows if r[0] == name]
            assert row and row[0][1:] == total_row(figures(games, hands, name))[1:], (name, row)

        weeks = p.find(name="Games won per week")
        text = desktop.description(weeks)
        print("games won per week:", text)
        mondays = [(g["at"] - datetime.timedelta(days=g["at"].weekday())).date() for g in games]
        first, last = min(mondays), max(mondays)
        expected = "%d weeks from %s; %d games won;" % (
            (last - first).days // 7 + 1, "%d %s" % (first.day, first.strftime("%b %Y")),
            everything["games_won"])
        assert text.startswith(expected), (text, expected)
        net = desktop.description(p.find(name="Running net points"))
        print("running net points:", net)
        assert net.startswith("After %d games: %s net points" % (len(games), everything["net"])), net

        pads = table_rows(p, "On the score pads now", 8)
        print("score pads:", pads)
        assert ["The Boss", "2", "1", "0", "+99", "1", "1", "1 of 2"] in pads, pads
        notes = desktop.text_of(p.find(role="label", name=matching("^Some files could not be read")))
        print("notes:", notes)
        assert 'Scores/gameScores Ann vs Ida.gsg: record 3 ("oops") has no ":"' in notes, notes

        whole = [p.find(role="push button", name="Close"), p.find(role="table",
                                                                  name="Figures per opponent")]
        assert all(d.on_screen(a) for a in whole), "the statistics window is not wholly on screen"
        d.shot("statistics-%s.png" % tag)

        # Filters with real keys: the opponent box has the focus when the window opens.
        d.key("Down", "Down")  # All opponents, Aunt Mabel, Ida
        ida = figures(games, hands, "Ida")
        wait_summary(p, summary_of(ida))
        d.key("Tab", "End")  # Scoring: Hollywood
        wait_summary(p, summary_of(figures(games, hands, "Ida", True)))
        d.key("shift+Tab", "Home", "Tab", "Home")  # all opponents, both kinds
        wait_summary(p, summary_of(everything))
        d.key("Down")  # Standard only
        standard = figures(games, hands, None, False)
        wait_summary(p, summary_of(standard))
        print("standard only: %s" % read_summary(p))
        d.shot("statistics-standard-%s.png" % tag)

        d.key("Escape")
        p.wait_gone(role="table", name="Figures per opponent")
        with open(os.path.join(data, "Scores", "gameScores Ann vs Ida.gsg"), "rb") as f:
            assert f.read() == damaged, "the damaged score file was changed"


def main():
    desktop.under_session_bus()
    games, hands = year_of_games()
    run("1280x800", None, games, hands)
    run("3840x2160", "2", games, hands)
    print("desktop statistics: passed")


if __name__ == "__main__":
    main()
