/*
 * Turns a regatta's stored classes and their scoring into an XRR results file. `exportXrr` first
 * asks for the target file. It then lets a `Collector` score each wanted class through
 * `ClassScoring`, gathering the boats (each entry key once, in first-seen order), the races and
 * each division's series and race results. Only when every class has been collected is the XML
 * written through a `SafeWriter`. `Collector::write` emits persons, boats and teams before the
 * `Event`, so each ID a division refers to is declared earlier. Codes without an XRR name are
 * collected and reported as a warning after the file was committed.
 */
#include "exchange/xrrexport.h"

#include "exchange/xrrcodes.h"
#include "scoring/classscoring.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/safewriter.h"
#include "store/stepnumbers.h"
#include "store/ui.h"
#include "store/view.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamWriter>

#include <map>

namespace exchange {

using store::Buttons;
using store::Icon;
using store::Row;
using store::Table;
using store::TableId;

namespace {

// Closes every error message of the export, after the reason, so the user knows no file exists.
const QString failedText = QStringLiteral("Die XRR-Datei wurde nicht geschrieben.");

// xsd:decimal: a point, no exponent; single-precision points need no more
// than six digits.
QString decimalText(float value) {
    // The 'g' format drops trailing zeros: 12.5f gives "12.5" and 7.0f gives "7".
    return QString::number(double(value), 'g', 6);
}

// The column is looked up by name on each call; a table without that field yields an empty string
// rather than an error, and callers treat empty as "leave the attribute out".
QString field(const Table& table, const Row& row, const char* name) {
    const int index = table.layout().fieldIndex(QLatin1String(name));
    return index < 0 ? QString() : row.value(index).toString().trimmed();
}

// A race protocol's date "12.06.26" or "12.06.2026" as xsd:date; empty
// when it is none.
QString isoDate(const QString& text) {
    // Qt parses "yy" into the 1900s, so "12.06.26" first gives 1926-06-12. Every parsed year
    // before 1950 is moved forward a century, here to 2026-06-12.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy"}) {
        QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid()) {
            if (date.year() < 1950)
                date = date.addYears(100);
            return date.toString(Qt::ISODate);
        }
    }
    // No format matched, so the race is written without a start date.
    return {};
}

QString isoTime(const QString& text) {
    // The output is always normalised to seconds: "9:30" gives "09:30:00".
    for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm:ss"));
    }
    return {};
}

// A kind beginning with "Abgebr" in any case counts as abandoned. The three valid kinds count as
// final. Any other kind gives an empty status, and the race then has no RaceStatus attribute.
QString raceStatus(const QString& kind) {
    if (kind.startsWith(QLatin1String("Abgebr"), Qt::CaseInsensitive))
        return QStringLiteral("abandoned");
    if (kind == QLatin1String("Gültige Wf") || kind == QLatin1String("Voll-Wf") ||
        kind == QLatin1String("Kurz-Wf"))
        return QStringLiteral("final");
    return {};
}

// The id is the role part of the person's XRR ID; for a boat named "GER-1201" the helmsman becomes
// "P-GER-1201-Stm".
struct Person {
    QString id, family, given; // id: the prefix of its fields ("Stm")
    bool helmsman = false;
};

// One boat of the regatta, once however many divisions it sails in.
struct Boat {
    // The key is the entry's key; the country and sail number also form its identifier in the
    // file.
    QString key, country, sailNumber, name;
    QList<Person> crew;
};

// One per class and scored race; an empty date, time or status leaves that attribute out.
struct Race {
    int classNumber = 0, number = 0;
    QString date, time, status;
};

// A rank of 0 means no place is known and no RaceRank is written; the code is already trimmed and
// upper-cased.
struct RaceResult {
    int race = 0;
    float points = 0.0f;
    int rank = 0;
    bool discarded = false;
    QString code;
};

// The net points come from the scoring's total; the total is the sum of all scored races, discards
// included. A rank below 1 means the entry gets no SeriesResult.
struct SeriesEntry {
    QString key;
    float net = 0.0f, total = 0.0f;
    int rank = 0;
    QList<RaceResult> races;
};

