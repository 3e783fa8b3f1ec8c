#pragma once

#include "output/site/sitepages.h"

#include <QString>

// The machine-readable twins of the site's pages: `results.json` of every
// class and one workbook `Ergebnisse.xlsx` with a sheet per class. Numbers
// are numbers in both, codes are texts, discards are marked.
namespace output {

struct SiteContent;
struct SiteClass;

// The class's results as JSON: class, name, status, races, discards and
// every boat with its rank, races (place, points, code, discarded, marker)
// and total.
SiteFile classResultsJson(const SiteContent& site, const SiteClass& siteClass);

// Writes the workbook; empty when written, else what went wrong. The same
// content gives the same bytes: the workbook's date is the data's.
QString writeSiteWorkbook(const QString& file, const SiteContent& site);
inline const QString siteWorkbookFile = QStringLiteral("Ergebnisse.xlsx");

// Points as the lists print them, with one decimal (ranking-list points
// two), as the nearest double: 120.0 rather than 120.00001.
double pointsValue(float points, int decimals = 1);

} // namespace output
