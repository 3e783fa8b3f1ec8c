#include "output/site/sitecontent.h"

#include "output/classprintsettings.h"
#include "output/entrydata.h"
#include "output/listpreparation.h"
#include "output/listsettings.h"
#include "output/listwriter.h"
#include "output/personname.h"
#include "output/printedlist.h"
#include "output/results/headingtexts.h"
#include "output/results/resultslistsource.h"
#include "output/table/entrycolumns.h"
#include "output/table/textfilelines.h"
#include "output/table/textfiles.h"

#include "scoring/classscoring.h"
#include "store/regattaviews.h"
#include "store/table.h"

namespace output {

namespace {

QString entryHeading(const EntryColumn& column, const ColumnSwitches& s, const ListJob& job) {
    auto entry = [&](int n) { return job.vocabulary.text(job.language, n).trimmed(); };
    switch (column.cell) {
    case EntryCell::Number:
        return entry(94);
    case EntryCell::Country:
        return entry(2);
    case EntryCell::SailNumber:
        return entry(3);
    case EntryCell::BoatName:
        return s.boatNameIsYacht ? entry(5) : QStringLiteral("Rumpf-Nr");
    case EntryCell::Group:
        return entry(88);
    case EntryCell::ClubName:
        return entry(91);
    case EntryCell::BoatType:
        return entry(57);
    case EntryCell::Handicap:
        return handicapHeading(scoringKindLetter(job.classSlot), job.classSlot.kangaroo);
    case EntryCell::Plt:
        return QStringLiteral("PLT");
    case EntryCell::Pld:
        return QStringLiteral("PLD");
    case EntryCell::YardstickClass:
        return QStringLiteral("YK");
    case EntryCell::YardstickReason:
        return QStringLiteral("YK-Grund");
    default:
        return QString();
    }
}

// The entry list of the job's class from the one entry table: the boat
// type and handicap beside the persons, as "Bootstyp, Klassen-Zuordnung"
// chooses them.
SiteEntryTable entryTableOf(const ListJob& job, store::RegattaViews& views) {
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    const ColumnSwitches s = columnSwitches(regatta, job.classSlot);
    const EntryTableOptions options = htmlEntryTable();
    const std::vector<EntryColumn> columns =
        entryColumns(job.classSlot, regatta, EntryColumns::BoatType, options);
    auto entry = [&](int n) { return job.vocabulary.text(job.language, n).trimmed(); };

    SiteEntryTable table;
    for (const EntryColumn& column : columns) {
        if (column.cell != EntryCell::Persons) {
            table.columns.push_back({column.cell, false, entryHeading(column, s, job)});
            continue;
        }
        table.columns.push_back({column.cell, true,
                                 entry(s.crewSize == 1   ? 78
                                       : s.crewSize == 2 ? 55
                                                         : 56)});
        if (s.birthYears)
            table.columns.push_back({column.cell, false, entry(10)});
        table.columns.push_back({column.cell, false, QStringLiteral("Club")});
        if (s.dsv)
            table.columns.push_back({column.cell, false, QStringLiteral("DSVNr")});
    }

    EntryData data(views);
    int number = 0;
    for (store::RowId row : entryListRows(job, regatta, views)) {
        data.setRow(row);
        QList<Person> persons{data.person(1)};
        for (int member = 2; member <= std::min(s.crewSize, 6); ++member) {
            const Person p = data.person(member);
            if (!p.familyName.trimmed().isEmpty())
                persons << p;
        }
        auto stacked = [&](const std::function<QString(const Person&)>& value) {
            QStringList values;
            for (const Person& p : persons)
                values << value(p).trimmed();
            return values;
        };
        QList<QStringList> cells;
        for (const EntryColumn& column : columns) {
            if (column.cell == EntryCell::Persons) {
                cells << stacked([&](const Person& p) {
                    return personName(p.familyName, p.firstName, regatta.nameStructure);
                });
                if (s.birthYears)
                    cells << stacked([](const Person& p) { return p.birthYear; });
                cells << stacked([](const Person& p) { return p.club; });
                if (s.dsv)
                    cells << stacked([](const Person& p) { return p.dsv; });
            } else if (column.cell == EntryCell::Number) {
                cells << QStringList{QString::number(++number)};
            } else if (column.cell == EntryCell::ClubName) {
                cells << stacked([&](const Person& p) { return clubNameOf(job, p); });
            } else {
                cells << QStringList{
                    entryCellText(data, column, job.classSlot, regatta, options).trimmed()};
            }
        }
        table.rows.push_back(cells);
    }
    return table;
}

// Every race of the class that has a protocol or is scored.
std::vector<SiteRace> protocolsOf(int classNumber, const QString& marks,
                                  store::RegattaViews& views) {
    std::vector<SiteRace> races;
    for (int race = 1; race <= scoring::MaxRaces; ++race) {
        SiteRace r;
        r.number = race;
        r.scored = marks.size() >= race && marks[race - 1] >= QLatin1Char('1') &&
                   marks[race - 1] <= QLatin1Char('5');
        r.data = raceProtocol(views, classNumber, race);
        if (r.scored || r.data.recorded)
            races.push_back(r);
    }
    return races;
}

QString storedMarksText(store::RegattaViews& views, int classNumber) {
    const store::Table* klassen = views.klassen.table();
    const store::RowId row = klassen->findByKey({classNumber});
    if (row < 0)
        return QString();
    return klassen->row(row)
        .value(klassen->layout().fieldIndex(QStringLiteral("Gewert_Wf")))
        .toString();
}

} // namespace

QString siteFolderName(int classNumber, const QString& className) {
    QString name = QString::number(classNumber);
    bool dash = true;
    for (const QChar c : className.normalized(QString::NormalizationForm_D)) {
        const ushort u = c.toLower().unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            if (dash)
                name += QLatin1Char('-');
            name += QChar(u);
            dash = false;
        } else if (c.category() != QChar::Mark_NonSpacing) {
            dash = true; // a blank, a sign or a letter beyond ASCII
        }
    }
    return name;
}

