#pragma once

#include "store/groupconfig.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace store {
struct RegattaViews;
struct RuleContext;
class Ui;
} // namespace store

namespace entry {

// The steps that form the groups of group racing, on the tables: the
// wizard of the tab "Gruppen" and `vindrella-cli groups` run the same ones.
// The boats are all entries of the regatta. A step checks what it needs
// (each check tells the user why it ends the step) and then writes every
// boat, the fixed races and the configuration; a failure while the boats
// are written takes every boat back and leaves the configuration as it was.
class GroupFormation {
public:
    GroupFormation(store::RegattaViews& views, store::Ui& ui, store::RuleContext* rules = nullptr);

    // The group classes of the regatta as they stand now: the (up to four)
    // group primary classes and the overall secondary class.
    void collectClasses();
    const std::vector<int>& primaryClasses() const { return primaries_; }
    int secondaryClass() const { return secondary_; }

    store::GroupConfig config() const;
    // Whether races have been sailed in the grouping, from the race marks of
    // the group primary classes (never from the stored flag, which a reset
    // clears).
    bool racesSailed() const;

    // The checks. Each shows its error and returns false to end the step.
    // The class check (errors 1 to 3) tells which classes are used as long
    // as no race was sailed.
    bool checkClasses(bool fixedKind, int plannedGroups);
    bool checkQualification();                            // error 4
    bool checkSecondary();                                // error 7; scores the class
    bool checkGoldSilver(int goldClass, int silverClass); // errors 5 and 6

    // The steps, after their checks. Boats are ordered by "Quali" before the
    // first race and by their overall rank after races; equal ranks keep
    // the order of the entries.
    bool formMeander(int groups);                    // A
    bool formFixed(int pairing, bool assignLetters); // B
    bool formGoldSilver(int goldClass, int silverClass, int goldBoats);
    // The manual kinds (4 meander, 5 fixed) begin: before the first race
    // every boat loses its group.
    bool beginManual(int kind, int groups, int pairing);
    // F: every boat has its group; false (with the error) when one lacks it.
    bool endManual();
    // G: "Quali" 1 to N in random order.
    bool fillRandomQualification(const std::function<int(int)>& draw);
    // H: back to no grouping, every boat without group: only before the
    // first race of the grouping (refused with a message after it).
    bool resetAllowed();
    bool reset();

    // Writes the configuration (as a routine of the program).
    bool storeConfig(const store::GroupConfig& config);

private:
    struct Boat {
        qint64 id;
        int qualification;
        int overallRank;
        QString letter;
    };
    std::vector<Boat> boats() const;
    std::vector<Boat> orderedBoats() const;
    // Writes the boats' fields (row, field -> value) and, when fixing,
    // every "1" of the group primary classes' marks as "2", then the
    // configuration when one is given.
    using BoatChanges = std::vector<std::pair<qint64, std::vector<std::pair<QString, QVariant>>>>;
    bool write(const BoatChanges& changes, bool fixRaces, std::optional<store::GroupConfig> config,
               int step);
    bool scoreSecondarySilently();

    store::RegattaViews& views_;
    store::Ui& ui_;
    store::RuleContext* rules_;
    std::vector<int> primaries_;
    int secondary_ = 0;
};

} // namespace entry