// The class number yields the DivisionID "D<n>"; the title is the class name.
struct Division {
    int classNumber = 0;
    QString title;
    QList<SeriesEntry> entries;
};

// Class 2, race 3 gives "D2-R3". The class part keeps race IDs distinct when several divisions
// share race numbers.
QString raceId(int classNumber, int race) {
    return QStringLiteral("D%1-R%2").arg(classNumber).arg(race);
}

// The helmsman, the crew of the entry and those of its crew record.
QList<Person> crewOf(const store::FileGroup& group, const QString& key, const Row& entry) {
    // The Segler table is dereferenced directly; the Crew table is optional and checked below.
    const Table& segler = *group.table(TableId::Segler);
    QList<Person> crew;
    // A person without a family name is skipped, given name and all. The helmsman is added first,
    // so `crew.first()` is the helmsman whenever he has a name; the Team's TeamName relies on
    // this.
    auto add = [&](const Table& table, const Row& row, const QString& prefix, bool helmsman) {
        const QString family = field(table, row, (prefix + QStringLiteral("Name")).toLatin1());
        if (family.isEmpty())
            return;
        crew.append({prefix, family,
                     field(table, row, (prefix + QStringLiteral("VName")).toLatin1()), helmsman});
    };
    add(segler, entry, QStringLiteral("Stm"), true);
    add(segler, entry, QStringLiteral("Vsch"), false);
    add(segler, entry, QStringLiteral("Vsch2"), false);
    // The crew record is found by the same entry key. Without the table or the record, only the
    // three positions of the entry are used.
    if (const Table* table = group.table(TableId::Crew)) {
        const store::RowId id = table->findByKey({key});
        if (id >= 0)
            for (const char* prefix : {"Crew4", "Crew5", "Crew6"})
                add(*table, table->row(id), QString::fromLatin1(prefix), false);
    }
    return crew;
}

// Accumulates across `addClass` calls: boats, their IDs, races and divisions. `write` is to be
// called once all classes have been added. Boats are shared between divisions, so a boat sailing
// two classes is one Boat and one Team.
class Collector {
public:
    // The settings are loaded once here; `addClass` reads a class's name and primary flag from
    // them.
    Collector(store::FileGroup& group, store::Ui& ui) : group_(group), scoring_(group.views(), ui) {
        scoring_.reloadSettings();
    }

    // Scores the class with its stored request and keeps what the file
    // needs. False when the class has no results.
    bool addClass(int classNumber) {
        // Loading may leave another class in the working set when this one cannot be loaded, hence
        // the class-number check. No race with results means nothing to export.
        scoring_.load(classNumber);
        scoring::WorkingSet& set = scoring_.workingSet();
        if (set.classNumber != classNumber || set.highestRaceWithResults == 0)
            return false;
        // The class is scored with its own stored list request. Any outcome other than `Computed`
        // drops the class.
        const scoring::RunRequest request = scoring_.listRequest(classNumber);
        if (scoring_.run(request, scoring_.settings()[classNumber].primWert, false) !=
            scoring::ScoreOutcome::Computed)
            return false;
        Division division{classNumber, scoring_.settings()[classNumber].name.trimmed(), {}};
        for (const scoring::ScoringEntry& entry : set.entries) {
            addBoat(entry.key);
            // The total starts at zero and sums the points of every scored race. With points 4, 2
            // and 7 the total is 13, whatever the discards; the net is the scoring's own total.
            SeriesEntry series{entry.key, entry.totalPoints, 0.0f, entry.overallRank, {}};
            // Only races marked as scored are taken, so the race numbers of a division can have
            // gaps.
            for (int race = 1; race <= scoring::MaxRaces; ++race) {
                if (!set.marks.marked(race))
                    continue;
                const scoring::RaceSlot& slot = entry.race(race);
                series.total += slot.racePoints;
                // The place: as scored without a code; with one, the place
                // the boat crossed the line in, if it did.
                const QString code = slot.code.trimmed().toUpper();
                // With code "DSQ", a boat that crossed the line third gets RaceRank 3 from its
                // sailed place. Without a code it gets the place the scoring computed.
                const int rank = code.isEmpty() ? slot.computedRank : slot.sailedRank;
                series.races.append({race, slot.racePoints, rank, slot.discarded, code});
            }
            division.entries.append(series);
        }
        // Races are collected per class, so race 1 of two classes gives two Race elements, "D1-R1"
        // and "D2-R1".
        for (int race = 1; race <= scoring::MaxRaces; ++race)
            if (set.marks.marked(race))
                races_.append(raceOf(classNumber, race));
        divisions_.append(division);
        return true;
    }

