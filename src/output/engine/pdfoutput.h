#pragma once

#include "output/engine/pagemodel.h"

#include <QString>

namespace store {
class Ui;
}

namespace output {

// The file name proposed for a list of a class: prefix + class name +
// extension ("Erg_Opti A.pdf"), each of the characters " * / : < > ? \ |
// and every control character replaced by a blank, so the name stays in
// its folder.
QString proposedFileName(const QString& prefix, const QString& className, const QString& extension);

// Asks for the PDF file (the proposal in `folder`), asks before an existing
// file is overwritten, and writes the pages. The chosen file's folder
// becomes `folder`. Returns the file written; empty when the user cancelled
// or declined, or the file could not be written (the user was told).
QString savePdf(const PageModel& model, const QString& proposal, store::Ui& ui, QString& folder);

} // namespace output
