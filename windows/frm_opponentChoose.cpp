/*
 * The opponent-choosing dialog shows four character slots of the current group in session().group.
 * Each slot has a picture, five trait bars, a name button and a Profile button. The constructor
 * builds the controls, lists the installed groups and loads group 1. It then loads pictures
 * through loadPlayers, which falls back to lower groups when a group has none. The +/- buttons
 * step through the installed groups, and the day buttons shift every slot's traits from a saved
 * base. Choosing a name asks for confirmation, records the choice in session() and choice_, and
 * exitWindow ends exec() with 1 (left) or 2 (chosen). In a network game the same window picks a
 * representative: the day buttons are disabled and the bars are hidden.
 */
#include "windows/frm_opponentChoose.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "records/atomicFile.h"
#include "records/characterGroups.h"
#include "records/characterPlayers.h"
#include "records/paths.h"
#include "records/session.h"
#include "windows/frm_common.h"

namespace corvale::ui {

namespace {
// Appended by infoShow() when any slot of the current group is played by the master player.
const QString mastersNote = QStringLiteral(
    "This group are the Masters: they play the strongest gin there is, whatever their bars "
    "say.");
}  // namespace

namespace {

const QColor lightGrey(192, 192, 192);
const QColor chosenPanel(255, 192, 128);
const QColor chosenTraits(255, 224, 192);
const QColor traitPanel(214, 214, 214);
// Bar colours are indexed like traitNames and barNames, and in the same order that slotTraits
// fills TraitValues.
const QColor barColours[] = {QColor(40, 90, 200), QColor(130, 60, 170), QColor(30, 150, 70),
                             QColor(210, 80, 30), QColor(200, 160, 20)};
const char* const traitNames[] = {"Intelligence", "Intuition", "Luck", "Boldness", "Recall"};
const char* const barNames[] = {"fxi_intelligence", "fxi_intuition", "fxi_luck", "fxi_boldness",
                                "fxs_recall"};

// The group's trait arrays are indexed from 1 by slot, so slot 0 reads index 1 and slot 3 reads
// index 4. Values come out as Intelligence, Intuition, Luck, Boldness, Recall.
records::TraitValues slotTraits(const records::LoadedGroup& g, int slot) {
    const int i = slot + 1;
    return {g.traitIntelligence[i], g.traitIntuition[i], g.traitLuck[i], g.traitBoldness[i],
            g.traitRecall[i]};
}

// The inverse of slotTraits: it writes the same five arrays at index slot + 1, in the same order.
void setSlotTraits(records::LoadedGroup& g, int slot, const records::TraitValues& t) {
    const int i = slot + 1;
    g.traitIntelligence[i] = t[0];
    g.traitIntuition[i] = t[1];
    g.traitLuck[i] = t[2];
    g.traitBoldness[i] = t[3];
    g.traitRecall[i] = t[4];
}

}  // namespace

frm_opponentChoose::frm_opponentChoose(WindowParts parts, ChoiceState& choice, QWidget* parent)
    : QDialog(parent), parts_(parts), choice_(choice) {
    setObjectName(QStringLiteral("frm_opponentChoose"));
    // No control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(760, 606);
    setBackground(this, QColor(46, 70, 96));
    buildWindow();
    // Centred on the primary screen's available area, and left where Qt placed it when there is no
    // primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Stays 0 until exitWindow sets 1 or chooseCharacter sets 2.
    choice_.opponentWindowResult = 0;
    checkExistingGroups();
    groupCountLabel_->setText(
        records::groupCountCaption(static_cast<int>(installedGroups_.size())));
    // The window always opens on group 1. groupPosition_ is a 1-based index into installedGroups_
    // that groupAddSub steps.
    session().group.currentGroup = 1;
    groupPosition_ = 1;
    setWindowTitle(records::opponentWindowCaption(1));
    characterGroupLoad();
    // An invalid first group ends the program after its one message.
    if (ended_) return;
    loadPlayers();
    // 0 means no opponent is chosen yet; chooseCharacter stores slot + 1.
    session().opponentIndex = 0;
    displayCharacteristics();
    // Bars start hidden. showEvent's displayCharacteristics shows them again for named slots
    // outside proxy mode.
    for (Slot& s : slots_)
        for (QLabel* bar : s.bars) bar->hide();
}

void frm_opponentChoose::buildWindow() {
    // A 2x2 grid of slots, with rows at y 10 and 352. The band between them (y 222 to 346) holds
    // the heading, info, day buttons, group panel and Help.
    const QRect slotRects[] = {QRect(10, 10, 364, 206), QRect(386, 10, 364, 206),
                               QRect(10, 352, 364, 206), QRect(386, 352, 364, 206)};
    for (int s = 0; s < 4; ++s) {
        Slot& slot = slots_[s];
        slot.panel = makePanel(this, indexedName(QStringLiteral("ssp_opponent"), s), slotRects[s],
                               lightGrey);
        slot.picture = makeLabel(slot.panel, indexedName(QStringLiteral("fxi_opponentPicture"), s),
                                 QString(), QRect(8, 8, 186, 154));
        slot.picture->setAlignment(Qt::AlignCenter);
        slot.picture->setFrameShape(QFrame::Panel);
        slot.picture->setFrameShadow(QFrame::Sunken);
        slot.picture->setStyleSheet(
            QStringLiteral("background: qradialgradient(cx:0.5, cy:0.4, radius:0.8, stop:0 "
                           "rgb(250,240,215), stop:1 rgb(150,120,90));"));
        slot.characteristics =
            makePanel(slot.panel, indexedName(QStringLiteral("ssp_characteristics"), s),
                      QRect(200, 8, 156, 154), traitPanel);
        // Trait rows are 30 px apart: the label sits at 3 + t·30 and the bar at 18 + t·30. The
        // last row (t = 4) puts the bar at y 138, inside the 154-high panel. Bars start at zero
        // width until displayCharacteristics sizes them.
        for (int t = 0; t < records::traitCount; ++t) {
            slot.traitLabels[t] = makeLabel(
                slot.characteristics,
                indexedName(QStringLiteral("lbl_") + QString::fromLatin1(traitNames[t]).toLower(),
                            s),
                QString::fromLatin1(traitNames[t]), QRect(6, 3 + t * 30, 144, 14));
            slot.traitLabels[t]->setStyleSheet(QStringLiteral("font: 8pt;"));
            slot.bars[t] =
                makeLabel(slot.characteristics, indexedName(QString::fromLatin1(barNames[t]), s),
                          QString(), QRect(6, 18 + t * 30, 0, 10));
            setBackground(slot.bars[t], barColours[t]);
        }
        slot.name = makeButton(slot.panel, indexedName(QStringLiteral("ssc_opponentName"), s),
                               QString(), QRect(8, 168, 256, 30));
        slot.name->setStyleSheet(QStringLiteral("font: bold 10pt;"));
        slot.profile = makeButton(slot.panel, indexedName(QStringLiteral("ssc_profile"), s),
                                  QStringLiteral("Profile"), QRect(270, 168, 86, 30));
        // The slot index is captured by value, so each button acts on its own slot.
        connect(slot.name, &QPushButton::clicked, this, [this, s] { chooseCharacter(s); });
        connect(slot.profile, &QPushButton::clicked, this, [this, s] { profile(s); });
    }

    heading_ =
        makeLabel(this, QStringLiteral("lbl_ChooseOpponent"), QString(), QRect(14, 222, 400, 28));
    heading_->setStyleSheet(
        QStringLiteral("color: rgb(250,230,160); font: bold 15pt 'DejaVu Serif';"));
    info_ = makeLabel(this, QStringLiteral("lbl_chooseOpponentInfo"), QString(),
                      QRect(14, 252, 410, 94));
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info_->setStyleSheet(QStringLiteral("color: rgb(235,235,225); font: 9pt;"));

    const QString dayCaptions[] = {QStringLiteral("Good Day"), QStringLiteral("Average Day"),
                                   QStringLiteral("Bad Hair Day")};
    // Buttons at y 224, 264 and 304 call opponentDay with 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        dayButtons_[i] = makeButton(this, indexedName(QStringLiteral("ssc_OpponentDay"), i),
                                    dayCaptions[i], QRect(432, 224 + i * 40, 130, 34));
        connect(dayButtons_[i], &QPushButton::clicked, this, [this, i] { opponentDay(i); });
    }

    groupPanel_ = makePanel(this, QStringLiteral("SSPanel1"), QRect(574, 224, 176, 74), lightGrey);
    groupCountLabel_ =
        makeLabel(groupPanel_, QStringLiteral("lbl_groupCount"), QString(), QRect(6, 4, 164, 22));
    groupCountLabel_->setAlignment(Qt::AlignCenter);
    groupCountLabel_->setStyleSheet(QStringLiteral("font: bold 10pt;"));
    auto* plus = makeButton(groupPanel_, QStringLiteral("ssc_groupAddSub(0)"), QStringLiteral("+"),
                            QRect(20, 32, 60, 32));
    auto* minus = makeButton(groupPanel_, QStringLiteral("ssc_groupAddSub(1)"), QStringLiteral("-"),
                             QRect(96, 32, 60, 32));
    // 0 is "+" and 1 is "-"; groupAddSub turns 0 into the forward flag for groupStep.
    connect(plus, &QPushButton::clicked, this, [this] { groupAddSub(0); });
    connect(minus, &QPushButton::clicked, this, [this] { groupAddSub(1); });
    auto* helpButton = makeButton(this, QStringLiteral("ssc_help"), QStringLiteral("Help"),
                                  QRect(574, 306, 176, 34));
    connect(helpButton, &QPushButton::clicked, this, &frm_opponentChoose::help);

    auto* exitButton = makeButton(this, QStringLiteral("ssc_cmdButtons(0)"), QStringLiteral("Exit"),
                                  QRect(330, 566, 100, 32));
    connect(exitButton, &QPushButton::clicked, this, &frm_opponentChoose::exitWindow);

    // One shared profile panel, which profile() moves over the chosen slot's area; it is hidden
    // until then.
    profilePanel_ = makePanel(this, QStringLiteral("ssp_profileInfo"), QRect(0, 0, 364, 300),
                              QColor(255, 250, 230));
    profileCaption_ = makeLabel(profilePanel_, QStringLiteral("lbl_profileCaption"), QString(),
                                QRect(10, 6, 344, 22));
    profileCaption_->setStyleSheet(QStringLiteral("font: bold 11pt;"));
    profileText_ = makeLabel(profilePanel_, QStringLiteral("lbl_profileInfo"), QString(),
                             QRect(10, 30, 344, 226));
    profileText_->setWordWrap(true);
    profileText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* close = makeButton(profilePanel_, QStringLiteral("Command1"), QStringLiteral("Close"),
                             QRect(264, 262, 90, 30));
    connect(close, &QPushButton::clicked, this, &frm_opponentChoose::profileClose);
    profilePanel_->hide();
}

