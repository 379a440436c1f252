#!/usr/bin/env python3
"""Two real corvale-sim processes play each other over loopback.

    twoProcesses.py SIM play   -- N games with a fixed seed: both sides agree on
                                  every hand, its dealer and their score files
    twoProcesses.py SIM lost   -- the client is killed mid-game: the host says
                                  so, ends with status 1, its files stay readable
    twoProcesses.py SIM play ADDRESS -- the same game, the client joining the
                                  host at ADDRESS ("[::1]", "::1", a name)
"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time


def free_port_pair():
    for _ in range(200):
        a = socket.socket()
        a.bind(("127.0.0.1", 0))
        port = a.getsockname()[1]
        b = socket.socket()
        try:
            if port >= 65534:
                continue
            b.bind(("127.0.0.1", port + 1))
            return port
        except OSError:
            continue
        finally:
            a.close()
            b.close()
    raise SystemExit("no two free ports")


def wait_listening(proc):
    # The host says when it listens; a probe connection would take the one
    # game connection it accepts.
    line = proc.stdout.readline()
    if '"listening"' not in line:
        proc.kill()
        raise SystemExit("host did not listen: %s %s" % (line, proc.stderr.read()))
    return line


def start(sim, args, data):
    env = dict(os.environ)
    env["CORVALE_DATA_DIR"] = data
    env["CORVALE_SETTINGS_FILE"] = os.path.join(data, "settings.ini")
    return subprocess.Popen([sim] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, env=env)


def lines_of(text):
    out = []
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("{"):
            out.append(json.loads(line))
    return out


def fail(message, *outputs):
    print("FAIL:", message)
    for o in outputs:
        print(o)
    sys.exit(1)


def play(sim, address="127.0.0.1"):
    port = free_port_pair()
    games = os.environ.get("GAMES", "3")
    seed = os.environ.get("SEED", "11")
    traits = os.environ.get("TRAITS", "5,5,5,5,5")
    with tempfile.TemporaryDirectory() as tmp:
        host = start(sim, ["host", "--port", str(port), "--games", games, "--seed", seed,
                           "--traits", traits, "--new-hands-after", "4", "--new-match-after", "1"],
                     os.path.join(tmp, "host"))
        first = wait_listening(host)
        client = start(sim, ["join", address, "--port", str(port), "--games", games,
                             "--seed", seed, "--traits", traits], os.path.join(tmp, "client"))
        try:
            hout, herr = host.communicate(timeout=500)
            cout, cerr = client.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            host.kill()
            client.kill()
            hout, herr = host.communicate()
            cout, cerr = client.communicate()
            fail("timed out", hout, herr, cout, cerr)
        if host.returncode != 0 or client.returncode != 0:
            fail("exit status %s / %s" % (host.returncode, client.returncode), hout, herr, cout,
                 cerr)
        h, c = lines_of(hout), lines_of(cout)
        hh = [x for x in h if "hand" in x]
        ch = [x for x in c if "hand" in x]
        if len(hh) != len(ch):
            fail("hand counts differ: %d vs %d" % (len(hh), len(ch)), hout, cout)
        for a, b in zip(hh, ch):
            if (a["dealer"] != b["dealer"] or a["ending"] != b["ending"]
                    or a["my_points"] != b["peer_points"] or a["peer_points"] != b["my_points"]
                    or a["my_total"] != b["peer_total"] or a["peer_total"] != b["my_total"]):
                fail("hand %d differs:\n%s\n%s" % (a["hand"], a, b))
        endings = {x["ending"] for x in hh}
        agreed = [x for x in c if x.get("agreed")]
        replies = [x for x in h if x.get("reply") == "affirmative"]
        hf = [x for x in h if "files" in x]
        cf = [x for x in c if "files" in x]
        if not hf or not cf:
            fail("no score files reported", hout, cout)
        hf, cf = hf[-1], cf[-1]
        if hf["player"] != cf["opponent"] or hf["opponent"] != cf["player"]:
            fail("score files do not mirror each other:\n%s\n%s" % (hf, cf))
        if hf["games"] != cf["games"] or hf["hands"] != cf["hands"]:
            fail("score file counts differ:\n%s\n%s" % (hf, cf))
        print("joined %s: hands %d, endings %s, new hands/match agreed %d/%d, dealers %s" % (
            address, len(hh), sorted(endings), len(agreed), len(replies),
            "".join("H" if x["dealer"] == "host" else "C" for x in hh)))
        want_hands = int(os.environ.get("MIN_HANDS", "50"))
        if len(hh) < want_hands:
            fail("only %d hands" % len(hh))
        for e in os.environ.get("ENDINGS", "knock,gin,undercut,drawn").split(","):
            if e and e not in endings:
                fail("no hand ended by %s (seed %s)" % (e, seed))
        if os.environ.get("REQUESTS", "1") == "1" and (len(agreed) < 2 or len(replies) < 2):
            fail("new hands and new match were not both agreed", hout, cout)


def lost(sim):
    port = free_port_pair()
    with tempfile.TemporaryDirectory() as tmp:
        host = start(sim, ["host", "--port", str(port), "--games", "50", "--seed", "3"],
                     os.path.join(tmp, "host"))
        first = wait_listening(host)
        client = start(sim, ["join", "127.0.0.1", "--port", str(port), "--games", "50",
                             "--seed", "3"], os.path.join(tmp, "client"))
        # Let a few hands go by, then kill the client in the middle of play.
        seen = []
        end = time.time() + 120
        while time.time() < end and len(seen) < 4:
            line = client.stdout.readline()
            if not line:
                break
            if '"hand"' in line:
                seen.append(line)
        client.kill()
        client.wait()
        try:
            hout, herr = host.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            host.kill()
            fail("the host never noticed the lost connection")
        if host.returncode != 1:
            fail("host exit status %s" % host.returncode, hout, herr)
        if "The connection to your opponent has been lost." not in herr:
            fail("no lost-connection message", herr)
        h = lines_of(hout)
        if not any(x.get("indicator") == "Off Line" for x in h):
            fail("indicator not Off Line", hout)
        files = [x for x in h if "files" in x]
        hands = [x for x in h if "hand" in x]
        if not files or not hands:
            fail("no files or hands", hout)
        # The files hold every hand scored before the drop, and read back.
        if files[-1]["hands"] != hands[-1]["hands_in_game"]:
            fail("score file holds %s hands, the game %s" % (files[-1]["hands"],
                                                             hands[-1]["hands_in_game"]), hout)
        print("lost after %d hands; host: %s" % (len(hands), herr.strip().splitlines()[-1]))


if __name__ == "__main__":
    {"play": play, "lost": lost}[sys.argv[2]](sys.argv[1], *sys.argv[3:])
