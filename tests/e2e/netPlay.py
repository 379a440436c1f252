#!/usr/bin/env python3
"""Two programs play a network game over loopback (run under xvfb-run).

Each side is the real program with a click robot inside (e2e_netPlayer), in
its own data folder, on test ports. The host signs in and hosts, the joiner
connects to 127.0.0.1.

  netPlay.py <e2e_netPlayer> <shots> play   a whole scored hand: both score
                                            files hold the same hands, mirrored;
                                            chat and hurry arrived at the table
  netPlay.py <e2e_netPlayer> <shots> lost   the joiner is killed mid-hand: the
                                            host shows the message, keeps its
                                            files as they were, its host window
                                            comes back waiting; cancelled, the
                                            sign-in window plays the computer
"""
import json
import os
import queue
import signal
import subprocess
import sys
import tempfile
import threading
import time

player, shots, mode = sys.argv[1], sys.argv[2], sys.argv[3]
os.makedirs(shots, exist_ok=True)
base = 23000 + (os.getpid() % 3000) * 2
events = queue.Queue()
procs = []


def start(side, name, data, extra=()):
    env = dict(os.environ)
    env.update({
        "QT_QPA_PLATFORM": "xcb",
        "CORVALE_DATA_DIR": data,
        "CORVALE_SETTINGS_FILE": os.path.join(data, "settings.ini"),
        "CORVALE_GAME_PORT": str(base),
        "CORVALE_CHAT_PORT": str(base + 1),
        "CORVALE_PORT_MAPPING": "off",  # no search for a router on this machine's network
    })
    p = subprocess.Popen([player, side, name, "1", shots, *extra], env=env,
                         stdout=subprocess.PIPE, text=True)
    procs.append(p)

    def read():
        for line in p.stdout:
            line = line.strip()
            print(side + ": " + line, flush=True)
            try:
                events.put((side, json.loads(line)))
            except ValueError:
                pass
        events.put((side, {"exited": True, "status": p.wait()}))
        print("%s: exited with status %s" % (side, p.returncode), flush=True)

    threading.Thread(target=read, daemon=True).start()
    return p


def wait_for(test, timeout, what):
    end = time.time() + timeout
    while time.time() < end:
        try:
            side, e = events.get(timeout=0.5)
        except queue.Empty:
            continue
        if test(side, e):
            return side, e
    fail("timed out waiting for " + what)


def fail(message):
    print("FAIL: " + message, flush=True)
    for p in procs:
        p.kill()
    sys.exit(1)


def files_of(folder):
    """Every score file of a data folder, name -> bytes."""
    out = {}
    for root, _, names in os.walk(os.path.join(folder, "Scores")):
        for n in names:
            with open(os.path.join(root, n), "rb") as f:
                out[os.path.relpath(os.path.join(root, n), folder)] = f.read()
    return out


with tempfile.TemporaryDirectory() as host_data, tempfile.TemporaryDirectory() as join_data:
    start("host", "Ann", host_data, ["lost"] if mode == "lost" else [])
    wait_for(lambda s, e: s == "host" and e.get("hosting"), 60, "the host window")
    start("join", "Bob", join_data)

    if mode == "play":
        done = {}
        messages = []
        hurry = False
        while len(done) < 2:
            side, e = wait_for(lambda s, e: True, 300, "both sides to finish a hand")
            if e.get("exited") and side not in done:
                fail(side + " ended before its hand was done")
            if "message" in e:
                messages.append((side, e["message"]))
            if e.get("hurry"):
                hurry = hurry or side == "join"
            if e.get("done"):
                done[side] = e
        for side, text in messages:
            if "lost" in text or "not possible" in text:
                fail("%s was told: %s" % (side, text))
        h, c = done["host"], done["join"]
        hf, cf = h["files"], c["files"]
        if hf["hands"] < 1 or hf["hands"] != cf["hands"]:
            fail("hands on file differ or none: %r / %r" % (hf["hands"], cf["hands"]))
        if hf["player"] != cf["opponent"] or hf["opponent"] != cf["player"]:
            fail("score files do not mirror each other: %r / %r" % (hf, cf))
        if h["my_total"] != c["peer_total"] or h["peer_total"] != c["my_total"]:
            fail("game totals disagree")
        if "Good luck, Ann" not in h["chat"]:
            fail("the joiner's chat line did not reach the host's table: %r" % h["chat"])
        if not hurry:
            fail("the host's hurry message did not reach the joiner")
        print("PASS: %d hand(s), host %s, client %s" % (hf["hands"], hf["player"], cf["player"]))

    elif mode == "lost":
        wait_for(lambda s, e: s == "host" and e.get("dealt"), 120, "the host's first deal")
        before = files_of(host_data)
        time.sleep(1.0)
        procs[1].send_signal(signal.SIGKILL)
        seen = []
        waits = None
        while True:
            side, e = wait_for(lambda s, e: s == "host", 60, "the host to return to sign-in")
            if "message" in e:
                seen.append(e["message"])
            if e.get("hostWaits"):
                waits = e
            if e.get("signIn"):
                break
            if e.get("exited"):
                fail("the host ended")
        if not any(m.startswith("The connection to your opponent has been lost.") for m in seen):
            fail("no lost-connection message: %r" % seen)
        if not waits or waits["banner"] != "Corvale is waiting for an opponent." \
                or waits["playGin"] or waits["tableShown"]:
            fail("the host window did not come back waiting: %r" % waits)
        if e["networkGame"] or e["connected"] or e["tableShown"]:
            fail("still in the network game at sign-in: %r" % e)
        if files_of(host_data) != before:
            fail("the host's score files changed after the connection was lost")
        side, e = wait_for(lambda s, e: s == "host" and (e.get("computerHand") or e.get("exited")),
                           120, "a hand against the computer")
        if not e.get("computerHand") or e["networkGame"]:
            fail("no computer game after the network game: %r" % e)
        print("PASS: lost connection -> host window waiting -> sign-in -> a hand against " + e["opponent"])

    for p in procs:
        try:
            p.wait(timeout=15)
        except subprocess.TimeoutExpired:
            p.kill()
