/*
 * Lets the player change the card holder's width, height and bottom cover, the vertical card
 * adjustment and the colour set, writing each change straight into the table's options. open()
 * fills the controls from those options, places the panel over the menu panel and silences the
 * table's services. exit() resets idle and lifts that silence only if opponent comments were on
 * when the panel opened. Size buttons and the checkbox go through relayout(), which plays a sound,
 * rebuilds the holder, writes the options and refreshes the three labels; colour choices go to
 * holderColorsApply instead.
 */
#include "table/holderAdjustPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "engine/gameState.h"
#include "table/tableControl.h"

namespace corvale::table {

namespace {
// Builds child names such as "ssc_cardHolderSize(3)" from a base name and an index.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}
}  // namespace

HolderAdjustPanel::HolderAdjustPanel(TableControl& table, QWidget* parent)
    : Panel(QStringLiteral("ssp_cardHolderAdjust"), parent), table_(&table) {
    resize(300, 272);
    static const char* captions[] = {"Narrower", "Wider", "More Height", "Less Height",
                                     "Bottom Cover"};
    // Two buttons per row, 144 px apart and 28 px down: button 4 (Bottom Cover) lands at x 8, y
    // 64, alone in the third row.
    for (int i = 0; i < 5; ++i) {
        auto* b =
            tableButton(indexed("ssc_cardHolderSize", i), QString::fromLatin1(captions[i]), this);
        b->setGeometry(8 + (i % 2) * 144, 8 + (i / 2) * 28, 140, 24);
        // The index goes to sizeButton: 0 and 1 change the width, 2 and 3 the height, and 4 flips
        // the cover.
        connect(b, &QPushButton::clicked, this, [this, i] { sizeButton(i); });
    }
    for (int i = 0; i < 3; ++i) {
        labels_[i] = tableLabel(indexed("fxs_chlabel", i), QString(), this);
        labels_[i]->setProperty("heading", true);
        // Width and height side by side, the cover under them: each has room
        // for its longest text ("Medium Height").
        labels_[i]->setGeometry(i < 2 ? 8 + i * 144 : 8, i < 2 ? 94 : 112, i < 2 ? 140 : 284, 18);
        labels_[i]->setAlignment(Qt::AlignCenter);
    }
    adjust_ = new QCheckBox(QStringLiteral("Adjust Cards Vertically"), this);
    adjust_->setObjectName(QStringLiteral("chb_adjustVertical"));
    adjust_->setGeometry(8, 134, 284, 20);
    // clicked fires only on user clicks, so the setChecked call in open() neither writes options
    // nor relays out.
    connect(adjust_, &QCheckBox::clicked, this, [this](bool on) {
        table_->options().adjustVertical = on;
        relayout();
    });
    auto* heading =
        tableLabel(QStringLiteral("lbl_holderColors"), QStringLiteral("Holder Colors"), this);
    heading->setProperty("heading", true);
    heading->setGeometry(8, 158, 284, 18);
    static const char* colours[] = {"Oranges", "Greens", "Reds", "Blues", "Lavenders", "Grays"};
    for (int i = 0; i < 6; ++i) {
        colours_[i] = new QRadioButton(QString::fromLatin1(colours[i]), this);
        colours_[i]->setObjectName(indexed("sso_chColors", i));
        colours_[i]->setGeometry(8 + (i % 3) * 96, 178 + (i / 3) * 22, 94, 20);
        // Radio buttons sharing this parent are exclusive, so only the newly checked one reports
        // on. The setChecked call in open() can also land here when the stored colour differs from
        // the one checked.
        connect(colours_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) table_->holderColorsApply(i);
        });
    }
    auto* exitButton =
        tableButton(QStringLiteral("cmd_exitCardHolderAdjust"), QStringLiteral("Exit"), this);
    exitButton->setGeometry(100, 232, 100, 26);
    connect(exitButton, &QPushButton::clicked, this, &HolderAdjustPanel::exit);
    hide();
}

void HolderAdjustPanel::cardHolderLabelsSet() {
    const TableOptions& o = table_->options();
    static const char* widths[] = {"Min Width", "Medium Width", "Max Width"};
    static const char* heights[] = {"Min Height", "Medium Height", "Max Height"};
    // Stored sizes are clamped before indexing, so holderWidth 0 shows "Min Width" and 5 shows
    // "Max Width".
    labels_[0]->setText(QString::fromLatin1(widths[std::clamp(o.holderWidth, 1, 3) - 1]));
    labels_[1]->setText(QString::fromLatin1(heights[std::clamp(o.holderHeight, 1, 3) - 1]));
    labels_[2]->setText(o.holderBottomCover ? QStringLiteral("Cover On")
                                            : QStringLiteral("Cover Off"));
}

void HolderAdjustPanel::open() {
    const TableOptions& o = table_->options();
    colours_[std::clamp(o.holderColors, 0, 5)]->setChecked(true);
    adjust_->setChecked(o.adjustVertical);
    cardHolderLabelsSet();
    // Over the menu panel, but never past the table's right edge.
    const QPoint menu = table_->menuPanel()->pos();
    // Example: a parent 800 wide and this panel 300 wide cap x at 496; x is never below 0.
    move(std::max(0, std::min(menu.x(), parentWidget()->width() - width() - 4)), menu.y());
    raise();
    // Read before silencing, so exit() lifts the silence only when comments were on.
    commentsWere_ = table_->options().opponentComments;
    table_->services().silence(true);
    show();
}

void HolderAdjustPanel::exit() {
    table_->idleReset();
    if (commentsWere_) table_->services().silence(false);
    hide();
}

void HolderAdjustPanel::relayout() {
    table_->services().soundPlay(19);
    table_->setCardHolder();
    table_->optionsWrite();
    cardHolderLabelsSet();
}

void HolderAdjustPanel::sizeButton(int index) {
    TableOptions& o = table_->options();
    // The copy lets the check below tell whether the press changed anything.
    const TableOptions before = o;
    switch (index) {
        case 0:
            o.holderWidth = std::max(1, o.holderWidth - 1);
            break;
        case 1:
            o.holderWidth = std::min(3, o.holderWidth + 1);
            break;
        case 2:
            // Height rises from at least 1, so a stored 0 becomes 2 after one press.
            o.holderHeight = std::min(3, std::max(1, o.holderHeight) + 1);
            break;
        case 3:
            o.holderHeight = std::max(1, o.holderHeight - 1);
            break;
        case 4:
            o.holderBottomCover = !o.holderBottomCover;
            break;
        default:
            return;
    }
    // Example: "Wider" at width 3 gives min(3, 4) = 3, so nothing changed.
    if (o.holderWidth == before.holderWidth && o.holderHeight == before.holderHeight &&
        o.holderBottomCover == before.holderBottomCover)
        return;  // at its limit: nothing changes, no sound
    relayout();
}

}  // namespace corvale::table
