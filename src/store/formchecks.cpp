#include "store/formchecks.h"

#include "store/classtable.h"
#include "store/view.h"

namespace store {

void ClassFormChecks::focusField(const QString&, const QString&) {}

int ClassFormChecks::shownClassNumber(const View& klassen) {
    return klassen.isNull("KlNr") ? ClassTable::NoClass : klassen.integer("KlNr");
}

bool ClassFormChecks::checkClassNumber(View&, int) {
    return true;
}

bool ClassFormChecks::checkClassRecord(View&) {
    return true;
}

void EntryFormChecks::focusField(const QString&, const QString&) {}

bool EntryFormChecks::checkPendingEntryFields(View&) {
    return true;
}

bool EntryFormChecks::runEntryLookups(View&) {
    return true;
}

void EntryFormChecks::entryPosted(bool) {}

bool ResultFormChecks::checkPendingResultFields(View&) {
    return true;
}

void ResultFormChecks::showResultsRow(View&) {}

void ProtocolFormChecks::focusField(const QString&, const QString&) {}

void ProtocolFormChecks::showProtocol(View&, bool) {}

} // namespace store
