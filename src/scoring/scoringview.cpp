/*
 * Turns a scored working set into the text grid of the scoring tab. buildScoringView first lays
 * out a list of columns, each a header and a function that renders one entry's cell. The order is:
 * rank to name (counted as the fixed columns), optional club, boat and handicap columns, one group
 * per race, then total and ranking-list points. It then calls every column's function for every
 * entry, in the set's current order. Numbers get leading blanks by magnitude so their decimals
 * line up. ScoringView::text maps grid rows to markers, captions and entry cells, and tabSeparated
 * copies a block of them out.
 */
#include "scoring/scoringview.h"

#include "scoring/numbertexts.h"
#include "scoring/resultcode.h"
#include "scoring/timetext.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace scoring {

namespace {

// Blanks before a number so that numbers of one, two and three digits
// before the decimal separator keep their decimals apart in one column.
QString numberBlanks(float magnitude, int underTen, int underHundred, int more) {
    // The caller's magnitude chooses the blank count: below 10 the first count, below 100 the
    // second, from 100 on (1000 and more included) the third.
    if (magnitude < 10.0f)
        return QString(underTen, QLatin1Char(' '));
    if (magnitude < 100.0f)
        return QString(underHundred, QLatin1Char(' '));
    return QString(more, QLatin1Char(' '));
}

QString paddedNumber(float value, int decimals) {
    // Uses the absolute value, so -7.5 gets the same five blanks as 7.5. Values from 10 get three
    // blanks and from 100 one.
    return numberBlanks(std::fabs(value), 5, 3, 1) + fixedPointText(value, decimals);
}

QString timeCell(qint32 seconds) {
    // Zero or negative seconds leave the cell empty, so an entry without a time shows a blank.
    return seconds > 0 ? toTimeText(seconds) : QString();
}

// Pixel widths of the identification columns at the standard font.
int sailNumberWidth(int longest) {
    // Longest sail numbers of up to 7 characters get 48 px, 8 get 55, 9 get 60 and anything longer
    // 65.
    if (longest <= 7)
        return 48;
    if (longest == 8)
        return 55;
    return longest == 9 ? 60 : 65;
}

bool yardstickKind(const store::ClassSlot& slot) {
    const store::ScoringKind kind = slot.scoringKind();
    // A kangaroo class shows yardsticks whatever its kind. ORC kinds that are not kangaroo get
    // their factor columns instead.
    return slot.kangaroo || kind == store::ScoringKind::Class ||
           kind == store::ScoringKind::Yardstick || kind == store::ScoringKind::YardstickCurrent;
}

QString yardstickText(const ScoringEntry& entry, bool individual) {
    // A yardstick of 0 leaves the whole cell empty, correction included.
    if (entry.yardstick == 0)
        return QString();
    QString text = QStringLiteral("  ") + QString::number(entry.yardstick);
    // A positive correction is joined with '+', a negative one with a blank before its own minus
    // sign: yardstick 105 with +2 gives "  105+2", with -3 gives "  105 -3". A zero correction, or
    // one without the individual option, adds nothing.
    if (individual && entry.yardstickCorrection > 0)
        text += QLatin1Char('+') + QString::number(entry.yardstickCorrection);
    else if (individual && entry.yardstickCorrection < 0)
        text += QLatin1Char(' ') + QString::number(entry.yardstickCorrection);
    return text;
}

QString factorText(const QString& blanks, float value, int decimals) {
    // A factor of exactly zero shows as an empty cell rather than as zeros.
    return value == 0.0f ? QString() : blanks + fixedPointText(value, decimals);
}

// One column of the view: its header and how an entry fills it.
struct Column {
    ScoringViewColumn header;
    std::function<QString(const ScoringEntry&)> cell;
};

// Width 0 leaves the column at the grid's default width.
void addColumn(std::vector<Column>& columns, const QString& marker, const QString& caption,
               int width, std::function<QString(const ScoringEntry&)> cell) {
    columns.push_back({{marker, caption, width}, std::move(cell)});
}

// Called only within the boat detail. Kinds matching none of the branches add no handicap column.
void addHandicapColumns(std::vector<Column>& columns, const store::ClassSlot& slot,
                        const ScoringViewOptions& options) {
    const bool individual = options.individualYardstick;
    if (yardstickKind(slot)) {
        addColumn(columns, {}, QStringLiteral("  Yst"), 0,
                  [individual](const ScoringEntry& e) { return yardstickText(e, individual); });
    } else if (slot.scoringKind() == store::ScoringKind::OrcTimeOnTime) {
        addColumn(columns, {}, QStringLiteral("  TMF"), 0,
                  [](const ScoringEntry& e) { return factorText(QStringLiteral(" "), e.tmf, 4); });
    } else if (slot.scoringKind() == store::ScoringKind::OrcTimeOnDistance) {
        const QString blanks = QStringLiteral("  ");
        addColumn(columns, {}, QStringLiteral("  GPH"), 0,
                  [blanks](const ScoringEntry& e) { return factorText(blanks, e.gph, 1); });
        addColumn(columns, {}, QStringLiteral("  PLT"), 0,
                  [blanks](const ScoringEntry& e) { return factorText(blanks, e.plt, 3); });
        addColumn(columns, {}, QStringLiteral("  PLD"), 0,
                  [blanks](const ScoringEntry& e) { return factorText(blanks, e.pld, 1); });
    }
}

// The group of one race: rank, the times asked for, points. The markers of
// row 0 read as one arrow over the group.
void addRaceColumns(std::vector<Column>& columns, const RaceMarks& marks, int race, int details) {
    const bool sailed = details & SailedTimeDetail;
    const bool corrected = details & CorrectedTimeDetail;
    const QString number = QString::number(race);
    const bool twoDigits = race >= 10;
    QStringList markers;
    // The marker count always equals the group's column count: rank, the chosen times, points. So
    // it is 4 with both times, 3 with one and 2 with neither. The padding differs for one- and
    // two-digit races so the arrow keeps its length.
    if (sailed && corrected)
        markers = {QStringLiteral("<======="), QStringLiteral("==== Wf"),
                   number + (twoDigits ? QStringLiteral(" =====") : QStringLiteral(" ======")),
                   QStringLiteral("======>")};
    else if (sailed || corrected)
        markers = {QStringLiteral("<======="),
                   (twoDigits ? QStringLiteral("   Wf ") : QStringLiteral("    Wf ")) + number,
                   QStringLiteral("======>")};
    else
        markers = {QStringLiteral("<=== Wf"),
                   number + (twoDigits ? QStringLiteral("  ===>") : QStringLiteral("  ====>"))};

    // Unmarked races still get their columns, but every cell stays empty. That is how a race left
    // out shows as a gap.
    const bool scored = marks.marked(race);
    // Turns a slot renderer into an entry renderer for this race. It takes a plain function
    // pointer, so the lambdas passed to it must capture nothing.
    auto slotCell = [scored, race](QString (*text)(const RaceSlot&)) {
        return [scored, race, text](const ScoringEntry& e) {
            return scored ? text(e.race(race)) : QString();
        };
    };
    // Remembers where this race's columns begin, so that only they get the spoken texts below.
    const size_t first = columns.size();
    int m = 0;
    addColumn(columns, markers[m++], QStringLiteral("  Rang"), 0, slotCell(raceRankText));
    if (sailed)
        addColumn(columns, markers[m++], QStringLiteral("Ges.Zeit"), 0,
                  slotCell([](const RaceSlot& s) { return timeCell(s.sailedTime); }));
    if (corrected)
        addColumn(columns, markers[m++],
                  sailed ? QStringLiteral("Ber.Zeit") : QStringLiteral(" Ber.Zeit"), 0,
                  slotCell([](const RaceSlot& s) { return timeCell(s.correctedTime); }));
    // No increment here: the points column takes the last marker.
    addColumn(columns, markers[m], QStringLiteral("    Pkt"), 0, slotCell([](const RaceSlot& s) {
                  return viewPointsText(s);
              }));
    // Captions are trimmed before use, so race 3's columns read "Wettfahrt 3 Rang", "Wettfahrt 3
    // Ges.Zeit" and so on, with "Pkt" spoken as "Punkte".
    for (size_t c = first; c < columns.size(); ++c) {
        const QString caption = columns[c].header.caption.trimmed();
        columns[c].header.spoken =
            QStringLiteral("Wettfahrt ") + number + QLatin1Char(' ') +
            (caption == QLatin1String("Pkt") ? QStringLiteral("Punkte") : caption);
    }
}

} // namespace

