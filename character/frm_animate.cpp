/*
 * Puts a character on the table. characterFilesRead must run first; start then loads the pictures,
 * builds the animator over the shared sprites and canvas, and adds two scene items and a bubble
 * widget to the table. The entrance picture fades in on its own timer. Once it is fully opaque,
 * the 100 ms animation timer takes over: each tick draws into the canvas and repaints only the
 * dirty part of pic_sprite, which replaces the entrance picture at the first full frame. A remark
 * shows a fitted bubble for a time set by the game speed, and stop tears everything down so start
 * can run again.
 */
#include "character/frm_animate.h"

#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPainterPath>

#include "records/atomicFile.h"
#include "records/paths.h"
#include "records/talkFile.h"
#include "sound/soundNames.h"
#include "sound/soundSystem.h"

namespace corvale::character {

namespace {
// One animation tick; remark bubbles are also timed in ticks of this length (see remarkSay).
constexpr int tickMs = 100;
// The entrance fade adds 1/20 opacity every 50 ms, so it lasts about one second at time scale 1.
constexpr int entranceSteps = 20;
constexpr int entranceStepMs = 50;
constexpr qreal spriteZ = 5;
// The bubble widget takes its picture's size; talkBox is the label's place inside it in the
// bubble's own pixels, and bubbleShow shrinks the text until it fits this 50-pixel height.
const QSize bubbleSize(212, 112);
const QRect talkBox(42, 28, 123, 50);

// The speech bubble: a white cloud with a tail towards the character's head.
QImage drawBubble() {
    QImage img(bubbleSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath cloud;
    cloud.addRoundedRect(QRectF(22, 8, 184, 86), 40, 40);
    QPainterPath tail;
    tail.moveTo(46, 78);
    tail.lineTo(2, 108);
    tail.lineTo(70, 88);
    tail.closeSubpath();
    // One united path, so no seam line is drawn where the tail overlaps the cloud.
    const QPainterPath shape = cloud.united(tail);
    p.setPen(Qt::NoPen);
    // The same shape, darkened and moved 3 pixels right and down, is drawn first as a shadow under
    // the cloud.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(shape.translated(3, 3));
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(255, 255, 250));
    p.drawPath(shape);
    return img;
}
}  // namespace

PictureItem::PictureItem(const QString& name, QSize size, QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size) {
    setObjectName(name);
}

void PictureItem::setSize(QSize size) {
    // The bounding rectangle follows size_, so the scene must be told before it changes or its
    // index keeps the old area.
    prepareGeometryChange();
    size_ = size;
}

void PictureItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!picture_) return;
    // The picture may be at double density: its part is taken in its own
    // pixels and drawn at the item's size, so a sharp screen gets every pixel.
    const double d = picture_->devicePixelRatio();
    // Example: a 600×400 picture at density 2 is 300×200 table pixels; in a 297×242 item, shown is
    // 297×200 and the source taken is 594×400. A picture smaller than the item is never stretched,
    // and a larger one is cropped at its right and bottom.
    const QSizeF shown = QSizeF(size_).boundedTo(QSizeF(picture_->size()) / d);
    painter->drawImage(QRectF(QPointF(0, 0), shown), *picture_, QRectF(QPointF(0, 0), shown * d));
}

// The speech bubble control: its picture, with the text label on it.
class BubbleWidget : public QWidget {
  public:
    BubbleWidget(const QImage* picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        // Lets the transparent parts of the bubble picture show the table beneath.
        setAttribute(Qt::WA_TranslucentBackground);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, *picture_);
    }

  private:
    // Not owned: points at frm_animate's bubblePicture_, which must outlive this widget.
    const QImage* picture_;
};

frm_animate::frm_animate(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_animate"));
    // The window itself stays hidden; all it draws goes to the table's scene and widgets.
    hide();
    animationTimer_.setObjectName(QStringLiteral("tmr_animate"));
    animationTimer_.setInterval(tickMs);
    connect(&animationTimer_, &QTimer::timeout, this, [this] { animationTick(); });
    // The entrance timer gets its interval when start starts it, from the time scale.
    connect(&entranceTimer_, &QTimer::timeout, this, &frm_animate::entranceStep);
    // One shot per remark: its timeout ends the bubble, and while it runs remarkShowing is true.
    bubbleTimer_.setSingleShot(true);
    connect(&bubbleTimer_, &QTimer::timeout, this, &frm_animate::bubbleEnd);
}

frm_animate::~frm_animate() {
    stop();
}

