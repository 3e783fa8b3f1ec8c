#pragma once

#include <QString>

namespace store {

class View;

// What the entry form tells the key check about itself.
struct EntryFormView {
    bool showingAllClasses = true; // "A" chosen, or no form at all
    int chosenClass = 0;           // class chosen on the entries tab
};

// The checks and form state that the record rules need from the work
// form's tabs. The tabs' presenters implement it; this base class is the
// stand-in while none is attached: it reads what the record holds, accepts
// every value and moves no focus.
class FormChecks {
public:
    virtual ~FormChecks() = default;

    // Puts the focus into a field of a tab's form after a refusal.
    virtual void focusField(const QString& viewName, const QString& field);

    // Classes tab.
    // The number shown in the class-number field when an edit starts.
    virtual int shownClassNumber(const View& klassen);
    virtual bool classNumberModified() { return false; }
    virtual void clearClassNumberModified() {}
    // The number, duplicate and renumbering checks of the class-number
    // field; false refuses the post (the check has told the user).
    virtual bool checkClassNumber(View& klassen, int oldNumber);

    // Entries tab.
    virtual EntryFormView entryFormView() { return {}; }
    // The checks of fields modified since their last check: the three
    // birth dates, the primary class, the secondary classes.
    virtual bool checkPendingEntryFields(View& segler);
    // True while the entry is edited in a cell of the entries grid.
    virtual bool editingInEntryGrid() { return false; }
    // The club and boat-type lookups of modified fields and the check of a
    // modified yardstick correction.
    virtual bool runEntryLookups(View& segler);
    // After an entry was posted: the form forgets its modified marks (those
    // of sail number and country too when they were part of the post).
    virtual void entryPosted(bool sailNumberOrCountryChanged);

    // Results tab: the checks of the modified result fields (code, points,
    // rank, start time, stopped time), and showing the current row.
    virtual bool checkPendingResultFields(View& seg);
    virtual void showResultsRow(View& seg);

    // Protocol tab: shows the remark of the current protocol; an inserted
    // record wants the focus in its race number.
    virtual void showProtocol(View& wf, bool inserted);
};

} // namespace store
