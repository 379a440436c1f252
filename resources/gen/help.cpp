// The help file: the whole document as Corvale.hlp, and one page per topic
// number under help/ (100 the whole document, others their own section) for
// viewers that open a topic by file name.
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "extras.h"
#include "output.h"

namespace corvale::gen {

bool writeHelp(const QString& source, const QString& assetDir) {
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
        return false;
    }
    const QByteArray html = f.readAll();
    if (!writeFile(assetDir, "Corvale.hlp", html) || !writeFile(assetDir, "help/100.html", html))
        return false;
    const QString text = QString::fromUtf8(html);
    const int bodyAt = text.indexOf("<body>");
    if (bodyAt < 0) return false;
    const QString head = text.left(bodyAt + 6);
    for (const char* topic : {"106", "230"}) {
        const QString anchor = QString("<a name=\"%1\"></a>").arg(topic);
        const int from = text.indexOf(anchor);
        if (from < 0) {
            std::fprintf(stderr, "help: no topic %s\n", topic);
            return false;
        }
        // The section runs to the next anchored heading.
        int to = text.indexOf(QRegularExpression("<a name=\"[^\"]+\"></a>\\s*<h2>"),
                              from + anchor.size());
        if (to < 0) to = text.indexOf("</body>");
        QString page = head + "\n" + text.mid(from, to - from);
        // Links to other sections lead back into the whole document.
        page.replace(QRegularExpression("href=\"#"), "href=\"100.html#");
        page += "<p><a href=\"100.html\">Contents</a></p>\n</body>\n</html>\n";
        if (!writeFile(assetDir, QString("help/%1.html").arg(topic), page.toUtf8())) return false;
    }
    return true;
}

}  // namespace corvale::gen
