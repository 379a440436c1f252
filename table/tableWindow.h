// The window the card table lives in on today's screens. The table keeps its
// own 800 x 635 geometry; this window shows it scaled to whatever size the
// player gives the window (or maximised), aspect kept, the room picture
// filling the margins, and remembers that size for the next run. The table's
// card pictures are drawn for the real pixel size so they stay sharp.
#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

class QGraphicsProxyWidget;

namespace corvale::table {

class frm_startUp;

class TableWindow : public QGraphicsView {
    Q_OBJECT
  public:
    // Takes the table (no parent, not yet shown) into the window. The table
    // stays owned by its caller; when it goes, the window hides and stays empty.
    explicit TableWindow(frm_startUp* table);
    ~TableWindow() override;

    frm_startUp* table() const { return table_; }
    // How many screen pixels one table pixel takes now.
    qreal tableScale() const;

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fit();
    QWidget* keyReceiver() const;
    void placeRestore();
    void placeStore() const;
    QMargins frameExpected() const;
    void keepOnScreen();

    QPointer<frm_startUp> table_;
    // The scene deletes the proxy when the table is deleted first.
    QPointer<QGraphicsProxyWidget> proxy_;
    QTimer sharpen_;  // re-draws the cards once the size has settled
    bool frameCheck_ = false;
};

}  // namespace corvale::table
