#!/usr/bin/python3
"""A stranger named with markup at the installed program's host window: an
independent peer speaking the wire (not our program) joins as
<h1><i>EVE</i></h1>, chats markup and then breaks the rules. The Host window,
the table and the message box that ends the game show the name exactly as it
was typed, never as a heading (a label drawn as rich text reads "EVE" alone
through the accessibility bus)."""
import os
import re
import socket
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import matching  # noqa: E402

EVE = "<h1><i>EVE</i></h1>"


def frame(name, payload):
    text = name.ljust(20).encode("latin-1") + payload
    return struct.pack(">I", len(text)) + text


def check_plain(labels, where):
    """Every label naming the peer carries its markup as text."""
    naming = [n for n in labels if "EVE" in n]
    if not naming:
        raise AssertionError("%s: no label names the peer; labels: %r" % (where, labels))
    drawn = [n for n in naming if "<i>EVE" not in n]
    if drawn:
        raise AssertionError("%s: the peer's name drawn as markup in %r" % (where, drawn))
    return naming


def main():
    desktop.under_session_bus()
    port = 26000 + (os.getpid() % 2000) * 2
    env = {"CORVALE_GAME_PORT": str(port), "CORVALE_CHAT_PORT": str(port + 1)}
    with desktop.Desktop(screen="1280x800") as d:
        p = d.start(env=env)
        d.click(p.find(role="text", timeout=40))
        d.type("Ann")
        d.key("Return")
        p.find(role="label", name="Ann")
        d.click(p.find(role="push button", name=matching(r"^Internet\s+opponent$")))
        d.click(p.find(role="push button", name=matching(r"Host\s+a\s+Game")))
        p.find(role="label", name="Corvale is waiting for an opponent.", timeout=30)

        game = socket.create_connection(("127.0.0.1", port), timeout=10)
        chat = socket.create_connection(("127.0.0.1", port + 1), timeout=10)
        game.sendall(frame("C_GameStart", b"05 " + EVE.encode() + b"^"))
        p.find(role="label", name="Connected to " + EVE, timeout=30)
        chat.sendall(frame("C_Conversation", ("<b>bold</b> " + EVE).encode()))
        desktop.wait_until("the chat in the Host window",
                           lambda: any(EVE in desktop.text_of(t) for t in p.all(role="text")))
        check_plain(p.names(role="label"), "Host window")
        d.shot("peer-markup-host.png")

        # At the table: the game information and the status line.
        d.click(p.find(role="push button", name="Play Gin"))
        p.find(role="canvas", timeout=40)
        desktop.wait_until("the peer's name at the table",
                           lambda: any("EVE" in n for n in p.names(role="label")), timeout=30)
        naming = check_plain(p.names(role="label"), "table")
        if not any(n.startswith("Waiting for " + EVE) for n in naming):
            raise AssertionError("no status line names the peer: %r" % naming)
        d.shot("peer-markup-table.png")

        # A move only a client may send: the message box that ends the game.
        game.sendall(frame("C_ShuffleCommit", b"0" * 64))
        box = p.find(role="alert", timeout=30)
        text = [n for n in p.names(role="label", within=box) if "not possible" in n]
        if not text or not text[0].startswith(EVE + " sent a move that is not possible"):
            raise AssertionError("message box: %r" % p.names(role="label", within=box))
        d.shot("peer-markup-message.png")
        d.click(p.find(role="push button", name="OK", within=box))
        game.close()
        chat.close()
        p.kill()
    print("desktop peer markup: passed")


if __name__ == "__main__":
    main()
