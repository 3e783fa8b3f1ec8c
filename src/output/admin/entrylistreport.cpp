#include "output/admin/entrylistreport.h"

#include "output/engine/listmargins.h"
#include "output/engine/reportgraphics.h"
#include "output/entrydata.h"
#include "output/entryorder.h"
#include "output/printtimestamp.h"
#include "output/results/headingtexts.h"
#include "output/table/listcolumns.h"
#include "output/table/textfilelines.h"

#include "store/regattaviews.h"

#include <QHash>

namespace output {

namespace {

const FontSpec plain{10, false, false};
const FontSpec bold{10, true, false};
const FontSpec small{9, false, false};
constexpr double LineHeight = 16;     // a line followed by another of the entry
constexpr double LastLineHeight = 21; // the last line of an entry

using Line = QHash<QString, QString>; // element name -> text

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
    QString kind;
    bool boatNameFirst = false;  // yacht name or hull number in place of the sail number
    bool boatNameSecond = false; // ... in the second line under it
    bool birthDate = false;
    bool dsv = false;
    bool group = false;
    bool clubNames = false;
    bool orc = false;
    bool boat = false;   // boat type and handicap
    bool reason = false; // YK and YK-Grund
    bool classes = false;
    bool checkIn = false;
};

Layout layoutOf(const ListJob& job, store::RegattaViews& views) {
    Layout l;
    l.regatta = readRegattaListOptions(views.regatta);
    l.s = columnSwitches(l.regatta, job.klasse);
    l.kind = scoringKindLetter(job.klasse);
    const bool byClass = l.kind == QLatin1String("K") && !job.klasse.kangaroo;
    l.boatNameFirst = l.s.boatName && l.regatta.boatNameAlone();
    l.boatNameSecond = l.s.boatName && !l.regatta.boatNameAlone();
    l.birthDate = l.s.birthYears && l.regatta.longBirthDate;
    l.dsv = l.s.dsv && !l.birthDate;
    l.group = byClass && job.klasse.groupScored && l.regatta.groupKind == 2;
    const EntryColumns chosen = job.options.entryColumns;
    if (chosen == EntryColumns::OrcFactors && l.kind == QLatin1String("G")) {
        l.orc = true;
    } else if (chosen == EntryColumns::ClubNames) {
        l.clubNames = true;
    } else if (!byClass) {
        l.boat = true;
        l.reason = chosen == EntryColumns::YardstickReason;
        l.classes = !l.reason;
    } else {
        l.classes = true;
    }
    l.checkIn = l.classes && l.regatta.checkInMarks;
    return l;
}

std::vector<Column> columnsOf(const ListJob& job, const Layout& l, double bodyWidth) {
    auto entry = [&](int n) { return job.vocabulary.text(job.language, n); };
    std::vector<Column> c;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    c.push_back({QStringLiteral("Number"), entry(94), 28, right, 0, entry(93).trimmed()});
    if (l.s.country)
        c.push_back({QStringLiteral("Nat"), entry(2), 34});
    if (l.s.sailNumber)
        c.push_back({QStringLiteral("SNr"), entry(3), l.s.country ? 62.0 : 96.0});
    if (l.boatNameFirst)
        c.push_back({QStringLiteral("BoatName"),
                     l.s.boatNameIsYacht ? entry(5) : QStringLiteral("Rumpf-Nr"), 110});
    if (l.group)
        c.push_back({QStringLiteral("Gruppe"), entry(88), 34});
    const QString nameHeading = l.s.crewSize == 1   ? entry(78)
                                : l.s.crewSize == 2 ? entry(8)
                                                    : QStringLiteral("Crew");
    // The helmsman stands in the first line of an entry, the crew below.
    c.push_back({QStringLiteral("Name"),
                 nameHeading,
                 110,
                 {},
                 0,
                 l.s.crewSize == 1 ? QString() : entry(6)});
    c.push_back({QStringLiteral("FirstName"), entry(9), l.s.birthYears ? 90.0 : 120.0});
    if (l.s.birthYears && !l.birthDate)
        c.push_back({QStringLiteral("Born"), entry(10), 34});
    if (l.birthDate)
        c.push_back({QStringLiteral("Born"), entry(90), 70, {}, 0, entry(89)});
    c.push_back({QStringLiteral("Club"), QStringLiteral("Club"), 60});
    if (l.dsv)
        c.push_back(
            {QStringLiteral("Dsv"), QStringLiteral("Nr"), 50, {}, 0, QStringLiteral("DSV-")});
    if (l.orc) {
        c.push_back({QStringLiteral("Boot"), entry(57), 110});
        c.push_back({QStringLiteral("GPH"), QStringLiteral("G P H"), 50, right});
        c.push_back({QStringLiteral("PLT"), QStringLiteral("P L T"), 50, right});
        c.push_back({QStringLiteral("PLD"), QStringLiteral("P L D"), 50, right});
    }
    if (l.boat) {
        c.push_back({QStringLiteral("Boot"), entry(57), 100});
        c.push_back(
            {QStringLiteral("Handicap"), handicapHeading(l.kind, job.klasse.kangaroo), 50, right});
    }
    if (l.reason) {
        c.push_back({QStringLiteral("YK"), QStringLiteral("YK"), 34, right});
        c.push_back({QStringLiteral("YKGrund"), QStringLiteral("YK-Grund"), 100});
    }
    if (l.classes) {
        c.push_back({QStringLiteral("PKl"), QStringLiteral("  P"), 24, right});
        for (int k = 1; k <= std::clamp(l.regatta.secondaryScorings, 0, 5); ++k) {
            if (k == 5 && l.group && l.dsv)
                break;
            c.push_back({QStringLiteral("SK%1").arg(k), QStringLiteral(" S%1").arg(k), 24, right});
        }
    }
    if (l.checkIn)
        c.push_back({QStringLiteral("CheckIn"), QStringLiteral("Check-In"), 50});
    double x = 0;
    for (Column& column : c) {
        column.x = x;
        x += column.width + 4;
    }
    if (l.clubNames)
        c.push_back({QStringLiteral("ClubName"), entry(91), std::max(60.0, bodyWidth - x), {}, x});
    return c;
}

QString decimalOrEmpty(double value, int decimals) {
    return value == 0 ? QString() : decimalText(value, decimals);
}

// The lines of one entry: the helmsman's, crew 2's (or the yacht name's)
// and those of crew 3 to 6.
std::vector<Line> entryLines(const ListJob& job, const Layout& l, const EntryData& data,
                             int number) {
    auto field = [&](const char* name) { return data.text(QLatin1String(name)).trimmed(); };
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
        if (l.clubNames && !p.club.trimmed().isEmpty() && job.clubName)
            line.insert(QStringLiteral("ClubName"),
                        job.clubName(p.club.trimmed().toUpper(), p.dsv.trimmed().toUpper()));
        return line;
    };
    std::vector<Line> lines{personLine(1)};
    Line& first = lines.front();
    first.insert(QStringLiteral("Number"), QString::number(number));
    first.insert(QStringLiteral("Nat"), field("Nat"));
    first.insert(QStringLiteral("SNr"), field("SNr"));
    const QString boatName = l.s.boatNameIsYacht ? field("YachtName") : field("Sonstiges");
    if (l.boatNameFirst)
        first.insert(QStringLiteral("BoatName"), boatName);
    first.insert(QStringLiteral("Gruppe"), field("Gruppe"));
    first.insert(QStringLiteral("Boot"), field("Boot"));
    if (l.boat)
        first.insert(QStringLiteral("Handicap"), handicapValue(data, l.kind, job.klasse.kangaroo,
                                                               l.regatta.individualYardstick));
    if (l.orc) {
        first.insert(QStringLiteral("GPH"), decimalOrEmpty(data.number(QStringLiteral("GPH")), 1));
        first.insert(QStringLiteral("PLT"), decimalOrEmpty(data.number(QStringLiteral("PLT")), 3));
        first.insert(QStringLiteral("PLD"), decimalOrEmpty(data.number(QStringLiteral("PLD")), 1));
    }
    first.insert(QStringLiteral("YK"), field("YstckK"));
    first.insert(QStringLiteral("YKGrund"), field("YKGrund"));
    first.insert(QStringLiteral("PKl"), field("PKl"));
    for (int k = 1; k <= 5; ++k)
        first.insert(QStringLiteral("SK%1").arg(k),
                     data.text(QStringLiteral("SK%1").arg(k)).trimmed());
    if (l.checkIn && data.flag(QStringLiteral("CheckIn")))
        first.insert(QStringLiteral("CheckIn"), QStringLiteral("Ja"));