QString overallRankText(int rank) {
    // Rank 0 shows empty; any other rank is right-justified to 5 characters.
    return rank == 0 ? QString() : QString::number(rank).rightJustified(5);
}

QString raceRankText(const RaceSlot& slot) {
    // A code, trimmed and right-justified to 7, takes precedence over the rank. Without a code, a
    // rank of 0 shows empty.
    const QString code = slot.code.trimmed();
    if (!code.isEmpty())
        return code.rightJustified(7);
    return slot.computedRank > 0 ? QString::number(slot.computedRank).rightJustified(7) : QString();
}

QString viewPointsText(const RaceSlot& slot) {
    const float points = slot.racePoints;
    // Discarded points are wrapped in parentheses, with 4, 2 or 0 blanks instead of 5, 3 or 1. The
    // two extra characters keep the digits in line with the non-discarded values.
    const QString text = slot.discarded ? numberBlanks(points, 4, 2, 0) + QLatin1Char('(') +
                                              pointsText(points) + QLatin1Char(')')
                                        : paddedNumber(points, 1);
    // pointsMarker appends whatever marker the code and redress points call for.
    return text + pointsMarker(classifyCode(slot.code), slot.redressPoints);
}

QString totalPointsText(float points) {
    // Totals show one decimal, ranking-list points two; both use the same padding.
    return paddedNumber(points, 1);
}

