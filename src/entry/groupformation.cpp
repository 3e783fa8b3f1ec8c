/*
 * Forms the groups of a grouped championship by giving each boat of the "segler" table a primary
 * class (PKl), mostly the group secondary class (SK1) and sometimes a group letter. It also stores
 * the grouping's config with the regatta. The check methods show an error box and return false on
 * refusal. The form methods each build a list of field changes per boat and pass it to write.
 * write stores the changes in one transaction, fixes the scored races of the group classes when
 * asked and races were sailed, refreshes the class counts and stores the config. primaries_ and
 * secondary_ hold the group classes; collectClasses refills them and checkClasses trims
 * primaries_.
 */
#include "entry/groupformation.h"

#include "entry/classnumber.h"
#include "scoring/classscoring.h"
#include "scoring/groupforming.h"
#include "store/classcount.h"
#include "store/errorbox.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QScopedValueRollback>

#include <optional>

namespace entry {

using store::Buttons;
using store::Icon;

namespace {

// Appended to each refusal of checkClasses and checkQualification.
const QString abandoned = QStringLiteral("\r\rDer Dialog zur Gruppenbildung wird abgebrochen!");

// Joins with commas and " und " before the last number: {3, 5, 7} gives "3, 5 und 7", one class
// just its number, none an empty string.
QString classList(const std::vector<int>& classes) {
    QString text;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (i > 0)
            text += i + 1 == classes.size() ? QStringLiteral(" und ") : QStringLiteral(", ");
        text += QString::number(classes[i]);
    }
    return text;
}

// Zero or a negative number becomes a null QVariant, so the field is cleared rather than set to
// "0".
QVariant classValue(int classNumber) {
    return classNumber > 0 ? QVariant(QString::number(classNumber)) : QVariant();
}

} // namespace

GroupFormation::GroupFormation(store::RegattaViews& views, store::Ui& ui, store::RuleContext* rules)
    : views_(views), ui_(ui), rules_(rules) {
    collectClasses();
}

void GroupFormation::collectClasses() {
    const scoring::ClassSettings classes = scoring::loadClassSettings(views_);
    primaries_ = scoring::groupPrimaryClasses(classes);
    secondary_ = scoring::groupSecondaryClass(classes);
}

store::GroupConfig GroupFormation::config() const {
    const store::Table* regatta = views_.regatta.table();
    return regatta ? store::readGroupConfig(*regatta) : store::GroupConfig();
}

// Recomputed from the stored marks of the group primary classes on each call; nothing is cached.
bool GroupFormation::racesSailed() const {
    std::vector<QString> marks;
    for (int classNumber : scoring::groupPrimaryClasses(scoring::loadClassSettings(views_)))
        marks.push_back(scoring::storedMarks(views_, classNumber).text());
    return scoring::racesSailedInGrouping(marks);
}

// --- checks ------------------------------------------------------------------------------

bool GroupFormation::checkClasses(bool fixedKind, int plannedGroups) {
    // Counts classes that exist, are primary and are flagged for group scoring, over class numbers
    // 1 to MaxClasses.
    const scoring::ClassSettings classes = scoring::loadClassSettings(views_);
    int primaryCount = 0;
    for (int k = 1; k <= scoring::MaxClasses; ++k)
        primaryCount += classes[k].exists && classes[k].isPrimary() && classes[k].groupScored;
    collectClasses();
    auto refuse = [this](const QString& text) {
        ui_.message(Icon::Error, text, Buttons::Ok);
        return false;
    };
    if (secondary_ == 0)
        return refuse(QStringLiteral("Es existiert keine Sekundärklasse mit Kennzeichen "
                                     "\"Gr-W\"!\rEine Sekundärklasse mit Kennzeichen \"Gr-W\" "
                                     "wird aber zur Bildung des Gesamtergebnisses benötigt!") +
                      abandoned);
    // Without a fixed kind one primary is needed per planned group (3 planned with 2 primaries is
    // refused). A fixed kind needs two, whatever plannedGroups says.
    if (!fixedKind && primaryCount < plannedGroups)
        return refuse(QStringLiteral("Sie haben  ") + QString::number(plannedGroups) +
                      QStringLiteral("  Gruppen geplant, es ist/sind aber nur  ") +
                      QString::number(primaryCount) +
                      QStringLiteral("  Primärklasse(n) definiert!\rFür jede Gruppe muß eine "
                                     "Primärklasse mit Kennzeichen \"Gr-W\" definiert sein!") +
                      abandoned);
    if (fixedKind && primaryCount < 2)
        return refuse(QStringLiteral("Es ist nur  1  Primärklasse mit Kennzeichen \"Gr-W\" "
                                     "definiert!\rFür diese Art der Gruppenwertung werden aber  "
                                     "2  Primärklassen benötigt!") +
                      abandoned);
    // Trims primaries_ to the classes the groups use, so formMeander maps group g to
    // primaries_[g-1]: four primaries and three groups keep the first three.
    const int used = fixedKind ? 2 : plannedGroups;
    if (int(primaries_.size()) > used)
        primaries_.resize(used);
    // Once races were sailed, the info box is skipped and the check passes silently.
    if (racesSailed())
        return true;
    const QString secondary = QString::number(secondary_);
    const QString text =
        QStringLiteral("Info über die Verwendung von Klassen:\r\rFür die Gruppenwertung werden "
                       "die Primärklassen  ") +
        (fixedKind ? QString::number(primaries_[0]) + QStringLiteral("  und  ") +
                         QString::number(primaries_[1])
                   : classList(primaries_)) +
        QStringLiteral("  verwendet!\rFür die Ergebniseingabe und für die Wertung der "
                       "Einzelgruppen bitte diese Primärklassen heranziehen.\r\r") +
        (fixedKind ? QStringLiteral("Das Gesamtergebnis über beide Gruppen wird mit der "
                                    "Sekundärklasse  ")
                   : QStringLiteral("Das Gesamtergebnis über alle Gruppen wird mit der "
                                    "Sekundärklasse  ")) +
        secondary + QStringLiteral("  ermittelt.");
    ui_.message(Icon::Information, text, Buttons::Ok);
    return true;
}

