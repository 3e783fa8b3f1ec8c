/*
 * Gathers what the results site shows for each chosen class. For the regatta, that is its name,
 * date, place and organizer. For each class, it is the entry list and race protocols, plus, once a
 * race is scored, the results list, its secondary classes and the standings after each race.
 * collectSiteContent fills one ListJob per class, switching its list type between entry list and
 * results. The class scoring runs through prepareClass behind a QuietUi that drops the no-results
 * warning. Classes left unscored are named through request.notScoredYet.
 */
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
#include "store/ui.h"

#include <algorithm>

namespace output {

namespace {

QString entryHeading(const EntryColumn& column, const ColumnSwitches& s, const ListJob& job) {
    // Headings come from the regatta's vocabulary in the job's language, trimmed.
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n).trimmed(); };
    switch (column.cell) {
    case EntryCell::Number:
        return entry(Heading::Number);
    case EntryCell::Country:
        return entry(Heading::Country);
    case EntryCell::SailNumber:
        return entry(Heading::SailNumber);
    case EntryCell::BoatName:
        // Without the yacht-name option the column holds hull numbers and is headed "Rumpf-Nr".
        return s.boatNameIsYacht ? entry(Heading::BoatName) : QStringLiteral("Rumpf-Nr");
    case EntryCell::Group:
        return entry(Heading::Group);
    case EntryCell::ClubName:
        return entry(Heading::SailingClub);
    case EntryCell::BoatType:
        return entry(Heading::BoatType);
    case EntryCell::Handicap:
        return handicapHeading(job.classSlot.scoringKind(), job.classSlot.kangaroo);
    case EntryCell::Plt:
        return QStringLiteral("PLT");
    case EntryCell::Pld:
        return QStringLiteral("PLD");
    case EntryCell::YardstickClass:
        return QStringLiteral("YK");
    case EntryCell::YardstickReason:
        return QStringLiteral("YK-Grund");
    // Cells without a heading here, such as Persons, get an empty one; entryTableOf writes the
    // Persons headings itself.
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
    auto entry = [&](auto n) { return job.vocabulary.text(job.language, n).trimmed(); };

    SiteEntryTable table;
    for (const EntryColumn& column : columns) {
        // One Persons column becomes up to four site columns: names, birth years when switched on,
        // clubs, and DSV numbers when switched on. Only the names column carries true.
        if (column.cell != EntryCell::Persons) {
            table.columns.push_back({column.cell, false, entryHeading(column, s, job)});
            continue;
        }
        table.columns.push_back({column.cell, true,
                                 entry(s.crewSize == 1   ? 78
                                       : s.crewSize == 2 ? 55
                                                         : 56)});
        if (s.birthYears)
            table.columns.push_back({column.cell, false, entry(Heading::YearOfBirth)});
        table.columns.push_back({column.cell, false, QStringLiteral("Club")});
        if (s.dsv)
            table.columns.push_back({column.cell, false, QStringLiteral("DSVNr")});
    }

    EntryData data(views);
    int number = 0;
    for (store::RowId row : entryListRows(job, regatta, views)) {
        data.setRow(row);
        // The first person is always kept. Members 2 to min(crewSize, 6) are kept only with a
        // family name, so every stacked cell of a row lists the same persons.
        QList<Person> persons{data.person(1)};
        for (int member = 2; member <= std::min(s.crewSize, 6); ++member) {
            const Person p = data.person(member);
            if (!p.familyName.trimmed().isEmpty())
                persons << p;
        }
        // Gives one trimmed value per kept person, lined up across the names, years, clubs and DSV
        // columns.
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
                // The number counts the listed rows from 1; it is not read from the entry.
                cells << QStringList{QString::number(++number)};
            } else if (column.cell == EntryCell::ClubName) {
                // The club name is resolved and stacked per person as well.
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
        // marks holds one character per race, and a race is scored when its character is '1' to
        // '5': marks "110" scores races 1 and 2. A race is kept when scored or when a protocol was
        // recorded.
        r.scored = marks.size() >= race && marks[race - 1] >= QLatin1Char('1') &&
                   marks[race - 1] <= QLatin1Char('5');
        r.data = raceProtocol(views, classNumber, race);
        if (r.scored || r.data.recorded)
            races.push_back(r);
    }
    return races;
}

QVariant classField(store::RegattaViews& views, int classNumber, const char* field) {
    const store::Table* klassen = views.klassen.table();
    const store::RowId row = klassen->findByKey({classNumber});
    // A class without a row gives a null QVariant, whose string is empty, so no race counts as
    // scored.
    if (row < 0)
        return QVariant();
    return klassen->row(row).value(klassen->layout().fieldIndex(QLatin1String(field)));
}

// The "Stand" of a class: the time the data were saved. (A class's
// reserved number field is taken: team scoring keeps its best boats there.)
QDateTime scoredAt(store::RegattaViews&, int, const QDateTime& saved) {
    // Only the saved time is used; the views and class number are ignored.
    return saved;
}

// Passes every message on but the one that says a class has no results
// yet: the site says so on its pages, and the closing message names them.
class QuietUi : public store::Ui {
public:
    explicit QuietUi(store::Ui& ui) : ui_(ui) {}
    store::Answer message(store::Icon icon, const QString& text, store::Buttons buttons) override {
        // Only a warning ending with this phrase is answered Ok without being shown; every other
        // message goes to the wrapped Ui.
        if (icon == store::Icon::Warning &&
            text.endsWith(QLatin1String("wurden bisher keine Ergebnisse eingegeben!")))
            return store::Answer::Ok;
        return ui_.message(icon, text, buttons);
    }
    QString openFileName(const store::FileDialog& dialog) override {
        return ui_.openFileName(dialog);
    }
    QString saveFileName(const store::FileDialog& dialog) override {
        return ui_.saveFileName(dialog);
    }
    void setWaitCursor(bool on) override { ui_.setWaitCursor(on); }

private:
    store::Ui& ui_;
};

// The secondary classes of the class's boats, each with its boats in the
// order of the result.
std::vector<SiteCategory> categoriesOf(const SiteClass& c, const scoring::WorkingSet& set,
                                       const store::ClassTable& classes) {
    std::vector<SiteCategory> categories;
    // b indexes set.entries and is stored as the boat's index in the results; only indexes present
    // in both are looked at.
    const size_t boats = std::min(set.entries.size(), c.results.boats.size());
    // Every other existing class is a candidate. It becomes a category only when at least one boat
    // lists it among its secondary classes, and its boats keep the working set's order.
    for (int number = 1; number < store::ClassTable::Slots; ++number) {
        if (number == c.number || !classes[number].exists)
            continue;
        SiteCategory category;
        for (size_t b = 0; b < boats; ++b) {
            const auto& secondary = set.entries[b].secondaryClasses;
            if (std::find(secondary.begin(), secondary.end(), qint16(number)) != secondary.end())
                category.boats.push_back(b);
        }
        if (category.boats.empty())
            continue;
        category.number = number;
        category.name = classes[number].name.trimmed();
        categories.push_back(std::move(category));
    }
    return categories;
}

} // namespace