int frm_opponentChoose::currentGroup() const {
    return session().group.currentGroup;
}

void frm_opponentChoose::checkExistingGroups() {
    installedGroups_ = records::checkExistingGroups();
}

void frm_opponentChoose::characterGroupLoad() {
    // Reads the group through records::characterGroupLoad, which is given parts_.program.uniform()
    // to draw from.
    records::GroupLoadResult result = records::characterGroupLoad(
        session().group.currentGroup, [this] { return parts_.program.uniform(); });
    for (const QString& message : result.messages) messageBox(this, MessageIcon::stop, message);
    // The loaded group replaces the session group wholesale, even when the load was fatal.
    session().group = result.group;
    if (result.fatal) {
        ended_ = true;
        parts_.program.programEnd();
    }
}

// Loops until a group shows a picture. Each pass loads all four slot pictures. If none load, it
// posts a notice, steps one group lower with names and traits reloaded, and tries again. For
// example, group 3 with no pictures falls back to group 2, and stops there if any of group 2's
// pictures load.
void frm_opponentChoose::loadPlayers() {
    records::LoadedGroup& g = session().group;
    for (;;) {
        bool found = false;
        for (int s = 0; s < 4; ++s) {
            const QString path = paths::findFile(
                records::characterPictureRelativePath(records::characterNumber(g.currentGroup, s)));
            // On a dense screen the double-density picture, drawn pixel for pixel.
            const double density = slots_[s].picture->devicePixelRatioF();
            QPixmap picture;
            picture.loadFromData(records::assetPictureRead(path, density, nullptr));
            if (!picture.isNull()) {
                // Pure black is the transparent colour of the characters' pictures.
                picture.setMask(picture.createMaskFromColor(Qt::black));
                found = true;
                // Fitted inside the label minus 4 px for the sunken frame, in physical pixels. A
                // 186x154 label at density 2 gives a box of 364x300, which the device pixel ratio
                // then draws at 182x150 logical pixels.
                QPixmap shown = picture.scaled((slots_[s].picture->size() - QSize(4, 4)) * density,
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
                shown.setDevicePixelRatio(density);
                slots_[s].picture->setPixmap(shown);
                slots_[s].picture->setAccessibleName(QStringLiteral("Picture of ") +
                                                     g.characterNames[s + 1]);
                setWindowTitle(records::opponentWindowCaption(g.currentGroup));
            } else {
                // A slot without a picture is cleared, so the previous group's picture does not
                // stay on it.
                slots_[s].picture->setPixmap(QPixmap());
            }
        }
        // Group 99 also ends the loop; it is set below once group 1 has no pictures either.
        if (found || g.currentGroup == 99) return;
        messageBox(this, MessageIcon::information, records::groupMissingNotice(g.currentGroup));
        if (g.currentGroup > 1) {
            // Fall back to the next lower group, names and traits included.
            g.currentGroup -= 1;
            characterGroupLoad();
            if (ended_) return;
        } else {
            g.currentGroup = 99;
            return;
        }
    }
}

void frm_opponentChoose::displayCharacteristics() {
    const records::LoadedGroup& g = session().group;
    for (int s = 0; s < 4; ++s) {
        Slot& slot = slots_[s];
        const QString& name = g.characterNames[s + 1];
        slot.name->setText(records::characterButtonCaption(name, g.universalFlags[s + 1]));
        const records::TraitValues traits = slotTraits(g, s);
        // Bars start 6 px inside the 156-px panel, so 12 px of margin leaves 144 px for
        // traitBarWidth to scale into.
        const int panelWidth = slot.characteristics->width() - 12;
        for (int t = 0; t < records::traitCount; ++t) {
            QLabel* bar = slot.bars[t];
            bar->resize(records::traitBarWidth(panelWidth, traits[t]), bar->height());
            // Bars appear only for named slots, and never in proxy mode.
            bar->setVisible(!name.isEmpty() && !proxyMode_);
        }
    }
}

void frm_opponentChoose::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Read again at each show, so the heading, day buttons, bars and info follow the current kind
    // of game whenever the window is reused.
    proxyMode_ = session().networkGame;
    for (Slot& s : slots_) s.panel->show();
    if (proxyMode_) {
        heading_->setText(QStringLiteral("Select your representative"));
        for (QPushButton* b : dayButtons_) b->setEnabled(false);
    } else {
        heading_->setText(QStringLiteral("Choose an Opponent"));
        for (QPushButton* b : dayButtons_) b->setEnabled(true);
    }
    infoShow();
    for (Slot& s : slots_)
        for (QLabel* l : s.traitLabels) l->setEnabled(!proxyMode_);
    displayCharacteristics();
    profilePanel_->hide();
    profileSlot_ = -1;
    for (QPushButton* b : dayButtons_) b->show();
}

