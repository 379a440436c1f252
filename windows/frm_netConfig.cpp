/*
 * Builds a plain-text report of every interface that QNetworkInterface lists and shows it
 * read-only in a resizable dialog with an OK button. Each interface becomes one block of text, and
 * the fixed-width font keeps the padded labels in one column.
 */
#include "windows/frm_netConfig.h"

#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "windows/frm_common.h"

namespace corvale::ui {

QString networkConfigurationText() {
    QString out;
    // Each block holds the interface name with up or down, then its hardware address when it has
    // one, then one IP line per address entry with a subnet mask when there is one, and ends with
    // a blank line.
    for (const QNetworkInterface& ni : QNetworkInterface::allInterfaces()) {
        const auto flags = ni.flags();
        out += ni.humanReadableName() + QStringLiteral(" (") +
               (flags.testFlag(QNetworkInterface::IsUp) ? QStringLiteral("up")
                                                        : QStringLiteral("down")) +
               QStringLiteral(")\n");
        if (!ni.hardwareAddress().isEmpty())
            out += QStringLiteral("    Adapter Address: ") + ni.hardwareAddress() + u'\n';
        for (const QNetworkAddressEntry& e : ni.addressEntries()) {
            QHostAddress ip = e.ip();
            // Clearing the scope id stops toString() from adding a "%interface" suffix to
            // link-local IPv6 addresses.
            ip.setScopeId(QString());
            out += QStringLiteral("    IP Address:      ") + ip.toString() + u'\n';
            if (!e.netmask().isNull())
                out += QStringLiteral("    Subnet Mask:     ") + e.netmask().toString() + u'\n';
        }
        out += u'\n';
    }
    // Any interface adds at least its name line, so the text is empty only when no interface was
    // listed.
    if (out.isEmpty()) out = QStringLiteral("No network interfaces found.\n");
    return out;
}

frm_netConfig::frm_netConfig(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_netConfig"));
    setWindowTitle(programTitle + QStringLiteral(" - Current TCP/IP Network Configuration"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("txt_netConfig"));
    text->setReadOnly(true);
    text->setPlainText(networkConfigurationText());
    // The TypeWriter hint lets Qt fall back to a fixed-width font when no "Monospace" family
    // exists. Without one, the space-padded labels would not line up.
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    text->setFont(mono);
    layout->addWidget(text);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmd_netConfigOk"));
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(460, 340);
}

}  // namespace corvale::ui
