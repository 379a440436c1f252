#!/usr/bin/python3
"""The installed game behind a real home router: Debian's miniupnpd as the
gateway, in network namespaces this test makes (the player's network "lan",
the router "gw", the outside "wan"). Nothing leaves the three namespaces: gw
and wan have no route anywhere else, and the game runs inside lan.

Checked, as a person meets it (real clicks, the Host window read through the
accessibility bus):
- opening the Host window maps TCP 1028 and 1029 in the router (its own table,
  with our lease) and shows the router's internet address; how long that
  takes is printed;
- closing the window removes both mappings;
- a program killed while hosting leaves them, and the next start removes them
  without being asked;
- with no router: the sentence that the ports are closed, the machine's global
  IPv6 address as a way in, and a second program (corvale-sim) joining by a
  name that has only an AAAA record.

Needs root and `ip netns`; without them it says so and is skipped (exit 77).

    desktop_router.py            (CORVALE_PREFIX: the installed build)
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import matching  # noqa: E402

SKIP = 77
INSIDE = "CORVALE_ROUTER_LAB"
LAN_IP, GW_LAN_IP = "192.168.77.2", "192.168.77.1"
# The router's internet side. miniupnpd maps nothing on a reserved or private
# external address; this one exists only inside the test's namespaces.
GW_WAN_IP, WAN_IP = "45.0.0.1", "45.0.0.2"
LAN_IP6 = "2001:db8:77::2"
FRIEND_NAME = "friend.corvale.test"  # an AAAA record only, in lan's hosts file
CLOSED = ("Your router did not open the game ports; a friend on another network cannot join "
          "unless you forward TCP ports 1028 and 1029 to this computer")


def run(*args, check=True):
    result = subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, timeout=60)
    if check and result.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(args), result.stdout.strip()))
    return result.stdout


# ------------------------------------------------------------------ the lab

def names_of(pid):
    return {k: "corvale-%s-%d" % (k, pid) for k in ("lan", "gw", "wan")}


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def remove_lab(lab):
    pid = lab.get("miniupnpd")
    if pid and alive(pid):
        os.kill(pid, signal.SIGTERM)
        for _ in range(50):
            if not alive(pid):
                break
            time.sleep(0.1)
    for ns in lab["names"].values():
        subprocess.run(["ip", "netns", "del", ns], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    shutil.rmtree("/etc/netns/" + lab["names"]["lan"], ignore_errors=True)
    if lab.get("dir"):
        shutil.rmtree(lab["dir"], ignore_errors=True)


def remove_stale_labs():
    """Namespaces an earlier run left when it was killed (its pid is gone)."""
    listed = run("ip", "netns", "list", check=False)
    for name in re.findall(r"^corvale-(?:lan|gw|wan)-(\d+)", listed, re.M):
        if not alive(int(name)):
            remove_lab({"names": names_of(int(name))})


def make_lab():
    remove_stale_labs()
    n = names_of(os.getpid())
    lab = {"names": n, "dir": tempfile.mkdtemp(prefix="corvale-router-")}
    try:
        for ns in n.values():
            run("ip", "netns", "add", ns)
        tag = str(os.getpid() % 100000)
        lan, gwl, gww, wan = "cvl" + tag, "cvg" + tag, "cvw" + tag, "cvo" + tag
        run("ip", "link", "add", lan, "type", "veth", "peer", "name", gwl)
        run("ip", "link", "set", lan, "netns", n["lan"])
        run("ip", "link", "set", gwl, "netns", n["gw"])
        run("ip", "link", "add", gww, "type", "veth", "peer", "name", wan)
        run("ip", "link", "set", gww, "netns", n["gw"])
        run("ip", "link", "set", wan, "netns", n["wan"])
        for ns, dev, addr in ((n["lan"], lan, LAN_IP + "/24"), (n["gw"], gwl, GW_LAN_IP + "/24"),
                              (n["gw"], gww, GW_WAN_IP + "/24"), (n["wan"], wan, WAN_IP + "/24")):
            run("ip", "-n", ns, "addr", "add", addr, "dev", dev)
            run("ip", "-n", ns, "link", "set", dev, "up")
            run("ip", "-n", ns, "link", "set", "lo", "up")
        # The search for the router is multicast: lan needs a way out, to gw.
        run("ip", "-n", n["lan"], "route", "add", "default", "via", GW_LAN_IP)
        # What miniupnpd 2.3.1 expects to find (Debian's own set-up script fails).
        for chain in ("miniupnpd", "prerouting_miniupnpd", "postrouting_miniupnpd"):
            if chain == "miniupnpd":
                run("ip", "netns", "exec", n["gw"], "nft", "add", "table", "inet", "filter")
            run("ip", "netns", "exec", n["gw"], "nft", "add", "chain", "inet", "filter", chain)
        os.makedirs("/etc/netns/" + n["lan"], exist_ok=True)
        with open("/etc/netns/%s/hosts" % n["lan"], "w") as f:
            f.write("127.0.0.1 localhost\n%s %s\n" % (LAN_IP6, FRIEND_NAME))
        conf = os.path.join(lab["dir"], "miniupnpd.conf")
        with open(conf, "w") as f:
            f.write("ext_ifname=%s\nlistening_ip=%s\nport=5000\nenable_upnp=yes\n"
                    "enable_natpmp=yes\nsecure_mode=no\n"
                    "uuid=3d3cec3a-8cf0-11e0-98ee-00163e1f0a77\n"
                    "allow 1024-65535 192.168.77.0/24 1024-65535\n"
                    "deny 0-65535 0.0.0.0/0 0-65535\n" % (gww, gwl))
        log = open(os.path.join(lab["dir"], "miniupnpd.log"), "w")
        daemon = subprocess.Popen(["ip", "netns", "exec", n["gw"], "timeout", "900",
                                   "miniupnpd", "-f", conf, "-d"],
                                  stdout=log, stderr=subprocess.STDOUT)
        lab["miniupnpd"] = daemon.pid
        lab["lan_dev"] = lan
        lab["log"] = log.name
        deadline = time.monotonic() + 15
        while "HTTP listening" not in open(log.name).read():
            if daemon.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("miniupnpd did not start:\n" + open(log.name).read())
            time.sleep(0.1)
        return lab
    except BaseException:
        remove_lab(lab)
        raise


def outer():
    if os.geteuid() != 0:
        print("SKIP: the router test makes network namespaces and needs root")
        sys.exit(SKIP)
    if not shutil.which("ip") or subprocess.run(["ip", "netns", "list"],
                                                stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL).returncode != 0:
        print("SKIP: `ip netns` is not available here")
        sys.exit(SKIP)
    for tool in ("miniupnpd", "upnpc", "nft"):
        if not shutil.which(tool):
            raise SystemExit("FAIL: %s is missing (scripts/install-deps.sh installs it)" % tool)
    lab = make_lab()
    status = 1
    try:
        env = dict(os.environ)
        env[INSIDE] = json.dumps(lab)
        status = subprocess.run(["ip", "netns", "exec", lab["names"]["lan"], sys.executable,
                                 os.path.abspath(__file__)], env=env).returncode
        if status != 0:
            print("miniupnpd's log:\n" + open(lab["log"]).read())
    finally:
        remove_lab(lab)
    sys.exit(status)


# ------------------------------------------------------------------ inside lan

def mappings():
    """The router's table as its own client lists it: {port: (client, desc, lease)}."""
    out = run("upnpc", "-l", check=False)
    found = {}
    for m in re.finditer(r"TCP\s+(\d+)->([\d.]+):(\d+)\s+'([^']*)'\s+'[^']*'\s+(\d+)", out):
        found[int(m.group(1))] = (m.group(2), m.group(4), int(m.group(5)))
    return found, out