void frm_opponentChoose::slotColours(int selected) {
    for (int s = 0; s < 4; ++s) {
        // Passing -1 matches no slot and returns all four to the unchosen colours.
        setBackground(slots_[s].panel, s == selected ? chosenPanel : lightGrey);
        setBackground(slots_[s].characteristics, s == selected ? chosenTraits : traitPanel);
    }
}

void frm_opponentChoose::groupAddSub(int which) {
    // Dropping the saved day base makes the next day button start from the new group's own traits.
    dayBase_.reset();
    playSound(1);
    profileClose();
    records::LoadedGroup& g = session().group;
    const int before = g.currentGroup;
    // Back on group 1 the position is reset as well, since a fallback in loadPlayers can leave it
    // pointing higher.
    if (g.currentGroup == 1) groupPosition_ = 1;
    const records::GroupStep step =
        records::groupStep(groupPosition_, static_cast<int>(installedGroups_.size()), which == 0);
    groupPosition_ = step.position;
    g.currentGroup =
        installedGroups_.empty() ? 1 : std::max(1, installedGroups_[groupPosition_ - 1]);
    // Reloads only when the group changed or the list end was reached.
    if (g.currentGroup != before || step.endOfList) reloadGroup();
    if (ended_) return;
    // 99 means loadPlayers found no pictures down to group 1. The position steps back one and that
    // listed group is loaded instead.
    if (g.currentGroup == 99) {
        groupPosition_ = std::max(1, groupPosition_ - 1);
        g.currentGroup = installedGroups_.empty() ? 1 : installedGroups_[groupPosition_ - 1];
        reloadGroup();
        if (ended_) return;
    }
    // A new group clears the highlight, the selected slot and the chosen opponent.
    slotColours(-1);
    selectedSlot_ = -1;
    session().opponentIndex = 0;
    session().opponentName.clear();
    displayCharacteristics();
    if (step.endOfList) messageBox(this, MessageIcon::exclamation, records::moreGroupsNotice());
    setWindowTitle(records::opponentWindowCaption(g.currentGroup));
    infoShow();
}

