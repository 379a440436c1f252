#include "table/tableWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "records/registry.h"
#include "records/windowPlace.h"
#include "table/frm_startUp.h"

namespace corvale::table {

namespace {

// Where the window stood: "maximized", or "x y width height".
records::Registry placeKey() {
    records::Registry r;
    r.Section = QStringLiteral("Window");
    r.Key = QStringLiteral("Table");
    return r;
}

}  // namespace

TableWindow::TableWindow(frm_startUp* table) : table_(table) {
    setObjectName(QStringLiteral("frm_startUpWindow"));
    setWindowTitle(table->windowTitle());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                   QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setMinimumSize(400, 318);
    auto* scene = new QGraphicsScene(this);
    const bool shown = table->isVisible();
    table->setWindowFlags(Qt::Widget);
    table->move(0, 0);  // the table's own place is the window's now
    proxy_ = scene->addWidget(table);
    proxy_->setPos(0, 0);
    // The table takes the window's keyboard: a proxy without a focus policy
    // never holds the focus, and every key but the shortcuts would be lost.
    proxy_->setFocusPolicy(Qt::StrongFocus);
    // Taken into the scene the table counts as shown; it is not until the
    // program shows it.
    if (!shown) table->hide();
    scene->setSceneRect(proxy_->sceneBoundingRect());
    setScene(scene);
    table->installEventFilter(this);
    sharpen_.setSingleShot(true);
    sharpen_.setInterval(150);
    connect(&sharpen_, &QTimer::timeout, this, [this] {
        if (table_) table_->renderScaleSet(tableScale() * devicePixelRatioF());
    });
    // A table deleted before its window (a network game that ended) leaves
    // nothing to show.
    connect(table, &QObject::destroyed, this, [this] {
        sharpen_.stop();
        hide();
    });
    placeRestore();
}

TableWindow::~TableWindow() {
    if (proxy_ && proxy_->widget()) proxy_->setWidget(nullptr);  // the table is owned elsewhere
}

qreal TableWindow::tableScale() const {
    return transform().m11();
}

void TableWindow::fit() {
    // The whole table, as large as the window allows, its shape kept.
    if (!proxy_) return;
    const QSizeF table = proxy_->size();
    const qreal scale =
        std::min(viewport()->width() / table.width(), viewport()->height() / table.height());
    if (scale <= 0) return;
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(proxy_->sceneBoundingRect().center());
    sharpen_.start();
}

void TableWindow::moveEvent(QMoveEvent* event) {
    QGraphicsView::moveEvent(event);
    keepOnScreen();
}

void TableWindow::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    keepOnScreen();
    fit();
    if (isVisible() && table_) placeStore();
}

void TableWindow::drawBackground(QPainter* painter, const QRectF& rect) {
    // The room fills the whole window: scaled to cover it, centred on the table.
    const QImage room = table_ ? table_->roomPicture() : QImage();
    if (room.isNull() || !proxy_) {
        painter->fillRect(rect, QColor(14, 60, 38));
        return;
    }
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    const QRectF table = proxy_->sceneBoundingRect();
    QSizeF cover = QSizeF(room.size()).scaled(visible.size(), Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(0, 0), cover);
    target.moveCenter(table.center());
    painter->drawImage(target, room);
    // Darken the margins a little so the table itself stands out.
    painter->fillRect(
        QRectF(visible.left(), visible.top(), table.left() - visible.left(), visible.height()),
        QColor(0, 0, 0, 60));
    painter->fillRect(
        QRectF(table.right(), visible.top(), visible.right() - table.right(), visible.height()),
        QColor(0, 0, 0, 60));
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (table_ && watched == table_) {
        switch (event->type()) {
            case QEvent::Show:
                if (!isVisible()) {
                    show();
                    raise();
                    activateWindow();
                }
                break;
            case QEvent::Hide:
                // Minimising hides the table, and so does "End" closing it.
                if (isVisible()) {
                    placeStore();
                    hide();
                }
                break;
            case QEvent::WindowTitleChange:
                setWindowTitle(table_->windowTitle());
                break;
            default:
                break;
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}

void TableWindow::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    // Once the window manager has framed it, the whole window must be on the
    // screen (checked at the first move or resize that knows the frame).
    frameCheck_ = true;
    keepOnScreen();
}

bool TableWindow::event(QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && table_ &&
        table_->isVisible()) {
        // Keys go straight to whoever has the keyboard inside the window (the
        // table's view, a panel's button, the chat line, the warning that the
        // scene took in beside the table): through the scene the proxy would
        // take Tab for its own focus chain. Unanswered, they climb to the
        // window inside as any key does.
        QCoreApplication::sendEvent(keyReceiver(), event);
        return true;
    }
    return QGraphicsView::event(event);
}

