/*
 * Works out which fields the entries tab shows, from the regatta's options and the class table.
 * entryOptionsOf reads the regatta record's switches into EntryOptions. entriesLayout combines
 * those switches with the class slots through anyClass, where class 0 asks whether any existing
 * class has the property. It then adds up an estimated row width to decide whether the boat fields
 * move to a second line. shows() maps a field name to one of the resulting flags: person fields
 * are matched by prefix and part and limited by crewSize, and names it does not know stay visible.
 */
#include "entry/entrieslayout.h"

#include "store/classtable.h"
#include "store/view.h"

#include <algorithm>
#include <functional>

namespace entry {

namespace {

// Each prefix's position plus one is the person number that shows() compares with crewSize.
// "Vsch2" must come after "Vsch", because personOf scans from the end of the list.
const QStringList personPrefixes = {"Stm", "Vsch", "Vsch2", "Crew4", "Crew5", "Crew6"};

// The person a field belongs to (1 helmsman, 2 to 6 crew) and the rest of
// its name ("Club"), or 0.
int personOf(const QString& field, QString* part) {
    // Longest prefix first: "Vsch2Name" is no "Vsch" field.
    for (int p = int(personPrefixes.size()) - 1; p >= 0; --p) {
        const QString& prefix = personPrefixes[p];
        if (!field.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // The rest must equal one of the parts exactly, ignoring case. For example, "VschJGL"
        // fails "Vsch2", matches "Vsch" with rest "JGL" and yields 2. "StmNat" has rest "Nat",
        // which is in no part list, so it yields 0.
        const QString rest = field.mid(prefix.size());
        static const QStringList parts = {"Name", "VName", "JG", "JGL", "Club", "DSV"};
        for (const QString& each : parts)
            if (rest.compare(each, Qt::CaseInsensitive) == 0) {
                *part = each;
                return p + 1;
            }
    }
    return 0;
}

// With a class chosen, only that slot is tested. With 0, existing slots 1 up to Slots-1 are tried
// and the first match wins, so an empty table gives false.
bool anyClass(const store::ClassTable& classes, int chosen,
              const std::function<bool(const store::ClassSlot&)>& rule) {
    if (chosen > 0)
        return classes[chosen].exists && rule(classes[chosen]);
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        if (classes[n].exists && rule(classes[n]))
            return true;
    return false;
}

bool kindIs(const QString& letter, const char* letters) {
    // The check is a substring test on the trimmed, upper-cased letter. For example, " k" is found
    // in "KYS". A blank letter never matches.
    const QString l = letter.trimmed().toUpper();
    return !l.isEmpty() && QString::fromLatin1(letters).contains(l);
}

// The width a shown field takes in the entry row, label and gap included,
// as the panel was first drawn; only the sum matters, for the second-line
// rule.
int rowWidth(const EntriesLayout& l) {
    // The always-shown part adds up to 348. For example, country, yacht name, boat type, yardstick
    // and correction give 348+36+106+116+34+124 = 764.
    int width = 8 + 76 + 116 + 86 + 62; // sail number, names, club
    if (l.country)
        width += 36;
    if (l.yachtName)
        width += 106;
    if (l.birthYears)
        width += 28;
    if (l.birthDates)
        width += 62;
    if (l.dsv)
        width += 46;
    if (l.boatType)
        width += 116;
    if (l.yardstick)
        width += 34;
    if (l.correction)
        width += 28 + 96;
    if (l.timeFactor)
        width += 56;
    if (l.orcFactors)
        width += 3 * 51;
    return width;
}

} // namespace

const QStringList EntriesLayout::boatFields = {"Boot", "Ystck", "YstckK", "YKGrund",
                                               "ILC",  "GPH",   "PLT",    "PLD"};

EntryOptions entryOptionsOf(const store::View& regatta) {
    EntryOptions o;
    // An open view with no record that is also not inserting yields all switches off, the same as
    // a closed view.
    if (!regatta.isOpen() || (regatta.isEmpty() && !regatta.isEditing()))
        return o;
    o.countries = regatta.boolean("Land");
    o.yachtNames = regatta.boolean("YachtNa_SNr");
    o.hullNumbers = regatta.boolean("ResB5");
    o.dsvSuppressed = regatta.boolean("DSV");
    o.birthDates = regatta.boolean("JGLang");
    o.yardstickCorrection = regatta.boolean("IndYstK");
    o.checkIn = regatta.boolean("CheckIn");
    o.entryForm = regatta.boolean("MeldeKarte");
    o.instructions = regatta.boolean("SegelAnw");
    // The value is clamped to 0..5 because only SK1 to SK5 exist.
    o.secondaryClasses = std::clamp(regatta.integer("KombiWert"), 0, 5);
    return o;
}

EntriesLayout entriesLayout(const EntryOptions& o, const store::ClassTable& classes, int chosen,
                            int availableWidth) {
    using Slot = store::ClassSlot;
    EntriesLayout l;
    l.country = o.countries;
    // Yacht names win over hull numbers. Both set yachtName, and only the field and caption
    // differ.
    if (o.yachtNames) {
        l.yachtName = true;
        l.yachtField = QStringLiteral("YachtName");
        l.yachtCaption = QStringLiteral("Name der Yacht");
    } else if (o.hullNumbers) {
        l.yachtName = true;
        l.yachtField = QStringLiteral("Sonstiges");
        l.yachtCaption = QStringLiteral("        Rumpf-Nr");
    }
    l.dsv = !o.dsvSuppressed;
    const bool years = anyClass(classes, chosen, [](const Slot& s) { return s.jahrgang; });
    l.birthYears = years && !o.birthDates;
    l.birthDates = years && o.birthDates;
    l.qualifyingRank = anyClass(classes, chosen, [](const Slot& s) { return s.groupScored; });
    l.team = anyClass(classes, chosen, [](const Slot& s) { return s.team; });
    l.secondaryClasses = std::clamp(o.secondaryClasses, 0, 5);
    l.checkIn = o.checkIn;
    l.entryForm = o.checkIn && o.entryForm;
    l.instructions = o.checkIn && o.instructions;
    // With no single class, the boat type is always shown. For a chosen class, it is shown when
    // ergArt is not "R" or the class has kangaroo set.
    l.boatType = chosen == 0 || anyClass(classes, chosen, [](const Slot& s) {
                     return !kindIs(s.ergArt, "R") || s.kangaroo;
                 });
    l.yardstick = l.boatType && (chosen == 0 || anyClass(classes, chosen, [](const Slot& s) {
                                     return kindIs(s.wertArt, "KYS") || s.kangaroo;
                                 }));
    l.correction = l.yardstick && o.yardstickCorrection;
    // Unlike boat type and yardstick, the time and ORC factors have no shortcut for class 0. With
    // all classes they need some existing class with the matching wertArt.
    l.timeFactor =
        l.boatType && anyClass(classes, chosen, [](const Slot& s) { return kindIs(s.wertArt, "I"); });
    l.orcFactors =
        l.boatType && anyClass(classes, chosen, [](const Slot& s) { return kindIs(s.wertArt, "G"); });
    const int crew = chosen > 0 ? classes[chosen].crewSize : classes.largestCrewSize();
    // The crew size is clamped to 1..6 so that it never exceeds the six person prefixes.
    l.crewSize = std::clamp(crew, 1, 6);
    // Example: a width of 900 gives a limit of 901, so the row of 764 stays on one line. At a
    // width of 800 the limit is 671, and the same row moves to a second line. A width of 0 or more
    // than 1024 never splits the row.
    const int limit = availableWidth <= 0     ? 0
                      : availableWidth <= 800  ? 671
                      : availableWidth <= 1024 ? 901
                                               : 0;
    l.secondLine = limit > 0 && rowWidth(l) >= limit;
    return l;
}

bool EntriesLayout::shows(const QString& field) const {
    QString part;
    // Person fields are decided first. A person beyond crewSize is hidden whatever the part, and
    // Name, VName and Club show for every person within it.
    if (const int person = personOf(field, &part); person > 0) {
        if (person > crewSize)
            return false;
        if (part == QLatin1String("JG"))
            return birthYears;
        if (part == QLatin1String("JGL"))
            return birthDates;
        if (part == QLatin1String("DSV"))
            return dsv;
        return true;
    }
    auto is = [&field](const char* name) {
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("Nat"))
        return country;
    if (is("YachtName") || is("Sonstiges"))
        return yachtName && field.compare(yachtField, Qt::CaseInsensitive) == 0;
    if (is("QualRg"))
        return qualifyingRank;
    if (is("Tage"))
        return team;
    // For example, secondaryClasses of 2 shows SK1 and SK2 and hides SK3 to SK5.
    for (int n = 1; n <= 5; ++n)
        if (field.compare(QStringLiteral("SK%1").arg(n), Qt::CaseInsensitive) == 0)
            return n <= secondaryClasses;
    if (is("MeldeKarte"))
        return entryForm;
    if (is("SegelAnw"))
        return instructions;
    if (is("CheckIn"))
        return checkIn;
    if (is("Boot"))
        return boatType;
    if (is("Ystck"))
        return yardstick;
    if (is("YstckK") || is("YKGrund"))
        return correction;
    if (is("ILC"))
        return timeFactor;
    if (is("GPH") || is("PLT") || is("PLD"))
        return orcFactors;
    // Any field not named above is shown.
    return true;
}

} // namespace entry
