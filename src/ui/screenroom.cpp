/*
 * Keeps windows and controls within the room they have. Each screen function works from the
 * window's frame, which frameOf measures once the window is shown and otherwise estimates from the
 * style's metrics. roomOnScreen subtracts that frame from the screen's available area, and
 * resizing, moving and height fitting are all bounded by that room. freeRoomInFrame works on
 * sibling geometry instead, finding how far a control could stretch right and down before it meets
 * another control.
 */
#include "ui/screenroom.h"

#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace tavrin {

namespace {

QSize frameOf(const QWidget& window)
{
    if (window.isVisible())
        return window.frameGeometry().size() - window.size();
    // Before the first show the frame and client sizes match, so the style's metrics are used: a
    // border on each side, and the title bar on top only.
    const int border = 2 * window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, border + window.style()->pixelMetric(QStyle::PM_TitleBarHeight)};
}

} // namespace

QSize roomOnScreen(const QWidget& window)
{
    return window.screen()->availableGeometry().size() - frameOf(window);
}

void resizeWithinScreen(QWidget& window, QSize wanted)
{
    window.resize(wanted.boundedTo(roomOnScreen(window)));
}

void moveOntoScreen(QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const QRect frame(window.frameGeometry().topLeft(), window.size() + frameOf(window));
    // Clamped twice: area 0..1919 with a 400-wide frame at 1700 gives min(1700, 1520) = 1520. A
    // frame wider than the area keeps its left edge on the area's left edge, because max is
    // applied last.
    const int left =
        std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (left != frame.left() || top != frame.top())
        window.move(left, top);
}

void fitHeightToTexts(QWidget& window)
{
    // Activating first makes the layout account for texts that have just changed before it is
    // asked for a height.
    window.layout()->activate();
    const int height = std::min(window.layout()->totalHeightForWidth(window.width()),
                                roomOnScreen(window).height());
    // The guard stops a non-positive answer from the layout from resizing the window.
    if (height > 0 && height != window.height())
        window.resize(window.width(), height);
    if (window.isVisible())
        moveOntoScreen(window);
}

QRect freeRoomInFrame(const QWidget& control)
{
    const QWidget* frame = control.parentWidget();
    const QRect place = control.geometry();
    // The room starts at the control's own top-left and reaches to the parent's contents corner,
    // then shrinks for each sibling.
    QRect room(place.topLeft(), frame->contentsRect().bottomRight());
    for (const QWidget* other : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect near = other->geometry();
        if (other == &control)
            continue;
        // A sibling further right that shares any of the control's rows cuts the right edge to one
        // pixel before it. Siblings below that share columns cut the bottom in the same way.
        if (near.left() > place.left() && near.top() <= place.bottom() &&
            near.bottom() >= place.top())
            room.setRight(std::min(room.right(), near.left() - 1));
        if (near.top() > place.top() && near.left() <= place.right() &&
            near.right() >= place.left())
            room.setBottom(std::min(room.bottom(), near.top() - 1));
    }
    return room;
}

} // namespace tavrin
