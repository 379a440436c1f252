// What the card table asks of the program around it: the score pads on its
// buttons, the score files, and the end of the table.
#pragma once

namespace corvale::table {

class TableProgram {
  public:
    virtual ~TableProgram() = default;

    virtual void scoreBookOpen() = 0;   // menu button "Score Book"
    virtual void statisticsOpen() = 0;  // menu button "Statistics"
    virtual void scorePadOpen() = 0;    // top-row button "Score Pad"
    virtual void scorePadClose() = 0;   // every menu button press closes an open pad
    // The game's score pad step: 1 a standard game ended (the pad opens and
    // settles it), 2 after every Hollywood hand (the pad loads hidden). Comes
    // before the following scoresSave.
    virtual void scorePadGameEnd(int code) = 0;
    virtual void scoresSave() = 0;   // save the hand and game score files
    virtual void tableClosed() = 0;  // "End" confirmed; the table has closed
};

}  // namespace corvale::table
