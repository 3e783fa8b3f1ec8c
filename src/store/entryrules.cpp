#include "store/entryrules.h"

#include "store/entrykey.h"
#include "store/errorbox.h"
#include "store/keys.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/stepnumbers.h"

#include <QSet>

#include <algorithm>

namespace store {

namespace {

const QString sailNumberField = QStringLiteral("EdSNr");
// Deleting the results and the crew record of a deleted entry.
constexpr int deleteDependantsStep = 175;

bool sameText(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The regatta record is the one record of its view; a view that lost its
// place is put back on it, so that nothing edits a record that is not there.
bool onRegattaRecord(View& regatta) {
    if (!regatta.isOpen())
        return false;
    return regatta.isEditing() || regatta.currentRowId() >= 0 || regatta.first();
}

// Writes the last country code into the regatta record. This is no change
// of the user's: the regatta rules leave the changed flag alone.
void storeLastCountry(View& regatta, const QString& country) {
    if (!onRegattaRecord(regatta))
        return;
    const bool wasEditing = regatta.isEditing();
    if (!wasEditing && !regatta.edit())
        return;
    regatta.setValue("LastLK", country);
    if (!wasEditing)
        regatta.post();
}

bool usesCountryCodes(View& regatta) {
    return onRegattaRecord(regatta) && regatta.boolean("Land");
}

// The crew maintenance moves and deletes crew records, which would drop a
// pending edit of the crew form: it is posted first.
void postPendingCrewEdit(RegattaViews& views) {
    if (views.crew.isOpen() && views.crew.isEditing() && !views.crew.post())
        views.crew.cancel();
}

} // namespace

void EntryRules::forget() {
    oldCountry_.clear();
    oldSailNumber_.clear();
    oldKey_.clear();
    oldPrimaryClass_.clear();
}

bool EntryRules::beforeEdit(View& segler) {
    oldCountry_ = segler.text("Nat");
    oldSailNumber_ = segler.text("SNr");
    oldKey_ = segler.text("SSNr");
    oldPrimaryClass_ = segler.text("PKl").trimmed();
    return true;
}

bool EntryRules::beforeInsert(View&) {
    forget();
    return true;
}

void EntryRules::newRecord(View& segler) {
    View& regatta = ctx_.views.regatta;
    if (usesCountryCodes(regatta))
        segler.setValue("Nat", regatta.text("LastLK"));
    segler.setValue("CheckIn", false);
    segler.setValue("SegelAnw", false);
    segler.setValue("MeldeKarte", false);
}

bool EntryRules::beforePost(View& segler) {
    insertPost_ = segler.state() == ViewState::Insert;
    sailNumberChanged_ = false;
    if (ctx_.flags.import)
        return true;
    EntryFormChecks& form = ctx_.entryForm();
    if (!form.checkPendingEntryFields(segler))
        return false;
    sailNumberChanged_ =
        !sameText(segler.text("SNr"), oldSailNumber_) || !sameText(segler.text("Nat"), oldCountry_);

    const EntryFormView formView = form.entryFormView();
    EntryKeyEdit edit;
    edit.sailNumber = segler.text("SNr").trimmed();
    edit.country = segler.text("Nat").trimmed();
    edit.primaryClass = segler.text("PKl").trimmed();
    edit.oldSailNumber = oldSailNumber_.trimmed();
    edit.oldCountry = oldCountry_.trimmed();
    edit.oldKey = oldKey_;
    edit.oldPrimaryClass = oldPrimaryClass_;
    edit.isNew = segler.state() == ViewState::Insert;
    edit.showingAllClasses = formView.showingAllClasses;
    edit.chosenClass = formView.chosenClass;

    postPendingCrewEdit(ctx_.views);
    EntryKeyCheck keyCheck(ctx_.views, ctx_.ui);
    const EntryKeyResult result = keyCheck.check(edit);
    if (!result.accepted) {
        if (result.cancelEdit)
            segler.cancel();
        else
            form.focusField(segler.name(), sailNumberField);
        return false;
    }
    if (result.primaryClass != segler.text("PKl").trimmed())
        segler.setValue("PKl", result.primaryClass);
    if (result.key != segler.text("SSNr"))
        segler.setValue("SSNr", result.key);
    if (result.clearSecondaryClasses)
        for (int i = 1; i <= 5; ++i)
            segler.setValue(QStringLiteral("SK%1").arg(i), QVariant());

    if (!form.editingInEntryGrid() && !form.runEntryLookups(segler))
        return false;
    return keyCheck.apply(edit, result);
}

void EntryRules::afterPost(View& segler) {
    const bool inserted = insertPost_;
    const bool sailNumberChanged = sailNumberChanged_;
    ctx_.entryForm().entryPosted(sailNumberChanged);
    if (sailNumberChanged) {
        sailNumberChanged_ = false;
        if (!inserted) {
            renumberEntries(segler);
        } else {
            if (usesCountryCodes(ctx_.views.regatta))
                storeLastCountry(ctx_.views.regatta, segler.text("Nat"));
            renumberEntries(segler, std::max(segler.position() - 1, 0));
        }
    }
    forget();
    ctx_.markChanged();
}

bool EntryRules::beforeDelete(View& segler) {
    deletedKey_ = segler.text("SSNr");
    return true;
}

void EntryRules::afterDelete(View& segler) {
    if (!ctx_.flags.multiDelete)
        renumberEntries(segler);
    removeEntryDependants(ctx_.views, ctx_.ui, deletedKey_);
    deletedKey_.clear();
    ctx_.markChanged();
}

bool removeEntryDependants(RegattaViews& views, Ui& ui, const QString& key) {
    if (key.isEmpty())
        return true;
    OwnView ergeb(views.ergeb, Filter::equal("SSNr", key));
    bool removed = removeAll(ergeb);
    if (removed) {
        postPendingCrewEdit(views);
        removed = crewEntryDeleted(views, key);
    }
    if (!removed)
        showGeneralError(ui, deleteDependantsStep);
    return removed;
}

void renumberEntries(View& view, int from) {
    Table* table = view.table();
    if (!table || !view.isOpen())
        return;
    const std::vector<RowId> ids = view.rowIds();
    std::vector<std::pair<RowId, QVariant>> numbers;
    for (int pos = std::max(from, 0); pos < int(ids.size()); ++pos)
        numbers.emplace_back(ids[pos], pos + 1);
    table->updateColumn(table->layout().fieldIndex("LNr"), numbers);
}

bool fillMissingCrewRecords(RegattaViews& views, Ui& ui) {
    View& crew = views.crew;
    Table* entries = views.segler.table();
    if (!crew.isOpen() || !entries)
        return true;
    StepGuard step(StepCrewRecords);
    try {
        QSet<QString> present;
        const int crewKey = crew.table()->layout().fieldIndex("SSNr");
        crew.table()->forEachRow([&](RowId, const Row& row) {
            present.insert(row.value(crewKey).toString().toLower());
        });
        const int key = entries->layout().fieldIndex("SSNr");
        QStringList missing;
        entries->forEachRow([&](RowId, const Row& row) {
            const QString k = row.value(key).toString();
            if (!k.isEmpty() && !present.contains(k.toLower()))
                missing << k;
        });
        ViewStateGuard guard(crew);
        for (const QString& k : missing) {
            crew.insert();
            crew.setValue("SSNr", k);
            crew.post();
        }
    } catch (const StoreError&) {
        if (crew.isEditing())
            crew.cancel();
        showGeneralError(ui, step.current());
        return false;
    }
    return true;
}

} // namespace store
