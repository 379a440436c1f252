// The status line ssp_gameInfoMsg over the holder: whose turn it is, what
// happened, the last-played notice; its colour and the traffic light beside
// the text say whether the player may act (green, "go") or waits (red,
// "stop"). In a network game the light blinks once a message has stood for
// more than four seconds.
#pragma once

#include <QRect>
#include <QString>
#include <QTimer>

class QFrame;
class QLabel;
class QWidget;

namespace corvale::table {

class StatusLine {
  public:
    // Builds the line on `table`, hidden.
    explicit StatusLine(QWidget& table);
    StatusLine(const StatusLine&) = delete;
    StatusLine& operator=(const StatusLine&) = delete;

    // Shows message `code` (0: the last-played notice) over the holder at
    // `holder`, below `rulesPanel` while that is open or the rules are
    // being agreed; `network` starts the blinking.
    void show(int code, const QString& text, bool network, const QRect& holder,
              const QWidget* rulesPanel);
    void hide();
    // Where the line stands so that it covers nothing of `panel`.
    static int topBelow(const QRect& holder, const QWidget* panel);

    // The traffic light: "go", "stop" or "dark".
    void lightSet(const QString& which);
    // One second of the blinking.
    void lightTick();
    QString light() const { return lightState_; }

  private:
    QWidget& table_;
    QFrame* frame_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* light_ = nullptr;
    QTimer lightTimer_;
    QString lightState_, lightText_;
    bool lightGo_ = false;
    int lightTicks_ = 0;
};

}  // namespace corvale::table