QString siteFolderName(int classNumber, const QString& className) {
    QString name = QString::number(classNumber);
    bool dash = true;
    // Form D splits an accented letter into its base letter and a non-spacing mark, and the mark
    // is skipped without a dash. Class 3 "Optimist Jüngste" becomes "3-optimist-jungste". Each run
    // of other characters gives one dash before the next kept character.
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
    // Status 2 is final; every other value is provisional.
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
    // The place falls back from organizer.revier to organizer.ort when empty.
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
    // Every vocabulary entry is copied in order into site.headings.
    for (int entry = 0; entry < ListVocabulary::Size; ++entry)
        site.headings << job.vocabulary.text(site.language, entry);
    // An empty request.classes means every existing class.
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
        // A status in the request overrides the class's stored one. The value resultStatus gives
        // is written back, so the job and c.status agree.
        if (request.status)
            job.classSettings.resultStatus = *request.status;
        c.status = resultStatus(job.classSettings.resultStatus);
        job.classSettings.resultStatus = c.status;

        job.listType = EntryList;
        // Cleared so the entry list does not see the previous class's working set.
        job.results = nullptr;
        c.entryList = entryTableOf(job, views);
        const QString marks = classField(views, number, "Gewert_Wf").toString();
        c.asOf = scoredAt(views, number, request.dataTime);
        c.protocols = protocolsOf(number, marks, views);

        job.listType = 246; // every scored race, points per race
        QuietUi quiet(ui);
        // Scoring runs only when some race is scored and prepareClass succeeds; otherwise c.scored
        // is not set here.
        if (lastScoredRace(marks) > 0 &&
            prepareClass(scoring, views, quiet, {number, job.listType, 0, Output::Html})) {
            job.results = &scoring.workingSet();
            ResultsListRequest results = resultsListRequest(job, settings);
            // The site pages get no footer file.
            results.footerFile.clear();
            c.results = collectResultsList(results, scoring.workingSet(), views);
            // A results list without races counts as not scored; only a scored class gets
            // categories and standings.
            c.scored = !c.results.races.empty();
            if (c.scored) {
                c.categories = categoriesOf(c, scoring.workingSet(), classes);
                // The standings apply the class's number of discards after each race.
                c.standings = standingsAfterEachRace(c.results, c.discards);
            }
        }
        // The caller gets the names of the unscored classes only if it passed a list.
        if (!c.scored && request.notScoredYet)
            *request.notScoredYet << c.name;
        site.classes.push_back(std::move(c));
    }
    return site;
}

} // namespace output
