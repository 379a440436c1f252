// A hook for the end-to-end tests, silent unless a test asks for it:
//   QUILLET_TEST_REPORT=<file>  appends one JSON line when the notice window
//                               shows (with its named controls) and one when
//                               the program ends (with the reason);
//   QUILLET_TEST_CLICK=<name>   clicks the named button once the notice shows.
#pragma once

class QWidget;

namespace quillet::testHook {

void noticeShown(QWidget* window);
void ended(const char* reason, bool windowShown);

}  // namespace quillet::testHook
