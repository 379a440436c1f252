#include "table/helpViewer.h"

#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "records/atomicFile.h"
#include "records/paths.h"

namespace corvale::table {
namespace {

// Pages and their pictures come through the guarded reader: a FIFO or a
// huge file in the help folder shows nothing instead of hanging the game.
class GuardedBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        if (!name.isLocalFile() && name.scheme().isEmpty()) {
            // A relative name: looked up along the search paths.
            for (const QString& folder : searchPaths()) {
                const QString path = folder + QLatin1Char('/') + name.path();
                if (QFileInfo::exists(path)) return resourceOf(type, path);
            }
            return {};
        }
        if (!name.isLocalFile()) return {};
        return resourceOf(type, name.toLocalFile());
    }

  private:
    static QVariant resourceOf(int type, const QString& path) {
        const QByteArray bytes = records::assetFileRead(path);
        if (bytes.isEmpty()) return {};
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(bytes);
        return bytes;
    }
};

}  // namespace

QString HelpViewer::topicFile(int context) {
    for (const QString& name : {QStringLiteral("help/%1.html").arg(context),
                                QStringLiteral("help/100.html"), QStringLiteral("Corvale.hlp")}) {
        const QString path = paths::findFile(name);
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
}

void HelpViewer::showTopic(QWidget* parent, int context) {
    static QPointer<QTextBrowser> viewer;
    if (!viewer) {
        viewer = new GuardedBrowser(parent);
        // A window of its own (with its title) also when asked from the table
        // in its scaling window, whose scene would take it in otherwise.
        viewer->setWindowFlags(Qt::Window | Qt::BypassGraphicsProxyWidget);
        viewer->setObjectName(QStringLiteral("frm_help"));
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setOpenExternalLinks(false);
        viewer->resize(560, 600);
        viewer->setWindowTitle(QStringLiteral("Corvale Help"));
        // Over the window it was asked from, not in a corner of the screen.
        QWidget* owner = parent ? parent->window() : nullptr;
        // A table in its scaling window: over that window.
        if (QGraphicsProxyWidget* proxy = owner ? owner->graphicsProxyWidget() : nullptr)
            if (proxy->scene() && !proxy->scene()->views().isEmpty())
                owner = proxy->scene()->views().first()->window();
        if (owner) {
            QRect place(QPoint(0, 0), viewer->size());
            place.moveCenter(owner->frameGeometry().center());
            if (const QScreen* screen = owner->screen()) {
                const QRect area = screen->availableGeometry();
                place.moveLeft(std::clamp(place.left(), area.left(),
                                          std::max(area.left(), area.right() + 1 - place.width())));
                place.moveTop(std::clamp(place.top(), area.top(),
                                         std::max(area.top(), area.bottom() + 1 - place.height())));
            }
            viewer->move(place.topLeft());
        }
    }
    const QString file = topicFile(context);
    if (!file.isEmpty()) {
        viewer->setSearchPaths({QFileInfo(file).absolutePath()});
        QUrl url = QUrl::fromLocalFile(file);
        url.setFragment(QString::number(context));
        viewer->setSource(url, QTextDocument::HtmlResource);
    } else {
        viewer->setHtml(QStringLiteral(
            "<h2>Corvale</h2><p>Gin Rummy against a computer character.</p>"
            "<p><b>Start</b> deals. The player who does not deal may take the upcard or "
            "<b>Pass</b>. "
            "Then draw from the stock or the discard pile by clicking it, and discard by clicking "
            "a raised card "
            "in your card holder.</p><p>To knock, press <b>Knock</b> before you discard, or "
            "right-click the card "
            "you throw. Confirm your layout, or choose your own melds.</p>"
            "<p>Press <b>?</b> and then any control of the table to learn what it does.</p>"));
    }
    viewer->show();
    viewer->raise();
}

}  // namespace corvale::table