bool frm_animate::characterFilesRead(const QString& installDir, int characterNumber,
                                     QString* missingFile) {
    // The number is stored even when the placement file then turns out to be missing.
    characterNumber_ = characterNumber;
    const QString placementPath =
        installDir + u'/' + records::placementFileRelative(characterNumber);
    const auto placement = records::readPlacementFile(placementPath);
    if (!placement) {
        if (missingFile) *missingFile = placementPath;
        return false;
    }
    placement_ = *placement;
    for (const records::TalkCategory& c : records::talkCategories) {
        const auto lines = records::readTalkFile(installDir + u'/' +
                                                 records::talkFileRelative(c, characterNumber));
        // A missing talk file leaves its category with no lines, so a remark of that code finds
        // nothing to say.
        remarks_.setLines(c.code, lines.value_or(QStringList()));
    }
    picsDir_ = installDir + QStringLiteral("/P%1/Pics").arg(characterNumber);
    return true;
}

void frm_animate::start(const table::CharacterStage& stage) {
    // A second start first drops the previous animator, items and bubble.
    stop();
    stage_ = stage;
    sprites_.load(picsDir_, characterNumber_, placement_.faceOnly(), stage.renderScale);
    // The canvas takes the density the sprites really got, which is 1 when the character lacks
    // double-density body pictures.
    canvas_.setScale(sprites_.scale);
    animator_ = std::make_unique<CharacterAnimator>(placement_, sprites_, canvas_, random_);
    animator_->tableWidth = stage.tableWidth;
    // The hooks read an absent callback as: no room picture, no network data, sound ended, and
    // animation sounds on.
    animator_->roomPicture = [this] {
        return stage_.roomPicture ? stage_.roomPicture() : QImage();
    };
    animator_->networkDataArriving = [this] {
        return networkDataArriving && networkDataArriving();
    };
    animator_->soundEnded = [this] { return !sound || sound->soundFinished(); };
    animator_->animationSoundsOn = [this] {
        return (!opponentComments || opponentComments()) && (!cardSounds || cardSounds());
    };
    animator_->animationSound = [this](int buffer) {
        if (!sound) return;
        // The card buffers are loaded on first use, then the effect plays at the effects volume.
        if (!sound->cardReady()) sound->directSoundLoad();
        sound->cardBufferPlay(buffer, sound->settings().effectsVolume);
    };
    // The sound system tells the animator when a voice starts; stop clears this hook so it never
    // reaches a deleted animator.
    if (sound)
        sound->talkingStart = [this] {
            if (animator_) animator_->setTalking(true);
        };
    animator_->setRoomShifted(roomShiftApplies(animator_->roomPicture()));
    if (objectsOverride && objectsOverride()) animator_->setObjectsOverride(true);

    // Centres the canvas horizontally in the table's width.
    const qreal left = (stage.tableWidth - CharacterCanvas::width) / 2;
    sprite_ = new PictureItem(QStringLiteral("pic_sprite"),
                              QSize(CharacterCanvas::shownWidth, CharacterCanvas::shownHeight));
    sprite_->setPicture(&canvas_.area());
    sprite_->setPos(left, 0);
    sprite_->setZValue(spriteZ);
    // Hidden until the first fully drawn frame (animationTick); until then the entrance picture
    // stands at the body's place.
    sprite_->hide();
    entrance_ = new PictureItem(QStringLiteral("fxi_opponentShow"), QSize(297, 242));
    entrance_->setPicture(&sprites_.entrance);
    entrance_->setPos(left, animator_->bodyTop());
    entrance_->setZValue(spriteZ);
    entrance_->setOpacity(0);
    // The installed bubble picture, else one of our own.
    const QImage installed = QImage::fromData(
        records::assetFileRead(paths::findFile(QStringLiteral("pics/talkBubble.png"))));
    // A missing or undecodable file gives a null image, which falls back to the drawn cloud.
    bubblePicture_ = installed.isNull()
                         ? drawBubble()
                         : installed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A child of the table widget, not a scene item; with no table it has no parent and bubbleShow
    // never shows it.
    bubble_ = new BubbleWidget(&bubblePicture_, stage.table);
    bubble_->setObjectName(QStringLiteral("fxi_talkSprite"));
    bubble_->setFixedSize(bubblePicture_.size());
    bubble_->hide();
    talk_ = new QLabel(bubble_);
    talk_->setObjectName(QStringLiteral("lbl_talk"));
    talk_->setGeometry(talkBox);
    talk_->setWordWrap(true);
    talk_->setAlignment(Qt::AlignCenter);
    talk_->setStyleSheet(QStringLiteral("color: #141428; background: transparent;"));
    // Without a scene the items stay outside any scene and stop deletes them directly.
    if (stage.scene) {
        stage.scene->addItem(sprite_);
        stage.scene->addItem(entrance_);
    }
    // Against the computer the table shows the wait cursor until animationTick sees the first
    // frame; then the earlier cursor comes back.
    if (!networkGame && stage.table) {
        waitingTable_ = stage.table;
        tableCursor_ = stage.table->cursor();
        stage.table->setCursor(Qt::WaitCursor);
    }
    // The entrance picture fades in; then the character comes alive.
    entranceOpacity_ = 0;
    // A time scale of 0 or less skips the fade: the animation timer starts and appeared runs
    // before start returns. Otherwise, at time scale 0.5 the steps come every 25 ms, and the max
    // keeps at least 1 ms.
    if (paths::timeScale() <= 0) {
        entranceOpacity_ = 1;
        entranceStep();
    } else {
        entranceTimer_.start(std::max(1, int(entranceStepMs * paths::timeScale())));
    }
}