    void write(QXmlStreamWriter& xml, QStringList& uncarried) const;

private:
    // `ids_.at` requires that `addBoat` registered the key; otherwise it throws.
    QString boatId(const QString& key) const { return QStringLiteral("B-") + ids_.at(key); }
    QString teamId(const QString& key) const { return QStringLiteral("T-") + ids_.at(key); }
    QString personId(const QString& key, const QString& role) const {
        // Entry "GER-1201" and role "Vsch" give "P-GER-1201-Vsch".
        return QStringLiteral("P-%1-%2").arg(ids_.at(key), role);
    }

    // The first call for a key wins. Later divisions of the same boat reuse its record and ID, and
    // `order_` keeps the order in which boats were first met.
    void addBoat(const QString& key) {
        if (boats_.count(key))
            return;
        const Table& segler = *group_.table(TableId::Segler);
        const store::RowId rowId = segler.findByKey({key});
        // An entry key absent from Segler records no boat.
        if (rowId < 0)
            return;
        const Row& row = segler.row(rowId);
        const Boat boat{key, field(segler, row, "Nat"), field(segler, row, "SNr"),
                        field(segler, row, "YachtName"), crewOf(group_, key, row)};
        // The boat's own name for it ("GER-1201") while no other boat has
        // it; the entry's key (without its blanks) for the one that comes
        // second.
        QString id = (boat.country.isEmpty() ? QString() : boat.country + QLatin1Char('-')) +
                     boat.sailNumber;
        // Country "GER" and sail number "12 01" give "GER-1201"; without a country it is just
        // "1201".
        id.remove(QLatin1Char(' '));
        // The key-based fallback also applies when the boat has neither country nor sail number.
        if (id.isEmpty() || taken_.contains(id))
            id = QString(key).remove(QLatin1Char(' '));
        // Every ID handed out is reserved, so a later boat with the same nation and sail number
        // falls back to its key.
        taken_.insert(id);
        ids_[key] = id;
        boats_[key] = boat;
        order_.append(key);
    }

    // Scans every protocol row for this class and race. Without a Wf table the race has no date,
    // time or status.
    Race raceOf(int classNumber, int race) const {
        Race result{classNumber, race, {}, {}, {}};
        const Table* wf = group_.table(TableId::Wf);
        if (!wf)
            return result;
        wf->forEachRow([&](store::RowId, const Row& row) {
            if (store::toInteger(field(*wf, row, "KlNr")) != classNumber ||
                store::toInteger(field(*wf, row, "WfNr")) != race)
                return;
            const QString status = raceStatus(field(*wf, row, "WfArt"));
            // The valid protocol of the race wins over others.
            if (!result.status.isEmpty() && status != QLatin1String("final"))
                return;
            result.date = isoDate(field(*wf, row, "StartDatum"));
            result.time = isoTime(field(*wf, row, "WfStart"));
            result.status = status;
        });
        return result;
    }

    void writePeople(QXmlStreamWriter& xml) const;
    void writeDivision(QXmlStreamWriter& xml, const Division& division,
                       QStringList& uncarried) const;

