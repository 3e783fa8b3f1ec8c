#pragma once

#include "output/engine/report.h"

#include <QList>
#include <QString>

namespace output {

// A centred line under the title: the regatta, the classes, the race.
struct AdminHeaderLine {
    QString name; // the element's name
    QString text;
    FontSpec font{12, true, false};
};

// The page header of the entry and administration lists and of the
// race-committee sheets: the time of printing at the top left, the page
// number at the top right, the title in the middle with its lines under
// it, and below them a row with the regatta's date at the left and the
// organizing club at the right.
struct AdminPageHeader {
    QString title;
    QList<AdminHeaderLine> lines;
    QString timestamp; // with its prefix ("Gedruckt:  ")
    QString pageWord = QStringLiteral("Seite: ");
    bool dateRow = false; // the row of date and organizer
    QString date, organizer;
};

// Lays the header out in the report's page header band and sets the page
// number before each page. Returns where the header's texts end: a report
// puts its own rows below and sets the band's height.
double buildAdminPageHeader(Report& report, const AdminPageHeader& header);

} // namespace output
