#pragma once
// Where a window goes back to: a remembered place, kept on the screen the
// window opens on. A window saved on a larger screen (or at another scale)
// must come back whole, its title bar and its controls in reach.

#include <QMargins>
#include <QRect>

namespace corvale::records {

// The client rectangle for `wanted` so that the window with its frame lies
// inside `area` (the screen's available geometry): shrunk to fit, then moved
// in. `frame` is the window manager's frame around the client, as far as it
// is known (nothing before the window is first shown).
QRect placeOnScreen(const QRect& wanted, const QRect& area, const QMargins& frame = {});

// The top-left corner for a window of `size` at `wanted`, moved so that the
// window lies on `area` (a window larger than the area keeps its top-left
// corner on it).
QPoint pointOnScreen(const QPoint& wanted, const QSize& size, const QRect& area);

}  // namespace corvale::records
