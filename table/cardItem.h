// A picture on the card table: a card face or back, a pile layer, a band of
// the holder. Carries its control name as objectName so tests and the table
// find it by name.
#pragma once

#include <QFont>
#include <QGraphicsObject>
#include <QPixmap>
#include <functional>

namespace corvale::table {

class CardItem : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(int card MEMBER card)
  public:
    explicit CardItem(const QString& name, QGraphicsItem* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return pixmap_; }
    // A frame drawn around the picture (deck choice, pressed thumbnails).
    void setFrame(const QColor& color, int width);
    int frameWidth() const { return frameWidth_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int card = 0;  // card number shown, 0 for a back or an empty picture
    // In a knock's layout: its meld (1 to 3) or 9 for the deadwood, and
    // whether it was laid off; 0 while the card is not in a layout.
    int layoutGroup = 0;
    bool laidOff = false;
    std::function<void(CardItem*, Qt::MouseButton)> onPress;
    std::function<void(CardItem*)> onDoubleClick;
    // Pointer position inside the picture (item coordinates).
    std::function<void(CardItem*, QPointF)> onHover;
    std::function<void(CardItem*)> onLeave;
    // The same picture drawn for the real pixels of a scaled table (or null).
    std::function<QPixmap(const QPixmap&)> sharpen;

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

  private:
    QPixmap pixmap_;
    QColor frameColor_;
    int frameWidth_ = 0;
};

// A plain coloured rectangle (holder bands and separator lines).
class ShapeItem : public QGraphicsObject {
    Q_OBJECT
  public:
    ShapeItem(const QString& name, QGraphicsItem* parent = nullptr);
    void setRect(const QRectF& r);
    void setColor(const QColor& c);
    void setGradient(bool on) {
        gradient_ = on;
        update();
    }
    QColor color() const { return color_; }
    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    QRectF rect_;
    QColor color_;
    bool gradient_ = false;
};

// A caption drawn on the table ("Stock", "Discards"), named like the rest.
class TextItem : public QGraphicsObject {
    Q_OBJECT
  public:
    TextItem(const QString& name, const QString& text, const QFont& font,
             QGraphicsItem* parent = nullptr);
    QString text() const { return text_; }
    void setColor(const QColor& c) {
        color_ = c;
        update();
    }
    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    QString text_;
    QFont font_;
    QColor color_;
    QRectF rect_;
};

}  // namespace corvale::table
