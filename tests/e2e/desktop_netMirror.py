#!/usr/bin/python3
"""Two people, two tables that agree.

Two installed programs on one desktop, each with its own HOME, play each
other over loopback on test ports. Everything is done with real clicks and
keys (XTEST) and read back through the accessibility bus, as a person and a
screen reader meet it. After every hand the two tables must mirror each
other: both score panels, both score pads (every column), the names, the
rules in force, the stock count.

The story: Ann hosts with Lucky Lou as her proxy, Bob joins with The Boss;
each table shows the other player's proxy (its remarks are that character's)
and that character's sponsor (Lucky Lou has one, The Boss none).
The host switches Hollywood scoring on while the joiner reads the rules; the
joiner asks for a change, then accepts. Hands are played until one ended
with a lay-off and one with a gin (the players steer towards them: both
hands are known to the test, not to the programs), then New Hands and New
Match are agreed, the host goes back to standard scoring and a standard hand
follows. Then Bob's program is killed mid-hand: Ann is told, her host window
comes back waiting, and Bob, started again, joins the same window and they
play on.

The character at the table has no accessible name; who sits there is read
from the remark it says (the hurry message), which comes from that
character's own talk file. Colours (which options the game information panel
inks black) cannot be read; the rules are compared by their readable parts:
the bonus values, the dealer and Hollywood captions, the game type caption,
the score panel's first row and which score pad opens.
"""
import itertools
import os
import re
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import extents, pump, showing, wait_until  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RANKS = ["Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
         "Jack", "Queen", "King"]
SUITS = ["clubs", "diamonds", "spades", "hearts"]
CARD_NAME = re.compile(r"^(%s) of (%s)$" % ("|".join(RANKS), "|".join(SUITS)))


def card_of(name):
    m = CARD_NAME.match(name or "")
    if not m:
        return 0
    return SUITS.index(m.group(2)) * 13 + RANKS.index(m.group(1)) + 1


def rank(c):
    return (c - 1) % 13 + 1


def suit(c):
    return (c - 1) // 13


def value(c):
    return min(rank(c), 10)


def melds_of(cards):
    """Every set and run among the cards, as frozensets."""
    found = set()
    by_rank = {}
    for c in cards:
        by_rank.setdefault(rank(c), []).append(c)
    for same in by_rank.values():
        for n in (3, 4):
            for combo in itertools.combinations(same, n):
                found.add(frozenset(combo))
    held = set(cards)
    for c in cards:
        run = [c]
        while rank(run[-1]) < 13 and run[-1] + 1 in held:
            run.append(run[-1] + 1)
            if len(run) >= 3:
                found.add(frozenset(run))
    return list(found)


def arrangement(cards):
    """(deadwood, melds) of the best arrangement."""
    cards = list(cards)
    melds = melds_of(cards)
    best = [sum(value(c) for c in cards), []]

    def search(start, used, chosen):
        dead = sum(value(c) for c in cards if c not in used)
        if dead < best[0]:
            best[0], best[1] = dead, list(chosen)
        for i in range(start, len(melds)):
            if not (melds[i] & used):
                chosen.append(melds[i])
                search(i + 1, used | melds[i], chosen)
                chosen.pop()

    search(0, frozenset(), [])
    return best[0], best[1]


def deadwood(cards):
    return arrangement(cards)[0]


def fits(card, melds):
    """Whether a card lays off onto one of these melds."""
    for m in melds:
        ranks = {rank(c) for c in m}
        if len(ranks) == 1:
            if rank(card) in ranks and card not in m:
                return True
        elif suit(card) == suit(next(iter(m))):
            lo, hi = min(m), max(m)
            if (card == lo - 1 and rank(lo) > 1) or (card == hi + 1 and rank(hi) < 13):
                return True
    return False


