// The in-program help: shows a help topic (an HTML page of the installation's
// help folder) in a small browser window.
#pragma once

#include <QString>

class QWidget;

namespace corvale::table {

class HelpViewer {
  public:
    // Topic 100 is the table, 230 the opponent window, 106 Host and Join.
    static void showTopic(QWidget* parent, int context);
    // The file shown for a topic ("" when none is installed).
    static QString topicFile(int context);
};

}  // namespace corvale::table