void frm_opponentChoose::infoShow() {
    QString text = records::chooseInfoText(proxyMode_);
    // A group played by the masters' player says so: its characters are the
    // strongest opponents there are, not merely high bars.
    const auto players = records::characterPlayersLoad(session().group.currentGroup);
    if (!proxyMode_ &&
        std::count(players.begin() + 1, players.end(), records::CharacterPlayer::master) > 0)
        text += mastersNote;
    info_->setText(text);
}

void frm_opponentChoose::reloadGroup() {
    characterGroupLoad();
    if (!ended_) loadPlayers();
}

void frm_opponentChoose::opponentDay(int which) {
    records::LoadedGroup& g = session().group;
    // The first day press saves all four slots' traits. Every later press computes from that base,
    // so repeated presses do not build on already shifted values.
    if (!dayBase_) {
        std::array<records::TraitValues, 4> base{};
        for (int s = 0; s < 4; ++s) base[s] = slotTraits(g, s);
        dayBase_ = base;
    }
    playSound(19);
    // With dayOffset_ at 0, Good gives offset 1, Average gives 0 and Bad gives -1. Here only
    // Average writes dayOffset_, which exitWindow also resets.
    int offset = 0;
    if (which == 0) offset = dayOffset_ + 1;
    if (which == 1) dayOffset_ = 0;
    if (which == 2) offset = dayOffset_ - 1;
    for (int s = 0; s < 4; ++s) setSlotTraits(g, s, records::dayTraits((*dayBase_)[s], offset));
    displayCharacteristics();
}

