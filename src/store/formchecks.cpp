#include "store/formchecks.h"

#include "store/classtable.h"
#include "store/view.h"

namespace store {

void FormChecks::focusField(const QString&, const QString&) {}

int FormChecks::shownClassNumber(const View& klassen) {
    return klassen.isNull("KlNr") ? ClassTable::NoClass : klassen.integer("KlNr");
}

bool FormChecks::checkClassNumber(View&, int) {
    return true;
}

bool FormChecks::checkPendingEntryFields(View&) {
    return true;
}

bool FormChecks::runEntryLookups(View&) {
    return true;
}

void FormChecks::entryPosted(bool) {}

bool FormChecks::checkPendingResultFields(View&) {
    return true;
}

void FormChecks::showResultsRow(View&) {}

void FormChecks::showProtocol(View&, bool) {}

} // namespace store
