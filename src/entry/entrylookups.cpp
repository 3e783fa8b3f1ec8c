/*
 * Looks up the entry panel's fields in the club and boat-type files. A club gives its person's
 * federation number, a federation number gives the club, and the boat type gives the yardstick
 * when the class needs one. Each lookup writes through setValue or the entry view. When asked to
 * post, it posts either the crew record or the pending entry. A miss that is not a plain "none" is
 * offered to the chooser. changed() tells the widgets to show the new values.
 */
#include "entry/entriespresenter.h"

#include "entry/classnumber.h"
#include "entry/entryfields.h"
#include "master/boatdatabase.h"
#include "master/clubdatabase.h"
#include "store/entryrules.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/settings.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QScopedValueRollback>

// The entries tab's lookups: clubs, federation numbers and boat types
// from the master files, as a field is left or searched.
namespace entry {

using namespace entryfields;
using store::Answer;
using store::Buttons;
using store::Icon;
using store::ViewState;

// --- lookups -----------------------------------------------------------------------

bool EntriesPresenter::lookUpClub(const QString& clubField, bool post) {
    // Club fields end in "Club", so chopping four characters leaves the person's prefix: "StmClub"
    // gives "Stm", and its number field is "StmDSV".
    const QString person = clubField.chopped(4);
    const QString dsvField = person + QStringLiteral("DSV");
    const QString club = recordText(clubField).trimmed();
    const bool crewMember = isCrewField(clubField);
    // Every exit goes through done(). Without post it reports success. With post it returns the
    // result of posting the crew record (crew fields) or the pending entry.
    auto done = [&] { return !post || (crewMember ? postCrew() : postIfEditing()); };
    // With federation numbers suppressed in the regatta options, the number field is emptied
    // whatever the club.
    if (entryOptionsOf(panel_.views().regatta).dsvSuppressed) {
        setValue(dsvField, QString());
        return done();
    }
    // An empty club clears the number. A missing club file leaves the number as it was.
    if (club.isEmpty() || !clubs_) {
        if (club.isEmpty())
            setValue(dsvField, QString());
        return done();
    }
    const master::Lookup found = clubs_->numberOf(club);
    if (found.kind == master::Lookup::Kind::Found) {
        setValue(dsvField, found.value);
        return done();
    }
    // Kind::None clears the number, while any other kind that is not Found keeps it. In both cases
    // the chooser gets the typed club, and a cancelled choice changes nothing more.
    if (found.kind == master::Lookup::Kind::None)
        setValue(dsvField, QString());
    if (chooseClub_)
        if (const auto pick = chooseClub_(club))
            takeClub(clubField, *pick);
    Q_EMIT changed();
    return done();
}

// Writes the picked club and its number, leaving the number empty when the regatta suppresses
// federation numbers. Always returns true.
bool EntriesPresenter::takeClub(const QString& clubField, const std::pair<QString, QString>& pick) {
    const QString dsvField = clubField.chopped(4) + QStringLiteral("DSV");
    setValue(clubField, pick.first);
    setValue(dsvField,
             entryOptionsOf(panel_.views().regatta).dsvSuppressed ? QString() : pick.second);
    return true;
}

void EntriesPresenter::searchClub(const QString& clubField) {
    if (!isFieldEnabled(clubField) || !chooseClub_)
        return;
    // Crew fields are written to the crew record without an entry edit; other persons' fields need
    // ensureEditing to succeed first.
    if (!isCrewField(clubField) && !ensureEditing())
        return;
    const auto pick = chooseClub_(recordText(clubField).trimmed());
    if (!pick)
        return;
    takeClub(clubField, *pick);
    // The pick already filled club and number, so the check owed by this field on leaving is
    // dropped.
    unchecked_.remove(clubField);
    isCrewField(clubField) ? postCrew() : postIfEditing();
    Q_EMIT changed();
    // On past the federation number.
    const int person = persons.indexOf(clubField.chopped(4));
    if (person >= 0 && person + 1 < persons.size())
        Q_EMIT focusRequested(control(persons[person + 1] + QStringLiteral("Name")));
}

bool EntriesPresenter::lookUpDsv(const QString& dsvField, bool post) {
    if (entryOptionsOf(panel_.views().regatta).dsvSuppressed)
        return true;
    // Chopping "DSV" (three characters) gives the prefix, so "VschDSV" pairs with "VschClub".
    const QString clubField = dsvField.chopped(3) + QStringLiteral("Club");
    const QString number = recordText(dsvField).trimmed();
    const bool crewMember = isCrewField(dsvField);
    // An empty number or no club file leaves the club as it is.
    if (!number.isEmpty() && clubs_) {
        const QString club = clubs_->abbreviationOf(number);
        // An unknown number is reported, the club cleared and the number field refused. False is
        // returned without posting.
        if (club.isEmpty()) {
            panel_.ui().message(
                Icon::Warning,
                QStringLiteral("Die DSV-Nr.  \"") + number +
                    QStringLiteral("\"  wurde in der Clubs-Datei  n i c h t  gefunden!"),
                Buttons::Ok);
            setValue(clubField, QString());
            refuse(dsvField);
            return false;
        }
        setValue(clubField, club);
    }
    return !post || (crewMember ? postCrew() : postIfEditing());
}

// The yardstick is looked up for every type typed when the settings say
// so, else for classes that are sailed on times or started one by one.
bool EntriesPresenter::yardstickWanted() const {
    // The settings switch comes first: when it is set, every class gets the yardstick.
    if (!settingsFile_.isEmpty() && store::readImmerYstick(store::IniFile(settingsFile_)))
        return true;
    // The entry's own primary class decides. When that is 0, the chosen view class stands in,
    // except in the all-classes view, where slot 0 is read.
    int classNumber = store::classNumber(segler().text("PKl"));
    if (classNumber == 0 && !allClasses_)
        classNumber = chosenClass_;
    const store::ClassSlot& slot = panel_.rules().classTable()[classNumber];
    if (!slot.exists)
        return false;
    const QString scoring = slot.wertArt.trimmed().toUpper();
    const QString result = slot.ergArt.trimmed().toUpper();
    // The result kind counts as timed when its trimmed, uppercased text is contained in "ZUS", so
    // "Z", "U", "S", "ZU", "US" and "ZUS" all qualify. Empty is excluded first, because an empty
    // string is contained in every string.
    const bool timed = !result.isEmpty() && QStringLiteral("ZUS").contains(result);
    // With scoring "I" or "G" no yardstick is wanted, even for a timed or one-by-one start; with
    // result kind "U" and scoring "Y" one is.
    return (slot.kangaroo || timed) && scoring != u'I' && scoring != u'G';
}

bool EntriesPresenter::lookUpBoat(bool post) {
    auto done = [&] { return !post || postIfEditing(); };
    const QString type = segler().text("Boot").trimmed();
    // No yardstick wanted, no type or no boat file: the yardstick is cleared, then the entry may
    // be posted.
    if (!yardstickWanted() || type.isEmpty() || !boats_) {
        segler().setValue("Ystck", QVariant());
        return done();
    }
    const master::Lookup found = boats_->yardstickOf(type, false);
    if (found.kind == master::Lookup::Kind::Found) {
        segler().setValue("Ystck", found.value);
        return done();
    }
    // As for clubs: None clears the yardstick and other misses keep it. A pick replaces both the
    // type and the yardstick.
    if (found.kind == master::Lookup::Kind::None)
        segler().setValue("Ystck", QVariant());
    if (chooseBoat_)
        if (const auto pick = chooseBoat_(type)) {
            segler().setValue("Boot", pick->first);
            segler().setValue("Ystck", pick->second);
        }
    Q_EMIT changed();
    return done();
}

void EntriesPresenter::searchBoat() {
    // Needs the field enabled, a chooser and an entry in edit, checked in that order.
    if (!isFieldEnabled(QStringLiteral("Boot")) || !chooseBoat_ || !ensureEditing())
        return;
    const auto pick = chooseBoat_(segler().text("Boot").trimmed());
    if (!pick)
        return;
    segler().setValue("Boot", pick->first);
    segler().setValue("Ystck", pick->second);
    unchecked_.remove(QStringLiteral("Boot"));
    postIfEditing();
    Q_EMIT changed();
}

void EntriesPresenter::cellChanged(const QString& field) {
    // Grid edits run the same lookups with post false, and only while the entry view is editing. A
    // typed country is uppercased in place.
    if (!segler().isEditing())
        return;
    if (endsWith(field, "Club"))
        lookUpClub(field, false);
    else if (endsWith(field, "DSV"))
        lookUpDsv(field, false);
    else if (is(field, "Boot"))
        lookUpBoat(false);
    else if (is(field, "Nat"))
        segler().setValue(field, segler().text(field).toUpper());
}

} // namespace entry
