#pragma once

#include "store/racingrules.h"

#include <QList>
#include <QString>

namespace store {

// One class as a look at a group shows it.
struct ClassSummary {
    int number = 0;
    QString name;      // KlName
    QString kind;      // W_Art
    int entries = 0;   // primary or secondary; an entry counts once per class
    RacingRules rules; // the program's rules when the file has no such column
};

// What a look at a group shows without opening it for work: the regatta's
// name and date, its classes and the numbers of entries and results.
struct GroupSummary {
    QString name;                // RegName
    QString date;                // RegDatum
    QList<ClassSummary> classes; // in class-number order
    qint64 entries = 0;
    qint64 results = 0;
};

} // namespace store