QWidget* TableWindow::keyReceiver() const {
    auto* proxy = scene() ? dynamic_cast<QGraphicsProxyWidget*>(scene()->focusItem()) : nullptr;
    QWidget* inside = proxy && proxy->widget() ? proxy->widget() : table_.data();
    QWidget* to = inside->focusWidget();
    if (to && to->isVisible()) return to;
    return inside == table_ ? table_->view() : inside;
}

void TableWindow::focusInEvent(QFocusEvent* event) {
    QGraphicsView::focusInEvent(event);
    // Back in the window (a dialog closed, the player came back from another
    // program): the table has the keyboard again.
    if (proxy_ && table_ && table_->isVisible() && !proxy_->hasFocus())
        proxy_->setFocus(Qt::OtherFocusReason);
}

void TableWindow::closeEvent(QCloseEvent* event) {
    if (!table_ || !table_->isVisible()) {
        event->accept();
        return;
    }
    // The window's close box asks the table, which ends through "End".
    event->ignore();
    table_->close();
}

void TableWindow::placeRestore() {
    records::Registry r = placeKey();
    r.RegGet();
    // "x y width height" of the inside of the window (the frame around it is
    // the window manager's).
    const QStringList parts = r.Setting.split(u' ', Qt::SkipEmptyParts);
    QRect saved;
    if (parts.size() == 4)
        saved = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    // The screen it opens on: the one under its saved place, else the table's.
    QScreen* screen = saved.isValid() ? QGuiApplication::screenAt(saved.center()) : nullptr;
    if (!screen) screen = table_->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    // A small screen takes the window whole: the minimum must not push it off.
    setMinimumSize(std::min(400, area.width()), std::min(318, area.height()));
    if (area.width() < 800) {
        setGeometry(area);
        return;
    }
    const QMargins frame = frameExpected();
    // The inside placed so that the frame around it stays on the screen too.
    auto place = [&](const QRect& inside) {
        setGeometry(records::placeOnScreen(inside, area, frame));
    };
    if (r.Setting == QStringLiteral("maximized")) {
        place(QRect(area.topLeft(), table_->size()));
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    if (saved.width() >= minimumWidth() && saved.height() >= minimumHeight()) {
        // Saved on a larger screen (or at another scale): shrunk and moved
        // onto this one, the title bar and the holder in reach.
        place(saved);
        return;
    }
    // First run: as large as the screen allows, keeping the table's shape,
    // centred, its top at the screen's top.
    QSize size = table_->size().scaled(area.size() * 0.9, Qt::KeepAspectRatio);
    if (size.width() < table_->width()) size = table_->size();
    place(QRect(area.left() + (area.width() - size.width()) / 2, area.top() + frame.top(),
                size.width(), size.height()));
}

QMargins TableWindow::frameExpected() const {
    // Before the window manager has framed the window its frame is unknown:
    // room is kept for a title bar and thin borders, and below for a title
    // bar's height more, since some window managers put the frame where the
    // inside was asked for. The real frame is checked once the window shows
    // (keepOnScreen).
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return known.isNull() ? QMargins(4, 32, 4, 36) : known;
}

void TableWindow::keepOnScreen() {
    if (!frameCheck_ || !windowHandle()) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;  // not framed yet
    frameCheck_ = false;
    if (isMaximized() || isFullScreen()) return;
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (area.contains(geometry().marginsAdded(frame))) return;
    setGeometry(records::placeOnScreen(geometry(), area, frame));
}

void TableWindow::placeStore() const {
    records::Registry r = placeKey();
    if (isMaximized()) {
        r.Setting = QStringLiteral("maximized");
    } else {
        const QRect g = geometry();
        r.Setting =
            QStringLiteral("%1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    }
    r.RegSave();
}

}  // namespace corvale::table
