#!/usr/bin/env python3
"""Two real corvale programs on one X display: one hosts, the other joins by
typing 127.0.0.1, they chat before the table, both press "Play Gin", then the
joiner is killed and the host shows the lost connection. Every step is done
with the mouse and keyboard through xdotool; pictures of each step land in the
shots folder.

usage: two_programs.py <corvale> <shots folder>   (run under xvfb-run)
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

program, shots = sys.argv[1], sys.argv[2]
os.makedirs(shots, exist_ok=True)


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def window(name, timeout=30, exclude=()):
    end = time.time() + timeout
    while time.time() < end:
        for w in xdo("search", "--onlyvisible", "--name", "^" + name + "$").split():
            if w not in exclude:
                return w
        time.sleep(0.2)
    raise SystemExit("no window named %r appeared" % name)


def pid_windows(pid, name):
    return xdo("search", "--onlyvisible", "--pid", str(pid), "--name", "^" + name + "$").split()


def wait_pid_window(pid, name, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        found = pid_windows(pid, name)
        if found:
            return found[0]
        time.sleep(0.2)
    raise SystemExit("process %d shows no window named %r" % (pid, name))


def click(win, x, y):
    xdo("windowraise", win)
    xdo("windowactivate", win)
    xdo("mousemove", "--window", win, str(x), str(y))
    xdo("click", "1")
    time.sleep(0.3)


def type_text(text):
    xdo("type", "--delay", "30", text)
    time.sleep(0.2)


def key(name):
    xdo("key", name)
    time.sleep(0.2)


def shot(win, name):
    xdo("windowraise", win)
    time.sleep(0.5)
    subprocess.run(["import", "-window", win, os.path.join(shots, name)], check=False)


def start(name, data):
    env = dict(os.environ)
    env.update({
        "QT_QPA_PLATFORM": "xcb",
        "CORVALE_DATA_DIR": data,
        "CORVALE_SETTINGS_FILE": os.path.join(data, "settings.ini"),
        "CORVALE_GAME_PORT": env.get("CORVALE_GAME_PORT", "21028"),
        "CORVALE_CHAT_PORT": env.get("CORVALE_CHAT_PORT", "21029"),
        "SDL_AUDIODRIVER": "dummy",
        "CORVALE_PORT_MAPPING": "off",  # no search for a router on this machine's network
    })
    p = subprocess.Popen([program], env=env)
    sign_in = wait_pid_window(p.pid, "Corvale")
    time.sleep(8)  # the intro plays before the name can be typed
    # Name, accept, Internet opponent.
    click(sign_in, 166, 114)
    type_text(name)
    key("Return")
    time.sleep(1)
    click(sign_in, 101, 430)
    time.sleep(1)
    return p, sign_in


host_data = tempfile.mkdtemp(prefix="corvale-host-")
join_data = tempfile.mkdtemp(prefix="corvale-join-")
host, host_sign_in = start("Bob", host_data)
click(host_sign_in, 285, 308)  # Host a Game
host_win = wait_pid_window(host.pid, "Corvale Game Host")
time.sleep(2)
shot(host_win, "host_waiting.png")

client, client_sign_in = start("Ann", join_data)
click(client_sign_in, 285, 356)  # Join a Game
join_win = wait_pid_window(client.pid, "Corvale Client connection")
click(join_win, 223, 94)
key("ctrl+a")
type_text("127.0.0.1")
click(join_win, 499, 94)  # Connect
time.sleep(5)
click(join_win, 213, 320)  # the send box
type_text("Hello")
key("Return")
time.sleep(2)
shot(join_win, "join_connected.png")
shot(host_win, "host_hello.png")

# Both press "Play Gin".
click(host_win, 422, 360)
click(join_win, 398, 428)
time.sleep(8)
tables = {}
for who, p in (("host", host), ("join", client)):
    for w in pid_windows(p.pid, "Corvale"):
        shot(w, "table_%s_%s.png" % (who, w))
        tables[who] = w

# The joiner goes away: the host shows the lost connection.
client.send_signal(signal.SIGKILL)
client.wait()
time.sleep(3)
subprocess.run(["import", "-window", "root", os.path.join(shots, "host_lost.png")], check=False)
alive = host.poll() is None
host.terminate()
try:
    host.wait(10)
except subprocess.TimeoutExpired:
    host.kill()
print("host alive after the joiner died:", alive)
sys.exit(0 if alive else 1)
