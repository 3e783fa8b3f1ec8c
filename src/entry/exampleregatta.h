#pragma once

#include <QString>

namespace store {
class FileGroup;
class Ui;
} // namespace store

namespace entry {

// The name of the example regatta's R file.
inline const QString exampleRegattaFile = QStringLiteral("Beispiel-Regatta.r04");

// Fills an open, empty group with the example regatta: a one-design class
// of 25 boats and six races under the low-point system with the usual
// codes, redress, a Z-flag penalty and a dead heat; a yardstick class on
// clock times; an ORC Club time-on-time class with crews of five; a
// bonus-point class; protocols with course lengths for every race.
void fillExampleRegatta(store::FileGroup& group);

// Writes the example regatta as a saved group into folder, under the
// example's name or the R file name given. An existing group there is
// replaced only when the user agrees. False when nothing was written (the
// user was told why).
bool writeExampleRegatta(const QString& folder, store::Ui& ui,
                         const QString& fileName = exampleRegattaFile);

} // namespace entry
