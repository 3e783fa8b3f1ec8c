#pragma once

#include <QList>
#include <QString>

namespace store {
class FileGroup;
class Ui;
} // namespace store

namespace exchange {

// "Ergebnisse als XRR exportieren…": asks for the file (preset with the
// group's name and ".xml", in `folder`), asks before overwriting, and writes
// the regatta's results in the results exchange format of World Sailing
// (XRR 1.3): every class with results as a division (or only `classes`),
// its boats, crews, races and, per boat and race, the points, the code
// and the discard as the class's stored scoring request gives them, with
// each boat's total, net points and rank. The identifiers come from the
// entries' keys and the class and race numbers, so a file written again
// after a new scoring run names the same objects. A warning names what the
// format cannot carry (codes it has no name for). Returns the file
// written; empty when nothing was (cancelled, refused, failed: the user was
// told). The chosen folder becomes `folder`.
QString exportXrr(store::FileGroup& group, store::Ui& ui, QString& folder,
                  const QList<int>& classes = {});

} // namespace exchange
