#pragma once

class QWidget;

namespace app {

// Tab reaches each group of radio buttons below root at its checked button
// (at its first while none is checked), so a screen reader announces the
// choice in force; the arrow keys move within the group as before. Radio
// buttons that share a parent without a QButtonGroup are put into one.
void tabToCheckedRadio(QWidget* root);

} // namespace app
