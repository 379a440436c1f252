"""Steps the desktop tests share: signing in and sitting down at the table of
the installed program, and reading the table as a screen reader does."""
import desktop
from desktop import matching


def sign_in(d, p, name):
    """Types the name into the sign-in window's box (it has the keyboard when
    the window opens) and accepts it with Enter."""
    p.find(role="text")
    p.find(role="push button", name="Accept")
    d.type(name)
    d.key("Return")
    p.find(role="push button", name=matching(r"^Computer\s+opponents"))


def sit_down(d, p, name="Ann", opponent="The Boss"):
    """From the sign-in window to the card table against a computer character."""
    sign_in(d, p, name)
    d.click(p.find(role="push button", name=matching(r"^Computer\s+opponents")))
    d.click(p.find(role="push button", name="Choose Opponent"))
    d.click(p.find(role="push button", name=matching("^" + opponent)))
    p.find(role="label", name=matching("^Play Gin with " + opponent))
    d.click(p.find(role="push button", name="OK"))
    return table_ready(p)


def table_ready(p, timeout=40):
    """Waits until the opponent has appeared and the action button can be used."""
    def ready():
        for b in p.all(role="push button", name=matching(r"^(Start|New Hand|Pass|Knock)$")):
            if b.getState().contains(desktop._atspi().STATE_ENABLED):
                return b
        return None
    return desktop.wait_until("the table's action button", ready, timeout)


def action(p):
    """The caption of the menu's action button."""
    names = [n for n in p.names(role="push button")
             if n in ("Start", "New Hand", "Pass", "Knock")]
    return names[0] if names else ""


CARD_NAME = matching(r"^(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King) of "
                     r"(clubs|diamonds|spades|hearts)")


def holder_cards(p):
    """The names of the cards in the player's holder, as the reader says them."""
    return sorted({desktop._name(a) for a in p.all(name=CARD_NAME)
                   if desktop._role(a) != "label"})
