/*
 * Holds the rules a protocol record of view Wf must pass, and the list keys_ of the KlWf keys of
 * the current class. setCurrentClass fills the list from the table, and beforeEdit and
 * beforeDelete remember the record's key in oldKey_. beforePost checks the race number and status,
 * builds the key with composeKey, computes the mean speed and stages replacedKey_ and addedKey_.
 * afterPost applies these to keys_ only after the post has gone through. Imports and multi-writes
 * skip the checks, and a multi-write leaves keys_ unchanged.
 */
#include "store/protocolrules.h"

#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/ui.h"

namespace store {

const QString noRaceNumberText = QStringLiteral(
    "Es wurde keine Wettfahrtnummer eingegeben!\rDies Feld darf nicht leer bleiben!");
const QString noRaceStatusText =
    QStringLiteral("Der Wettfahrt-Status wurde nicht eingegeben!\rBitte \"Gültige Wf\" oder "
                   "\"Abgebrochen\" eingeben, \rwenn die Wettfahrt abgebrochen wurde!");
const QString firstFinishBeforeStartText = QStringLiteral(
    "Die eingegebene Zielzeit des ersten Seglers ist kleiner als die Startzeit der Wettfahrt!");

QString protocolExistsText(const QString& race) {
    return QStringLiteral("Für die Wettfahrt  ") + race +
           QStringLiteral("  ist bereits ein Protokoll vorhanden!");
}

QString tooManyAbandonedStartsText(const QString& race) {
    return QStringLiteral("Für die Wettfahrt  ") + race +
           QStringLiteral("  sind bereits neun abgebrochene Starts erfasst!\rWeitere abgebrochene "
                          "Starts können nicht eingegeben werden.");
}

namespace {

const QString raceNumberField = QStringLiteral("WfNr");

bool startsWithDigit(const QString& text) {
    return !text.isEmpty() && text.at(0) >= u'0' && text.at(0) <= u'9';
}

// Minutes since midnight of "hh:mm"; a part that is no number counts 0.
int minutesOf(const QString& time) {
    return qMax(toInteger(time.mid(0, 2)), 0) * 60 + qMax(toInteger(time.mid(3, 2)), 0);
}

bool sameKey(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void ProtocolRules::setCurrentClass(int classNumber) {
    currentClass_ = classNumber;
    // The list is rebuilt from scratch; without a table it stays empty.
    keys_.clear();
    Table* table = ctx_.views.wf.table();
    if (!table)
        return;
    const int klWf = table->layout().fieldIndex("KlWf");
    const int klNr = table->layout().fieldIndex("KlNr");
    table->forEachRow([&](RowId, const Row& row) {
        if (store::classNumber(row.value(klNr).toString()) == classNumber)
            keys_ << row.value(klWf).toString();
    });
}

void ProtocolRules::takeOverKeys(const QList<QPair<QString, QString>>& renamed,
                                 const QStringList& added) {
    // The first two characters of a key composed with an empty race are taken as the class part.
    // Only new keys beginning with them are adopted, while a renamed old key is removed whatever
    // its class.
    const QString classPart = composeKlWf(currentClass_, QString(), QString(), 0).left(2);
    auto ofClass = [&](const QString& key) { return key.left(2) == classPart; };
    QStringList newKeys;
    for (const auto& [oldKey, newKey] : renamed) {
        keys_.removeAll(oldKey);
        newKeys << newKey;
    }
    newKeys << added;
    for (const QString& key : newKeys)
        if (ofClass(key) && !keys_.contains(key))
            keys_ << key;
}

// While the protocol tab writes the same race of other classes, the
// protocol being edited on the tab keeps its old key.
bool ProtocolRules::beforeEdit(View& wf) {
    if (!ctx_.flags.protocolMultiWrite)
        oldKey_ = wf.text("KlWf");
    return true;
}

bool ProtocolRules::beforeInsert(View&) {
    // An inserted record has no old key, so keyTaken exempts nothing and composeKey reuses
    // nothing.
    oldKey_.clear();
    return true;
}

void ProtocolRules::afterInsert(View& wf) {
    ctx_.protocolForm().showProtocol(wf, true);
}

void ProtocolRules::refuse(View& wf, const QString& text, const QString& focus) {
    ctx_.ui.message(Icon::Error, text, Buttons::Ok);
    ctx_.protocolForm().focusField(wf.name(), focus);
}

// A key is taken when the class's key list holds it, or when another
// protocol in the table has it (the list may miss protocols of other tabs).
bool ProtocolRules::keyTaken(View& wf, const QString& key) const {
    // On edit the record's own key does not count as taken. Every comparison ignores case.
    if (sameKey(key, oldKey_) && wf.state() == ViewState::Edit)
        return false;
    for (const QString& k : keys_)
        if (sameKey(k, key))
            return true;
    return wf.table() && wf.table()->findByKey({key}) >= 0;
}

bool ProtocolRules::composeKey(View& wf, QString& key) {
    const QString race = wf.text("WfNr").trimmed();
    // The first four characters of the key composed for class and race are used. A full key is
    // this prefix, the status letter and one digit.
    const QString prefix = composeKlWf(currentClass_, race, QString(), 0).left(4);
    const QString letter = wf.text("WfArt").trimmed().left(1).toUpper();
    // Any status but "A" gets the digit 1. A race may hold only one of the V1, K1 and G1 keys, so
    // all three are looked up: entering "K" while "…V1" exists is refused.
    if (letter != u'A') {
        key = prefix + letter + u'1';
        const QStringList valid = {prefix + "V1", prefix + "K1", prefix + "G1"};
        // When an edited record already holds one of the three keys, no lookup is made at all.
        const bool alreadyValid =
            wf.state() == ViewState::Edit && valid.contains(oldKey_.toUpper());
        if (!alreadyValid)
            for (const QString& k : valid)
                if (keyTaken(wf, k)) {
                    refuse(wf, protocolExistsText(race), raceNumberField);
                    return false;
                }
        return true;
    }
    // An abandoned protocol that is edited and already has an A key of the same class and race
    // keeps its number, e.g. "…A3" stays "…A3" rather than being moved to the first free number.
    if (wf.state() == ViewState::Edit && oldKey_.size() == 6 &&
        oldKey_.left(5).toUpper() == prefix + u'A') {
        key = oldKey_;
        return true;
    }
    // The first free number from 1 to 9 is taken, e.g. "…A3" when A1 and A2 exist. When all nine
    // are taken the post is refused.
    for (int n = 1; n <= 9; ++n) {
        key = prefix + u'A' + QString::number(n);
        if (!keyTaken(wf, key))
            return true;
    }
    refuse(wf, tooManyAbandonedStartsText(race), raceNumberField);
    return false;
}

bool ProtocolRules::computeMeanSpeed(View& wf) {
    const QString start = wf.text("WfStart");
    const QString finish = wf.text("ZielErster");
    const QString length = wf.text("BahnLaenge").trimmed();
    if (!startsWithDigit(start) || !startsWithDigit(finish) || length.isEmpty()) {
        wf.setValue("MGeschw", QVariant());
        return true;
    }
    // There is no wrap past midnight: a start of 23:50 and a finish of 00:10 give -1420, which is
    // refused like an equal time.
    const int d = minutesOf(finish) - minutesOf(start);
    if (d < 1) {
        wf.setValue("MGeschw", QVariant());
        refuse(wf, firstFinishBeforeStartText, raceNumberField);
        return false;
    }
    const double miles = parseDecimal(length, 2, ctx_.ui);
    if (miles < 0) {
        // The course length was told to be no number; it wants correcting.
        wf.setValue("MGeschw", QVariant());
        ctx_.protocolForm().focusField(wf.name(), QStringLiteral("BahnLaenge"));
        return false;
    }
    // Miles per minute times 60 gives miles per hour, e.g. 5 miles in 50 minutes gives 6.
    wf.setValue("MGeschw", formatNumber(miles / d * 60, 7, 1));
    return true;
}

bool ProtocolRules::beforePost(View& wf) {
    // The staged keys are cleared first, so that a refused or skipped post leaves afterPost
    // nothing to apply.
    replacedKey_.clear();
    addedKey_.clear();
    if (ctx_.flags.import || ctx_.flags.protocolMultiWrite)
        return true;
    // KlNr is always set to the current class before the checks run.
    wf.setValue("KlNr", QString::number(currentClass_));
    const QString race = wf.text("WfNr").trimmed();
    if (race.isEmpty()) {
        refuse(wf, noRaceNumberText, raceNumberField);
        return false;
    }
    wf.setValue("WfNr", race);
    if (wf.text("WfArt").trimmed().isEmpty()) {
        refuse(wf, noRaceStatusText, raceNumberField);
        return false;
    }
    QString key;
    if (!composeKey(wf, key) || !computeMeanSpeed(wf))
        return false;
    // The key is written and staged only for an insert or a changed key. On an insert oldKey_ is
    // empty, so replacedKey_ stays empty.
    if (wf.state() == ViewState::Insert || key != oldKey_) {
        // The character at index 4 is the status letter. Turning an existing valid protocol into
        // an abandoned one clears the three count fields.
        const bool becomesAbandoned = wf.state() == ViewState::Edit && key.at(4) == u'A' &&
                                      oldKey_.mid(4, 1).toUpper() != QStringLiteral("A");
        if (becomesAbandoned) {
            wf.setValue("SegGezeitet", QVariant());
            wf.setValue("PkDnf", QVariant());
            wf.setValue("PkDna", QVariant());
        }
        wf.setValue("KlWf", key);
        replacedKey_ = oldKey_;
        addedKey_ = key;
    }
    return true;
}

void ProtocolRules::afterPost(View&) {
    // A multi-write only marks the group changed and leaves keys_ and the remembered keys as they
    // are.
    if (ctx_.flags.protocolMultiWrite) {
        ctx_.markChanged();
        return;
    }
    if (!addedKey_.isEmpty()) {
        // The old key is removed before the new one is added, so a renamed protocol is listed
        // once.
        keys_.removeAll(replacedKey_);
        if (!keys_.contains(addedKey_))
            keys_ << addedKey_;
    }
    replacedKey_.clear();
    addedKey_.clear();
    oldKey_.clear();
    // During a bulk update the group is not marked changed here.
    if (!ctx_.flags.bulkUpdate)
        ctx_.markChanged();
}

bool ProtocolRules::beforeDelete(View& wf) {
    // The key is remembered before the delete, so afterDelete can still drop it from the list once
    // the record is gone.
    oldKey_ = wf.text("KlWf");
    return true;
}

void ProtocolRules::afterDelete(View&) {
    keys_.removeAll(oldKey_);
    oldKey_.clear();
    ctx_.markChanged();
}

void ProtocolRules::afterScroll(View& wf) {
    // The view's insert state is passed on, so the form knows whether the shown protocol is a new
    // one.
    ctx_.protocolForm().showProtocol(wf, wf.state() == ViewState::Insert);
}

} // namespace store