// Stops at the first boat whose qualification rank is zero or less; an empty cell reads as 0 in
// boats.
bool GroupFormation::checkQualification() {
    for (const Boat& boat : boats()) {
        if (boat.qualification <= 0) {
            ui_.message(Icon::Error,
                        QStringLiteral("Der Qualifikations-Rang (\"Quali\"-Spalte) wurde "
                                       "lückenhaft eingetragen!\rFür jeden Segler muß hier ein "
                                       "Wert eingetragen werden (z. B. Platz in der Aktuellen "
                                       "Rangliste).") +
                            abandoned,
                        Buttons::Ok);
            return false;
        }
    }
    return true;
}

bool GroupFormation::checkSecondary() {
    const scoring::ClassSettings classes = scoring::loadClassSettings(views_);
    const int secondary = secondary_;
    // No secondary class, or one that does not exist or is not group-scored: the check passes
    // without scoring anything.
    if (secondary == 0 || !classes[secondary].exists || !classes[secondary].groupScored)
        return true;
    const store::Table& segler = *views_.segler.table();
    const int sk1 = segler.layout().fieldIndex(QStringLiteral("SK1"));
    bool complete = true;
    // Every boat's SK1 must parse to the secondary class number; one empty or other cell fails the
    // whole check.
    segler.forEachRow([&](store::RowId, const store::Row& row) {
        complete = complete && parseClassNumber(row.at(sk1).toString().trimmed()) == secondary;
    });
    if (!complete) {
        ui_.message(Icon::Error,
                    QStringLiteral("Die Zuordnung der Boote zur Sekundärklasse  ") +
                        QString::number(secondary) +
                        QStringLiteral("  ist lückenhaft\rBitte überprüfen Sie die "
                                       "Sekundärklasse.\r\rDer Dialog wird abgebrochen!"),
                    Buttons::Ok);
        return false;
    }
    // With the assignment complete, the overall result is scored at once, so orderedBoats can sort
    // by current overall ranks.
    return scoreSecondarySilently();
}

