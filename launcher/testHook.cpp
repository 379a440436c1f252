/*
 * Writes JSON lines for end-to-end tests and can press a button on their behalf. noticeShown
 * describes the shown window and each of its named child widgets, then, if a click is asked for,
 * presses the named button on a later pass of the event loop. ended records why the program
 * stopped. Both go through reportAppend, which reopens the report file in append mode for each
 * line, so lines from both calls collect in one file in the order of the calls.
 */
#include "launcher/testHook.h"

#include <QAbstractButton>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace quillet::testHook {

namespace {

// Does nothing when the variable is empty or unset, or when the file cannot be opened, so a report
// that fails never stops the program. Each call opens the file, appends one compact JSON object
// and a newline, and closes the file when `file` goes out of scope.
void reportAppend(const QJsonObject& line) {
    const QString path = qEnvironmentVariable("QUILLET_TEST_REPORT");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) return;
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

QJsonObject controlDescribe(const QWidget* widget) {
    QJsonObject control;
    control[QStringLiteral("name")] = widget->objectName();
    control[QStringLiteral("class")] = QString::fromLatin1(widget->metaObject()->className());
    control[QStringLiteral("visible")] = widget->isVisible();
    control[QStringLiteral("enabled")] = widget->isEnabled();
    // Only labels and buttons get a text field; every other widget carries only its name, class,
    // state and font.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        control[QStringLiteral("text")] = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        control[QStringLiteral("text")] = button->text();
    }
    const QFont font = widget->font();
    control[QStringLiteral("fontBold")] = font.bold();
    control[QStringLiteral("fontItalic")] = font.italic();
    control[QStringLiteral("fontPointSize")] = font.pointSizeF();
    control[QStringLiteral("fontFamilies")] = QJsonArray::fromStringList(font.families());
    return control;
}

}  // namespace

void noticeShown(QWidget* window) {
    if (qEnvironmentVariableIsSet("QUILLET_TEST_REPORT")) {
        QJsonObject line;
        line[QStringLiteral("event")] = QStringLiteral("shown");
        line[QStringLiteral("window")] = window->objectName();
        line[QStringLiteral("title")] = window->windowTitle();
        line[QStringLiteral("visible")] = window->isVisible();
        QJsonArray controls;
        // findChildren searches recursively, so nested widgets are included. Unnamed ones are
        // skipped, because a test can address a control only by its name.
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            if (!child->objectName().isEmpty()) controls.append(controlDescribe(child));
        }
        line[QStringLiteral("controls")] = controls;
        reportAppend(line);
    }
    const QString click = qEnvironmentVariable("QUILLET_TEST_CLICK");
    if (click.isEmpty()) return;
    // The zero-delay timer runs the click after noticeShown has returned. Because the window is
    // the timer's context object, the click does not run if the window is destroyed first. A name
    // that matches no button does nothing.
    QTimer::singleShot(0, window, [window, click] {
        if (auto* button = window->findChild<QAbstractButton*>(click)) button->click();
    });
}

// Composed every time; reportAppend drops the line when no report file is set.
void ended(const char* reason, bool windowShown) {
    QJsonObject line;
    line[QStringLiteral("event")] = QStringLiteral("end");
    line[QStringLiteral("reason")] = QString::fromLatin1(reason);
    line[QStringLiteral("windowShown")] = windowShown;
    reportAppend(line);
}

}  // namespace quillet::testHook
