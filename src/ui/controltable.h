#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

namespace tavrin {

// Where one control of the window sits: its object name, the frame that holds
// it (empty: the window itself) and its rectangle in twips inside that frame.
struct ControlPlace {
    QString name;
    QString parent;
    QRect twips;
};

// Every control of the window, in its keyboard focus order. Frames and labels
// take no focus, so their place in this order only matters for placement.
// Control arrays are expanded: "tone_0" .. "tone_11".
const std::vector<ControlPlace>& windowControls();

// Finds each control of `places` by name below `client`, checks that it sits
// in the frame named, and chains the focusable ones in table order.
std::vector<std::pair<QWidget*, QRect>> resolveControls(QWidget& client,
                                                        const std::vector<ControlPlace>& places);

} // namespace tavrin