QString viewRankingListText(float points) {
    return paddedNumber(points, 2);
}

ScoringView buildScoringView(const WorkingSet& set, const ScoringViewOptions& options) {
    const store::ClassSlot& slot = set.scoredClass();
    int longestSail = 0;
    // The longest sail number sets both the right-justification of every sail cell and the
    // column's pixel width. rightJustified never truncates, so the caption stays at least
    // "Segel-Nr" wide.
    for (const ScoringEntry& entry : set.entries)
        longestSail = std::max(longestSail, int(entry.sailNumber.size()));

    std::vector<Column> columns;
    addColumn(columns, {}, QStringLiteral("Rang"), 34,
              [](const ScoringEntry& e) { return overallRankText(e.overallRank); });
    if (options.country)
        addColumn(columns, {}, QStringLiteral("Land"), 30,
                  [](const ScoringEntry& e) { return e.country; });
    addColumn(columns, {}, QStringLiteral("Segel-Nr").rightJustified(longestSail),
              sailNumberWidth(longestSail), [longestSail](const ScoringEntry& e) {
                  return e.sailNumber.rightJustified(longestSail);
              });
    if (options.yachtName)
        addColumn(columns, {}, QStringLiteral("Yacht-Name"), 90,
                  [](const ScoringEntry& e) { return e.yachtName; });
    addColumn(columns, {}, QStringLiteral("Stmann/frau"), 70,
              [](const ScoringEntry& e) { return e.displayName; });
    // Counted here, so the fixed columns run from rank to name and include country and yacht name
    // when shown.
    const int fixedColumns = int(columns.size());
    if (options.details & ClubDetail)
        addColumn(columns, {}, QStringLiteral(" Club"), 45,
                  [](const ScoringEntry& e) { return e.club; });
    if (options.details & BoatDetail) {
        addColumn(columns, {}, QStringLiteral(" Boot"), 70,
                  [](const ScoringEntry& e) { return e.boatType.left(15); });
        addHandicapColumns(columns, slot, options);
    }
    // Every race with results has its group, scored or not, so that a race
    // left out shows as a gap.
    const int lastRace = std::max(set.marks.last(), std::min(set.highestRaceWithResults, MaxRaces));
    for (int race = 1; race <= lastRace; ++race)
        addRaceColumns(columns, set.marks, race, options.details);
    // The markers of the two total columns, "<=== Ge" and "samt ==>", read together as one arrow
    // over both.
    addColumn(columns, QStringLiteral("<=== Ge"), QStringLiteral("    Pkt"), 0,
              [](const ScoringEntry& e) { return totalPointsText(e.totalPoints); });
    columns.back().header.spoken = QStringLiteral("Gesamt Punkte");
    const bool rankingList = slot.rlWert;
    addColumn(columns, QStringLiteral("samt ==>"), QStringLiteral(" RL-Pkt"), 0,
              [rankingList](const ScoringEntry& e) {
                  return rankingList ? viewRankingListText(e.rankingListPoints) : QString();
              });
    columns.back().header.spoken = QStringLiteral("Gesamt RL-Punkte");

    ScoringView view;
    view.fixedColumns = fixedColumns;
    for (const Column& column : columns)
        view.columns.push_back(column.header);
    view.entries.reserve(set.entries.size());
    // Each row holds one cell per column, in column order, so row and header indices match.
    for (const ScoringEntry& entry : set.entries) {
        QStringList cells;
        cells.reserve(int(columns.size()));
        for (const Column& column : columns)
            cells << column.cell(entry);
        view.entries.push_back(cells);
    }
    return view;
}

