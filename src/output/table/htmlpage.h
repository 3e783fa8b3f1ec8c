#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace store {
struct RegattaViews;
}

// The pieces of a list as a web page, each as lines without their line
// ends. Every text from the data or the settings passes through htmlText.
namespace output {

struct ColumnSwitches;
struct ListJob;
struct ListSettings;
struct RegattaListOptions;
struct ResultsList;

// The page's title: the organizing club's name (at most 40 characters),
// or, without one, the regatta and the list's heading.
QString htmlPageTitle(const QString& clubName, const QString& regattaName,
                      const QString& classHeading);

// The document type and the head with its style rules. Tables of many
// races get the small font.
QStringList htmlPageHead(const QString& title, bool extendedHeading, bool smallTables);

// The heading above the table: the standard heading (regatta, date, class,
// scoring kind, time of printing) or the items chosen for the extended one.
struct HtmlHeadingItem {
    QString text;
    int size = 1; // 1: the small heading style; otherwise a font size
};
struct HtmlHeading {
    bool extended = false;
    QString regName, regDatum, classHeading, timestamp;
    QString scoringKindLine; // empty for plain class scoring
    QList<HtmlHeadingItem> items;
};
HtmlHeading htmlHeadingOf(const ListJob& job, const RegattaListOptions& regatta,
                          const ListSettings& settings, const QString& courseLength);
QStringList htmlHeadingLines(const HtmlHeading& heading);

// The class heading of the prize-giving and press lists names the boats
// shown: " - alle Boote", " - das erste Drittel der Boote" or " - die ersten
// N von M Booten".
QString prizeBoatsSuffix(const ListJob& job, int boats);

// The main table of a results list with its legend; `columns` receives the
// number of columns it has.
QStringList htmlResultsTable(const ResultsList& list, int& columns);
// The race data under a results list and the class's notes, as chosen.
QStringList htmlRaceDataTable(const ResultsList& list);
QStringList htmlNotes(const ResultsList& list);

// The entry list of the job's class.
QStringList htmlEntryListTable(const ListJob& job, store::RegattaViews& views, int& columns);

// The product line and the end of the page.
QStringList htmlFooter();

} // namespace output