    store::FileGroup& group_;
    scoring::ClassScoring scoring_;
    std::map<QString, Boat> boats_;
    // Filled together with `boats_` and `taken_` in `addBoat`; the write methods read only these
    // three and `order_`.
    std::map<QString, QString> ids_; // entry key -> the name in the file
    // Every identifier already used, for the duplicate check in `addBoat`.
    QSet<QString> taken_;
    // Boats in first-seen order; all three people passes iterate it, so persons, boats and teams
    // appear in the same order.
    QStringList order_;
    // In the order the classes were added, each class's races ascending.
    QList<Race> races_;
    QList<Division> divisions_;
};

// Three passes over the same boats: all Persons, then all Boats, then the Teams that refer to both
// by ID.
void Collector::writePeople(QXmlStreamWriter& xml) const {
    for (const QString& key : order_) {
        const Boat& boat = boats_.at(key);
        for (const Person& person : boat.crew) {
            xml.writeEmptyElement(QStringLiteral("Person"));
            xml.writeAttribute(QStringLiteral("PersonID"), personId(key, person.id));
            // IFPersonID is always written and always empty.
            xml.writeAttribute(QStringLiteral("IFPersonID"), QString());
            xml.writeAttribute(QStringLiteral("FamilyName"), person.family);
            if (!person.given.isEmpty())
                xml.writeAttribute(QStringLiteral("GivenName"), person.given);
            // NOC is written only for a country `isXrrNation` accepts; any other country still
            // appears in the sail number.
            if (isXrrNation(boat.country))
                xml.writeAttribute(QStringLiteral("NOC"), boat.country);
        }
    }
    for (const QString& key : order_) {
        const Boat& boat = boats_.at(key);
        xml.writeEmptyElement(QStringLiteral("Boat"));
        xml.writeAttribute(QStringLiteral("BoatID"), boatId(key));
        if (!boat.name.isEmpty())
            xml.writeAttribute(QStringLiteral("BoatName"), boat.name);
        // The sail number keeps a blank ("GER 1201"), unlike the identifier, which uses a hyphen.
        xml.writeAttribute(QStringLiteral("SailNumber"),
                           boat.country.isEmpty()
                               ? boat.sailNumber
                               : boat.country + QLatin1Char(' ') + boat.sailNumber);
    }
    for (const QString& key : order_) {
        const Boat& boat = boats_.at(key);
        xml.writeStartElement(QStringLiteral("Team"));
        xml.writeAttribute(QStringLiteral("TeamID"), teamId(key));
        xml.writeAttribute(QStringLiteral("BoatID"), boatId(key));
        if (isXrrNation(boat.country))
            xml.writeAttribute(QStringLiteral("NOC"), boat.country);
        // The first crew member names the team; trimming turns a missing given name into "Meier"
        // rather than " Meier".
        if (!boat.crew.isEmpty())
            xml.writeAttribute(
                QStringLiteral("TeamName"),
                (boat.crew.first().given + QLatin1Char(' ') + boat.crew.first().family).trimmed());
        for (const Person& person : boat.crew) {
            // Crew elements are children of the still open Team element; the helmsman gets
            // position S, everyone else C.
            xml.writeEmptyElement(QStringLiteral("Crew"));
            xml.writeAttribute(QStringLiteral("PersonID"), personId(key, person.id));
            xml.writeAttribute(QStringLiteral("Position"),
                               person.helmsman ? QStringLiteral("S") : QStringLiteral("C"));
        }
        xml.writeEndElement();
    }
}