void frm_opponentChoose::profile(int slot) {
    const records::LoadedGroup& g = session().group;
    // An empty slot has no profile; it only plays a sound.
    if (g.characterNames[slot + 1].isEmpty()) {
        playSound(2);
        return;
    }
    // Pressing Profile again on the slot whose profile is open closes it.
    if (profileSlot_ == slot && profilePanel_->isVisible()) {
        profileClose();
        return;
    }
    const QStringList lines = records::loadProfile(records::characterNumber(g.currentGroup, slot));
    QString text;
    for (const QString& line : lines) text += line + u'\n';
    profileCaption_->setText(slots_[slot].name->text());
    profileText_->setText(text);
    const QRect r = slots_[slot].panel->geometry();
    profilePanel_->move(
        r.left(), records::profilePanelTop(slot, r.top(), r.height(), profilePanel_->height()));
    profilePanel_->show();
    profilePanel_->raise();
    profileSlot_ = slot;
    // The texts between the rows reach past the panel's edge: hidden while it
    // covers them, so no cut-off word peeks out beside it.
    for (QLabel* l : {heading_, info_})
        l->setVisible(!l->geometry().intersects(profilePanel_->geometry()));
}

void frm_opponentChoose::profileClose() {
    profilePanel_->hide();
    profileSlot_ = -1;
    // Undoes the hiding done by profile() for the heading and info.
    heading_->show();
    info_->show();
}