QString siteStatusText(int status, bool english) {
    if (status == 2)
        return english ? QStringLiteral("final") : QStringLiteral("endgültig");
    return english ? QStringLiteral("provisional") : QStringLiteral("vorläufig");
}

SiteContent collectSiteContent(const SiteRequest& request, scoring::ClassScoring& scoring,
                               store::RegattaViews& views, store::Ui& ui) {
    SiteContent site;
    site.request = request;
    site.language = request.english ? ListLanguage::English : listLanguage(views.regatta);
    const ListSettings& settings = request.settings;
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    site.regattaName = regatta.regName.trimmed();
    site.regattaDate = regatta.regDatum.trimmed();
    site.place = settings.organizer.revier.trimmed();
    if (site.place.isEmpty())
        site.place = settings.organizer.ort.trimmed();
    site.organizer = settings.organizer.name.trimmed();

    store::ClassTable classes;
    classes.reload(views.klass);
    ListJob job;
    job.output = Output::Html;
    job.language = site.language;
    job.vocabulary = ListVocabulary::forRegatta(views.regatta);
    job.classTable = classes;
    for (int entry = 0; entry < ListVocabulary::Size; ++entry)
        site.headings << job.vocabulary.text(site.language, entry);
    for (int number = 1; number < store::ClassTable::Slots; ++number) {
        if (!classes[number].exists ||
            (!request.classes.isEmpty() && !request.classes.contains(number)))
            continue;
        SiteClass c;
        c.number = number;
        c.name = classes[number].name.trimmed();
        c.folder = siteFolderName(number, c.name);
        c.entries = classes[number].entryCount;
        c.discards = classes[number].anzStrei;
        c.scoringKind = scoringKindWithFactor(job.vocabulary, site.language, classes[number]);
        c.scoringSystem = scoringSystemText(classes[number].pktSystem);

        job.classNumber = number;
        job.classes = {number};
        job.classSlot = classes[number];
        job.classSettings = readClassPrintSettings(views.klass, number);
        if (request.status)
            job.classSettings.resultStatus = *request.status;
        c.status = resultStatus(job.classSettings.resultStatus);
        job.classSettings.resultStatus = c.status;

        job.listType = EntryList;
        job.results = nullptr;
        c.entryList = entryTableOf(job, views);
        const QString marks = storedMarksText(views, number);
        c.protocols = protocolsOf(number, marks, views);

        job.listType = 246; // every scored race, points per race
        if (lastScoredRace(marks) > 0 &&
            prepareClass(scoring, views, ui, {number, job.listType, 0, Output::Html})) {
            job.results = &scoring.workingSet();
            ResultsListRequest results = resultsListRequest(job, settings);
            results.footerFile.clear();
            c.results = collectResultsList(results, scoring.workingSet(), views);
            c.scored = !c.results.races.empty();
        }
        site.classes.push_back(std::move(c));
    }
    return site;
}

} // namespace output