// Four columns with empty headers and one empty entry row give three grid rows together with the
// two header rows.
ScoringView emptyScoringView() {
    ScoringView view;
    view.columns.resize(4);
    view.entries.push_back(QStringList(4, QString()));
    return view;
}

QString ScoringView::text(int row, int column) const {
    // Out-of-range cells read as empty, and so does a cell past the end of a short entry row.
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount())
        return QString();
    if (row == 0)
        return columns[column].marker;
    if (row == 1)
        return columns[column].caption;
    // Entry rows start at grid row HeaderRows, so grid row 2 is the first entry.
    const QStringList& cells = entries[row - HeaderRows];
    return column < cells.size() ? cells[column] : QString();
}

QString ScoringView::tabSeparated(const QList<QPair<int, int>>& cells) const {
    if (rowCount() == 0 || columnCount() == 0)
        return QString();
    // Without cells the block is the whole grid. Otherwise it is the bounding box of the cells
    // given. Its start values lie beyond any valid index, so the first cell always narrows them.
    // Example: (3,2) and (5,4) span rows 3 to 5 and columns 2 to 4, with (4,3) left empty. Every
    // line ends with a newline, the last one included.
    int top = 0, bottom = rowCount() - 1, left = 0, right = columnCount() - 1;
    if (!cells.isEmpty()) {
        top = left = std::max(rowCount(), columnCount());
        bottom = right = -1;
        for (const auto& [row, column] : cells) {
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
    }
    // An empty set stands for the whole grid, so every cell in the box is shown.
    const QSet<QPair<int, int>> wanted(cells.begin(), cells.end());
    QString text;
    for (int row = top; row <= bottom; ++row) {
        QStringList line;
        for (int column = left; column <= right; ++column) {
            const bool shown = wanted.isEmpty() || wanted.contains({row, column});
            line << (shown ? this->text(row, column).trimmed() : QString());
        }
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace scoring