void frm_opponentChoose::chooseCharacter(int slot) {
    records::Session& s = session();
    const QString name = s.group.characterNames[slot + 1];
    if (name.isEmpty()) {
        playSound(2);
        return;
    }
    playSound(1);
    const int n = records::characterNumber(s.group.currentGroup, slot);
    // Character number 1 is accepted without an installation check; any other must be installed.
    if (n != 1 && !records::characterInstalled(n)) {
        messageBox(this, MessageIcon::exclamation,
                   records::notInstalledMessage(s.group.currentGroup));
        return;
    }
    slotColours(slot);
    // The focus (and its ring) and the default button's frame go with the
    // choice; neither stays on the first name.
    slots_[slot].name->setFocus(Qt::OtherFocusReason);
    slots_[slot].name->setDefault(true);
    // The selection is recorded before the question, so answering no keeps the slot chosen and the
    // opponent name set.
    selectedSlot_ = slot;
    s.opponentIndex = slot + 1;
    s.characterNumber = n;
    s.opponentName = name;
    const bool ok =
        messageBox(this, MessageIcon::question, records::chooseQuestion(name, proxyMode_), true);
    // The character's sponsor goes to the table when there is one. A proxy
    // sits at the other player's table, not at ours: ours shows theirs.
    if (!proxyMode_) {
        // Looked up and sent even when the answer is no; an empty name and text go to the table
        // when there is no advertiser.
        const auto advertiser = records::advertiserLoad(n);
        parts_.program.tableAdvertiser(advertiser ? advertiser->name : QString(),
                                       advertiser ? advertiser->text : QString());
    }
    if (!ok) return;
    ChoiceState& choice = choice_;
    choice.playFromOpponentWindow = true;
    if (!proxyMode_ && parentWidget()) parentWidget()->hide();
    s.opponentUniversal = s.group.universalFlags[slot + 1];
    choice.opponentWindowResult = 2;
    // Keeps exitWindow from playing its own sound after the choice.
    playChosen_ = true;
    exitWindow();
}

void frm_opponentChoose::exitWindow() {
    if (!playChosen_) playSound(1);
    records::Session& s = session();
    if (proxyMode_) {
        // A representative left without a choice defaults to the first slot (index 1), and the
        // name and proxy index follow from it.
        if (selectedSlot_ < 0) s.opponentIndex = 1;
        s.opponentName = s.group.characterNames[s.opponentIndex];
        s.proxyIndex = s.opponentIndex;
    }
    // Day state is dropped on leaving, so the next opening starts from unshifted traits.
    dayBase_.reset();
    dayOffset_ = 0;
    ChoiceState& choice = choice_;
    // A confirmed choice keeps 2; leaving by Exit gives 1. done() ends exec() with that code.
    if (choice.opponentWindowResult != 2) choice.opponentWindowResult = 1;
    hide();
    done(choice.opponentWindowResult);
}

void frm_opponentChoose::help() {
    playSound(1);
    parts_.program.helpOpen(230);
}

}  // namespace corvale::ui
