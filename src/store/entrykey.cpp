#include "store/entrykey.h"

#include "store/errorbox.h"
#include "store/keys.h"
#include "store/regattaviews.h"
#include "store/ui.h"

namespace store {

namespace {

const QString emptySailNumberText = QStringLiteral(
    "Bitte eine Segel-Nummer eingeben! Dies Feld darf nicht leer bleiben!\r\rZum Löschen dieses "
    "Seglers in der Navigationsleiste (links unten)\rauf \"x\" oder \"-\" klicken.");
const QString duplicateText = QStringLiteral(
    "Diese Segel-Nummer ist unter diesem Nationalitäts-Kennzeichen\rin dieser Klasse bereits "
    "vorhanden! \rGleiche Segel-Nummern sind nur mit unterschiedlichen\rNationalitäts-Kennzeichen "
    "oder in unterschiedlichen Klassen erlaubt.");
const QString keyChangedText =
    QStringLiteral("Sie haben die Segel-Nr. oder das Landeskennzeichen geändert!\rSoll die "
                   "geänderte Segel-Nr. Übernommen werden?");

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Deletes every record the view shows, e.g. after narrowing it to one key.
void deleteAllShown(View& view) {
    while (view.first())
        view.remove();
}

} // namespace

EntryKeyResult EntryKeyCheck::check(const EntryKeyEdit& edit) {
    EntryKeyResult result;
    result.primaryClass = edit.primaryClass.trimmed();
    if (result.primaryClass.isEmpty() && !edit.showingAllClasses && edit.chosenClass > 0)
        result.primaryClass = QString::number(edit.chosenClass);
    const int klasse = classNumber(result.primaryClass);

    const bool sailChanged =
        !sameText(edit.sailNumber, edit.oldSailNumber) || !sameText(edit.country, edit.oldCountry);
    const bool classChanged = classNumber(edit.oldPrimaryClass) != klasse;
    result.key = edit.oldKey;
    if (!edit.sailNumber.isEmpty() && !sailChanged && !classChanged) {
        result.accepted = true;
        return result;
    }
    if (edit.sailNumber.isEmpty()) {
        ui_.message(Icon::Error, emptySailNumberText, Buttons::Ok);
        return result;
    }

    QString candidate = composeSSNr(edit.sailNumber, edit.country, klasse);
    try {
        if (!makeUnique(candidate, edit.oldKey, klasse > 0))
            return result;
        Step::set(162);
        if (!edit.oldKey.isEmpty() && candidate != edit.oldKey && sailChanged) {
            if (ui_.message(Icon::Confirmation, keyChangedText, Buttons::YesNo) != Answer::Yes) {
                result.cancelEdit = true;
                Step::reset();
                return result;
            }
        }
    } catch (const StoreError&) {
        showGeneralError(ui_, Step::current());
        return result;
    }
    Step::reset();
    result.key = candidate;
    result.clearSecondaryClasses = klasse == 0 && classNumber(edit.oldPrimaryClass) != 0;
    result.carryKey = !edit.oldKey.isEmpty() && candidate != edit.oldKey;
    result.newCrewRecord = edit.isNew || edit.oldKey.isEmpty();
    result.accepted = true;
    return result;
}

bool EntryKeyCheck::apply(const EntryKeyEdit& edit, const EntryKeyResult& result) {
    if (result.carryKey && !carryKeyChange(edit.oldKey, result.key))
        return false;
    if (result.newCrewRecord) {
        try {
            Step::set(162);
            crewEntryInserted(views_, result.key);
        } catch (const StoreError&) {
            showGeneralError(ui_, Step::current());
            return false;
        }
        Step::reset();
    }
    return true;
}

bool EntryKeyCheck::makeUnique(QString& candidate, const QString& oldKey, bool hasClass) {
    View& seg = views_.seg;
    ViewStateGuard guard(seg);
    seg.setOrder({});
    seg.clearFilter();
    Step::set(161);
    bool restart = true;
    while (restart) {
        restart = false;
        for (bool ok = seg.first(); ok; ok = seg.next()) {
            const QString key = seg.text("SSNr");
            if (!sameText(key, candidate) || sameText(key, oldKey))
                continue;
            if (hasClass) {
                ui_.message(Icon::Error, duplicateText, Buttons::Ok);
                Step::reset();
                return false;
            }
            candidate = raiseSerial(candidate);
            restart = true;
            break;
        }
    }
    return true;
}

bool EntryKeyCheck::carryKeyChange(const QString& oldKey, const QString& newKey) {
    View& ergeb = views_.ergeb;
    try {
        ViewStateGuard guard(ergeb);
        Step::set(171);
        ergeb.setOrder({});
        ergeb.setFilter(Filter::equal("SSNr", newKey));
        deleteAllShown(ergeb);
        Step::set(172);
        ergeb.setFilter(Filter::equal("SSNr", oldKey));
        while (ergeb.first()) {
            ergeb.edit();
            ergeb.setValue("SSNr", newKey);
            ergeb.setValue("SNr", sailNumberOfKey(newKey));
            ergeb.setValue("Nat", countryOfKey(newKey));
            ergeb.post();
        }
    } catch (const StoreError&) {
        showGeneralError(ui_, Step::current());
        return false;
    }
    crewKeyChanged(views_, oldKey, newKey);
    return true;
}

namespace {
View* openCrew(RegattaViews& views) {
    return views.crew.isOpen() ? &views.crew : nullptr;
}
} // namespace

void crewEntryInserted(RegattaViews& views, const QString& key) {
    View* crew = openCrew(views);
    if (!crew)
        return;
    crewEntryDeleted(views, key);
    ViewStateGuard guard(*crew);
    crew->insert();
    crew->setValue("SSNr", key);
    crew->post();
}

void crewKeyChanged(RegattaViews& views, const QString& oldKey, const QString& newKey) {
    View* crew = openCrew(views);
    if (!crew)
        return;
    crewEntryDeleted(views, newKey);
    ViewStateGuard guard(*crew);
    crew->clearFilter();
    if (crew->locate({"SSNr"}, {oldKey}, true)) {
        crew->edit();
        crew->setValue("SSNr", newKey);
        crew->post();
    }
}

void crewEntryDeleted(RegattaViews& views, const QString& key) {
    View* crew = openCrew(views);
    if (!crew)
        return;
    // Crew keys are looked up without regard to case, as every entry key.
    ViewStateGuard guard(*crew);
    crew->clearFilter();
    while (crew->locate({"SSNr"}, {key}, true))
        crew->remove();
}

} // namespace store
