#pragma once
// The character window: never shown itself, it holds the character's files,
// pictures, work surfaces and the 100 ms animation timer, and draws the
// result into the table's character area (pic_sprite), with the entrance
// picture (fxi_opponentShow) and the speech bubble (fxi_talkSprite, lbl_talk).

#include <QCursor>
#include <QGraphicsObject>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "character/characterAnimator.h"
#include "character/characterCanvas.h"
#include "character/characterRandom.h"
#include "character/characterSprites.h"
#include "character/remarkBook.h"
#include "records/placementFile.h"
#include "table/tableServices.h"

namespace corvale::sound {
class SoundSystem;
}  // namespace corvale::sound

namespace corvale::character {

// A picture item of the table scene with a name (pic_sprite, fxi_opponentShow,
// fxi_talkSprite).
class PictureItem : public QGraphicsObject {
    Q_OBJECT
  public:
    PictureItem(const QString& name, QSize size, QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setPicture(const QImage* picture) { picture_ = picture; }
    void setSize(QSize size);
    QSize size() const { return size_; }

  private:
    const QImage* picture_ = nullptr;
    QSize size_;
};

class frm_animate : public QWidget {
    Q_OBJECT
  public:
    explicit frm_animate(QWidget* parent = nullptr);
    ~frm_animate() override;

    // What the window needs from the rest of the program; each may be empty.
    sound::SoundSystem* sound = nullptr;     // voices and animation effects
    std::function<bool()> opponentComments;  // "Opponent Comments" setting
    std::function<bool()> cardSounds;        // the player's card sounds
    std::function<int()> gameSpeed;          // 5..20
    std::function<bool()> networkDataArriving;
    std::function<bool()> objectsOverride;  // "No Objects on Table"
    QString programTitle = QStringLiteral("Corvale");
    bool networkGame = false;  // against the computer the pointer waits for the first frame

    // Reads the placement and talk files (characterFilesRead). False when the
    // placement file is missing; `missingFile` then names it.
    bool characterFilesRead(const QString& installDir, int characterNumber, QString* missingFile);
    // Loads the pictures, places the items in the scene and starts the
    // entrance picture; `appeared` is called when it has appeared, and the
    // animation timer starts then.
    void start(const table::CharacterStage& stage);
    void stop();

    void remarkSay(int code);
    bool remarkShowing() const { return bubbleTimer_.isActive(); }
    // The table is shown at another render scale: the pictures are loaded
    // again at the density it needs, and the character drawn anew.
    void setRenderScale(double scale);
    void setSilenced(bool on) { silenced_ = on; }
    void setAnimationsPaused(bool on);
    void handEnded(int handWinner);
    void roomChanged();
    void characterShow(bool visible);
    void setObjectsOverride(bool on);
    bool hasObjects() const { return !sprites_.objects.empty(); }

    // The animation tick (also called by tests and benchmarks).
    CharacterAnimator::Drawn animationTick();
    // Ticks the speech bubble has left (tests).
    QString bubbleText() const;

    const records::Placement& placement() const { return placement_; }
    CharacterAnimator* animator() { return animator_.get(); }
    const CharacterCanvas& canvas() const { return canvas_; }
    RemarkBook& remarks() { return remarks_; }
    CharacterRandom& random() { return random_; }
    PictureItem* spriteItem() const { return sprite_; }
    QTimer& animationTimer() { return animationTimer_; }

    // The public procedures that do nothing.
    void bltPlayer() {}
    void spritesLoadFromRecource() {}

  signals:
    void remarkFinished();
    void firstFrameDrawn();

  private:
    void entranceStep();
    void bubbleEnd();
    void bubbleShow(const QString& text);
    void bubblePlace();

    records::Placement placement_;
    CharacterSprites sprites_;
    CharacterCanvas canvas_;
    CharacterRandom random_;
    RemarkBook remarks_;
    std::unique_ptr<CharacterAnimator> animator_;
    table::CharacterStage stage_;
    QString picsDir_;
    int characterNumber_ = 0;

    // The items live in the table's scene, which may go first.
    QPointer<PictureItem> sprite_;    // pic_sprite
    QPointer<PictureItem> entrance_;  // fxi_opponentShow
    // The speech bubble is a control of the table so that it stands in front
    // of the table's panels.
    QPointer<QWidget> bubble_;  // fxi_talkSprite
    QPointer<QLabel> talk_;     // lbl_talk
    bool bubbleShowing_ = false;
    QImage bubblePicture_;

    QTimer animationTimer_;
    QTimer entranceTimer_;
    QTimer bubbleTimer_;
    double entranceOpacity_ = 0;
    bool silenced_ = false;
    bool firstFrameSeen_ = false;
    bool voiceOfRemark_ = false;
    QPointer<QWidget> waitingTable_;  // shows the hourglass until the first frame
    QCursor tableCursor_;
};

}  // namespace corvale::character