// The overall result as it stands, so that the boats can be ordered by
// their overall ranks: every group scored with its stored marks, then the
// overall class, which takes their points over.
bool GroupFormation::scoreSecondarySilently() {
    scoring::ClassScoring scoring(views_, ui_);
    scoring.reloadSettings(QString(), rules_ ? rules_->qualificationClass : 0);
    // rules_->flags.bulkUpdate is held true and restored when bulk leaves scope, on every early
    // return too. The class counts are updated first, and a failure there aborts.
    std::optional<QScopedValueRollback<bool>> bulk;
    if (rules_) {
        if (!store::updateClassCounts(*rules_))
            return false;
        bulk.emplace(rules_->flags.bulkUpdate, true);
    }
    // The overall class takes over every race a group has scored, whether
    // it was scored itself over fewer races or never: the boats would be
    // seeded by their ranks in their own groups otherwise.
    scoring::RunRequest overall;
    // The overall marks start from the secondary class's own stored marks and only gain races.
    overall.marks = scoring::storedMarks(views_, secondary_);
    for (int classNumber : scoring::groupPrimaryClasses(scoring.settings())) {
        const scoring::RaceMarks marks = scoring::storedMarks(views_, classNumber);
        // A group class without marked races is not scored and adds nothing to the overall marks.
        if (marks.count() == 0)
            continue;
        const scoring::ScoreOutcome outcome = scoring.runListMode(classNumber);
        if (outcome == scoring::ScoreOutcome::Aborted || outcome == scoring::ScoreOutcome::Failed)
            return false;
        // Each race a group scored is marked in the overall marks, so the overall class covers the
        // union: groups with races 1-3 and 1-2 give races 1-3.
        for (int race = 1; race <= scoring::MaxRaces; ++race)
            if (marks.marked(race))
                overall.marks.set(race, '2');
    }
    // No race scored anywhere leaves nothing to score, and the check passes.
    if (overall.marks.count() == 0)
        return true;
    scoring.load(secondary_);
    // Discards come from the secondary class's settings, read after load.
    overall.discards = scoring.settings()[secondary_].anzStrei;
    // Only Aborted and Failed count as failure; any other outcome passes.
    const scoring::ScoreOutcome outcome = scoring.run(overall, false);
    return outcome != scoring::ScoreOutcome::Aborted && outcome != scoring::ScoreOutcome::Failed;
}

bool GroupFormation::checkGoldSilver(int goldClass, int silverClass) {
    const scoring::ClassSettings classes = scoring::loadClassSettings(views_);
    // Gold is checked first, then silver; the first failing class is reported and ends the check.
    // isClassNumber is tested before classes is indexed.
    for (int classNumber : {goldClass, silverClass}) {
        const bool exists =
            store::ClassTable::isClassNumber(classNumber) && classes[classNumber].exists;
        const QString number = QString::number(classNumber);
        const QString end = QStringLiteral("\rBitte überprüfen Sie die Klassen-Definitionen.\r\r"
                                           "Der Dialog zur Vorbereitung der Finalläufe wird "
                                           "abgebrochen!");
        if (!exists) {
            ui_.message(Icon::Error,
                        QStringLiteral("Die angegebene Klasse  ") + number +
                            QStringLiteral("  existiert nicht!") + end,
                        Buttons::Ok);
            return false;
        }
        if (!classes[classNumber].isPrimary() || !classes[classNumber].groupScored) {
            ui_.message(Icon::Error,
                        QStringLiteral("Die angegebene Klasse  ") + number +
                            QStringLiteral("  ist entweder keine Primärklasse oder\rdas "
                                           "Kennzeichen \"Gr-W\" wurde nicht gesetzt!") +
                            end,
                        Buttons::Ok);
            return false;
        }
    }
    return true;
}

// --- the boats ---------------------------------------------------------------------------

std::vector<GroupFormation::Boat> GroupFormation::boats() const {
    std::vector<Boat> all;
    const store::Table* segler = views_.segler.table();
    // Without a segler table the list is empty, so the form methods write no boat changes.
    if (!segler)
        return all;
    const store::TableLayout& layout = segler->layout();
    // Empty QualRg and GesamtRg cells read as 0; the group letter is trimmed.
    const int quali = layout.fieldIndex(QStringLiteral("QualRg"));
    const int rank = layout.fieldIndex(QStringLiteral("GesamtRg"));
    const int letter = layout.fieldIndex(QStringLiteral("Gruppe"));
    segler->forEachRow([&](store::RowId id, const store::Row& row) {
        all.push_back(
            {id, row.at(quali).toInt(), row.at(rank).toInt(), row.at(letter).toString().trimmed()});
    });
    return all;
}

std::vector<GroupFormation::Boat> GroupFormation::orderedBoats() const {
    const std::vector<Boat> all = boats();
    // The sort key is the overall rank once races were sailed and the qualification rank before.
    // rankOrder gives the indices in that order, and the boats are copied in it.
    const bool afterRaces = racesSailed();
    std::vector<int> ranks;
    for (const Boat& boat : all)
        ranks.push_back(afterRaces ? boat.overallRank : boat.qualification);
    std::vector<Boat> ordered;
    for (int i : scoring::rankOrder(ranks))
        ordered.push_back(all[i]);
    return ordered;
}

bool GroupFormation::formMeander(int groups) {
    const std::vector<Boat> ordered = orderedBoats();
    const std::vector<int> meander = scoring::meanderGroups(int(ordered.size()), groups);
    BoatChanges changes;
    for (std::size_t b = 0; b < ordered.size(); ++b) {
        const int group = meander[b];
        // A meander group number beyond primaries_ gets class 0, which clears PKl for that boat.
        const int classNumber = group <= int(primaries_.size()) ? primaries_[group - 1] : 0;
        changes.push_back(
            {ordered[b].id, {{"PKl", classValue(classNumber)}, {"SK1", classValue(secondary_)}}});
    }
    store::GroupConfig c = config();
    c.kind = 1;
    c.groups = groups;
    return write(changes, true, c, store::StepGroupBoats);
}

