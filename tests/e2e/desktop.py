"""Drives the installed game as a person meets it.

A virtual screen (Xvfb) with a real window manager (openbox), real key presses
and clicks through the X server's XTEST extension (xdotool), and what the
program shows read from the accessibility bus (AT-SPI), the way a screen
reader reads it.

    import desktop
    desktop.under_session_bus()          # first thing in main()
    with desktop.Desktop(screen="1280x800", shots=DIR) as d:
        p = d.start()                    # the installed corvale, fresh HOME
        d.click(p.find(role="push button", name="Accept"))
        d.type("Ann"); d.key("Return")
        d.shot("signed-in.png")

The prefix is $CORVALE_PREFIX (where the build was installed). Use Debian's
/usr/bin/python3: pyatspi is a Debian package.
"""
import atexit
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

_BUS_MARK = "CORVALE_DESKTOP_SESSION_BUS"
_children = []


def _reap_children():
    # Politely first: the accessibility bus launcher takes its own bus daemon
    # down only when it is asked to end.
    for proc in reversed(_children):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(timeout=5)


atexit.register(_reap_children)


def under_session_bus():
    """Re-runs this script inside its own D-Bus session with the AT-SPI bus
    started, so the program's accessibility tree can be read. Nothing of the
    machine's own session is touched."""
    if os.environ.get(_BUS_MARK) != "1":
        env = dict(os.environ)
        env[_BUS_MARK] = "1"
        # The accessibility bus puts its socket under XDG_RUNTIME_DIR (else
        # ~/.cache/at-spi): a directory of this run's own, so that desktop
        # tests running side by side do not share one bus.
        env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="corvale-bus-")
        sys.stdout.flush()
        os.execvpe("dbus-run-session",
                   ["dbus-run-session", "--", sys.executable, *sys.argv], env)
    launcher = subprocess.Popen(
        ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _children.append(launcher)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        probe = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if probe.returncode == 0 and "unix:" in probe.stdout:
            return
        time.sleep(0.1)
    raise RuntimeError("the accessibility bus did not start")


def _atspi():
    import pyatspi  # after the session bus exists
    return pyatspi


def pump(seconds=0.0):
    """Lets AT-SPI events arrive (they are delivered through GLib's loop)."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def _role(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return ""


def _name(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def showing(acc):
    try:
        return acc.getState().contains(_atspi().STATE_SHOWING)
    except Exception:
        return False


def extents(acc):
    """(x, y, width, height) on the screen."""
    pyatspi = _atspi()
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def text_of(acc):
    """The text of an editable or read-only text element, else its name."""
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return _name(acc)


def _matches(acc, name, role, showing_only):
    if role is not None and _role(acc) != role:
        return False
    if name is not None:
        n = _name(acc)
        if hasattr(name, "search"):
            if not name.search(n):
                return False
        elif n != name:
            return False
    return not showing_only or showing(acc)


def walk(acc, showing_only=False, depth=0, limit=40):
    """acc and every element below it; with showing_only, branches that do
    not show are not entered (far fewer calls on a busy table)."""
    if acc is None or depth > limit:
        return
    yield acc
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        if child is None or (showing_only and not showing(child)):
            continue
        yield from walk(child, showing_only, depth + 1, limit)



def description(acc):
    try:
        return acc.description or ""
    except Exception:
        return ""


def describe(acc, showing_only=True):
    """One line per element below acc: role, name and place; for failures."""
    lines = []
    for a in walk(acc):
        if showing_only and not showing(a):
            continue
        try:
            box = extents(a)
        except Exception:
            box = None
        lines.append("%s %r %s" % (_role(a), _name(a), box))
    return "\n".join(lines)


class Program:
    """One running copy of the installed game."""

    def __init__(self, desktop, proc, home, log):
        self.desktop = desktop
        self.proc = proc
        self.home = home
        self.log = log
        self._app = None
        self._events = []
        self._listeners = []

    @property
    def pid(self):
        return self.proc.pid

    def data_dir(self):
        return os.path.join(self.home, ".local", "share", "corvale")

    def settings_file(self):
        # The settings store is an INI file (QSettings::IniFormat), hence ".ini".
        return os.path.join(self.home, ".config", "Corvale", "Corvale.ini")

    def app(self, timeout=30):
        """The program's application object on the accessibility bus."""
        if self._app is not None:
            return self._app
        pyatspi = _atspi()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_running()
            desk = pyatspi.Registry.getDesktop(0)
            for i in range(desk.childCount):
                try:
                    a = desk.getChildAtIndex(i)
                    if a is not None and a.get_process_id() == self.proc.pid:
                        self._app = a
                        return a
                except Exception:
                    continue
            pump(0.2)
        raise AssertionError("the program never appeared on the accessibility bus")

    def check_running(self):
        if self.proc.poll() is not None:
            raise AssertionError("the program ended (status %s); its output:\n%s"
                                 % (self.proc.returncode, self.output()))

    def output(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    def all(self, name=None, role=None, showing_only=True, within=None):
        """Every element that matches; name may be a string or a compiled regex."""
        root = within if within is not None else self.app()
        try:
            root.clear_cache()
        except Exception:
            pass
        return [a for a in walk(root) if _matches(a, name, role, showing_only)]

    def names(self, role=None, showing_only=True, within=None):
        return [_name(a) for a in self.all(role=role, showing_only=showing_only,
                                           within=within)]

    def find(self, name=None, role=None, timeout=20, showing_only=True, within=None):
        """The first element that matches, waiting for it to appear."""
        deadline = time.monotonic() + timeout
        while True:
            self.check_running()
            found = self.all(name, role, showing_only, within)
            if found:
                return found[0]
            if time.monotonic() >= deadline:
                raise AssertionError("no %s named %r on screen; what shows:\n%s"
                                     % (role or "element", getattr(name, "pattern", name),
                                        describe(self.app())))
            pump(0.15)

    def wait_gone(self, name=None, role=None, timeout=20):
        deadline = time.monotonic() + timeout
        while self.all(name, role):
            if time.monotonic() >= deadline:
                raise AssertionError("%r is still on screen" % (name,))
            pump(0.15)

    def listen(self, *event_types):
        """Starts recording AT-SPI events of these types from this program;
        events() returns what arrived so far (as (type, source name, detail))."""
        pyatspi = _atspi()
        pid = self.proc.pid

        def heard(event):
            try:
                if event.source.get_process_id() != pid:
                    return
                self._events.append((event.type, _name(event.source),
                                     str(event.any_data) if event.any_data is not None else ""))
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(heard, *event_types)
        self._listeners.append((heard, event_types))

    def events(self, settle=0.3):
        pump(settle)
        return list(self._events)

    def kill(self):
        """As a crash ends it: SIGKILL, nothing saved on the way out."""
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait(timeout=10)

    def wait_exit(self, timeout=20):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end within %s s" % timeout)


class Desktop:
    """A virtual screen with a window manager; start() runs the game on it."""

    def __init__(self, screen="1280x800", scale=None, shots=None, prefix=None):
        self.width, self.height = (int(v) for v in screen.split("x"))
        self.scale = scale
        self.prefix = prefix or os.environ.get("CORVALE_PREFIX", "")
        # bin/ from cmake --install, games/ from the Debian package.
        found = [os.path.join(self.prefix, d, "corvale") for d in ("bin", "games")]
        found = [f for f in found if self.prefix and os.path.exists(f)]
        if not found:
            raise RuntimeError("no installed program: set CORVALE_PREFIX (now %r)" % self.prefix)
        self.program = found[0]
        self.shots = shots or os.environ.get("CORVALE_SHOTS") or tempfile.mkdtemp()
        os.makedirs(self.shots, exist_ok=True)
        self.workdir = tempfile.mkdtemp(prefix="corvale-desktop-")
        self.display = None
        self.programs = []
        self._server = None
        self._wm = None

    # The screen and the window manager.
    def __enter__(self):
        self._start_server()
        self._start_window_manager()
        return self

    def __exit__(self, *exc):
        for p in self.programs:
            if p.proc.poll() is None:
                p.proc.kill()
                p.proc.wait(timeout=10)
        for proc in (self._wm, self._server):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
        shutil.rmtree(self.workdir, ignore_errors=True)
        return False

    def _start_server(self):
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _children.append(self._server)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def _start_window_manager(self):
        self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _children.append(self._wm)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                 env=self.env(), stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True).stdout
            if "window id" in out:
                return
            time.sleep(0.1)
        raise RuntimeError("openbox did not take the screen")

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    # The program.
    def start(self, home=None, env=None):
        """Starts the installed corvale as a player would, with its own HOME
        (a fresh one unless given, so the real XDG places are used)."""
        if home is None:
            home = tempfile.mkdtemp(prefix="home-", dir=self.workdir)
        os.makedirs(home, exist_ok=True)
        penv = self.env()
        for key in list(penv):
            if key.startswith(("XDG_", "CORVALE_DATA", "CORVALE_SETTINGS", "CORVALE_INSTALL",
                               "QT_QPA_", "QT_SCALE", "QT_SCREEN")):
                del penv[key]
        penv.update({
            "HOME": home,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "SDL_AUDIODRIVER": os.environ.get("SDL_AUDIODRIVER", "dummy"),
            "XDG_RUNTIME_DIR": self.workdir,
            # The Host window would search the machine's network for a
            # router; only the router test, inside its own namespaces, lets it.
            "CORVALE_PORT_MAPPING": "off",
        })
        if self.scale is not None:
            penv["QT_SCALE_FACTOR"] = str(self.scale)
        penv.update(env or {})
        log = os.path.join(self.shots, "program-%d.log" % (len(self.programs) + 1))
        with open(log, "w") as out:
            proc = subprocess.Popen([self.program], env=penv,
                                    stdout=out, stderr=subprocess.STDOUT, cwd=home)
        _children.append(proc)
        program = Program(self, proc, home, log)
        self.programs.append(program)
        return program

    # Real input.
    def _xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, timeout=30)
        if result.returncode != 0:
            raise RuntimeError("xdotool %s: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def click_at(self, x, y, button=1, double=False):
        self._xdotool("mousemove", "--sync", str(int(x)), str(int(y)))
        args = ["click"]
        if double:
            args += ["--repeat", "2", "--delay", "80"]
        self._xdotool(*args, str(button))
        pump(0.05)

    def click(self, acc, button=1, double=False, dx=0, dy=0):
        """Clicks the middle of an element (plus an offset), as a person does."""
        x, y, w, h = extents(acc)
        if w <= 0 or h <= 0:
            raise AssertionError("%r has no place on the screen" % _name(acc))
        # Qt reports places in its own pixels: QT_SCALE_FACTOR of them to a
        # pixel of the screen's.
        f = float(self.scale or 1)
        self.click_at((x + w // 2 + dx) * f, (y + h // 2 + dy) * f, button, double)

    def key(self, *keys):
        """Presses keys by their X names: "n", "Tab", "space", "F1", "shift+Tab"."""
        self._xdotool("key", "--delay", "60", *keys)
        pump(0.05)

    def type(self, text):
        self._xdotool("type", "--delay", "40", text)
        pump(0.05)

    # What shows.
    def shot(self, name):
        path = os.path.join(self.shots, name)
        subprocess.run(["import", "-window", "root", path], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def grey(self, x, y, w, h):
        """The screen's pixels in a rectangle (screen pixels) as rows of grey
        levels 0..255."""
        out = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                              "-colorspace", "Gray", "-depth", "8", "gray:-"],
                             env=self.env(), check=True, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout
        return [out[r * w:(r + 1) * w] for r in range(h)]

    def windows(self, program):
        """The program's visible top windows: (title, x, y, width, height)."""
        out = self._xdotool_maybe("search", "--onlyvisible", "--pid", str(program.pid))
        found = []
        for wid in out.split():
            geo = self._xdotool_maybe("getwindowgeometry", "--shell", wid)
            values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            name = self._xdotool_maybe("getwindowname", wid).strip()
            if "WIDTH" in values:
                found.append((name, int(values["X"]), int(values["Y"]),
                              int(values["WIDTH"]), int(values["HEIGHT"])))
        return found

    def _xdotool_maybe(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, timeout=30)
        return result.stdout if result.returncode == 0 else ""

    def on_screen(self, acc):
        """Whether the whole element lies on the screen."""
        x, y, w, h = extents(acc)
        f = float(self.scale or 1)
        return w > 0 and h > 0 and x >= 0 and y >= 0 and (x + w) * f <= self.width and \
            (y + h) * f <= self.height


def repeated_lines(rows):
    """The share of a picture's rows and columns that are exact copies of the
    one before. A picture blown up f times from fewer pixels repeats about
    1 - 1/f of its lines (two thirds at three times); one drawn pixel for
    pixel repeats only where it is flat."""
    same = sum(1 for r in range(len(rows) - 1) if rows[r] == rows[r + 1])
    cols = list(zip(*rows))
    same += sum(1 for c in range(len(cols) - 1) if cols[c] == cols[c + 1])
    return same / float(len(rows) + len(cols) - 2)


def sharpness(rows):
    """How much of a picture's contrast lies in single-pixel steps: the energy
    of differences between neighbours against that of differences two pixels
    apart. Hard edges score about 0.5; a picture smoothly blown up from fewer
    pixels spreads each edge over several and scores about 0.3 or less."""
    near = far = 0
    for r in range(len(rows) - 2):
        a, b, c = rows[r], rows[r + 1], rows[r + 2]
        for x in range(len(a) - 2):
            near += (a[x + 1] - a[x]) ** 2 + (b[x] - a[x]) ** 2
            far += (a[x + 2] - a[x]) ** 2 + (c[x] - a[x]) ** 2
    return near / float(far) if far else 0.0


def wait_until(what, condition, timeout=20, step=0.15):
    """Waits (letting events in) until condition() is true; fails with what."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError("timed out waiting for " + what)
        pump(step)


def matching(pattern):
    return re.compile(pattern)
