#include "output/admin/entrylistreport.h"

#include "output/engine/listmargins.h"
#include "output/engine/reportgraphics.h"
#include "output/entrydata.h"
#include "output/entryorder.h"
#include "output/printtimestamp.h"
#include "output/results/headingtexts.h"
#include "output/table/entrycolumns.h"
#include "output/table/listcolumns.h"
#include "output/table/textfilelines.h"

#include "store/regattaviews.h"

#include <QHash>

namespace output {

namespace {

const FontSpec plain{10, false, false};
const FontSpec bold{10, true, false};
const FontSpec small{9, false, false};
// An entry's height is 16 per line and 21 for its last line, so an entry of three lines takes 16 +
// 16 + 21 = 53.
constexpr double LineHeight = 16;     // a line followed by another of the entry
constexpr double LastLineHeight = 21; // the last line of an entry

using Line = QHash<QString, QString>; // element name -> text

// A printed column: name is the key that line hashes are looked up by, x is set by placeColumns,
// and a non-empty top adds an upper heading row.
struct Column {
    QString name, heading;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double x = 0;
    QString top; // the heading's first line, above `heading`
};

// What the entry list shows beside the persons.
struct Layout {
    RegattaListOptions regatta;
    ColumnSwitches s;
    EntryTableOptions options;
    std::vector<EntryColumn> table;
    bool boatNameSecond = false; // the boat's name in the second line, under the sail number
    bool birthDate = false;
    bool dsv = false;
    bool clubNames = false;
};

// Derives the Layout from the regatta's options, the job's class and its chosen columns; the
// printed entry-table options come from printedEntryTable.
Layout layoutOf(const ListJob& job, store::RegattaViews& views) {
    Layout l;
    l.regatta = readRegattaListOptions(views.regatta);
    l.s = columnSwitches(l.regatta, job.classSlot);
    l.options = printedEntryTable();
    l.table = entryColumns(job.classSlot, l.regatta, job.options.entryColumns, l.options);
    // The boat name goes under the sail number only when it is switched on but has no column of
    // its own.
    l.boatNameSecond = l.s.boatName && !hasColumn(l.table, EntryCell::BoatName);
    l.birthDate = l.s.birthYears && l.regatta.longBirthDate;
    // With long birth dates the DSV column is left out, even when it is switched on.
    l.dsv = l.s.dsv && !l.birthDate;
    // With a club-name column, personLine fills a club name for each person instead of entryLines
    // filling it once for the first line.
    l.clubNames = hasColumn(l.table, EntryCell::ClubName);
    return l;
}

// The element name of an entry's cell on paper.
QString elementName(const EntryColumn& column) {
    switch (column.cell) {
    case EntryCell::Number:
        return QStringLiteral("Number");
    case EntryCell::Country:
        return QStringLiteral("Nat");
    case EntryCell::SailNumber:
        return QStringLiteral("SNr");
    case EntryCell::BoatName:
        return QStringLiteral("BoatName");
    case EntryCell::Group:
        return QStringLiteral("Gruppe");
    case EntryCell::ClubName:
        return QStringLiteral("ClubName");
    case EntryCell::BoatType:
        return QStringLiteral("Boot");
    case EntryCell::Handicap:
        return QStringLiteral("Handicap");
    case EntryCell::Plt:
        return QStringLiteral("PLT");
    case EntryCell::Pld:
        return QStringLiteral("PLD");
    case EntryCell::PrimaryClass:
        return QStringLiteral("PKl");
    case EntryCell::SecondaryClass:
        // Secondary classes are told apart by index, so index 2 gives "SK2".
        return QStringLiteral("SK%1").arg(column.index);
    case EntryCell::CheckIn:
        return QStringLiteral("CheckIn");
    case EntryCell::Yardstick:
        return QStringLiteral("Ystck");
    case EntryCell::YardstickClass:
        return QStringLiteral("YK");
    case EntryCell::YardstickReason:
        return QStringLiteral("YKGrund");
    // Persons has no single element because addPersonColumns expands it into several columns, so
    // it gets an empty name.
    case EntryCell::Persons:
        break;
    }
    return QString();
}

// The printed columns of the persons: the helmsman stands in the first
// line of an entry, the crew below.
void addPersonColumns(std::vector<Column>& c, const ListJob& job, const Layout& l) {
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    // The heading depends on crew size: one sailor, a crew of two, or a literal "Crew" for larger
    // crews. The helmsperson heading stands above it only when the crew has more than one member.
    const QString nameHeading = l.s.crewSize == 1   ? entry(Heading::Sailor)
                                : l.s.crewSize == 2 ? entry(Heading::Crew)
                                                    : QStringLiteral("Crew");
    c.push_back({QStringLiteral("Name"),
                 nameHeading,
                 110,
                 {},
                 0,
                 l.s.crewSize == 1 ? QString() : entry(Heading::Helmsperson)});
    // First names are 120 wide, or 90 when birth years take a column of their own.
    c.push_back({QStringLiteral("FirstName"), entry(Heading::FirstName), l.s.birthYears ? 90.0 : 120.0});
    // Both birth forms use the element name "Born": a 34-wide year column, or a 70-wide date
    // column with a top heading. entryLines fills the same key with either a year or a date field.
    if (l.s.birthYears && !l.birthDate)
        c.push_back({QStringLiteral("Born"), entry(Heading::YearOfBirth), 34});
    if (l.birthDate)
        c.push_back({QStringLiteral("Born"), entry(Heading::Date), 70, {}, 0, entry(Heading::BirthTopEntries)});
    c.push_back({QStringLiteral("Club"), QStringLiteral("Club"), 60});
    if (l.dsv)
        c.push_back(
            {QStringLiteral("Dsv"), QStringLiteral("Nr"), 50, {}, 0, QStringLiteral("DSV-")});
}

// Sets the columns side by side; returns where the next would start.
double placeColumns(std::vector<Column>& columns) {
    // Each column starts 4 after the previous one ends. Widths 28, 34 and 62 give x = 0, 32 and
    // 70, and a next start of 136.
    double x = 0;
    for (Column& column : columns) {
        column.x = x;
        x += column.width + 4;
    }
    return x;
}

// Maps each chosen entry column, in order, to one printed Column (Persons to several), with fixed
// widths that depend on the switches. It then places them all.
std::vector<Column> columnsOf(const ListJob& job, const Layout& l, double bodyWidth) {
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    // orc is true when a Plt column is present; it widens the boat type to 110 and replaces the
    // handicap heading.
    const bool orc = hasColumn(l.table, EntryCell::Plt);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<Column> c;
    for (const EntryColumn& column : l.table) {
        const QString name = elementName(column);
        switch (column.cell) {
        case EntryCell::Number:
            c.push_back({name, entry(Heading::Number), 28, right, 0, entry(Heading::RunningTop).trimmed()});
            break;
        case EntryCell::Country:
            c.push_back({name, entry(Heading::Country), 34});
            break;
        case EntryCell::SailNumber:
            // Sail numbers are 62 wide when the country switch is on, and 96 without it.
            c.push_back({name, entry(Heading::SailNumber), l.s.country ? 62.0 : 96.0});
            break;
        case EntryCell::BoatName:
            c.push_back({name, l.s.boatNameIsYacht ? entry(Heading::BoatName) : QStringLiteral("Rumpf-Nr"), 110});
            break;
        case EntryCell::Group:
            c.push_back({name, entry(Heading::Group), 34});
            break;
        case EntryCell::Persons:
            addPersonColumns(c, job, l);
            break;
        // The club-name width is the body width minus the next start among the columns pushed so
        // far, and at least 60. A body width of 700 after columns ending at 520 gives 180; columns
        // pushed after it are not counted.
        case EntryCell::ClubName:
            // The rest of the line.
            c.push_back({name, entry(Heading::SailingClub), std::max(60.0, bodyWidth - placeColumns(c))});
            break;
        case EntryCell::BoatType:
            c.push_back({name, entry(Heading::BoatType), orc ? 110.0 : 100.0});
            break;
        case EntryCell::Handicap:
            c.push_back(
                {name,
                 orc ? QStringLiteral("G P H")
                     : handicapHeading(job.classSlot.scoringKind(), job.classSlot.kangaroo),
                 50, right});
            break;
        case EntryCell::Plt:
            c.push_back({name, QStringLiteral("P L T"), 50, right});
            break;
        case EntryCell::Pld:
            c.push_back({name, QStringLiteral("P L D"), 50, right});
            break;
        case EntryCell::YardstickClass:
            c.push_back({name, QStringLiteral("YK"), 34, right});
            break;
        case EntryCell::YardstickReason:
            c.push_back({name, QStringLiteral("YK-Grund"), 100});
            break;
        case EntryCell::PrimaryClass:
            c.push_back({name, QStringLiteral("  P"), 24, right});
            break;
        case EntryCell::SecondaryClass:
            c.push_back({name, QStringLiteral(" S%1").arg(column.index), 24, right});
            break;
        case EntryCell::CheckIn:
            c.push_back({name, QStringLiteral("Check-In"), 50});
            break;
        case EntryCell::Yardstick:
            c.push_back({name, QStringLiteral("Yst"), 34, right});
            break;
        }
    }
    // This final pass recomputes every x, including those of columns after the club name, which
    // the partial pass in the loop did not set.
    placeColumns(c);
    return c;
}

// The lines of one entry: the helmsman's, crew 2's (or the yacht name's)
// and those of crew 3 to 6.
std::vector<Line> entryLines(const ListJob& job, const Layout& l, const EntryData& data,
                             int number) {
    // Every value is trimmed; field reads a raw entry field by name.
    auto field = [&](const char* name) { return data.text(QLatin1String(name)).trimmed(); };
    // Long birth dates exist only for the first three members: member 2 reads birthDates[1], and
    // members 4 to 6 fall back to their birth year.
    static const char* const birthDates[] = {"StmJGL", "VschJGL", "Vsch2JGL"};
    auto personLine = [&](int member) {
        const Person p = data.person(member);
        Line line;
        line.insert(QStringLiteral("Name"), p.familyName.trimmed());
        line.insert(QStringLiteral("FirstName"), p.firstName.trimmed());
        line.insert(QStringLiteral("Born"), l.birthDate && member <= 3
                                                ? field(birthDates[member - 1])
                                                : p.birthYear.trimmed());
        line.insert(QStringLiteral("Club"), p.club.trimmed());
        if (l.dsv)
            line.insert(QStringLiteral("Dsv"), p.dsv.trimmed());
        // A club name is looked up only when the layout has the column, the person has a club and
        // the job supplies a lookup. Both keys are trimmed and upper-cased.
        if (l.clubNames && !p.club.trimmed().isEmpty() && job.clubName)
            line.insert(QStringLiteral("ClubName"),
                        job.clubName(p.club.trimmed().toUpper(), p.dsv.trimmed().toUpper()));
        return line;
    };
    // The first line holds the helmsman plus every entry-level cell. ClubName is skipped here
    // because personLine has already set it per person, and number is the running number passed
    // in.
    std::vector<Line> lines{personLine(1)};
    Line& first = lines.front();
    for (const EntryColumn& column : l.table) {
        if (column.cell == EntryCell::Number)
            first.insert(QStringLiteral("Number"), QString::number(number));
        else if (column.cell != EntryCell::Persons && column.cell != EntryCell::ClubName)
            first.insert(elementName(column),
                         entryCellText(data, column, job.classSlot, l.regatta, l.options));
    }

    const Person crew2 = data.person(2);
    const bool crew2Named = l.s.crewSize > 1 && crew2.hasName();
    // A second line exists when crew 2 is named in a crew of more than one, or when the boat name
    // goes under the sail number. With only the boat name, that line holds just that element.
    if (l.boatNameSecond || crew2Named) {
        Line second = crew2Named ? personLine(2) : Line();
        if (l.boatNameSecond)
            second.insert(
                QStringLiteral("SecondBoatName"),
                entryCellText(data, {EntryCell::BoatName}, job.classSlot, l.regatta, l.options));
        lines.push_back(second);
    }
    // Members 3 up to the crew size, at most 6, each add a line only when named, so an unnamed
    // member leaves no blank line. An entry thus has one to six lines.
    for (int member = 3; member <= std::min(l.s.crewSize, 6); ++member) {
        if (data.person(member).hasName())
            lines.push_back(personLine(member));
    }
    return lines;
}

// Every printed entry of the class, each as its lines.
std::vector<std::vector<Line>> entryRecords(const ListJob& job, const Layout& l,
                                            store::RegattaViews& views) {
    // One EntryData is moved from row to row rather than created anew for each entry.
    EntryData data(views);
    std::vector<std::vector<Line>> records;
    for (store::RowId row : orderedEntries(views, l.regatta, job.classNumber)) {
        data.setRow(row);
        // The running number is the count of entries kept so far plus one, so entries left out by
        // the sailor filter leave no gap: the third entry kept gets 3.
        if (passesSailorFilter(job.options, l.regatta, data))
            records.push_back(entryLines(job, l, data, int(records.size()) + 1));
    }
    return records;
}

// Adds one non-wrapping text element per column, named after the column, at line height. fill
// later sets each element from the line hash, so a name the line lacks prints empty.
void addLineElements(Band& band, const std::vector<Column>& columns, const Layout& l) {
    for (const Column& c : columns)
        band.addText(c.name, QRectF(c.x, 0, c.width, LineHeight), {}, plain, c.alignment).wordWrap =
            false;
    if (l.boatNameSecond) {
        // Under country and sail number.
        // Under country and sail number, up to the names.
        const double x = columns.size() > 1 ? columns[1].x : 0;
        double right = x + 130;
        for (const Column& c : columns)
            if (c.name == QLatin1String("Name"))
                right = c.x - 4;
        band.addText(QStringLiteral("SecondBoatName"), QRectF(x, 0, right - x, LineHeight), {},
                     plain);
    }
}

// Fills the page header and the column header. The differences between the first and later pages
// are switched in beforePrint while printing.
void buildHeader(Report& report, const ListJob& job, const ListSettings& settings, const Layout& l,
                 const std::vector<Column>& columns, const ReportGraphics& graphics) {
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    const double width = report.bodyWidth();
    const RegattaListOptions& r = l.regatta;
    Band& h = report.pageHeader;
    h.height = 112;
    h.addText(QStringLiteral("Timestamp"), QRectF(0, 0, 300, 14), printTimestamp(), small);
    h.addText(QStringLiteral("Page"), QRectF(width - 150, 0, 150, 14), {}, small,
              Qt::AlignRight | Qt::AlignVCenter);
    h.addText(QStringLiteral("RegName"), QRectF(0, 14, width, 20), r.regName,
              FontSpec{12, true, false}, Qt::AlignCenter);
    h.addText(QStringLiteral("Title"), QRectF(0, 34, width, 24), entry(Heading::EntryListTitle) + job.classSlot.name,
              FontSpec{14, true, false}, Qt::AlignCenter);
    const QString abbreviation = settings.organizer.abkuerzung;
    h.addText(QStringLiteral("Organizer"), QRectF(0, 62, width / 2, 14),
              entry(Heading::OrganizerLabel) + QLatin1Char(' ') + abbreviation, plain);
    h.addText(QStringLiteral("Date"), QRectF(0, 76, width / 2, 14), entry(Heading::DateLabel) + r.regDatum, plain);
    // With a jury, the left row shows the race officer and the right row the jury. Without one,
    // the left row shows the racing area and the officer moves to the right.
    const QString officer = entry(Heading::RaceOfficerLabel) + r.wfLeiter;
    h.addText(QStringLiteral("Officer"), QRectF(0, 90, width / 2, 14),
              r.jury ? officer : entry(Heading::RacingAreaLabel) + settings.organizer.revier, plain);
    h.addText(QStringLiteral("Jury"), QRectF(width / 2, 90, width / 2, 14),
              r.jury ? entry(Heading::JuryLabel) + r.schiedsrName : officer, plain);
    h.addText(QStringLiteral("ScoringSystem"), QRectF(width / 2, 62, width / 2, 14),
              entry(Heading::ScoringSystemLabel) + scoringSystemText(job.classSlot.pktSystem), plain);
    h.addText(QStringLiteral("ScoringKind"), QRectF(width / 2, 76, width / 2, 14),
              scoringKindLabel(job.vocabulary, job.language, job.classSlot) +
                  scoringKindWithFactor(job.vocabulary, job.language, job.classSlot),
              plain);
    // LaterPages shares the row at 62 with Organizer and ScoringSystem; beforePrint shows either
    // it or those, never both.
    h.addText(QStringLiteral("LaterPages"), QRectF(0, 62, width, 14),
              r.regDatum + QString(13, QLatin1Char(' ')) + abbreviation, small);
    const QStringList firstPageOnly{QStringLiteral("Organizer"),     QStringLiteral("Date"),
                                    QStringLiteral("Officer"),       QStringLiteral("Jury"),
                                    QStringLiteral("ScoringSystem"), QStringLiteral("ScoringKind")};
    // The logo at the top left; the texts at the left move to its right.
    const bool logo = !graphics.logo.isNull();
    const QSizeF logoBox = logoSize(graphics.logoShape);
    // Every left-aligned element whose left edge is at 0 moves right by the logo width plus 10,
    // and is cut to at most half the body width minus that shift. Centred and right-aligned texts
    // stay where they are.
    if (logo) {
        const double shift = logoBox.width() + 10;
        for (Element& e : h.elements) {
            if (e.rect.left() < 1 && e.alignment.testFlag(Qt::AlignLeft)) {
                e.rect.translate(shift, 0);
                e.rect.setWidth(std::min(e.rect.width(), width / 2 - shift));
            }
        }
        h.addImage(QStringLiteral("Logo"), QRectF(QPointF(0, 0), logoBox), graphics.logo);
    }
    // On later pages the first-page rows are hidden, so the header is 77 high, or 90 with a
    // vertical logo.
    const double laterHeight = logo && graphics.logoShape == LogoShape::Vertical ? 90 : 77;
    const QString pageWord = entry(Heading::PageLabel);
    // The callback captures copies because it runs while printing, after this function has
    // returned. On each page it sets the page number text and the height.
    h.beforePrint = [firstPageOnly, pageWord, laterHeight](Band& band,
                                                           const PrintContext& context) {
        const bool first = context.page == 1;
        for (const QString& name : firstPageOnly)
            band.setVisible(name, first);
        band.setVisible(QStringLiteral("LaterPages"), !first);
        band.setText(QStringLiteral("Page"), pageWord + QString::number(context.page));
        band.height = first ? 112 : laterHeight;
        return true;
    };

    // Headings of two lines ("Lfd" over "Nr", the helmsman over the crew)
    // stand on two rows; the other headings on the lower one.
    Band& ch = report.columnHeader;
    ch.height = 36;
    for (const Column& c : columns) {
        // Only columns with a top text get the upper row at 0. Every heading sits at 16, and the
        // rule at 34 lies inside the band's 36.
        if (!c.top.isEmpty())
            ch.addText(QStringLiteral("HeadingTop") + c.name, QRectF(c.x, 0, c.width, 16), c.top,
                       bold, c.alignment);
        ch.addText(QStringLiteral("Heading") + c.name, QRectF(c.x, 16, c.width, 16), c.heading,
                   bold, c.alignment);
    }
    ch.addLine(QStringLiteral("Rule"), QPointF(0, 34), QPointF(width, 34));
}

} // namespace

// The steps run in order: the margins first, because columnsOf reads the body width they leave;
// then the columns, because both buildHeader and the line elements place texts by them.
Report entryListReport(const ListJob& job, const ListSettings& settings, store::RegattaViews& views,
                       store::Ui& ui) {
    Report report;
    report.page.marginsMm = listMargins(views.regatta, 10, 8, 6);
    report.title = job.vocabulary.text(job.language, Heading::EntryListTitle) + job.classSlot.name;
    const Layout l = layoutOf(job, views);
    const std::vector<Column> columns = columnsOf(job, l, report.bodyWidth());
    const ReportGraphics graphics =
        loadReportGraphics(views.regatta, settings.logoFolder, settings.footerFile, ui);
    buildHeader(report, job, settings, l, columns, graphics);
    // The records sit behind a shared pointer that the fill callbacks copy, so they stay alive in
    // the returned report after this function ends.
    auto records = std::make_shared<std::vector<std::vector<Line>>>(entryRecords(job, l, views));
    report.recordCount = int(records->size());

    // The first line in the detail band, the further lines in a loop band.
    auto fill = [records](Band& band, int record, size_t index) {
        // fill copies the record's line at index into the band's elements by name. It returns
        // false once the entry has no such line, which stops that band for this record.
        const std::vector<Line>& lines = (*records)[size_t(record)];
        if (index >= lines.size())
            return false;
        for (Element& element : band.elements)
            element.text = lines[index].value(element.name);
        // The height is chosen per line, so the extra space comes only after an entry's last line.
        band.height = index + 1 == lines.size() ? LastLineHeight : LineHeight;
        return true;
    };
    addLineElements(report.detail, columns, l);
    report.detail.beforePrint = [fill](Band& band, const PrintContext& context) {
        return fill(band, context.record, 0);
    };
    Band& more = report.detail.addChild(QStringLiteral("FurtherLines"), LineHeight);
    addLineElements(more, columns, l);
    more.repeat = 5;
    more.beforePrint = [fill](Band& band, const PrintContext& context) {
        return fill(band, context.record, size_t(context.pass));
    };
    // The entry list prints no summary band.
    report.summary.enabled = false;
    addFooterGraphic(report, graphics.footer);
    return report;
}

} // namespace output
