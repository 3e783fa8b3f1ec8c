#pragma once

#include "scoring/workingset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

namespace scoring {

// The detail columns of the scoring view, the bits of `WeDetails`.
enum ViewDetail {
    ClubDetail = 1,          // "Club"
    BoatDetail = 2,          // "Boot/Yardstick"
    SailedTimeDetail = 4,    // "Gesegelte Zeit"
    CorrectedTimeDetail = 8, // "Berechnete Zeit"
};
constexpr int AllViewDetails = ClubDetail | BoatDetail | SailedTimeDetail | CorrectedTimeDetail;

// What the view shows beside the working set.
struct ScoringViewOptions {
    int details = 0;                  // ViewDetail bits
    bool country = false;             // the regatta records a country per entry (Land)
    bool yachtName = false;           // "Yacht-Name zusätzlich zur Segel-Nr.?" (YachtNa_SNr)
    bool individualYardstick = false; // IndYstK: the correction follows the yardstick
};

struct ScoringViewColumn {
    QString marker;  // grid row 0: joins the columns of a race visually
    QString caption; // grid row 1
    int width = 0;   // pixels at the standard font; 0 for the grid's default
    // What a screen reader reads for the header ("Wettfahrt 1 Rang"), where
    // marker and caption only make sense to the eye; empty: the caption.
    QString spoken;
};

// The result of a run as the scoring tab shows it: texts only, padded with
// blanks so that they line up in a fixed-pitch font. Grid row 0 holds the
// markers, row 1 the captions, then one row per entry in the final order.
struct ScoringView {
    static constexpr int HeaderRows = 2;

    std::vector<ScoringViewColumn> columns;
    int fixedColumns = 1; // from the rank to the name; they do not scroll
    std::vector<QStringList> entries;

    int rowCount() const { return HeaderRows + int(entries.size()); }
    int columnCount() const { return int(columns.size()); }
    QString text(int row, int column) const;

    // The cells as tab-separated lines, the padding blanks removed, e.g. for
    // a spreadsheet. Cells are (row, column) of the grid; none means the
    // whole grid. Lines and columns span the cells given; a cell between
    // them that is not given stays empty.
    QString tabSeparated(const QList<QPair<int, int>>& cells = {}) const;
};

// The grid after a run.
ScoringView buildScoringView(const WorkingSet& set, const ScoringViewOptions& options);
// The grid before a run, after an abort and without marked races: four
// empty columns and three empty rows.
ScoringView emptyScoringView();

// Cell texts, one per kind.
QString overallRankText(int rank);
QString raceRankText(const RaceSlot& slot);
QString viewPointsText(const RaceSlot& slot);
QString totalPointsText(float points);
QString viewRankingListText(float points);

} // namespace scoring