def talk_lines(character_file, kind):
    """The lines of a section of a character's source text."""
    lines, inside = [], False
    with open(os.path.join(SOURCE, "resources", "characters", character_file),
              encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                inside = line == "[%s]" % kind
                continue
            if inside and line and not line.startswith("#"):
                lines.append(line)
    return lines


def line_records(texts):
    """A line-record file: 128-byte records, 16-bit length and 8-bit text."""
    out = b""
    for t in texts:
        raw = t.encode("latin-1")
        out += (struct.pack("<H", len(raw)) + raw).ljust(128, b"\0")
    return out


STARTED = time.monotonic()


def fail(message):
    raise AssertionError(message)


# The harness's own readers of an element's role, name and description.
role = desktop._role
name = desktop._name
description = desktop.description


def walk(acc):
    """Showing elements below acc (hidden branches are not entered)."""
    return desktop.walk(acc, showing_only=True)


class Side:
    """One player at one installed program."""

    def __init__(self, d, player, proxy, home, env):
        self.d = d
        self.player = player
        self.proxy = proxy
        self.home = home
        self.env = env
        self.p = None
        self.table_frame = None
        self.opponent = None

    def start(self):
        self.p = self.d.start(home=self.home, env=self.env)
        self.table_frame = None
        self.listening = False
        self.p.app(timeout=90)  # two programs starting on a busy machine
        return self

    # ---- reading

    def frames(self):
        app = self.p.app()
        out = []
        for i in range(app.childCount):
            try:
                w = app.getChildAtIndex(i)
            except Exception:
                continue
            if w is not None and showing(w):
                out.append(w)
        return out

    def elements(self, within=None):
        roots = [within] if within is not None else self.frames()
        for r in roots:
            yield from walk(r)

    def find(self, name_is=None, role_is=None, within=None, timeout=20, where=""):
        deadline = time.monotonic() + timeout
        while True:
            self.p.check_running()
            for a in self.elements(within):
                if role_is is not None and role(a) != role_is:
                    continue
                n = name(a)
                if name_is is None or (n == name_is if isinstance(name_is, str)
                                       else name_is.search(n)):
                    return a
            if time.monotonic() >= deadline:
                pattern = getattr(name_is, "pattern", name_is)
                fail("%s: no %s %r %s; showing:\n%s" % (
                    self.player, role_is or "element", pattern, where,
                    "\n".join("%s %r" % (role(a), name(a)) for a in self.elements(within))))
            pump(0.1)

    def frame_with(self, name_is, role_is=None, timeout=20):
        """The top window holding an element."""
        deadline = time.monotonic() + timeout
        while True:
            for f in self.frames():
                for a in walk(f):
                    n = name(a)
                    if (role_is is None or role(a) == role_is) and \
                            (n == name_is if isinstance(name_is, str) else name_is.search(n)):
                        return f
            if time.monotonic() >= deadline:
                fail("%s: no window with %r" % (self.player, getattr(name_is, "pattern", name_is)))
            pump(0.1)

    def table(self):
        if self.table_frame is None or not showing(self.table_frame):
            self.table_frame = self.frame_with("Card table", "canvas", timeout=40)
        return self.table_frame

    def snapshot(self):
        """What the table shows now: the main button, the status line, the
        holder, the piles, the opponent's row and the score panel."""
        s = {"holder": {}, "opponent": {}, "meld": {}, "labels": {}, "buttons": {},
             "talk": None, "stock": None, "discard": None}
        for a in walk(self.table()):
            r, n = role(a), name(a)
            if r in ("push button", "image"):
                desc = description(a)
                c = card_of(n)
                if n.startswith("Stock pile"):
                    s["stock"] = a
                elif n.startswith("Discard pile"):
                    s["discard"] = a
                elif desc.startswith("In your card holder") and c:
                    s["holder"][c] = a
                elif desc.startswith("Your opponent's") and c:
                    s["opponent"][c] = a
                elif c and "meld" in desc.lower():
                    s["meld"][c] = a
                elif r == "push button" and n:
                    s["buttons"].setdefault(n, a)
            elif r == "label":
                desc = description(a)
                if desc:
                    s["labels"].setdefault(desc, n)
        return s

    def status(self, snap=None):
        snap = snap or self.snapshot()
        return snap["labels"].get("Status line", "")

    def stock_count(self, snap=None):
        snap = snap or self.snapshot()
        for key in ("stock", "discard"):
            if snap[key] is not None:
                m = re.search(r"(\d+) cards? in stock", name(snap[key]))
                if m:
                    return int(m.group(1))
        return None

    def button(self, caption, snap=None):
        snap = snap or self.snapshot()
        return snap["buttons"].get(caption)

    # ---- acting

    def click(self, acc, button=1, double=False):
        self.d.click(acc, button=button, double=double)

    def press(self, caption, within=None, timeout=20):
        self.click(self.find(caption, "push button", within=within, timeout=timeout))

    def answer_box(self, text_pattern, answer="OK", timeout=20):
        """Answers the message box whose text matches; returns its text."""
        pattern = re.compile(text_pattern)
        deadline = time.monotonic() + timeout
        while True:
            for f in self.frames():
                if role(f) not in ("alert", "dialog"):
                    continue
                texts = [name(a) for a in walk(f) if role(a) == "label" and
                         pattern.search(name(a))]
                if texts:
                    self.press(answer, within=f)
                    return texts[0]
            if time.monotonic() >= deadline:
                fail("%s: no message box saying %r; windows: %r" % (
                    self.player, text_pattern, [(role(f), name(f)) for f in self.frames()]))
            pump(0.1)

    def move_windows(self, x, y, size=None):
        """Puts the program's visible windows at x, y (the table beside the
        other's), and gives them a size when asked (the table scales to it)."""
        out = self.d._xdotool_maybe("search", "--onlyvisible", "--pid", str(self.p.pid))
        for wid in out.split():
            if size:
                self.d._xdotool_maybe("windowsize", "--sync", wid, str(size[0]), str(size[1]))
            self.d._xdotool_maybe("windowmove", "--sync", wid, str(x), str(y))
        pump(0.3)


# ---------------------------------------------------------------- the setup

def sign_in(side):
    box = side.find(None, "text", timeout=40)
    side.click(box)
    side.d.type(side.player)
    side.d.key("Return")
    side.find(side.player, "label")
    side.press(re.compile(r"^Internet\s+opponent$"))


def choose_proxy(side):
    side.press(re.compile(r"Change\s+Proxy"))
    side.press(side.proxy, timeout=30)
    side.answer_box(re.escape(side.proxy), "OK")
    side.find(side.proxy, "label")


def host(side):
    side.press(re.compile(r"Host\s+a\s+Game"))
    side.find("Corvale is waiting for an opponent.", "label", timeout=30)
    side.move_windows(0, 0)


def join(side):
    side.press(re.compile(r"Join\s+a\s+Game"))
    side.find("Connect", "push button", timeout=30)
    side.move_windows(860, 0)
    connect_button = side.find("Connect", "push button")
    frame = side.frame_with("Connect", "push button")
    boxes = [a for a in walk(frame) if role(a) == "text"]
    address = min(boxes, key=lambda a: extents(a)[1])  # the blue address box at the top
    side.click(address)
    side.d.key("ctrl+a")
    side.d.type("127.0.0.1")
    side.click(connect_button)


def play_gin(side, opponent, timeout=40):
    """Play Gin, once the window names the other player (the greeting is done)."""
    side.find(re.compile(r"^%s's Messages [Ii]n$" % opponent), "label", timeout=timeout)
    side.press("Play Gin")
    side.table()
    # The two tables side by side, each at the table's own size.
    side.move_windows(0 if side.player == "Ann" else 858, 0, (855, 700))


# ---------------------------------------------------------------- the mirror

SCORE_ROWS = ["previous total", "last hand", "bonus", "game total", "hands won"]


def score_panel(side):
    labels = side.snapshot()["labels"]
    mine = [labels.get("Your " + r, "") for r in SCORE_ROWS]
    theirs = [labels.get("Opponent's " + r, "") for r in SCORE_ROWS]
    names = (labels.get("Your name", ""), labels.get("Opponent's name", ""))
    totals = (labels.get("Your total", ""), labels.get("Opponent's total", ""))
    return mine, theirs, names, totals


def pad_rows(side):
    """The open score pad: its title and its labels row by row, left to right."""
    frame = side.frame_with(re.compile(r"^Score Pad -- "), timeout=20)
    title = name(frame)
    fx, fy, _, _ = extents(frame)
    cells = []
    for a in walk(frame):
        if role(a) != "label":
            continue
        x, y, w, h = extents(a)
        cells.append((y - fy, x - fx, name(a).strip()))
    cells.sort()
    rows = []
    for y, x, text in cells:
        if rows and abs(rows[-1][0] - y) <= 3:
            rows[-1][1].append((x, text))
        else:
            rows.append((y, [(x, text)]))
    return title, frame, [(y, [t for _, t in sorted(r)]) for y, r in rows]


def mirrored_row(a, b):
    """Whether row b is row a seen from the other chair: the player's and the
    opponent's cells change places, whatever else is in the row stays."""
    if a == b:
        return True
    if len(a) != len(b):
        return False
    def swapped(row, start, step):
        row = list(row)
        for i in range(start, len(row) - 1, step):
            row[i], row[i + 1] = row[i + 1], row[i]
        return row
    candidates = [swapped(a, 1, 2), swapped(a, 0, 2)]
    if len(a) % 3 == 0:
        candidates.append(swapped(a, 1, 3))
    return b in candidates


REVIEW_LINE = re.compile(r"^You (\d+), (.+) (\d+): ")


def reviews_mirror(a, b, when):
    """Each table reviews the hand just ended from its own chair: the same
    two deadwoods, its own first, the other player by name."""
    la = name(a.find(REVIEW_LINE, "label", within=a.table(), where=when))
    lb = name(b.find(REVIEW_LINE, "label", within=b.table(), where=when))
    ma, mb = REVIEW_LINE.search(la), REVIEW_LINE.search(lb)
    if (ma.group(2), mb.group(2)) != (b.player, a.player) or \
            (ma.group(1), ma.group(3)) != (mb.group(3), mb.group(1)):
        fail("%s: the reviews differ: %r / %r" % (when, la, lb))
    for s in (a, b):
        hidden = [h for h in covered(s) if h[0] == "Hand review"]
        if hidden:
            fail("%s: %s's review covers the layouts: %r" % (when, s.player, hidden))
    print("%s: reviewed as %r / %r" % (when, la, lb))


def open_pads(a, b):
    for side in (a, b):
        side.press("Score Pad", within=side.table())


def close_pads(a, b, frames):
    for side, frame in zip((a, b), frames):
        side.press("Exit", within=frame)


def clear_of_chat(side, panel):
    """The game information panel stands beside the chat and above the
    status line, under neither."""
    for a in walk(side.table()):
        if role(a) == "frame" and name(a) in ("Message panel", "Status line") and \
                overlap(extents(panel), extents(a)):
            fail("%s: the %s covers the game information panel: %r / %r" % (
                side.player, name(a), extents(panel), extents(a)))


def game_info(side):
    """The readable texts of the game information panel (opened and closed)."""
    side.press("Game Info", within=side.table())
    panel = side.find("Game information panel", within=side.table())
    clear_of_chat(side, panel)
    texts = [name(e) for e in walk(panel) if role(e) in ("label", "text")]
    close = side.find("Close the game information panel", "push button", within=panel)
    side.click(close)
    return texts


def mirror(a, b, when, pads=True, info=False):
    """Both tables show the same game from their two chairs."""
    def settled():
        pa, pb = score_panel(a), score_panel(b)
        # Under Hollywood scoring the first row reads "Hollywood" "Scoring" on both.
        first = (pa[0][0], pa[1][0]) == (pb[0][0], pb[1][0]) == ("Hollywood", "Scoring") or \
            (pa[0][0], pa[1][0]) == (pb[1][0], pb[0][0])
        return (pa, pb) if first and pa[0][1:] == pb[1][1:] and pa[1][1:] == pb[0][1:] and \
            pa[3] == pb[3][::-1] else None
    try:
        pa, pb = wait_until("the score panels to agree", settled, timeout=10)
    except AssertionError:
        fail("%s: score panels differ:\n%s: %r\n%s: %r" % (when, a.player, score_panel(a),
                                                          b.player, score_panel(b)))
    if pa[2] != (a.player, b.player) or pb[2] != (b.player, a.player):
        fail("%s: names at the tables %r / %r" % (when, pa[2], pb[2]))
    sa, sb = a.stock_count(), b.stock_count()
    if sa != sb:
        fail("%s: stock %r / %r" % (when, sa, sb))
    result = {"panel": pa, "stock": sa}
    if pads:
        open_pads(a, b)

        def pads_agree():
            (ta, fa, ra), (tb, fb, rb) = pad_rows(a), pad_rows(b)
            same = ta == tb and len(ra) == len(rb) and all(
                mirrored_row(rowa, rowb) for (_, rowa), (_, rowb) in zip(ra, rb))
            return same
        # A pad just opened may still be filling its rows: read both again
        # until they agree, and report what they show when they never do.
        try:
            wait_until("the score pads to agree", pads_agree, timeout=10)
        except AssertionError:
            pass
        (ta, fa, ra), (tb, fb, rb) = pad_rows(a), pad_rows(b)
        if ta != tb:
            fail("%s: %s's pad is %r, %s's %r" % (when, a.player, ta, b.player, tb))
        if len(ra) != len(rb):
            fail("%s: pads differ in rows:\n%r\n%r" % (when, ra, rb))
        for (ya, rowa), (yb, rowb) in zip(ra, rb):
            if not mirrored_row(rowa, rowb):
                fail("%s: pad rows differ: %r / %r" % (when, rowa, rowb))
        result["pad"] = (ta, ra)
        close_pads(a, b, (fa, fb))
    if info:
        ia, ib = game_info(a), game_info(b)
        if ia != ib:
            fail("%s: rules shown differ:\n%r\n%r" % (when, ia, ib))
        result["info"] = ia
    print("%4.0f s mirror %s: %s" % (time.monotonic() - STARTED, when,
                                     {k: v for k, v in result.items() if k != "pad"}), flush=True)
    return result


# ---------------------------------------------------------------- playing

class Hand:
    """Plays one hand on both tables through their clicks. The plan steers
    it, knowing both hands: "layoff" (a side knocks once the other holds a
    card that lays off onto its melds) or "gin" (the seeker is fed by the
    other side and knocks only with gin). A hand that does not come out as
    planned is played to its end all the same."""

    count = 0

    def __init__(self, a, b, plan, seeker=None):
        self.sides = (a, b)
        self.plan = plan
        self.seeker = seeker
        self.knocker = None
        self.knock_dead = None
        self.passed = set()
        self.layoff_cards = set()
        self.opponent_row = None
        self.layoff_seen = False
        self.drawn = set()
        Hand.count += 1

    def other(self, side):
        return self.sides[1] if side is self.sides[0] else self.sides[0]

    def run(self, timeout=300):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            snaps = {side: side.snapshot() for side in self.sides}
            if self.finished(snaps):
                return snaps
            moved = False
            for side in self.sides:
                warning = answer_warnings(side)
                if warning is not None:
                    # Two cards left on the stock: the hand ends without a score.
                    if any("This hand is a draw" in t for t in warning):
                        self.drawn.add(side)
                    moved = True
                    break
                if self.act(side, snaps[side], snaps[self.other(side)]):
                    moved = True
                    break
            if not moved:
                pump(0.15)
        fail("the hand did not end (%s): %r" % (self.plan, {
            s.player: (s.status(), main_caption(s.snapshot())) for s in self.sides}))

    def finished(self, snaps):
        for side in self.sides:
            snap = snaps[side]
            if main_caption(snap) != "New Hand" or layout_window(side):
                return False
            # A drawn hand (two cards left in the stock) leaves the cards in
            # the holder.
            if side.stock_count(snap) == DRAWN_STOCK:
                self.drawn.add(side)
            if snap["holder"] and side not in self.drawn:
                return False
            # Nor a turn text after a drawn one.
            if side in self.drawn and side.status(snap):
                return False
        return True

    def act(self, side, snap, other_snap):
        frame = layout_window(side)
        if frame is not None:
            if side is not self.knocker and not self.layoff_seen:
                # Laying off: the knocker's layout and this side's meld row
                # show on this table, the knocker's meld row on the other.
                self.layoff_seen = True
                pump(0.5)
                side.d.shot("mirror-laying-off-%d.png" % Hand.count)
                for s in self.sides:
                    hidden = covered(s)
                    if hidden:
                        fail("%s's table: panels cover the layouts or the piles while "
                             "laying off: %r" % (s.player, hidden))
            if side is self.knocker:
                self.knock_text = [name(e) for e in walk(frame) if role(e) == "label"]
            side.press("OK", within=frame)
            pump(0.3)
            return True
        status = snap["labels"].get("Status line", "")
        main = main_caption(snap)
        holder = sorted(snap["holder"])
        if status.startswith("Waiting for") or not holder:
            return False
        other = sorted(other_snap["holder"])
        if len(holder) == 10 and main == "Pass" and side not in self.passed:
            top = discard_top(snap)
            if top and self.wants(side, holder, top, other):
                side.click(snap["discard"])
            else:
                self.passed.add(side)
                side.click(snap["buttons"]["Pass"])
            return True
        if len(holder) == 10 and snap["stock"] is not None and main in ("Knock", "Pass"):
            top = discard_top(snap)
            if top and self.wants(side, holder, top, other):
                side.click(snap["discard"])
            else:
                side.click(snap["stock"])
            return True
        if len(holder) == 11:
            card, knock = self.choose_discard(side, holder, other)
            acc = snap["holder"][card]
            x, y, w, h = extents(acc)
            side.d.click_at(x + 10, y + 8, 3 if knock else 1)
            if knock:
                self.knocker = side
                self.knock_dead = deadwood([c for c in holder if c != card])
            return True
        return False

    def wants(self, side, holder, card, other):
        before = deadwood(holder)
        after = min(deadwood([c for c in holder + [card] if c != d]) for d in holder)
        if self.plan == "gin" and side is self.seeker:
            return after < before
        return after + 4 < before

    def choose_discard(self, side, holder, other):
        choices = []
        for c in holder:
            rest = [x for x in holder if x != c]
            dead, melds = arrangement(rest)
            choices.append((dead, -value(c), c, melds))
        choices.sort()
        best_dead, _, best_card, melds = choices[0]
        if self.plan == "gin":
            if side is self.seeker:
                return best_card, best_dead == 0
            # The feeder throws what the seeker can use most.
            now = deadwood(other)
            gains = sorted((min(deadwood([x for x in other + [c] if x != d]) for d in other), c)
                           for c in holder)
            if gains and gains[0][0] < now:
                return gains[0][1], False
            return best_card, False
        if best_dead > 10:
            return best_card, False
        # Knock once the other side holds a card that lays off onto our melds.
        return best_card, any(fits(c, melds) for c in other)


def main_caption(snap):
    for caption in ("Start", "Pass", "Knock", "New Hand"):
        if caption in snap["buttons"]:
            return caption
    return None


def discard_top(snap):
    n = name(snap["discard"]) if snap["discard"] is not None else ""
    m = re.match(r"Discard pile, (.*) on top", n)
    return card_of(m.group(1)[0].upper() + m.group(1)[1:]) if m else 0


def layout_window(side):
    for f in side.frames():
        if name(f) == "Confirm Layout":
            return f
    return None


FULL_STOCK = 52 - 21  # ten cards each and the upcard
DRAWN_STOCK = 2  # the hand ends without a score when two cards are left


def deal(a, b, timeout=60):
    """Both press the main button; the one who does not deal is refused
    until the dealer's deck has arrived, then presses again."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        snaps = {s: s.snapshot() for s in (a, b)}
        # Dealt on both tables: ten cards each and the whole stock but the
        # upcard (a drawn hand leaves its cards in the holders, and two in
        # the stock).
        dealt = {s: len(snaps[s]["holder"]) >= 10 and s.stock_count(snaps[s]) == FULL_STOCK
                 for s in (a, b)}
        if all(dealt.values()):
            return
        for s in (a, b):
            snap = snaps[s]
            if dealt[s]:
                continue
            caption = main_caption(snap)
            status = snap["labels"].get("Status line", "")
            if caption in ("Start", "New Hand") and not status.startswith("Waiting for"):
                s.click(snap["buttons"][caption])
                pump(0.3)
        pump(0.3)
    fail("the hand was not dealt on both tables")


def laid_off_rows(knocker, defender):
    """The defender's layout on the knocker's table, and on its own: the
    cards, and those shown as laid off (15 px lower on the knocker's table,
    20 px higher in the defender's own meld row)."""
    def row(side, description_is):
        cards, words = [], set()
        for a in walk(side.table()):
            desc = description(a)
            if role(a) in ("push button", "image") and desc.startswith(description_is):
                c = card_of(name(a))
                if c:
                    cards.append((c, extents(a)[1]))
                    words.add(desc[len(description_is):])
        # Every card of the row says the whole row.
        if len(words) > 1:
            fail("%s: the cards of one layout describe it differently: %r" % (side.player, words))
        return cards, words.pop() if words else ""
    theirs, theirs_words = row(knocker, "Your opponent's melds and deadwood. ")
    mine, mine_words = row(defender, "Your melds and deadwood. ")
    if not theirs or not mine:
        fail("no layout shown: %r / %r" % (theirs, mine))
    # A screen reader says the same layout on both tables.
    if theirs_words != mine_words:
        fail("the layout in words: %r on %s's table, %r on %s's" % (
            theirs_words, knocker.player, mine_words, defender.player))
    said = {card_of(m) for m in re.findall(r"[A-Z][a-z]+ of [a-z]+", theirs_words)}
    said_laid_off = {card_of(m) for m in
                     re.findall(r"([A-Z][a-z]+ of [a-z]+) \(laid off\)", theirs_words)}
    if said != {c for c, _ in theirs} or not re.match(r"^(Meld 1|Deadwood): ", theirs_words):
        fail("the layout in words %r does not name the cards %r" % (theirs_words, theirs))
    low = min(y for _, y in theirs)
    high = max(y for _, y in mine)
    # 15 and 20 table pixels, as the window scales them.
    lower = {c for c, y in theirs if y >= low + 8}
    higher = {c for c, y in mine if y <= high - 8}
    if said_laid_off != lower:
        fail("the layout in words %r, laid off on the table %r" % (theirs_words, lower))
    return [c for c, _ in theirs], lower, [c for c, _ in mine], higher


def overlap(a, b):
    """The area two (x, y, w, h) boxes share."""
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return w * h if w > 0 and h > 0 else 0


# What may stand over the table, and what none of it may cover.
PANELS = ("Message panel", "Status line", "Menu panel", "Score panel", "Network decision",
          "Game information panel", "Card holder cover", "Hand review")


def covered(side):
    """The layouts' cards and the piles that a panel of the table (or the
    Confirm Layout window) hides: [(panel, card, area)]."""
    panels, cards = [], []
    for a in walk(side.table()):
        r, n, desc = role(a), name(a), description(a)
        if r == "frame" and n in PANELS:
            panels.append((n, extents(a)))
        elif r in ("push button", "image") and (
                n.startswith(("Stock pile", "Discard pile")) or
                (card_of(n) and desc.startswith(("Your opponent's melds and deadwood",
                                                 "Your melds and deadwood")))):
            cards.append((n, extents(a)))
    frame = layout_window(side)
    if frame is not None:
        panels.append(("Confirm Layout", extents(frame)))
    return [(p, c, overlap(pb, cb)) for p, pb in panels for c, cb in cards if overlap(pb, cb)]


def chat_under_the_menu(side, other):
    """Docked under the menu panel ("-->"), the message panel ends above the
    stock and the discard pile and still carries the conversation both ways;
    docked back ("<--") it is whole again."""
    table = side.table()
    panel = side.find("Message panel", "frame", within=table)
    whole = extents(panel)
    side.press("Dock the message panel on the other side", within=table)
    wait_until("the message panel under the menu panel",
               lambda: extents(panel)[:2] != whole[:2], timeout=10)
    pump(0.3)
    hidden = [h for h in covered(side) if h[0] == "Message panel"]
    if hidden:
        fail("%s: the message panel under the menu covers %r" % (side.player, hidden))
    if extents(panel)[3] >= whole[3]:
        fail("%s: the message panel under the menu is as tall as ever: %r" % (
            side.player, extents(panel)))
    # A message from the other table reads there; the list's field sends one back.
    other_table = other.table()
    other.click(other.find("Message to send", "text", within=other_table))
    other.d.type("Good luck")
    other.press("Send", within=other_table)
    log = side.find("Conversation", "text", within=panel)
    wait_until("the message in %s's compact panel" % side.player,
               lambda: "Good luck" in desktop.text_of(log), timeout=20)
    side.d.click(side.find("Predefined messages", "combo box", within=panel), dx=-20)
    side.d.key("ctrl+a")
    side.d.type("Thanks")
    side.d.key("Return")
    other_log = other.find("Conversation", "text", within=other_table)
    wait_until("the answer from the compact panel at %s's table" % other.player,
               lambda: "Thanks" in desktop.text_of(other_log), timeout=20)
    side.d.shot("mirror-chat-under-menu.png")
    side.press("Dock the message panel on the other side", within=table)
    wait_until("the message panel back under the score panel",
               lambda: extents(panel) == whole, timeout=10)


def answer_warnings(side):
    """Answers a warning of the table (or a message box) with OK; returns
    its texts (None when none shows). Both are windows of their own: the
    table's own elements are not walked for them."""
    table = side.table()
    for f in side.frames():
        if f == table:
            continue
        for a in walk(f):
            if name(a) == "Warning" or (role(a) == "alert"):
                # Read before answering: a window just come up may not show
                # its text yet.
                texts = []
                deadline = time.monotonic() + 3
                while not texts and time.monotonic() < deadline:
                    texts = [name(e) for e in walk(a) if role(e) == "label" and name(e)]
                    if not texts:
                        pump(0.1)
                side.press("OK", within=a)
                return texts
    return None


# Who may sit at a table, and the source of that character's remarks.
TALK_FILES = (("The Boss", "P1.txt"), ("Aunt Mabel", "P2.txt"), ("Lucky Lou", "P3.txt"))


def advertiser_shown(side):
    """Double-clicks the character at the table: the name of the sponsor
    whose panel opens (closed again), or None when none opens."""
    x, y, w, h = extents(side.find("Card table", "canvas"))
    side.d.click_at(x + w // 2, y + h * 100 // 640, double=True)
    try:
        panel = side.find("Advertising panel", "frame", within=side.table(), timeout=3)
    except AssertionError:
        return None
    labels = [name(a) for a in walk(panel) if role(a) == "label"]
    side.press("Close", within=panel)
    return labels[0] if labels else ""


def hurry_remark(sender, receiver):
    """The receiver's character answers the sender's hurry with one of its
    delay remarks: which character sits at the receiver's table."""
    if not getattr(receiver, "listening", False):
        receiver.p.listen("object:property-change:accessible-name")
        receiver.listening = True
    seen = len(receiver.p.events(settle=0))
    sender.press("Hurry Message", within=sender.table())

    def said():
        # The bubble's text is read as it changes (it shows only a moment at
        # the tests' speed).
        for _, source, detail in receiver.p.events(settle=0.1)[seen:]:
            for n in (source, detail):
                for who, f in TALK_FILES:
                    if n in talk_lines(f, "delayTalk"):
                        return who, n
        return None
    return wait_until("a delay remark at %s's table" % receiver.player, said, timeout=20)


def settled_rules(ann, bob):
    """The rules panel has gone from both tables (the host's "has accepted"
    line lasts only a moment at the tests' speed)."""
    wait_until("the rules panel to close on both tables", lambda: not any(
        name(a) == "Game information panel" for s in (ann, bob) for a in walk(s.table())),
        timeout=20)


def negotiate(ann, bob):
    """The host switches Hollywood on while the joiner reads the rules; the
    joiner asks for a change, then accepts."""
    panel = bob.find("Game information panel", within=bob.table(), timeout=40)
    bob.find("Request Change", "push button", within=panel)
    before = [name(e) for e in walk(panel) if role(e) == "label"]
    # The joiner answers under the host's text, without the "Game Info" title.
    if "Game Info" in before:
        fail("the joiner's rules panel is titled: %r" % (before,))
    clear_of_chat(bob, panel)
    clear_of_chat(ann, ann.find("Game information panel", within=ann.table()))
    ann.press("Options", within=ann.table())
    ann.press("Score / Bonus", within=ann.table())
    ann.click(ann.find("Box Bonus", "slider", within=ann.table()))
    ann.d.key("Page_Up")  # 25 -> 30
    ann.press("Game Type", within=ann.table())
    ann.click(ann.find("Hollywood scoring", "check box", within=ann.table()))
    # Nothing goes to the joiner before "Done".
    pump(1.0)
    if any(name(e) == "30" for e in walk(panel)):
        fail("the joiner got the new rules before the host pressed Done")
    ann.press("Done", within=ann.table())
    # The new fields reach the joiner's panel.
    wait_until("the joiner to see the host's new rules",
               lambda: any(name(e) == "30" for e in walk(panel)), timeout=20)
    bob.press("Request Change", within=panel)
    ann.find(re.compile(r"is requesting game changes"), "label", within=ann.table())
    bob.press("OK", within=panel)
    settled_rules(ann, bob)
    # The joiner's table shows the host's scoring at once.
    wait_until("Hollywood in the joiner's score panel", lambda: score_panel(bob)[0][0] ==
               "Hollywood", timeout=10)
    return before


def pad_new(side, which):
    """Asks for new hands ("Hands") or a new match ("Games") in the score pad."""
    side.press("Score Pad", within=side.table())
    frame = side.frame_with(re.compile(r"^Score Pad -- "))
    anchor = side.find(re.compile(r"^\s*%s\s*$" % which), "push button", within=frame)
    ax, ay, _, _ = extents(anchor)
    news = [a for a in walk(frame) if role(a) == "push button" and name(a).strip() == "New"]
    # Its "New" is the one just right of it.
    near = min((a for a in news if extents(a)[0] > ax), key=lambda a: extents(a)[0])
    side.click(near)
    side.answer_box(r"must agree before", "OK")


def agree(requester, answerer, question):
    answerer.find(re.compile(question), "label", within=answerer.table(), timeout=20)
    answerer.press("Agree", within=answerer.table())
    requester.find(re.compile(r"Replies AFFIMATIVE"), "label", within=requester.table(),
                   timeout=20)
    answerer.find(re.compile(r"Affirmative reply sent"), "label", within=answerer.table())


def decision_shown(side):
    return any(name(a) == "Network decision" for a in walk(side.table()))


def rules_change(ann, bob, hollywood):
    """The host changes the scoring between hands; the joiner accepts."""
    ann.press("Options", within=ann.table())
    ann.press("Game Type", within=ann.table())
    box = ann.find("Hollywood scoring", "check box", within=ann.table())
    ann.click(box)
    ann.press("Done", within=ann.table())
    panel = bob.find("Game information panel", within=bob.table(), timeout=20)
    bob.press("OK", within=panel)
    settled_rules(ann, bob)
    wait_until("the scoring on both score panels",
               lambda: all((score_panel(s)[0][0] == "Hollywood") == hollywood
                           for s in (ann, bob)), timeout=10)


def main():
    desktop.under_session_bus()
    port = 24000 + (os.getpid() % 2000) * 2
    env = {"CORVALE_GAME_PORT": str(port), "CORVALE_CHAT_PORT": str(port + 1)}
    with desktop.Desktop(screen="1720x1000") as d:
        try:
            play(d, env)
        except Exception:
            d.shot("mirror-failure.png")
            for p in d.programs:
                if p.proc.poll() is None:
                    print("---- program %d windows:" % p.pid)
                    try:
                        print(desktop.describe(p.app())[:6000])
                    except Exception as e:
                        print(e)
            raise
    print("desktop net mirror: passed")


def play(d, env):
    if True:
        homes = [tempfile.mkdtemp(prefix="home-", dir=d.workdir) for _ in range(2)]
        # Lucky Lou comes with a sponsor (the Horseshoe Diner), The Boss with none.
        ann = Side(d, "Ann", "Lucky Lou", homes[0], env)
        bob = Side(d, "Bob", "The Boss", homes[1], env)
        # A game each of them has on file already (the same, seen from both
        # chairs), so that a new match can be asked for.
        for side, line in ((ann, "062:000"), (bob, "000:062")):
            scores = os.path.join(side.home, ".local", "share", "corvale", "Scores")
            os.makedirs(scores, exist_ok=True)
            other = "Bob" if side is ann else "Ann"
            with open(os.path.join(scores, "gameScores %s vs %s.ntg" % (side.player, other)),
                      "wb") as f:
                f.write(line_records([line]))

        ann.start()
        sign_in(ann)
        choose_proxy(ann)
        host(ann)
        bob.start()
        sign_in(bob)
        join(bob)
        play_gin(ann, "Bob")
        play_gin(bob, "Ann")
        negotiate(ann, bob)
        mirror(ann, bob, "after the rules were agreed", info=True)

        # Each table shows the other player's proxy.
        who, line = hurry_remark(bob, ann)
        if who != bob.proxy:
            fail("Ann's table shows %s (%r), not Bob's proxy %s" % (who, line, bob.proxy))
        who, line = hurry_remark(ann, bob)
        if who != ann.proxy:
            fail("Bob's table shows %s (%r), not Ann's proxy %s" % (who, line, ann.proxy))
        # And with it that character's sponsor, not the player's own proxy's.
        sponsors = (advertiser_shown(ann), advertiser_shown(bob))
        if sponsors != (None, "Horseshoe Diner"):
            fail("sponsors at Ann's and Bob's tables: %r" % (sponsors,))

        seen = set()
        for attempt in range(6):
            plan = "layoff" if "layoff" not in seen else "gin"
            hand = Hand(ann, bob, plan, seeker=bob if attempt % 2 == 0 else ann)
            deal(ann, bob)
            hand.run()
            when = "hand %d (%s)" % (attempt + 1, plan)
            if hand.knocker is not None:
                defender = hand.other(hand.knocker)
                theirs, lower, mine, higher = laid_off_rows(hand.knocker, defender)
                if len(theirs) != 10 or len(set(theirs)) != 10:
                    fail("%s: %s's table shows the opponent's layout as %r" %
                         (when, hand.knocker.player, theirs))
                if sorted(theirs) != sorted(mine):
                    fail("%s: the layouts differ: %r / %r" % (when, theirs, mine))
                if lower != higher:
                    fail("%s: laid off on %s's table %r, on %s's own %r" % (
                        when, hand.knocker.player, lower, defender.player, higher))
                if lower:
                    seen.add("layoff")
                    print("%s: %s laid off %r" % (when, defender.player, sorted(lower)))
                    if not os.path.exists(os.path.join(d.shots, "mirror-layoff.png")):
                        d.shot("mirror-layoff.png")
                if hand.knock_dead == 0:
                    seen.add("gin")
                    d.shot("mirror-hollywood-gin.png")
                reviews_mirror(ann, bob, when)
            mirror(ann, bob, "after " + when)
            if {"layoff", "gin"} <= seen:
                break
        if not {"layoff", "gin"} <= seen:
            fail("no %s in six hands" % ({"layoff", "gin"} - seen))

        # New hands, asked by Ann, agreed by Bob: both start the game over.
        pad_new(ann, "Hands")
        agree(ann, bob, r"wants to start the game over with New Hands")
        after = mirror(ann, bob, "after new hands")
        if any(after["panel"][0][1:4]) and after["panel"][0][1:4] != ["", "", ""]:
            print("score panel after new hands: %r" % (after["panel"],))
        # New match, asked by Bob, agreed by Ann.
        pad_new(bob, "Games")
        agree(bob, ann, r"New Match\. Bob wants to start the match over")
        mirror(ann, bob, "after the new match")
        # Back to standard scoring; a standard hand, both pads standard.
        rules_change(ann, bob, hollywood=False)
        deal(ann, bob)
        chat_under_the_menu(bob, ann)
        if decision_shown(ann) or decision_shown(bob):
            fail("the network decision panel stays up over the next hand")
        Hand(ann, bob, "layoff").run()
        standard = mirror(ann, bob, "after a standard hand", info=True)
        if not standard["pad"][0].startswith("Score Pad -- Standard"):
            fail("the standard hand opened %r" % standard["pad"][0])

        # Bob's program dies mid-hand; Ann's host window waits for him again.
        # (The deal writes the files for the game going on: compared after it.)
        deal(ann, bob)
        scores = os.path.join(ann.home, ".local", "share", "corvale", "Scores")
        files_before = {f: open(os.path.join(scores, f), "rb").read()
                        for f in sorted(os.listdir(scores))}
        bob.p.kill()
        ann.answer_box(r"^The connection to your opponent has been lost", "OK", timeout=30)
        ann.find("Corvale is waiting for an opponent.", "label", timeout=30)
        files_after = {f: open(os.path.join(scores, f), "rb").read()
                       for f in sorted(os.listdir(scores))}
        if files_after != files_before:
            fail("Ann's score files changed when the connection was lost")
        d.shot("mirror-host-waits.png")
        bob.start()
        sign_in(bob)
        join(bob)
        play_gin(ann, "Bob")
        play_gin(bob, "Ann")
        panel = bob.find("Game information panel", within=bob.table(), timeout=40)
        bob.find("OK", "push button", within=panel)
        # The notice of the last game played comes up with the table: beside
        # the rules, not over their buttons.
        pump(1.0)
        clear_of_chat(bob, panel)
        bob.press("OK", within=panel)
        settled_rules(ann, bob)
        mirror(ann, bob, "after Bob came back", info=True)
        deal(ann, bob)
        Hand(ann, bob, "layoff").run()
        mirror(ann, bob, "after the hand played on")


if __name__ == "__main__":
    main()
