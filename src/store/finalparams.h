#pragma once

#include <QString>

#include <array>

namespace store {

class ClassTable;
class Table;
class View;

// The parameters of a championship final as they are kept with the
// regatta: `ResB3` (planned), `ResB4` (scored) and the twenty digits of
// `ResA20`; the qualification class comes from the settings ("MO-Finale",
// "QualiPKl"). A class number 0 gives no class.
struct FinalParams {
    bool planned = false; // ResB3: the next race is sailed as the final
    bool scored = false;  // ResB4: the final race has been scored
    int race = 0;         // the final race, 0 = none
    double factor = 2.0;  // multiplier of the final's race points
    int boats = 0;        // boats in the final
    int fleetGroups = 0;  // start groups of the fleet final
    int finalClass = 0;
    std::array<int, 3> fleetGroupClasses{};
    int fleetSecondaryClass = 0;   // overall result of a fleet final in groups
    int overallSecondaryClass = 0; // overall result of final and fleet final
    bool fleetFinalNotHeld = false;
    int qualificationClass = 0;
    // The rules of championships beyond the twenty digits, kept in `ResA5`
    // (empty in files that never set them, which score as before):
    // boats tied on points after the final are ordered by the final race
    // before the racing rules' tie-break; and no fleet final at all, the
    // boats outside the final keeping their qualification points and
    // ranking after the finalists in the qualification class.
    bool tiesByFinalRace = false;
    bool noFleetFinal = false;

    bool operator==(const FinalParams&) const = default;
};

// Reads the twenty digits of `ResA20` into params; a shorter text reads as
// twenty zeros, a factor digit other than "1" to "3" as the usual 2.0.
void readFinalDigits(const QString& digits, FinalParams& params);

// The twenty digits of `ResA20` for params: the inverse of readFinalDigits.
QString finalDigits(const FinalParams& params);

// The parameters of the regatta record (the first record of the table).
FinalParams readFinalParams(const Table& regatta, int qualificationClass);

// The text of `ResA5` for the championship rules: empty when neither is
// set, else "1" or "0" for the ties, then for no fleet final.
QString championshipRulesText(const FinalParams& params);
void readChampionshipRules(const QString& text, FinalParams& params);

// Writes `ResB3`, `ResB4`, `ResA20` and `ResA5` into the current regatta record and
// posts it as a routine of the program, so that the group counts as
// changed. False when there is no record or the post was refused; the
// record then keeps what it had. The qualification class is the settings'
// business.
bool writeFinalParams(View& regatta, const FinalParams& params);

// Gives every class with the final flag its role from the parameters, a
// later rule overriding an earlier one: the qualification class (only
// while the final is planned), the final
// class, the fleet group classes, the fleet secondary class, and every
// flagged secondary class. Classes without the flag keep no role.
void assignFinalRoles(ClassTable& classes, const FinalParams& params);

// The fifteen race marks of a class of the final (roles 3 to 5): the races
// before the final race as the qualification class scored them, but fixed
// ("1" becomes "2"), and from the final race on the class's own marks.
// Missing marks count as "0".
QString finalClassMarks(const QString& qualification, const QString& own, int finalRace);

// Fills the class table from the class records and gives the classes their
// final roles from the regatta record. The views are not moved.
void loadClassTable(ClassTable& classes, const View& klass, const View& regatta,
                    int qualificationClass);

} // namespace store
