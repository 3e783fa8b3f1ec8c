#include "output/entrydata.h"
#include "output/listwriter.h"
#include "output/table/entrycolumns.h"
#include "output/table/plaintext.h"
#include "output/table/textfilelines.h"
#include "output/table/textfiles.h"
#include "store/regattaviews.h"

namespace output {

namespace {

QString textHeading(const EntryColumn& column, const std::vector<EntryColumn>& columns,
                    const ColumnSwitches& s, const ListJob& job) {
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    switch (column.cell) {
    case EntryCell::Number:
        return entry(Heading::RunningTop) + entry(Heading::Number);
    case EntryCell::Country:
        return entry(Heading::Country);
    case EntryCell::SailNumber:
        return entry(Heading::SailNumberFile);
    case EntryCell::BoatName:
        return s.boatNameIsYacht ? entry(Heading::BoatName) : QStringLiteral("Rumpf-Nr");
    case EntryCell::Group:
        return entry(Heading::Group);
    case EntryCell::BoatType:
        // Beside the yardstick correction plainly "Boot".
        return hasColumn(columns, EntryCell::Yardstick) ? QStringLiteral("Boot") : entry(Heading::BoatType);
    case EntryCell::Handicap:
        return handicapHeading(job.classSlot.scoringKind(), job.classSlot.kangaroo);
    case EntryCell::Plt:
        return QStringLiteral("PLT");
    case EntryCell::Pld:
        return QStringLiteral("PLD");
    case EntryCell::PrimaryClass:
        return QStringLiteral("P");
    case EntryCell::SecondaryClass:
        return QStringLiteral("S%1").arg(column.index);
    case EntryCell::CheckIn:
        return QStringLiteral("Check-In");
    case EntryCell::Yardstick:
        return QStringLiteral("Yst");
    case EntryCell::YardstickClass:
        return QStringLiteral("YK");
    case EntryCell::YardstickReason:
        return QStringLiteral("YK-Grund");
    case EntryCell::Persons:
    case EntryCell::ClubName:
        break;
    }
    return QString();
}

} // namespace

QString clubNameOf(const ListJob& job, const Person& person) {
    const QString club = person.club.trimmed();
    if (club.isEmpty() || !job.clubName)
        return QString();
    return job.clubName(club.toUpper(), person.dsv.trimmed().toUpper());
}

std::vector<store::RowId> entryListRows(const ListJob& job, const RegattaListOptions& regatta,
                                        store::RegattaViews& views) {
    store::View& segDr = views.segDr;
    store::ViewStateGuard guard(segDr);
    store::narrowEntriesOfClass(segDr, job.classNumber);
    if (regatta.yachtName && regatta.yachtNameOnly)
        segDr.setOrder(QStringLiteral("YACHTNAME"));
    else if (regatta.hullNumber && regatta.hullNumberOnly)
        segDr.setOrder(QStringLiteral("SONSTIGES"));
    return segDr.rowIds();
}

QStringList entryListFileLines(const ListJob& job, store::RegattaViews& views,
                               PlainTextFields& plain) {
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    const ColumnSwitches s = columnSwitches(regatta, job.classSlot);
    const EntryTableOptions options = textEntryTable();
    const std::vector<EntryColumn> columns =
        entryColumns(job.classSlot, regatta, job.options.entryColumns, options);
    const bool clubNames =
        job.options.entryColumns == EntryColumns::ClubNames && !regatta.crewSideBySide;
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n); };
    const QString banner = job.language == ListLanguage::English
                               ? QStringLiteral("E N T R Y   L I S T")
                               : QStringLiteral("M E L D E L I S T E");
    QStringList lines = textHeadingBlock(job, regatta, banner, QString(), plain);

    // The persons in the entry's line: the helmsman, or with the crew side
    // by side up to three.
    const int inLine = regatta.crewSideBySide ? std::min(s.crewSize, 3) : 1;
    const int nameEntries[] = {6, 8, 101};
    QStringList h;
    int leading = 0; // the columns before the persons
    for (const EntryColumn& column : columns) {
        if (column.cell != EntryCell::Persons) {
            h << textHeading(column, columns, s, job);
            continue;
        }
        leading = int(h.size());
        for (int member = 1; member <= inLine; ++member) {
            const int heading =
                regatta.crewSideBySide ? nameEntries[member - 1] : (s.crewSize == 1 ? 78 : 56);
            h += personHeading(entry(heading), s, job.vocabulary, job.language, clubNames);
        }
    }
    lines << tabbed(h) << QString();

    EntryData data(views);
    int number = 0;
    for (store::RowId row : entryListRows(job, regatta, views)) {
        data.setRow(row);
        QStringList f;
        for (const EntryColumn& column : columns) {
            if (column.cell == EntryCell::Number) {
                f << QString::number(++number);
            } else if (column.cell == EntryCell::Persons) {
                for (int member = 1; member <= inLine; ++member) {
                    const Person person = data.person(member);
                    const QString club = clubNameOf(job, person);
                    f += personFields(person, regatta.nameStructure, s, plain,
                                      clubNames ? &club : nullptr);
                }
            } else {
                f << plain(entryCellText(data, column, job.classSlot, regatta, options));
            }
        }
        lines << tabbed(f);

        if (regatta.crewSideBySide)
            continue;
        for (int member = 2; member <= s.crewSize; ++member) {
            const Person person = data.person(member);
            if (!person.hasName())
                continue;
            const QString club = clubNameOf(job, person);
            lines << tabbed(
                QStringList(leading, QString()) +
                personFields(person, regatta.nameStructure, s, plain, clubNames ? &club : nullptr));
        }
    }
    return lines;
}

} // namespace output
