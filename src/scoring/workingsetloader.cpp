/*
 * Builds a fresh working set for one class and also reads the regatta options and class settings
 * that a scoring run needs. loadWorkingSet first collects every class's start time. It then
 * narrows the sailors view to the class under a state guard and preloads the results for all of
 * the class's keys. Next it walks each entry's result records into 1-based race slots, and for two
 * scoring kinds it adds the course data of the race protocols. Fields caches field positions per
 * table. The small readers return empty, 0 or 0.0f for a field the layout lacks, so a missing
 * column never stops a load.
 */
#include "scoring/workingsetloader.h"

#include "scoring/numbertexts.h"
#include "scoring/times.h"
#include "store/errorbox.h"
#include "store/finalparams.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <unordered_map>

namespace scoring {

namespace {

using store::Row;
using store::TableLayout;

// Field positions of one table, looked up once per load rather than once
// per value.
class Fields {
public:
    explicit Fields(const TableLayout& layout) : layout_(layout) {}
    // Names are string literals: their address identifies them.
    int operator()(const char* name) const {
        const auto known = indexes_.find(name);
        if (known != indexes_.end())
            return known->second;
        const int index = layout_.fieldIndex(QLatin1String(name));
        indexes_.emplace(name, index);
        return index;
    }

private:
    const TableLayout& layout_;
    mutable std::unordered_map<const char*, int> indexes_;
};

QString text(const Row& row, int field) {
    // A negative index means the layout has no such field; the reader then returns an empty value
    // without touching the row.
    if (field < 0)
        return QString();
    return row.at(field).value<QString>(); // a held text without a call into Qt
}

int integer(const Row& row, int field) {
    return field < 0 ? 0 : row.at(field).toInt();
}

float single(const Row& row, int field) {
    return field < 0 ? 0.0f : float(row.at(field).toDouble());
}

// A number typed as text: 0 when empty, -1 when it is no integer.
qint16 integerText(const QString& value) {
    if (value.trimmed().isEmpty())
        return 0;
    // The value is clamped to the qint16 range, so "40000" becomes 32767.
    return qint16(qBound(-32768, store::toInteger(value), 32767));
}

QString displayName(const QString& name, const QString& firstName) {
    QString shown = name.trimmed();
    const QString first = firstName.trimmed();
    if (!first.isEmpty())
        shown += QStringLiteral("  ") + first.at(0) + QLatin1Char('.');
    // An 18-character name keeps its two spaces but loses the initial and the point to the
    // 20-character cut.
    return shown.left(20);
}

// The digits and the separator (comma or point) of stored race points
// ("12,0 ", " (7,0)z"), read exactly as QString::toDouble reads them with a
// point, without building a second text (thousands of stored points a run).
// Nothing when they are not that plain: no digit, the separator first or
// twice, digits beyond ASCII.
std::optional<double> plainDecimal(const QString& stored) {
    std::array<char, 32> buffer;
    size_t size = 0;
    bool separated = false;
    for (QChar c : stored) {
        const bool separator = c == u',' || c == u'.';
        // Characters other than digits and separators are skipped, so " (7,0)z" yields "7.0" and
        // reads as 7.0.
        if (!separator && !c.isDigit())
            continue;
        // One buffer slot stays free, so at most 31 characters are copied. A separator before any
        // digit, or a second separator, rejects the text: ",5" and "1,2,3" go to the slow path.
        if (size + 1 == buffer.size() || (separator && (separated || size == 0)))
            return std::nullopt;
        if (separator)
            separated = true;
        else if (c > u'9')
            return std::nullopt;
        // Both separators become '.', the only one from_chars accepts.
        buffer[size++] = separator ? '.' : char(c.unicode());
    }
    double value = 0;
    const char* end = buffer.data() + size;
    const auto [last, error] = std::from_chars(buffer.data(), end, value);
    // Text with no digit, or that from_chars cannot read to its end, falls back to the slow path.
    if (size == 0 || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

// Race points as stored, markers and parentheses stripped; an empty field
// has no points yet and is no fault.
float storedRacePoints(const QString& stored, store::Ui& ui) {
    // Blank stored points give 0 with no message.
    if (stored.trimmed().isEmpty())
        return 0.0f;
    // What the run wrote reads back directly; anything else takes the
    // decimal input check with its message.
    if (const std::optional<double> value = plainDecimal(stored))
        return float(*value);
    // Only digits and separators are kept, dropping parentheses and markers, and the result goes
    // to readNumber, which decides the message and the value for bad input.
    QString number;
    for (QChar c : stored)
        if (c.isDigit() || c == u',' || c == u'.')
            number += c;
    return readNumber(number, ui);
}

} // namespace

RegattaScoringOptions loadRegattaOptions(store::View& regatta, const QString& currentFactor) {
    RegattaScoringOptions options;
    // The regatta flags are read only when the view has a record; the guard restores its position
    // after first().
    if (regatta.isOpen() && !regatta.isEmpty()) {
        store::ViewStateGuard guard(regatta);
        regatta.first();
        options.individualYardstick = regatta.boolean(QStringLiteral("IndYstK"));
        options.finalPlanned = regatta.boolean(QStringLiteral("ResB3"));
        const QString finals = regatta.text(QStringLiteral("ResA20"));
        // Position 20 is index 19. A text shorter than 20 characters leaves the fleet final
        // counted as held.
        options.fleetFinalNotHeld = finals.size() >= 20 && finals.at(19) == QLatin1Char('1');
        options.english =
            regatta.text(QStringLiteral("Sprache")).trimmed() == QLatin1String("Englisch");
    }
    bool ok = false;
    // Comma and point are both accepted, so "0,85" gives 0.85. A zero, negative or unreadable
    // value keeps the default of 1.
    const double value = QString(currentFactor).trimmed().replace(u',', u'.').toDouble(&ok);
    if (ok && value > 0.0)
        options.currentFactor = float(value);
    return options;
}

ClassSettings loadClassSettings(store::RegattaViews& views, int qualificationClass) {
    store::ClassTable classes;
    store::loadClassTable(classes, views.klass, views.regatta, qualificationClass);
    return classes.all();
}

ClassLoad loadWorkingSet(WorkingSet& set, store::RegattaViews& views, int classNumber,
                         const ClassSettings& settings, store::Ui& ui) {
    store::WaitCursor wait(ui);
    // The settings are copied before the reset because the caller may pass a reference to this
    // set's own settings, which set = WorkingSet() would overwrite.
    const ClassSettings kept = settings;
    set = WorkingSet();
    set.settings = kept;
    set.classNumber = classNumber;
    ClassLoad load;
    // A class number outside 1 to 15 returns with the set reset and no entries.
    if (classNumber < 1 || classNumber > MaxClasses)
        return load;
    const store::ClassSlot& classSlot = set.settings[classNumber];

    // The start and the result kind of an elapsed time are those of the
    // entry's primary class.
    std::array<QString, MaxClasses + 1> startTimes;
    // Every class's start time is kept, not only the scored class's, because each entry's elapsed
    // time uses the start of its own primary class.
    if (const store::Table* k = views.klass.table()) {
        const Fields f(k->layout());
        k->forEachRow([&](store::RowId, const Row& row) {
            const int number = integer(row, f("KlNr"));
            if (number >= 1 && number <= MaxClasses) {
                startTimes[number] = text(row, f("StartZeit"));
                if (number == classNumber)
                    load.note = text(row, f("KlHinweis"));
            }
        });
    }

    const store::Table* ergeb = views.ergDr.table();

    store::View& segDr = views.segDr;
    // Without an open sailors view the set stays empty. A missing results table only means the
    // entries have no results.
    if (!segDr.isOpen() || !segDr.table())
        return load;
    std::vector<store::RowId> ids;
    {
        // The narrowing to the class is undone when the guard leaves this block, after the row ids
        // have been taken.
        store::ViewStateGuard guard(segDr);
        store::narrowEntriesOfClass(segDr, classNumber);
        ids = segDr.rowIds();
    }
    const store::Table& segler = *segDr.table();
    const Fields s(segler.layout());
    if (ergeb) {
        // The class's results in one read, before they are looked up by
        // entry.
        QList<QVariant> keys;
        for (store::RowId id : ids)
            keys << segler.row(id).value(s("SSNr"));
        ergeb->readRowsWithFirstKey(keys);
    }
    const int sk[5] = {s("SK1"), s("SK2"), s("SK3"), s("SK4"), s("SK5")};
    // e is only read inside the results loop, which has records only when ergeb exists; the
    // sailors layout just lets e be built.
    const Fields e(ergeb ? ergeb->layout() : segler.layout());
    std::set<int> primaryClasses;
    set.entries.reserve(ids.size());
    for (store::RowId id : ids) {
        const Row& row = segler.row(id);
        ScoringEntry entry;
        entry.key = text(row, s("SSNr"));
        entry.country = text(row, s("Nat"));
        entry.sailNumber = text(row, s("SNr"));
        entry.yachtName = text(row, s("YachtName"));
        entry.displayName = displayName(text(row, s("StmName")), text(row, s("StmVName")));
        entry.club = text(row, s("StmClub"));
        entry.boatType = text(row, s("Boot")).left(15);
        const QString yardstick = text(row, s("Ystck"));
        entry.yardstick = integerText(yardstick);
        // The correction is read only alongside a yardstick; without one it stays 0.
        if (!yardstick.trimmed().isEmpty())
            entry.yardstickCorrection = integerText(text(row, s("YstckK")));
        entry.tmf = single(row, s("ILC"));
        entry.gph = single(row, s("GPH"));
        entry.plt = single(row, s("PLT"));
        entry.pld = single(row, s("PLD"));
        entry.primaryClass = integerText(text(row, s("PKl")));
        for (int i = 0; i < 5; ++i)
            entry.secondaryClasses[i] = integerText(text(row, sk[i]));
        // Stored overall ranks are kept only in the fleet-overall class; elsewhere they start at
        // 0.
        if (classSlot.finalRole == store::FinalRole::FleetOverall)
            entry.overallRank = qint16(integer(row, s("GesamtRg")));
        primaryClasses.insert(entry.primaryClass);

        // An entry whose primary class is out of range uses the scored class's start and result
        // kind.
        const int own = entry.primaryClass >= 1 && entry.primaryClass <= MaxClasses
                            ? entry.primaryClass
                            : classNumber;
        const std::vector<store::RowId> results =
            ergeb ? ergeb->rowsWithFirstKey(entry.key) : std::vector<store::RowId>();
        for (store::RowId found : results) {
            const Row& result = ergeb->row(found);
            // Wfx and Wf play different parts. Wfx only feeds highestRaceKey and filters records,
            // while Wf picks the slot. A record with a valid Wfx but an out-of-range Wf still
            // raises highestRaceKey.
            const int key = integer(result, e("Wfx"));
            if (key < 1 || key > MaxRaces)
                continue;
            load.highestRaceKey = qMax(load.highestRaceKey, key);
            const int race = integer(result, e("Wf"));
            if (race < 1 || race > MaxRaces)
                continue; // a record no race slot can take
            set.highestRaceWithResults = qMax(set.highestRaceWithResults, race);
            RaceSlot& slot = entry.race(race);
            slot.sailedRank = integerText(text(result, e("GesegRang")));
            // Codes are trimmed and upper-cased, so " dnf" compares as "DNF".
            slot.code = text(result, e("DNF")).trimmed().toUpper();
            const QString redress = text(result, e("WiedgutPkt"));
            slot.redressPoints =
                redress.trimmed().isEmpty() ? -1.0f : readPenaltyPoints(redress, ui);
            // A negative Z-flag count is stored as 0.
            slot.zfpCount = qint16(qMax(integer(result, e("ReserveS")), 0));
            const QString computed = text(result, e("BerechRang")).trimmed();
            // Only a numeric computed rank is kept; a code stored in that field reads as rank 0.
            slot.computedRank = !computed.isEmpty() && store::isNumeric(computed)
                                    ? integerText(computed)
                                    : qint16(0);
            slot.correctedTime = toSeconds(text(result, e("BerechZeit")));
            slot.racePoints = storedRacePoints(text(result, e("WfPkt")), ui);
            const QString stop = text(result, e("GestopZeit"));
            // An elapsed time is computed only when a stop time is recorded. Its start depends on
            // the primary class's result kind and start text, the race and the finish time.
            if (!isEmptyTime(stop)) {
                const TimeText start = startTimeFor(set.settings[own].resultKind(), startTimes[own],
                                                    race, text(result, e("ZielZeit")));
                slot.sailedTime = toSeconds(elapsedTime(start, stop, ui));
            }
        }
        set.entries.push_back(std::move(entry));
    }

    // The take-over choice needs a secondary class whose entries all share one valid primary
    // class. For example, primaries {3} give 3, while {3, 4}, {0} or no entries at all give 0.
    if (!classSlot.isPrimary() && primaryClasses.size() == 1 &&
        *primaryClasses.begin() >= 1 && *primaryClasses.begin() <= MaxClasses)
        load.singlePrimaryClass = *primaryClasses.begin();

    const store::ScoringKind kind = classSlot.scoringKind();
    // Only the current-speed kind reads StromG; every course text is cut to six characters.
    if (kind == store::ScoringKind::YardstickCurrent ||
        kind == store::ScoringKind::OrcTimeOnDistance) {
        if (const store::Table* wf = views.wfDr.table()) {
            const Fields w(wf->layout());
            wf->forEachRow([&](store::RowId, const Row& row) {
                // Protocols of other classes and races outside 1 to 15 are skipped. A later
                // protocol of the same race overwrites an earlier one.
                if (store::toInteger(text(row, w("KlNr"))) != classNumber)
                    return;
                const int race = store::toInteger(text(row, w("WfNr")));
                if (race < 1 || race > MaxRaces)
                    return;
                CourseData& course = set.course(race);
                if (kind == store::ScoringKind::YardstickCurrent) {
                    course.courseLength = text(row, w("BahnL")).left(6);
                    course.currentSpeed = text(row, w("StromG")).left(6);
                } else {
                    course.courseLength = text(row, w("BahnLaenge")).left(6);
                }
            });
        }
    }
    return load;
}

} // namespace scoring