bool GroupFormation::formFixed(int pairing, bool assignLetters) {
    // Fewer than two primaries: nothing is written and false is returned without a message.
    if (primaries_.size() < 2)
        return false;
    const std::vector<Boat> ordered = orderedBoats();
    // Boats are spread by meander over MaxGroups groups. With assignLetters each takes its meander
    // group's letter, otherwise its stored letter. pairedClass maps the letter and pairing to one
    // of the two primaries.
    const std::vector<int> meander =
        scoring::meanderGroups(int(ordered.size()), scoring::MaxGroups);
    BoatChanges changes;
    for (std::size_t b = 0; b < ordered.size(); ++b) {
        const QString letter =
            assignLetters ? QString(scoring::groupLetter(meander[b])) : ordered[b].letter;
        const int classNumber =
            letter.size() == 1
                ? scoring::pairedClass(letter.at(0), pairing, primaries_[0], primaries_[1])
                : 0;
        if (classNumber == 0)
            continue; // a boat without a group keeps what it has
        std::vector<std::pair<QString, QVariant>> fields = {{"PKl", classValue(classNumber)},
                                                            {"SK1", classValue(secondary_)}};
        // Letters are written only when this call assigns them.
        if (assignLetters)
            fields.push_back({"Gruppe", letter});
        changes.push_back({ordered[b].id, fields});
    }
    store::GroupConfig c = config();
    c.kind = 2;
    c.groups = scoring::MaxGroups;
    c.pairing = pairing;
    return write(changes, true, c, store::StepGroupBoats);
}

bool GroupFormation::formGoldSilver(int goldClass, int silverClass, int goldBoats) {
    const std::vector<Boat> ordered = orderedBoats();
    // One class per ordered boat from goldSilverClasses; only PKl is written, and SK1 and the
    // letters stay as they are.
    const std::vector<int> classes =
        scoring::goldSilverClasses(int(ordered.size()), goldBoats, goldClass, silverClass);
    BoatChanges changes;
    for (std::size_t b = 0; b < ordered.size(); ++b)
        changes.push_back({ordered[b].id, {{"PKl", classValue(classes[b])}}});
    store::GroupConfig c = config();
    c.kind = 3;
    c.goldBoats = goldBoats;
    c.goldClass = goldClass;
    c.silverClass = silverClass;
    return write(changes, true, c, store::StepGroupBoats);
}

bool GroupFormation::beginManual(int kind, int groups, int pairing) {
    BoatChanges changes;
    // Before any race, every boat's Gruppe, PKl and SK1 are cleared for manual entry. Once races
    // were sailed the boats keep their fields and only the config changes.
    if (!racesSailed())
        for (const Boat& boat : boats())
            changes.push_back(
                {boat.id, {{"Gruppe", QVariant()}, {"PKl", QVariant()}, {"SK1", QVariant()}}});
    store::GroupConfig c = config();
    c.kind = kind;
    c.groups = groups;
    // The pairing is stored only for kind 5; other kinds keep the stored pairing.
    if (kind == 5)
        c.pairing = pairing;
    return write(changes, false, c, store::StepGroupReset);
}

bool GroupFormation::endManual() {
    store::GroupConfig c = config();
    // Only kinds 4 and 5 can end. Kind 4 needs every PKl filled, kind 5 every Gruppe, judged by
    // trimmed text.
    if (c.kind != 4 && c.kind != 5)
        return false;
    const store::Table& segler = *views_.segler.table();
    const int field =
        segler.layout().fieldIndex(c.kind == 4 ? QStringLiteral("PKl") : QStringLiteral("Gruppe"));
    bool complete = true;
    segler.forEachRow([&](store::RowId, const store::Row& row) {
        complete = complete && !row.at(field).toString().trimmed().isEmpty();
    });
    if (!complete) {
        ui_.message(Icon::Error,
                    QStringLiteral("Bei mindestens einem Boote fehlt noch die "
                                   "Gruppenzuordnung!\r\rBitte stellen Sie sicher, dass alle "
                                   "Boote einer Gruppe zugeordnet sind,\rbevor Sie den Schalter "
                                   "\"Ende der Manuellen Gruppenbildung\" anklicken."),
                    Buttons::Ok);
        return false;
    }
    // Kind 4 becomes 1 and kind 5 becomes 2. The config is stored directly, since no boat changes.
    c.kind = c.kind == 4 ? 1 : 2;
    return storeConfig(c);
}