    const Person crew2 = data.person(2);
    const bool crew2Named = l.s.crewSize > 1 && crew2.hasName();
    if (l.boatNameSecond || crew2Named) {
        Line second = crew2Named ? personLine(2) : Line();
        if (l.boatNameSecond)
            second.insert(QStringLiteral("SecondBoatName"), boatName);
        lines.push_back(second);
    }
    for (int member = 3; member <= std::min(l.s.crewSize, 6); ++member) {
        if (data.person(member).hasName())
            lines.push_back(personLine(member));
    }
    return lines;
}

// Every printed entry of the class, each as its lines.
std::vector<std::vector<Line>> entryRecords(const ListJob& job, const Layout& l,
                                            store::RegattaViews& views) {
    EntryData data(views);
    std::vector<std::vector<Line>> records;
    for (store::RowId row : orderedEntries(views, l.regatta, job.classNumber)) {
        data.setRow(row);
        if (passesSailorFilter(job.options, l.regatta, data))
            records.push_back(entryLines(job, l, data, int(records.size()) + 1));
    }
    return records;
}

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

void buildHeader(Report& report, const ListJob& job, const ListSettings& settings, const Layout& l,
                 const std::vector<Column>& columns, const ReportGraphics& graphics) {
    auto entry = [&](int n) { return job.vocabulary.text(job.language, n); };
    const double width = report.bodyWidth();
    const RegattaListOptions& r = l.regatta;
    Band& h = report.pageHeader;
    h.height = 112;
    h.addText(QStringLiteral("Timestamp"), QRectF(0, 0, 300, 14), printTimestamp(), small);
    h.addText(QStringLiteral("Page"), QRectF(width - 150, 0, 150, 14), {}, small,
              Qt::AlignRight | Qt::AlignVCenter);
    h.addText(QStringLiteral("RegName"), QRectF(0, 14, width, 20), r.regName,
              FontSpec{12, true, false}, Qt::AlignCenter);
    h.addText(QStringLiteral("Title"), QRectF(0, 34, width, 24), entry(87) + job.klasse.name,
              FontSpec{14, true, false}, Qt::AlignCenter);
    const QString abbreviation = settings.organizer.abkuerzung;
    h.addText(QStringLiteral("Organizer"), QRectF(0, 62, width / 2, 14),
              entry(77) + QLatin1Char(' ') + abbreviation, plain);
    h.addText(QStringLiteral("Date"), QRectF(0, 76, width / 2, 14), entry(12) + r.regDatum, plain);
    const QString officer = entry(24) + r.wfLeiter;
    h.addText(QStringLiteral("Officer"), QRectF(0, 90, width / 2, 14),
              r.jury ? officer : entry(49) + settings.organizer.revier, plain);
    h.addText(QStringLiteral("Jury"), QRectF(width / 2, 90, width / 2, 14),
              r.jury ? entry(102) + r.schiedsrName : officer, plain);
    h.addText(QStringLiteral("ScoringSystem"), QRectF(width / 2, 62, width / 2, 14),
              entry(25) + scoringSystemText(job.klasse.pktSystem), plain);
    h.addText(QStringLiteral("ScoringKind"), QRectF(width / 2, 76, width / 2, 14),
              scoringKindLabel(job.vocabulary, job.language, job.klasse) +
                  scoringKindWithFactor(job.vocabulary, job.language, job.klasse),
              plain);
    h.addText(QStringLiteral("LaterPages"), QRectF(0, 62, width, 14),
              r.regDatum + QString(13, QLatin1Char(' ')) + abbreviation, small);
    const QStringList firstPageOnly{QStringLiteral("Organizer"),     QStringLiteral("Date"),
                                    QStringLiteral("Officer"),       QStringLiteral("Jury"),
                                    QStringLiteral("ScoringSystem"), QStringLiteral("ScoringKind")};
    // The logo at the top left; the texts at the left move to its right.
    const bool logo = !graphics.logo.isNull();
    const QSizeF logoBox = logoSize(graphics.logoShape);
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
    const double laterHeight = logo && graphics.logoShape == LogoShape::Vertical ? 90 : 77;
    const QString pageWord = entry(38);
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
        if (!c.top.isEmpty())
            ch.addText(QStringLiteral("HeadingTop") + c.name, QRectF(c.x, 0, c.width, 16), c.top,
                       bold, c.alignment);
        ch.addText(QStringLiteral("Heading") + c.name, QRectF(c.x, 16, c.width, 16), c.heading,
                   bold, c.alignment);
    }
    ch.addLine(QStringLiteral("Rule"), QPointF(0, 34), QPointF(width, 34));
}

} // namespace

Report entryListReport(const ListJob& job, const ListSettings& settings, store::RegattaViews& views,
                       store::Ui& ui) {
    Report report;
    report.page.marginsMm = listMargins(views.regatta, 10, 8, 6);
    report.title = job.vocabulary.text(job.language, 87) + job.klasse.name;
    const Layout l = layoutOf(job, views);
    const std::vector<Column> columns = columnsOf(job, l, report.bodyWidth());
    const ReportGraphics graphics =
        loadReportGraphics(views.regatta, settings.logoFolder, settings.footerFile, ui);
    buildHeader(report, job, settings, l, columns, graphics);
    auto records = std::make_shared<std::vector<std::vector<Line>>>(entryRecords(job, l, views));
    report.recordCount = int(records->size());

    // The first line in the detail band, the further lines in a loop band.
    auto fill = [records](Band& band, int record, size_t index) {
        const std::vector<Line>& lines = (*records)[size_t(record)];
        if (index >= lines.size())
            return false;
        for (Element& element : band.elements)
            element.text = lines[index].value(element.name);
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
    report.summary.enabled = false;
    addFooterGraphic(report, graphics.footer);
    return report;
}

} // namespace output
