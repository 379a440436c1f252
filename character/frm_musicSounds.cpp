/*
 * Builds the table's Music / Sounds panel and carries its controls into two stores. The machine
 * settings hold music, music and talk volume, comments and objects; the session's player options
 * hold card sounds and effects volume. Each value is mirrored into the sound system when there is
 * one. open fills the controls under a loading_ guard, places the panel and disables some table
 * buttons. Each handler then writes through at once, and close hides the panel, saves both stores
 * and re-enables the buttons. Volumes are kept as scroll positions times 100, with the effects
 * volume shifted down by 10000.
 */
#include "character/frm_musicSounds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "character/frm_animate.h"
#include "records/playerDefaults.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundNames.h"
#include "sound/soundSystem.h"

namespace corvale::character {

namespace {

// Single step 1 and a page step per bar, so a click in the trough moves by pageStep positions.
QScrollBar* volumeBar(const QString& name, int min, int max, int pageStep) {
    auto* bar = new QScrollBar(Qt::Horizontal);
    bar->setObjectName(name);
    bar->setRange(min, max);
    bar->setPageStep(pageStep);
    bar->setSingleStep(1);
    bar->setMinimumWidth(120);
    return bar;
}

// "Less" [scroll] "More" with "Volume" beneath.
QWidget* volumeRow(QScrollBar* bar) {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->addWidget(new QLabel(QStringLiteral("Less")), 0, 0);
    grid->addWidget(bar, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("More")), 0, 2);
    auto* volume = new QLabel(QStringLiteral("Volume"));
    volume->setAlignment(Qt::AlignHCenter);
    grid->addWidget(volume, 1, 1);
    return w;
}

// A warning strip with its "Close".
QFrame* warningStrip(const QString& name, const QString& text) {
    auto* strip = new QFrame;
    strip->setObjectName(name);
    strip->setFrameShape(QFrame::Box);
    // The selectors name the strip itself, so the yellow colour applies only to this strip and its
    // labels.
    strip->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: #ffe08a; } QFrame#%1 QLabel { color: #2b1a00; }")
            .arg(name));
    auto* row = new QHBoxLayout(strip);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(name + QStringLiteral("Close"));
    // Close only hides the strip; each open hides it again, and a volume move on an unsupported
    // device shows it.
    QObject::connect(close, &QPushButton::clicked, strip, &QWidget::hide);
    row->addWidget(close);
    strip->hide();
    return strip;
}

// Stored volumes are scroll positions times 100, and 0 or less means unset and takes the default.
// Example: 4500 gives position 45.
int positionOf(int stored, int fallback) {
    return (stored > 0 ? stored : fallback) / 100;
}

}  // namespace

