#include "store/classrules.h"

#include "store/finalparams.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/ui.h"

namespace store {

const QString classHasEntriesText = QStringLiteral(
    "Der zu löschenden Klasse sind noch Segler zugeordnet!\rBitte ordnen Sie die Segler anderen "
    "Klassen zu, oder löschen Sie die Segler!\rDanach können Sie die leere Klasse löschen!");

namespace {
const QString classNumberField = QStringLiteral("EdKlNr");
}

bool ClassRules::beforeEdit(View& klassen) {
    oldNumber_ = ctx_.classForm().shownClassNumber(klassen);
    ctx_.classForm().clearClassNumberModified();
    return true;
}

bool ClassRules::beforeInsert(View& klassen) {
    oldNumber_ = ClassTable::NoClass;
    ctx_.classForm().focusField(klassen.name(), classNumberField);
    return true;
}

bool ClassRules::beforePost(View& klassen) {
    const bool empty = klassen.isNull("KlNr");
    const int number = klassen.integer("KlNr");
    if (empty || number != oldNumber_ || ctx_.classForm().classNumberModified()) {
        if (!ctx_.classForm().checkClassNumber(klassen, oldNumber_)) {
            ctx_.classForm().focusField(klassen.name(), classNumberField);
            return false;
        }
        if (klassen.state() == ViewState::Edit && number != oldNumber_)
            ctx_.classes.clear(oldNumber_);
    }
    if (!ctx_.classForm().checkClassRecord(klassen))
        return false;
    if (klassen.state() == ViewState::Insert) {
        klassen.setValue("ZtVersatz", QString(24, u'0'));
        klassen.setValue("StartZeit", QStringLiteral("00:00:00").repeated(15));
    }
    return true;
}

void ClassRules::afterPost(View& klassen) {
    oldNumber_ = ClassTable::NoClass;
    const int number = klassen.integer("KlNr");
    if (ClassTable::isClassNumber(number)) {
        ClassSlot& slot = ctx_.classes[number];
        slot.exists = true;
        slot.name = klassen.text("KlName");
        slot.klArt = klassen.text("Kl_Art");
        slot.kangaroo = isKangarooKind(klassen.text("W_Art"));
    }
    if (!ctx_.flags.bulkUpdate)
        ctx_.markChanged();
}

bool ClassRules::beforeDelete(View& klassen) {
    oldNumber_ = klassen.integer("KlNr");
    if (classHasEntries(ctx_.views.seg, oldNumber_)) {
        ctx_.ui.message(Icon::Error, classHasEntriesText, Buttons::Ok);
        return false;
    }
    return true;
}

void ClassRules::afterDelete(View&) {
    ctx_.classes.clear(oldNumber_);
    oldNumber_ = ClassTable::NoClass;
    ctx_.markChanged();
}

void ClassRules::afterCancel(View&) {
    oldNumber_ = ClassTable::NoClass;
    loadClassTable(ctx_.classes, ctx_.views.klass, ctx_.views.regatta, ctx_.qualificationClass);
}

} // namespace store
