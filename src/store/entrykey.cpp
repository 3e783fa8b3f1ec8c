#include "store/entrykey.h"

#include "store/errorbox.h"
#include "store/keys.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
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

} // namespace

EntryKeyResult EntryKeyCheck::check(const EntryKeyEdit& edit) {
    EntryKeyResult result;
    result.primaryClass = edit.primaryClass.trimmed();
    if (result.primaryClass.isEmpty() && !edit.showingAllClasses && edit.chosenClass > 0)
        result.primaryClass = QString::number(edit.chosenClass);
    const int classNumber = store::classNumber(result.primaryClass);

    const bool sailChanged =
        !sameText(edit.sailNumber, edit.oldSailNumber) || !sameText(edit.country, edit.oldCountry);
    const bool classChanged = store::classNumber(edit.oldPrimaryClass) != classNumber;
    result.key = edit.oldKey;
    if (!edit.sailNumber.isEmpty() && !sailChanged && !classChanged) {
        result.accepted = true;
        return result;
    }
    if (edit.sailNumber.isEmpty()) {
        ui_.message(Icon::Error, emptySailNumberText, Buttons::Ok);
        return result;
    }

    QString candidate = composeSSNr(edit.sailNumber, edit.country, classNumber);
    StepGuard step(StepEntryKey);
    try {
        if (!makeUnique(candidate, edit.oldKey, classNumber > 0))
            return result;
        if (!edit.oldKey.isEmpty() && candidate != edit.oldKey && sailChanged) {
            if (ui_.message(Icon::Confirmation, keyChangedText, Buttons::YesNo) != Answer::Yes) {
                result.cancelEdit = true;
                return result;
            }
        }
    } catch (const StoreError&) {
        showGeneralError(ui_, step.current());
        return result;
    }
    result.key = candidate;
    result.clearSecondaryClasses =
        classNumber == 0 && store::classNumber(edit.oldPrimaryClass) != 0;
    result.carryKey = !edit.oldKey.isEmpty() && candidate != edit.oldKey;
    result.newCrewRecord = edit.isNew || edit.oldKey.isEmpty();
    result.accepted = true;
    return result;
}

bool EntryKeyCheck::apply(const EntryKeyEdit& edit, const EntryKeyResult& result) {
    if (result.carryKey && !carryKeyChange(edit.oldKey, result.key))
        return false;
    if (result.newCrewRecord) {
        StepGuard step(StepEntryKey);
        try {
            if (!crewEntryInserted(views_, result.key))
                throw StoreError(QStringLiteral("Crew nicht angelegt."));
        } catch (const StoreError&) {
            showGeneralError(ui_, step.current());
            return false;
        }
    }
    return true;
}

// Looks the candidate up among all entries by key, without touching the
// views the user sees.
bool EntryKeyCheck::makeUnique(QString& candidate, const QString& oldKey, bool hasClass) {
    const View& seg = views_.seg;
    const Table* entries = seg.table();
    if (!entries || !seg.isOpen())
        return true;
    StepGuard step(StepEntryKeyLookup);
    const int keyField = entries->layout().fieldIndex("SSNr");
    for (;;) {
        const RowId id = entries->findByKey({candidate});
        if (id < 0 || sameText(entries->row(id).value(keyField).toString(), oldKey))
            return true;
        if (hasClass) {
            ui_.message(Icon::Error, duplicateText, Buttons::Ok);
            return false;
        }
        candidate = raiseSerial(candidate);
    }
}

bool EntryKeyCheck::carryKeyChange(const QString& oldKey, const QString& newKey) {
    StepGuard step(StepEntryKeyResults);
    try {
        OwnView ergeb(views_.ergeb, Filter::equal("SSNr", newKey));
        if (!removeAll(ergeb)) {
            showGeneralError(ui_, step.current());
            return false;
        }
        step.set(StepEntryKeyCarry);
        ergeb.setFilter(Filter::equal("SSNr", oldKey));
        while (ergeb.first()) {
            // A refused edit or post would leave the record where it is and
            // the loop would never end.
            if (!ergeb.edit())
                throw StoreError(QStringLiteral("Ergebnis nicht geändert."));
            ergeb.setValue("SSNr", newKey);
            ergeb.setValue("SNr", sailNumberOfKey(newKey));
            ergeb.setValue("Nat", countryOfKey(newKey));
            if (!ergeb.post()) {
                ergeb.cancel();
                throw StoreError(QStringLiteral("Ergebnis nicht geändert."));
            }
        }
        if (!crewKeyChanged(views_, oldKey, newKey))
            throw StoreError(QStringLiteral("Crew nicht geändert."));
    } catch (const StoreError&) {
        showGeneralError(ui_, step.current());
        return false;
    }
    return true;
}

namespace {

// The crew records of a key, looked up without regard to case as every
// entry key, in a view of their own.
OwnView crewOf(RegattaViews& views, const QString& key) {
    return OwnView(views.crew, Filter::equal("SSNr", key), true);
}

} // namespace

bool crewEntryInserted(RegattaViews& views, const QString& key) {
    if (!views.crew.isOpen())
        return true;
    OwnView crew = crewOf(views, key);
    if (!removeAll(crew) || !crew.insert())
        return false;
    crew.setValue("SSNr", key);
    return crew.post();
}

bool crewKeyChanged(RegattaViews& views, const QString& oldKey, const QString& newKey) {
    if (!views.crew.isOpen())
        return true;
    OwnView taken = crewOf(views, newKey);
    if (!removeAll(taken))
        return false;
    OwnView crew = crewOf(views, oldKey);
    if (!crew.first())
        return true;
    if (!crew.edit())
        return false;
    crew.setValue("SSNr", newKey);
    return crew.post();
}

bool crewEntryDeleted(RegattaViews& views, const QString& key) {
    if (!views.crew.isOpen())
        return true;
    OwnView crew = crewOf(views, key);
    return removeAll(crew);
}

} // namespace store