// Writes the series results of all entries first, then all race results, each in the scoring's
// entry order.
void Collector::writeDivision(QXmlStreamWriter& xml, const Division& division,
                              QStringList& uncarried) const {
    xml.writeStartElement(QStringLiteral("Division"));
    xml.writeAttribute(QStringLiteral("DivisionID"),
                       QStringLiteral("D%1").arg(division.classNumber));
    xml.writeAttribute(QStringLiteral("Title"), division.title);
    for (const SeriesEntry& entry : division.entries) {
        // Entries without an overall rank get no SeriesResult but keep their RaceResults.
        if (entry.rank < 1)
            continue;
        xml.writeEmptyElement(QStringLiteral("SeriesResult"));
        xml.writeAttribute(QStringLiteral("TeamID"), teamId(entry.key));
        xml.writeAttribute(QStringLiteral("NetPoints"), decimalText(entry.net));
        xml.writeAttribute(QStringLiteral("TotalPoints"), decimalText(entry.total));
        xml.writeAttribute(QStringLiteral("Rank"), QString::number(entry.rank));
    }
    for (const SeriesEntry& entry : division.entries) {
        for (const RaceResult& result : entry.races) {
            xml.writeEmptyElement(QStringLiteral("RaceResult"));
            xml.writeAttribute(QStringLiteral("RaceID"), raceId(division.classNumber, result.race));
            xml.writeAttribute(QStringLiteral("TeamID"), teamId(entry.key));
            xml.writeAttribute(QStringLiteral("RacePoints"), decimalText(result.points));
            if (result.rank > 0)
                xml.writeAttribute(QStringLiteral("RaceRank"), QString::number(result.rank));
            if (result.discarded)
                xml.writeAttribute(QStringLiteral("Discard"), QStringLiteral("true"));
            if (result.code.isEmpty())
                continue;
            // A code XRR has a name for goes into ScoreCode. Otherwise the result keeps only its
            // points, and a line with class title, race, sail number and code joins the warning.
            const QString code = xrrScoreCodeOf(result.code);
            if (!code.isEmpty())
                xml.writeAttribute(QStringLiteral("ScoreCode"), code);
            else
                uncarried << QStringLiteral("%1, Wettfahrt %2, %3: %4")
                                 .arg(division.title)
                                 .arg(result.race)
                                 .arg(store::sailNumberOfKey(entry.key), result.code);
        }
    }
    xml.writeEndElement();
}

// The root is stamped with the current local date and time; the version is always written as
// "1.3".
void Collector::write(QXmlStreamWriter& xml, QStringList& uncarried) const {
    const QDateTime now = QDateTime::currentDateTime();
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("SailingXRR"));
    xml.writeAttribute(QStringLiteral("Date"), now.date().toString(Qt::ISODate));
    xml.writeAttribute(QStringLiteral("Time"), now.time().toString(QStringLiteral("HH:mm:ss")));
    xml.writeAttribute(QStringLiteral("Type"), QStringLiteral("SailingXRR"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.3"));
    writePeople(xml);
    xml.writeStartElement(QStringLiteral("Event"));
    // The event ID uses the same base name as the preset file name, or the untitled name for a
    // group never saved.
    const QString saved = group_.savedName();
    xml.writeAttribute(QStringLiteral("EventID"),
                       QStringLiteral("E-") + (saved.isEmpty()
                                                   ? store::FileGroup::untitledName
                                                   : QFileInfo(saved).completeBaseName()));
    store::View& regatta = group_.views().regatta;
    if (regatta.isOpen() && !regatta.isEmpty()) {
        // The guard restores the view's position after reading the title from the first regatta
        // record.
        store::ViewStateGuard guard(regatta);
        regatta.first();
        const QString title = regatta.text(QStringLiteral("RegName")).trimmed();
        if (!title.isEmpty())
            xml.writeAttribute(QStringLiteral("Title"), title);
    }
    for (const Race& race : races_) {
        xml.writeEmptyElement(QStringLiteral("Race"));
        xml.writeAttribute(QStringLiteral("RaceID"), raceId(race.classNumber, race.number));
        xml.writeAttribute(QStringLiteral("RaceNumber"), QString::number(race.number));
        if (!race.date.isEmpty())
            xml.writeAttribute(QStringLiteral("RaceStartDate"), race.date);
        if (!race.time.isEmpty())
            xml.writeAttribute(QStringLiteral("RaceStartTime"), race.time);
        if (!race.status.isEmpty())
            xml.writeAttribute(QStringLiteral("RaceStatus"), race.status);
    }
    for (const Division& division : divisions_)
        writeDivision(xml, division, uncarried);
    // Closes Event, then SailingXRR.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
}

// A group saved as "Cup.abc" presets "Cup.xml".
QString presetName(const store::FileGroup& group) {
    const QString saved = group.savedName();
    return (saved.isEmpty() ? store::FileGroup::untitledName
                            : QFileInfo(saved).completeBaseName()) +
           QStringLiteral(".xml");
}

} // namespace