def sign_in_and_host(d, p, name="Ann"):
    d.click(p.find(role="text", timeout=40))
    d.type(name)
    d.key("Return")
    p.find(role="label", name=name)
    d.click(p.find(role="push button", name=matching(r"^Internet\s+opponent$")))
    started = time.monotonic()
    d.click(p.find(role="push button", name=matching(r"Host\s+a\s+Game")))
    p.find(role="label", name="Corvale is waiting for an opponent.", timeout=30)
    return started


def reach_lines(p):
    """The Host window's who-and-where lines as (who, address) pairs."""
    labels = p.names(role="label")
    whos = ("Anywhere on the internet:", "Anywhere, over IPv6:", "On your own network:")
    out = []
    for i, text in enumerate(labels):
        if text in whos and i + 1 < len(labels):
            out.append((text, labels[i + 1]))
    return out


def inner():
    lab = json.loads(os.environ[INSIDE])
    desktop.under_session_bus()
    sim = os.path.join(os.environ.get("CORVALE_PREFIX", ""), "bin", "corvale-sim")
    on = {"CORVALE_PORT_MAPPING": "on"}
    home = tempfile.mkdtemp(prefix="corvale-router-home-")
    with desktop.Desktop(screen="1280x800") as d:
        # 1. The router opens the ports and tells its address.
        p = d.start(home=home, env=on)
        started = sign_in_and_host(d, p)
        p.find(role="label", name=GW_WAN_IP, timeout=40)
        shown = time.monotonic() - started
        print("external address shown %.2f s after pressing Host a Game" % shown)
        p.find(role="label",
               name="Your router opened TCP ports 1028 and 1029 to this computer while you host.")
        lines = reach_lines(p)
        want = [("Anywhere on the internet:", GW_WAN_IP), ("On your own network:", LAN_IP)]
        if lines != want:
            raise AssertionError("reach lines %r, wanted %r" % (lines, want))
        if len(p.all(role="push button", name="Copy")) != 2:
            raise AssertionError("a Copy button for each line: %r" % p.names(role="push button"))
        table, raw = mappings()
        for port, kind in ((1028, "Corvale game"), (1029, "Corvale chat")):
            if port not in table:
                raise AssertionError("no mapping of %d in the router:\n%s" % (port, raw))
            client, desc, lease = table[port]
            if client != LAN_IP or desc != kind or not 3000 < lease <= 3600:
                raise AssertionError("mapping of %d: %r" % (port, table[port]))
        rules = run("ip", "netns", "exec", lab["names"]["gw"], "nft", "list", "ruleset")
        if not re.search(r"dport 1028 .*dnat.*%s" % re.escape(LAN_IP), rules):
            raise AssertionError("no forwarding rule for 1028 in the router:\n" + rules)
        print("router table: %s" % sorted(table.items()))
        d.shot("host-mapped.png")

        # 2. Closing the window removes both mappings.
        d.click(p.find(role="push button", name="Cancel"))
        closed = time.monotonic()
        desktop.wait_until("the mappings to go after Cancel",
                           lambda: not (set(mappings()[0]) & {1028, 1029}), timeout=20)
        print("mappings removed %.2f s after Cancel" % (time.monotonic() - closed))

        # 3. Killed while hosting: the next start removes what it left.
        d.click(p.find(role="push button", name=matching(r"^Internet\s+opponent$")))
        d.click(p.find(role="push button", name=matching(r"Host\s+a\s+Game")))
        p.find(role="label", name=GW_WAN_IP, timeout=40)
        p.kill()
        table, raw = mappings()
        if not {1028, 1029} <= set(table):
            raise AssertionError("the killed program's mappings are gone already:\n" + raw)
        record = os.path.join(home, ".local/share/corvale/data/portMap.dta")
        if not os.path.exists(record):
            raise AssertionError("no record of the mappings at " + record)
        p = d.start(home=home, env=on)
        restarted = time.monotonic()
        desktop.wait_until("the next start to remove the left-over mappings",
                           lambda: not (set(mappings()[0]) & {1028, 1029}), timeout=30)
        print("left-over mappings removed %.2f s after the next start"
              % (time.monotonic() - restarted))
        desktop.wait_until("the record to go", lambda: not os.path.exists(record), timeout=10)

        # 4. No router at all, and a global IPv6 address: the sentence, the
        # IPv6 way in, and a friend joining by an AAAA name.
        os.kill(lab["miniupnpd"], signal.SIGTERM)
        run("ip", "addr", "add", LAN_IP6 + "/64", "dev", lab["lan_dev"], "nodad")
        sign_in_and_host(d, p)
        p.find(role="label", name=CLOSED, timeout=30)
        lines = reach_lines(p)
        want = [("Anywhere, over IPv6:", LAN_IP6), ("On your own network:", LAN_IP)]
        if lines != want:
            raise AssertionError("reach lines %r, wanted %r" % (lines, want))
        d.shot("host-no-router-ipv6.png")
        friend = subprocess.Popen([sim, "join", FRIEND_NAME, "--games", "1", "--seed", "3"],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                  env=dict(os.environ, CORVALE_DATA_DIR=tempfile.mkdtemp()))
        try:
            p.find(role="label", name="Connected to Client", timeout=40)
            d.shot("host-joined-over-ipv6.png")
        finally:
            friend.kill()
            friend.wait(timeout=10)
        print("a friend joined by the AAAA name %s" % FRIEND_NAME)
        p.kill()
    shutil.rmtree(home, ignore_errors=True)
    print("desktop router: passed")


def main():
    if os.environ.get(INSIDE):
        inner()
    else:
        outer()


if __name__ == "__main__":
    main()
