#pragma once

class QWidget;

namespace tavrin {

// Gives every control below the window's client area a name a screen reader
// can say, and the same name as a tooltip to the controls without a caption
// of their own: "Essential: major 3rd", "Melody note: any", "Melody string 4 (D)".
void nameForScreenReaders(QWidget& client);

} // namespace tavrin