bool GroupFormation::fillRandomQualification(const std::function<int(int)>& draw) {
    store::WaitCursor wait(ui_);
    const std::vector<Boat> all = boats();
    // draw is handed to randomRanks, which gives one rank per boat in table order. The wait cursor
    // stays through the write.
    const std::vector<int> ranks = scoring::randomRanks(int(all.size()), draw);
    BoatChanges changes;
    for (std::size_t b = 0; b < all.size(); ++b)
        changes.push_back({all[b].id, {{"QualRg", ranks[b]}}});
    // The empty config leaves the stored grouping untouched.
    return write(changes, false, std::optional<store::GroupConfig>(), store::StepGroupQuali);
}

bool GroupFormation::resetAllowed() {
    if (!racesSailed())
        return true;
    ui_.message(Icon::Error,
                QStringLiteral("In der Gruppenwertung wurden bereits Wettfahrten gesegelt und "
                               "gewertet!\rDie Grundstellung ist nur vor dem ersten Start "
                               "möglich: Danach bliebe die Gruppenwertung ohne\rGruppenbildung, "
                               "und keine neue Gruppenbildung könnte ihr folgen.\r\rFür eine "
                               "neue Einteilung der Boote starten Sie bitte den Dialog \"Neue "
                               "Gruppen nach gesegelten Wettfahrten\"."),
                Buttons::Ok);
    return false;
}

bool GroupFormation::reset() {
    // Once races were sailed in the grouping, its classes and fixed races
    // are what the overall result stands on: no way back to none.
    if (!resetAllowed())
        return false;
    BoatChanges changes;
    for (const Boat& boat : boats())
        changes.push_back(
            {boat.id, {{"Gruppe", QVariant()}, {"PKl", QVariant()}, {"SK1", QVariant()}}});
    // Kind, pairing and the gold/silver values go to zero; the number of groups stays as stored.
    store::GroupConfig c = config();
    c.kind = 0;
    c.pairing = 0;
    c.goldBoats = 0;
    c.goldClass = 0;
    c.silverClass = 0;
    return write(changes, false, c, store::StepGroupReset);
}

bool GroupFormation::storeConfig(const store::GroupConfig& config) {
    return store::writeGroupConfig(views_.regatta, config);
}

bool GroupFormation::write(const BoatChanges& changes, bool fixRaces,
                           std::optional<store::GroupConfig> config, int step) {
    store::Table* segler = views_.segler.table();
    store::Table* klassen = views_.klassen.table();
    if (!segler || !klassen)
        return false;
    // Taken before the boats change, so the config records whether races had been sailed when this
    // write began.
    const bool sailed = racesSailed();
    store::StepGuard guard(step);
    try {
        std::optional<store::Table::Transaction> marks;
        // Scored races are fixed only when the caller asks and races were sailed. The classes
        // transaction opens first but commits only after the boats' transaction has committed.
        if (fixRaces && sailed) {
            marks.emplace(*klassen);
            const int field = klassen->layout().fieldIndex(QStringLiteral("Gewert_Wf"));
            for (int classNumber :
                 scoring::groupPrimaryClasses(scoring::loadClassSettings(views_))) {
                const store::RowId id = klassen->findByKey({classNumber});
                const QString stored = id >= 0 ? klassen->row(id).at(field).toString() : QString();
                // Only rows whose marks fixScoredRaces would change are written.
                if (stored != scoring::fixScoredRaces(stored))
                    klassen->updateFields(id, {{field, scoring::fixScoredRaces(stored)}});
            }
        }
        {
            store::Table::Transaction boats(*segler);
            const store::TableLayout& layout = segler->layout();
            for (const auto& [id, fields] : changes) {
                std::vector<std::pair<int, QVariant>> values;
                for (const auto& [name, value] : fields)
                    values.push_back({layout.fieldIndex(name), value});
                segler->updateFields(id, values);
            }
            boats.commit();
        }
        if (marks)
            marks->commit();
    } catch (const store::StoreError&) {
        store::showGeneralError(ui_, guard.current());
        return false;
    }
    // The classes tab and the results entry count the boats of a class
    // from the counts: they follow every change of the boats' classes.
    if (rules_) {
        rules_->markChanged();
        store::updateClassCounts(*rules_);
    }
    // Without a config, as for the random qualification ranks, the write ends here.
    if (!config)
        return true;
    config->racesSailed = sailed;
    return storeConfig(*config);
}

} // namespace entry