QString exportXrr(store::FileGroup& group, store::Ui& ui, QString& folder,
                  const QList<int>& classes) {
    if (!group.isOpen())
        return {};
    store::FileDialog dialog;
    dialog.title = QStringLiteral("Ergebnisse als XRR exportieren");
    dialog.filter = QStringLiteral("XRR-Datei (*.xml)|*.xml");
    dialog.defaultExtension = QStringLiteral("xml");
    dialog.initialFolder = folder;
    dialog.fileName = presetName(group);
    QString file = ui.saveFileName(dialog);
    if (file.isEmpty())
        return {};
    // The extension is added unless it is already there in any case, so "res" becomes "res.xml"
    // and "RES.XML" is kept.
    if (!file.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        file += QStringLiteral(".xml");
    // A non-empty text is the reason the target is refused, and it is shown as is.
    if (const QString refused = store::refusedOutputTarget(file); !refused.isEmpty()) {
        ui.message(Icon::Error, refused, Buttons::Ok);
        return {};
    }
    if (QFileInfo::exists(file) &&
        ui.message(Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   Buttons::YesNo) != store::Answer::Yes)
        return {};
    // The folder is remembered as soon as a file has been accepted, even if the export fails
    // later.
    folder = QFileInfo(file).absolutePath();

    // With no classes given, every class number up to `MaxClasses` is tried and classes missing or
    // without results are skipped. With an explicit list, any such class stops the export with an
    // error.
    QList<int> wanted = classes;
    if (wanted.isEmpty())
        for (int k = 1; k <= scoring::MaxClasses; ++k)
            wanted.append(k);
    Collector collector(group, ui);
    QList<int> written;
    try {
        store::WaitCursor wait(ui);
        for (int classNumber : wanted) {
            // The class must exist in Klassen before it is scored at all.
            const bool exists = group.table(TableId::Klassen)->findByKey({classNumber}) >= 0;
            if (exists && collector.addClass(classNumber))
                written.append(classNumber);
            else if (!classes.isEmpty()) {
                ui.message(Icon::Error,
                           QStringLiteral("Die Klasse %1 hat keine gewerteten Ergebnisse.\r")
                                   .arg(classNumber) +
                               failedText,
                           Buttons::Ok);
                return {};
            }
        }
    } catch (const store::StoreError&) {
        store::showGeneralError(ui, store::StepXrrExport);
        return {};
    }
    if (written.isEmpty()) {
        ui.message(Icon::Error,
                   QStringLiteral("Keine Klasse hat gewertete Ergebnisse.\r") + failedText,
                   Buttons::Ok);
        return {};
    }

    // The XML goes into `out` and counts only after `commit` succeeds; `begin` failing leaves
    // nothing written.
    store::SafeWriter out(file);
    if (!out.begin()) {
        ui.message(Icon::Error, out.error(), Buttons::Ok);
        return {};
    }
    QStringList uncarried;
    QXmlStreamWriter xml(&out);
    collector.write(xml, uncarried);
    // A stream error of the writer or a failed commit are both reported with the writer's error
    // text.
    if (xml.hasError() || !out.commit()) {
        ui.message(Icon::Error, failedText + "\r" + out.error(), Buttons::Ok);
        return {};
    }
    // Reported only after the file was written, since unnamed codes do not stop the export.
    if (!uncarried.isEmpty())
        ui.message(Icon::Warning,
                   QStringLiteral("Für diese Codes kennt XRR keinen Namen; die Ergebnisse "
                                  "stehen nur mit ihren Punkten in der Datei:\r") +
                       uncarried.join(QLatin1Char('\r')),
                   Buttons::Ok);
    return file;
}

} // namespace exchange
