/*
 * Fits a remembered window rectangle into the screen's available area. placeOnScreen takes off the
 * frame margins, shrinks the size to fit, then lets pointOnScreen move the corner in.
 */
#include "records/windowPlace.h"

#include <algorithm>

namespace corvale::records {

QPoint pointOnScreen(const QPoint& wanted, const QSize& size, const QRect& area) {
    // std::max keeps the upper bound at or above the left edge, so clamp never gets an inverted
    // range; a window wider than the area sits at the left edge.
    const int x = std::clamp(wanted.x(), area.left(),
                             std::max(area.left(), area.left() + area.width() - size.width()));
    const int y = std::clamp(wanted.y(), area.top(),
                             std::max(area.top(), area.top() + area.height() - size.height()));
    return {x, y};
}

QRect placeOnScreen(const QRect& wanted, const QRect& area, const QMargins& frame) {
    if (area.isEmpty()) return wanted;
    const QRect inside = area.marginsRemoved(frame);
    const QSize size(std::clamp(wanted.width(), 1, std::max(1, inside.width())),
                     std::clamp(wanted.height(), 1, std::max(1, inside.height())));
    return {pointOnScreen(wanted.topLeft(), size, inside), size};
}

}  // namespace corvale::records
