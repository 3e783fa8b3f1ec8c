#include "output/results/columnwidths.h"

#include "output/engine/reportfont.h"

#include <algorithm>

namespace output {

namespace {

constexpr double CellPadding = 2; // on each side, as the bands set their cells
constexpr double MinimumNameWidth = 60;

// Texts that may give way when the page is full: they are neither a code
// nor a number, and a reader still knows them when they are cut.
bool yields(Cell cell) {
    switch (cell) {
    case Cell::Club:
    case Cell::BoatType:
    case Cell::BoatName:
    case Cell::FullClub:
    case Cell::HomeTown:
        return true;
    default:
        return false;
    }
}

// The widest texts of a column over the list's boats, their crew lines
// and its heading, in its type: the whole text, and the longest word of a
// name that may go on in the line below.
struct Need {
    double whole = 0, word = 0;
};

Need neededWidth(const Column& column, const ResultsList& list, const FontSpec& font) {
    const FontSpec bold{8, true, false};
    Need need;
    need.whole = std::max(textWidth(column.top, bold), textWidth(column.bottom, bold));
    need.word = need.whole;
    const FontSpec cellFont{font.pointSize, column.cell == Cell::Total, false};
    const bool breaks = column.cell == Cell::Name && !oneLinePerBoat(list.listType);
    const TableOptions options = printedTable();
    const bool initials = column.cell == Cell::Name && oneLinePerBoat(list.listType);
    auto measure = [&](const QString& text) {
        need.whole = std::max(need.whole, textWidth(text, cellFont));
        if (initials) {
            need.word = std::max(need.word, textWidth(initialledName(text), cellFont));
            return;
        }
        if (!breaks) {
            need.word = need.whole;
            return;
        }
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            need.word = std::max(need.word, textWidth(word, cellFont));
    };
    for (const ListBoat& boat : list.boats) {
        QString text = cellText(list, boat, column);
        if (column.cell == Cell::RacePoints && !text.endsWith(QLatin1Char(')')))
            text += QLatin1Char(' '); // the blank where ")" stands
        measure(text);
        if (column.person != 0 || !column.isPerson() || oneLinePerBoat(list.listType))
            continue;
        for (int member : crewLines(list, boat, options)) {
            Column crew = column;
            crew.person = member + 1;
            measure(cellText(list, boat, crew));
        }
    }
    const double padding = 2 * CellPadding + 0.5;
    need.whole += padding;
    need.word += padding;
    return need;
}

} // namespace

QString initialledName(const QString& name) {
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || name.contains(QLatin1Char(',')))
        return name;
    QStringList shortened;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        shortened << words[i].left(1) + QLatin1Char('.');
    return shortened.join(QLatin1Char(' ')) + QLatin1Char(' ') + words.last();
}

namespace {

// Shares `room` out so that each column gets its `low` and the rest in
// proportion to what it lacks of its `high`.
void share(std::vector<double>& widths, const std::vector<double>& low,
           const std::vector<double>& high, double room) {
    double lows = 0, gaps = 0;
    for (size_t i = 0; i < low.size(); ++i) {
        lows += low[i];
        gaps += std::max(0.0, high[i] - low[i]);
    }
    const double extra = std::max(0.0, room - lows);
    const double part = gaps > 0 ? std::min(1.0, extra / gaps) : 0;
    for (size_t i = 0; i < low.size(); ++i)
        widths[i] = low[i] + part * std::max(0.0, high[i] - low[i]);
}

} // namespace

void fitColumnsToTexts(std::vector<Column>& columns, const ResultsList& list, double width) {
    if (columns.empty() || width <= 0)
        return;
    const FontSpec font{isPrizeList(list.listType) ? 9.0 : 8.0, false, false};
    // At the smallest type a text takes this share of its width.
    const double smallest = SmallestPointSize / font.pointSize;
    const size_t n = columns.size();
    std::vector<double> whole(n), shrunk(n), cut(n), widths(n);
    double wholeSum = 0;
    for (size_t i = 0; i < n; ++i) {
        const Need need = neededWidth(columns[i], list, font);
        whole[i] = need.whole;
        if (columns[i].stretch)
            whole[i] = std::max(whole[i], MinimumNameWidth);
        // Set smaller, a name may go on in the next line at its blanks (or
        // on a list of one line shorten its first names).
        shrunk[i] = std::max(need.word * smallest, std::min(whole[i], MinimumNameWidth));
        // Cut last: a text that is neither code nor number keeps a little.
        cut[i] = yields(columns[i].cell) ? shrunk[i] / 2 : shrunk[i];
        wholeSum += whole[i];
    }
    // Where the page has room the columns keep the widths the list gives
    // them (their texts apart), else the widths their texts need.
    std::vector<double> roomy(n);
    double roomySum = 0;
    for (size_t i = 0; i < n; ++i) {
        roomy[i] = columns[i].stretch ? whole[i] : std::max(whole[i], columns[i].width);
        roomySum += roomy[i];
    }
    if (roomySum <= width) {
        whole = roomy;
        wholeSum = roomySum;
    }
    if (wholeSum <= width) {
        // Room for everything: the names take what is left.
        double names = 0;
        for (size_t i = 0; i < n; ++i)
            if (columns[i].stretch)
                names += whole[i];
        for (size_t i = 0; i < n; ++i)
            widths[i] = whole[i] + (columns[i].stretch && names > 0
                                        ? (width - wholeSum) * whole[i] / names
                                        : 0);
    } else {
        double shrunkSum = 0;
        for (double w : shrunk)
            shrunkSum += w;
        if (shrunkSum <= width)
            share(widths, shrunk, whole, width); // set smaller, nothing cut
        else
            share(widths, cut, shrunk, width); // clubs and boat types cut first
    }
    double total = 0;
    for (double w : widths)
        total += w;
    const double scale = total > width ? width / total : 1.0;
    double x = 0;
    for (size_t i = 0; i < n; ++i) {
        columns[i].width = widths[i] * scale;
        columns[i].x = x;
        x += columns[i].width;
    }
}

} // namespace output