void frm_animate::entranceStep() {
    // The cap at 1 keeps the last step from overshooting; the hand-over happens only once the
    // opacity is exactly 1.
    entranceOpacity_ = std::min(1.0, entranceOpacity_ + 1.0 / entranceSteps);
    if (entrance_) entrance_->setOpacity(entranceOpacity_);
    if (entranceOpacity_ < 1.0) return;
    entranceTimer_.stop();
    animationTimer_.start();
    if (stage_.appeared) stage_.appeared();
}

void frm_animate::stop() {
    // All three timers stop first, so no tick or bubble timeout reaches the items deleted below.
    animationTimer_.stop();
    entranceTimer_.stop();
    bubbleTimer_.stop();
    if (sound) sound->talkingStart = nullptr;
    // The items belong to the scene while they are in one.
    for (PictureItem* item : {sprite_.data(), entrance_.data()}) {
        if (!item) continue;
        if (item->scene()) item->scene()->removeItem(item);
        delete item;
    }
    // The label talk_ is the bubble's child and is deleted with it.
    delete bubble_.data();
    bubbleShowing_ = false;
    animator_.reset();
    // Reset so the next start restores the cursor and emits firstFrameDrawn again.
    firstFrameSeen_ = false;
}

CharacterAnimator::Drawn frm_animate::animationTick() {
    if (!animator_) return CharacterAnimator::Drawn::nothing;
    const CharacterAnimator::Drawn drawn = animator_->tick();
    // Taken on every tick, even with no item to update, so dirty areas never pile up across ticks.
    const QRect dirty = canvas_.takeDirty();
    if (sprite_ && !dirty.isNull()) {
        // The swap from entrance picture to live character happens only on a full frame while the
        // sprite is hidden.
        if (drawn == CharacterAnimator::Drawn::full && !sprite_->isVisible()) {
            sprite_->show();
            if (entrance_) entrance_->hide();
        }
        sprite_->update(dirty);
    }
    // Runs once per start: the cursor comes back and firstFrameDrawn is emitted.
    if (!firstFrameSeen_ && animator_->firstFrameDrawn()) {
        firstFrameSeen_ = true;
        if (waitingTable_) waitingTable_->setCursor(tableCursor_);
        waitingTable_ = nullptr;
        emit firstFrameDrawn();
    }
    return drawn;
}

void frm_animate::setAnimationsPaused(bool on) {
    if (animator_) animator_->setAnimationsPaused(on);
}

void frm_animate::setRenderScale(double scale) {
    // Pictures are reloaded only when the density changes. From 1.0 to 1.5 crosses 1.01, so
    // density goes from 1 to 2; from 1.5 to 1.8 it stays 2 and only the scale is stored. Without
    // an animator, the scale is only kept for the next start.
    const double before = CharacterSprites::densityFor(stage_.renderScale);
    stage_.renderScale = scale;
    if (!animator_ || CharacterSprites::densityFor(scale) == before) return;
    sprites_.load(picsDir_, characterNumber_, placement_.faceOnly(), scale);
    // A character without double-density pictures loads at 1 again, so its surfaces stay as they
    // are.
    if (sprites_.scale == canvas_.scale()) return;
    // New surfaces: the next tick takes the room again and draws the whole
    // character on it.
    canvas_.setScale(sprites_.scale);
    if (sprite_) sprite_->update();
    if (entrance_) entrance_->update();
}

void frm_animate::handEnded(int handWinner) {
    if (animator_) animator_->requestWinLose(handWinner);
}

void frm_animate::roomChanged() {
    if (!animator_) return;
    animator_->setRoomShifted(roomShiftApplies(animator_->roomPicture()));
    if (entrance_) entrance_->setY(animator_->bodyTop());
}

void frm_animate::characterShow(bool visible) {
    // Ignored before the first frame, so it cannot show the sprite before the entrance picture
    // gives way.
    if (sprite_ && animator_ && animator_->firstFrameDrawn()) sprite_->setVisible(visible);
}

void frm_animate::setObjectsOverride(bool on) {
    if (!animator_) return;
    animator_->setObjectsOverride(on);
    // Repaints at once rather than waiting for the next tick.
    const QRect dirty = canvas_.takeDirty();
    if (sprite_ && !dirty.isNull()) sprite_->update(dirty);
}

