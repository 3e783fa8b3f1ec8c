#pragma once

#include "output/engine/report.h"

#include <QStringList>

namespace store {
class ClassTable;
}

namespace output {

// The page header of the race-committee sheets: the timestamp at the top
// left, the page number at the top right, the title, the names of the
// classes in one or two lines, and a row of fields to be filled in by hand.
struct SheetHeader {
    QString title;
    QStringList classNames; // as classNameLines() gives them
    QStringList fields;     // "Datum:", "Bahn:", ...
    QString timestamp;      // with its prefix
    QString pageWord = QStringLiteral("Seite: ");
    double height = 90;          // with one class-name line
    double heightTwoLines = 115; // with two; the fields move down under it
};

// Builds the header band; returns the height it has on every page.
double buildSheetHeader(Report& report, const SheetHeader& header);

// One field to be filled in by hand: the label and an underline to the end
// of its room.
void addHandField(Band& band, const QString& name, const QRectF& room, const QString& label,
                  const FontSpec& font);

// The names of the classes chosen for printing, in class-number order, as
// the two class-name lines.
QStringList chosenClassNameLines(const store::ClassTable& classes, const QList<int>& chosen);

} // namespace output
