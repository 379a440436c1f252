/*
 * Builds and drives the table's corner menu: one action button, nine menu buttons and a top row of
 * four small buttons, all on a Panel whose parent is the table widget. Button presses are
 * forwarded to the Actions callbacks given at construction, and both action buttons report index
 * 0. MenuPanel itself is not a widget; it keeps pointers to the panel and its buttons, which Qt
 * parenting ties to the table. The other methods change captions and enabled states in groups and
 * fold the panel down to its top row.
 */
#include "table/menuPanel.h"

#include <QPushButton>

#include "table/panel.h"

namespace corvale::table {

namespace {

QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace

MenuPanel::MenuPanel(QWidget& table, int tableWidth, const QString& caption, Actions actions) {
    // The table widget becomes the panel's parent, and the panel the parent of every button made
    // below.
    auto* m = new Panel(indexed("ssp_gameInfo", 1), &table);
    panel_ = m;
    // Narrow enough that the opponent's speech bubble stays readable beside it,
    // and no taller than the chat docked under it allows.
    m->resize(196, 186);
    // index is both the button's slot in buttons_ and the value passed to pressed; slots 5 and 6
    // are skipped.
    struct B {
        int index;
        const char* caption;
        int x, y, w, h;
    };
    // Five rows of menu buttons, 22 pixels high and 24 apart, under the action button.
    const B menu[] = {{1, "Options", 8, 66, 88, 22},      {2, "End", 100, 66, 88, 22},
                      {3, "Game Speed", 8, 90, 88, 22},   {4, "Card Holder", 100, 90, 88, 22},
                      {7, "Score Book", 8, 114, 88, 22},  {8, "Music / Sounds", 100, 114, 88, 22},
                      {9, "Game Info", 8, 138, 88, 22},   {10, "Help", 100, 138, 88, 22},
                      {11, "Statistics", 8, 162, 180, 22}};
    const auto pressed = actions.pressed;
    buttons_[0] = tableButton(indexed("ssc_buttons", 0), caption, m);
    buttons_[0]->setProperty("action", true);
    buttons_[0]->setGeometry(8, 30, 180, 32);
    // Each lambda holds its own copy of the pressed function, so actions need not outlive the
    // constructor.
    QObject::connect(buttons_[0], &QPushButton::clicked, &table, [pressed] { pressed(0); });
    for (const B& b : menu) {
        buttons_[b.index] =
            tableButton(indexed("ssc_buttons", b.index), QString::fromLatin1(b.caption), m);
        buttons_[b.index]->setGeometry(b.x, b.y, b.w, b.h);
        buttons_[b.index]->setStyleSheet(QStringLiteral("font-size: 10px; padding: 0px;"));
        const int index = b.index;
        QObject::connect(buttons_[b.index], &QPushButton::clicked, &table,
                         [pressed, index] { pressed(index); });
    }
    options_ = tableButton(QStringLiteral("ssc_options"), caption, m);
    // The top row shares the panel's width so that "New Hand" shows whole.
    options_->setGeometry(4, 4, 60, 20);
    const QString small = QStringLiteral("font-size: 10px; padding: 0px;");
    QObject::connect(options_, &QPushButton::clicked, &table, [pressed] { pressed(0); });
    scorePad_ = tableButton(QStringLiteral("SSCommand2"), QStringLiteral("Score Pad"), m);
    scorePad_->setGeometry(66, 4, 59, 20);
    options_->setStyleSheet(small);
    scorePad_->setStyleSheet(small);
    QObject::connect(scorePad_, &QPushButton::clicked, &table, std::move(actions.scorePad));
    size_ = tableButton(QStringLiteral("ssc_controlsSize"), QStringLiteral("Menu --"), m);
    size_->setGeometry(127, 4, 45, 20);
    size_->setStyleSheet(small);
    QObject::connect(size_, &QPushButton::clicked, &table, [this] { fold(); });
    minimize_ = tableButton(QStringLiteral("ssc_cardCoverSize"), QStringLiteral("_"), m);
    minimize_->setGeometry(174, 4, 18, 20);
    minimize_->setStyleSheet(small);
    QObject::connect(minimize_, &QPushButton::clicked, &table, std::move(actions.minimize));
    // Right-aligned with a 4 px margin: on a table 800 wide the panel's x is 800 − 196 − 4 = 600.
    m->move(tableWidth - m->width() - 4, 0);
    m->hide();
    fullHeight_ = m->height();
}

void MenuPanel::fold() {
    // The fold button is 20 px high, so any panel taller than 50 px counts as unfolded. Folding
    // keeps only the top row: 27 px, the button's bottom edge at 23 plus 4.
    const bool fold = panel_->height() > size_->height() + 30;
    if (fold) {
        // The height is read again at folding time, so unfolding returns to whatever height the
        // panel had.
        fullHeight_ = panel_->height();
        panel_->resize(panel_->width(), size_->geometry().bottom() + 4);
        size_->setText(QStringLiteral("Menu  +"));
    } else {
        panel_->resize(panel_->width(), fullHeight_);
        size_->setText(QStringLiteral("Menu --"));
    }
}

QPushButton* MenuPanel::button(int index) const {
    // Slots 5 and 6 are never filled, so they return null as well.
    return index >= 0 && index <= 11 ? buttons_[index] : nullptr;
}

void MenuPanel::captionSet(const QString& text) {
    buttons_[0]->setText(text);
    options_->setText(text);
}

void MenuPanel::actionEnable(bool enabled) {
    buttons_[0]->setEnabled(enabled);
    options_->setEnabled(enabled);
}

void MenuPanel::tableButtonsDisable() {
    // Slot 2, "End", is left out.
    for (int i : {0, 1, 3, 4, 7, 8, 9, 10, 11}) buttons_[i]->setEnabled(false);
    options_->setEnabled(false);
}

void MenuPanel::tableButtonsEnable(bool holderAdjustable) {
    // The action buttons (0) and Options (1) are not switched on here.
    for (int i : {3, 7, 8, 9, 10, 11}) buttons_[i]->setEnabled(true);
    buttons_[4]->setEnabled(holderAdjustable);
}

}  // namespace corvale::table