void frm_animate::remarkSay(int code) {
    if (silenced_) return;
    // An empty opponentComments callback counts as comments on.
    if (!RemarkBook::allowed(code, !opponentComments || opponentComments())) return;
    // An idle player's reminder wakes the character up again.
    if (code == 90) setAnimationsPaused(false);
    // A running animation is cut off and the whole sprite repainted, so the character is still
    // while it talks. The pending dirty area is dropped because the full update covers it.
    if (animator_ && animator_->animationRunning()) {
        animator_->requestStop();
        animator_->endAnimationNow();
        canvas_.takeDirty();
        if (sprite_) sprite_->update();
    }
    random_.seedFromClock();
    const auto remark = remarks_.choose(code, random_);
    // No remark for this code means no bubble and no timer, so remarkShowing stays false.
    if (!remark) return;
    voiceOfRemark_ = false;
    // voiceOfRemark_ is true only when a voice was asked for and its play did not fail; bubbleEnd
    // relies on it.
    if (sound && remark->voiceNumber > 0)
        voiceOfRemark_ = sound->soundPlay(remark->voiceNumber) != sound::soundFailed;
    bubbleShow(remark->text);
    // Bubble time falls as speed rises: the default 14 gives 31 ticks, 3.1 s at time scale 1;
    // speed 20 gives 2.5 s and speed 5 gives 4 s. A time scale of 0 gives 0 ms, so the bubble ends
    // on the next pass of the event loop.
    const int speed = gameSpeed ? gameSpeed() : 14;
    const int ticks = 45 - speed;
    bubbleTimer_.start(std::max(0, int(ticks * tickMs * paths::timeScale())));
}

void frm_animate::bubblePlace() {
    if (!bubble_ || !bubble_->parentWidget()) return;
    // The bubble's place is given in table pixels, as the scene is.
    QPoint at = stage_.talkSprite.toPoint();
    if (stage_.scene && !stage_.scene->views().isEmpty()) {
        QGraphicsView* view = stage_.scene->views().first();
        at =
            view->viewport()->mapTo(bubble_->parentWidget(), view->mapFromScene(stage_.talkSprite));
    }
    // The table's menu panel stands in front of the bubble: the bubble moves
    // left until the panel cuts none of it.
    const auto* menu = bubble_->parentWidget()->findChild<QWidget*>(
        QStringLiteral("ssp_gameInfo(1)"), Qt::FindDirectChildrenOnly);
    if (menu && menu->isVisible() && QRect(at, bubble_->size()).intersects(menu->geometry()))
        at.setX(std::max(0, menu->x() - bubble_->width() - 2));
    bubble_->move(at);
}

void frm_animate::bubbleShow(const QString& text) {
    // Set before the widget checks, so the remark counts as showing until bubbleEnd even without
    // widgets.
    bubbleShowing_ = true;
    if (!bubble_ || !talk_) return;
    talk_->setText(text);
    // The text must fit its box: smaller type for long remarks.
    QFont font(QStringLiteral("DejaVu Sans"));
    // Tries 10 down to 6 points and keeps the first size whose wrapped text fits 50 pixels high;
    // text that never fits stays at 6 points.
    for (int size = 10; size >= 6; --size) {
        font.setPointSize(size);
        const QRect needed = QFontMetrics(font).boundingRect(
            QRect(0, 0, talkBox.width(), 1000), Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.height() <= talkBox.height()) break;
    }
    talk_->setFont(font);
    if (bubble_->parentWidget()) {
        bubblePlace();
        bubble_->show();
        // In front of the table's scene but behind its panels: a remark never
        // hides the menu's buttons or an open panel's texts (the bubble's
        // text box ends where the menu panel begins).
        bubble_->lower();
        if (stage_.scene && !stage_.scene->views().isEmpty()) {
            QGraphicsView* view = stage_.scene->views().first();
            // Lowering the view after the bubble leaves the stacking order view, then bubble, then
            // the table's other children.
            if (view->parentWidget() == bubble_->parentWidget()) view->lower();
        }
    }
}

QString frm_animate::bubbleText() const {
    // Empty once the bubble has ended, even though the label keeps its last text.
    return talk_ && bubbleShowing_ ? talk_->text() : QString();
}

void frm_animate::bubbleEnd() {
    // A missing voice, or one still playing, ends the talking now.
    if (sound && (!voiceOfRemark_ || !sound->soundFinished())) sound->soundDone();
    bubbleShowing_ = false;
    if (bubble_) bubble_->hide();
    // The animator learns the remark is over before any receiver of remarkFinished runs.
    if (animator_) animator_->remarkDone();
    emit remarkFinished();
}

}  // namespace corvale::character