frm_musicSounds::frm_musicSounds(sound::SoundSystem* sound, frm_animate* character, QWidget* table,
                                 records::Session& session, records::Settings& settings)
    : QFrame(table),
      sound_(sound),
      character_(character),
      table_(table),
      session_(session),
      settings_(settings) {
    // The table is the parent, so the panel sits over the table and is deleted with it.
    setObjectName(QStringLiteral("ssp_soundEffects"));
    // The look of the table's other panels.
    setProperty("panel", true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // Fixed width, because open computes the panel's place from width() before adjustSize runs.
    setFixedWidth(250);
    auto* box = new QVBoxLayout(this);
    box->setSpacing(3);

    waveWarning_ = warningStrip(
        QStringLiteral("ssp_waveWarning"),
        QStringLiteral(
            "Sorry, your Wave device does not support volume changes with this control."));
    box->addWidget(waveWarning_);

    music_ = new QCheckBox(QStringLiteral("Background Music"));
    music_->setObjectName(QStringLiteral("ssc_gameSounds(0)"));
    box->addWidget(music_);
    // The music bar runs 20..65 (stored 2000..6500), the talk bar 5..65, and card effects 0..100.
    midiVolume_ = volumeBar(QStringLiteral("hsc_midiVolume"), 20, 65, 5);
    box->addWidget(volumeRow(midiVolume_));
    midiWarning_ = warningStrip(
        QStringLiteral("ssp_midiWarning"),
        QStringLiteral(
            "Sorry, your Midi device does not support volume changes with this control."));
    box->addWidget(midiWarning_);

    auto* commentsRow = new QHBoxLayout;
    comments_ = new QCheckBox(QStringLiteral("Opponent Comments"));
    comments_->setObjectName(QStringLiteral("ssc_gameSounds(1)"));
    commentsRow->addWidget(comments_, 1);
    auto* waveTest = new QPushButton(QStringLiteral("Test"));
    waveTest->setObjectName(QStringLiteral("cmd_waveTest"));
    waveTest->setFixedWidth(56);
    commentsRow->addWidget(waveTest);
    box->addLayout(commentsRow);
    waveVolume_ = volumeBar(QStringLiteral("hsc_waveVolume"), 5, 65, 10);
    box->addWidget(volumeRow(waveVolume_));

    objects_ = new QCheckBox(QStringLiteral("No Objects on Table"));
    objects_->setObjectName(QStringLiteral("ssc_gameSounds(2)"));
    box->addWidget(objects_);

    cardSection_ = new QFrame;
    cardSection_->setObjectName(QStringLiteral("ssp_cardSounds"));
    auto* cardBox = new QVBoxLayout(cardSection_);
    cardBox->setContentsMargins(0, 0, 0, 0);
    auto* cardRow = new QHBoxLayout;
    cardSounds_ = new QCheckBox(QStringLiteral("Card Sounds On"));
    cardSounds_->setObjectName(QStringLiteral("ssc_cardSounds"));
    cardRow->addWidget(cardSounds_, 1);
    auto* dsTest = new QPushButton(QStringLiteral("Test"));
    dsTest->setObjectName(QStringLiteral("cmd_dsoundTest"));
    dsTest->setFixedWidth(56);
    cardRow->addWidget(dsTest);
    cardBox->addLayout(cardRow);
    // Card effects map 0..100 to -10000..0 (see dsVolumeMoved).
    dsVolume_ = volumeBar(QStringLiteral("hsc_dsVolume"), 0, 100, 5);
    cardBox->addWidget(volumeRow(dsVolume_));
    box->addWidget(cardSection_);

    auto* exit = new QPushButton(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("cmd_exitGameSounds"));
    box->addWidget(exit);

    connect(music_, &QCheckBox::toggled, this, &frm_musicSounds::musicToggled);
    connect(midiVolume_, &QScrollBar::valueChanged, this, &frm_musicSounds::musicVolumeMoved);
    connect(comments_, &QCheckBox::toggled, this, &frm_musicSounds::commentsToggled);
    connect(waveTest, &QPushButton::clicked, this, &frm_musicSounds::waveTest);
    connect(waveVolume_, &QScrollBar::valueChanged, this, &frm_musicSounds::waveVolumeMoved);
    connect(objects_, &QCheckBox::toggled, this, &frm_musicSounds::objectsToggled);
    connect(cardSounds_, &QCheckBox::toggled, this, &frm_musicSounds::cardSoundsToggled);
    connect(dsTest, &QPushButton::clicked, this, &frm_musicSounds::dsoundTest);
    connect(dsVolume_, &QScrollBar::valueChanged, this, &frm_musicSounds::dsVolumeMoved);
    // Exit calls this panel's own close, which saves as well as hides.
    connect(exit, &QPushButton::clicked, this, &frm_musicSounds::close);
    hide();
}

QWidget* frm_musicSounds::tableChild(const QString& name) const {
    // Searches all of the table's descendants by object name; without a table every lookup gives
    // null and the button steps are skipped.
    return table_ ? table_->findChild<QWidget*>(name) : nullptr;
}

void frm_musicSounds::open() {
    records::Settings& s = settings_;
    const records::PlayerOptions& o = session_.options;
    // loading_ keeps the handlers from treating the fill below as user changes that write
    // settings, start music or speak.
    loading_ = true;
    if (table_) {
        // The menu panel's place, kept inside the table.
        QPoint at(table_->width() - width() - 4, 0);
        if (QWidget* menu = tableChild(QStringLiteral("ssp_gameInfo(1)")))
            at = menu->mapTo(table_, QPoint(0, 0));
        at.setX(std::max(0, std::min(at.x(), table_->width() - width() - 4)));
        move(at);
    }
    if (QWidget* speed = tableChild(QStringLiteral("ssc_buttons(3)"))) speed->setEnabled(false);
    QWidget* action = tableChild(QStringLiteral("ssc_buttons(0)"));
    // The action button's state is recorded before it is disabled, so close re-enables buttons 0
    // and 1 only if it was enabled; the speed button always comes back.
    actionWasEnabled_ = action && action->isEnabled();
    for (const char* name : {"ssc_buttons(0)", "ssc_buttons(1)"})
        if (QWidget* w = tableChild(QLatin1String(name))) w->setEnabled(false);

    music_->setChecked(s.backgroundMusic);
    midiVolume_->setValue(positionOf(s.musicVolume, records::defaultMusicVolume));
    comments_->setChecked(s.opponentComments);
    waveVolume_->setValue(positionOf(s.talkVolume, records::defaultTalkVolume));
    objects_->setChecked(s.objectsOverride);
    // Shown only for a character with table object pictures, and disabled while opponentUniversal
    // returns true.
    objects_->setVisible(character_ && character_->hasObjects());
    objects_->setEnabled(!(opponentUniversal && opponentUniversal()));
    // The card buffers are loaded here and availability is checked again after the load; without
    // it, the whole card section is hidden and its controls are left unset.
    if (sound_ && !sound_->cardUnavailable()) sound_->directSoundLoad();
    const bool cards = sound_ && !sound_->cardUnavailable();
    cardSection_->setVisible(cards);
    if (cards) {
        cardSounds_->setChecked(o.cardSounds);
        // Example: an effects volume of -2500 gives position 75.
        dsVolume_->setValue((o.effectsVolume + 10000) / 100);
    }
    // Warnings from an earlier visit are cleared.
    midiWarning_->hide();
    waveWarning_->hide();
    loading_ = false;
    // The size follows the controls just shown or hidden, then the panel comes in front of the
    // table's other children.
    adjustSize();
    show();
    raise();
}

void frm_musicSounds::close() {
    hide();
    // What was set here is kept at once, not only when the program ends.
    if (settings_.loaded) records::settingsSave(settings_);
    // Player options are saved only under a player name.
    if (!session_.playerName.isEmpty())
        records::playerDefaultsSave(session_.options, session_.playerName, session_.networkGame,
                                    session_.networkRole);
    if (QWidget* speed = tableChild(QStringLiteral("ssc_buttons(3)"))) speed->setEnabled(true);
    if (actionWasEnabled_)
        for (const char* name : {"ssc_buttons(0)", "ssc_buttons(1)"})
            if (QWidget* w = tableChild(QLatin1String(name))) w->setEnabled(true);
}

void frm_musicSounds::musicToggled(bool on) {
    if (loading_) return;
    settings_.backgroundMusic = on;
    if (!sound_) return;
    sound_->settings().backgroundMusic = on;
    if (on) {
        // Starts music only when none is playing, so a tune in progress is not restarted.
        if (!sound_->musicPlaying()) sound_->musicStartRandom();
    } else {
        sound_->musicStop();
    }
}

void frm_musicSounds::musicVolumeMoved(int position) {
    if (loading_) return;
    settings_.musicVolume = position * 100;
    if (!sound_) return;
    sound_->settings().musicVolume = position * 100;
    // The warning shows, but the volume is still applied.
    if (!sound_->musicVolumeSupported()) midiWarning_->show();
    sound_->musicVolumeApply();
}

void frm_musicSounds::commentsToggled(bool on) {
    if (loading_) return;
    settings_.opponentComments = on;
    // Turning comments on clears the idle counter and has the character speak remark 120 as a
    // sample; turning them off only stores the choice.
    if (on) {
        if (playerIdleClear) playerIdleClear();
        if (character_) character_->remarkSay(120);
    }
}

void frm_musicSounds::waveTest() {
    records::Settings& s = settings_;
    // The stored choice is forced on only for the synchronous remarkSay call and then put back, so
    // testing does not change the setting.
    const bool before = s.opponentComments;
    s.opponentComments = true;
    if (character_) character_->remarkSay(120);
    s.opponentComments = before;
}

void frm_musicSounds::waveVolumeMoved(int position) {
    if (loading_) return;
    settings_.talkVolume = position * 100;
    if (!sound_) return;
    sound_->settings().talkVolume = position * 100;
    if (!sound_->waveVolumeSupported()) waveWarning_->show();
    sound_->talkVolumeApply();
}

void frm_musicSounds::objectsToggled(bool on) {
    if (loading_) return;
    settings_.objectsOverride = on;
    // The character redraws at once with or without its table objects.
    if (character_) character_->setObjectsOverride(on);
}

void frm_musicSounds::cardSoundsToggled(bool on) {
    if (loading_) return;
    // Card sounds belong to the player's options, which close saves as player defaults, not to the
    // machine settings.
    session_.options.cardSounds = on;
    if (sound_) sound_->settings().cardSounds = on;
}

void frm_musicSounds::dsoundTest() {
    // The test plays only when card sounds are on.
    if (sound_ && sound_->settings().cardSounds) sound_->cardSound(sound::cardBufferMove);
}

void frm_musicSounds::dsVolumeMoved(int position) {
    if (loading_) return;
    // Position 0..100 maps to -10000..0, the inverse of open's conversion: position 75 gives
    // -2500.
    const int value = position * 100 - 10000;
    session_.options.effectsVolume = value;
    if (sound_) sound_->settings().effectsVolume = value;
}

}  // namespace corvale::character
