#pragma once

#include <QString>
#include <QStringList>

namespace store {
class ClassTable;
class View;
} // namespace store

namespace entry {

// The regatta's options that decide which fields the entries tab shows.
struct EntryOptions {
    bool countries = false;      // Land
    bool yachtNames = false;     // YachtNa_SNr
    bool hullNumbers = false;    // ResB5
    bool dsvSuppressed = false;  // DSV
    bool birthDates = false;     // JGLang: full dates instead of years
    bool yardstickCorrection = false; // IndYstK
    bool checkIn = false;
    bool entryForm = false;      // MeldeKarte
    bool instructions = false;   // SegelAnw
    int secondaryClasses = 0;    // KombiWert, 0 to 5
};
// The options of the regatta record; all off without one.
EntryOptions entryOptionsOf(const store::View& regatta);

// What the entries tab shows for the chosen class and the options: each
// group is its panel fields with their labels and their grid columns.
struct EntriesLayout {
    bool country = false;
    bool yachtName = false;
    QString yachtField;   // "YachtName" or "Sonstiges" (the hull number)
    QString yachtCaption; // "Name der Yacht" or "        Rumpf-Nr"
    bool dsv = false;
    bool birthYears = false; // StmJG...
    bool birthDates = false; // StmJGL...
    bool qualifyingRank = false;
    bool team = false;
    int secondaryClasses = 0;
    bool entryForm = false;
    bool instructions = false;
    bool checkIn = false;
    bool boatType = false;
    bool yardstick = false;
    bool correction = false; // YstckK and YKGrund
    bool timeFactor = false; // ILC, shown as "TMF"
    bool orcFactors = false; // GPH, PLT, PLD
    int crewSize = 1;        // rows of persons: helmsman and crew 2 to 6
    // The boat fields went to a second line; their grid columns are hidden.
    bool secondLine = false;

    // Whether a field of Segler or Crew is shown, in the panel or the grid.
    bool shows(const QString& field) const;
    // The boat fields that move to the second line.
    static const QStringList boatFields;
    bool operator==(const EntriesLayout&) const = default;
};

// The layout for a class (1 to 15), or for all classes ("A", 0): a rule on
// the class holds with "A" when it holds for any class. availableWidth is
// the width the tab has: up to 800 the row may reach 671 pixels, up to
// 1024 it may reach 901, wider tabs keep every field on one line.
EntriesLayout entriesLayout(const EntryOptions& options, const store::ClassTable& classes,
                            int chosenClass, int availableWidth = 0);

} // namespace entry
