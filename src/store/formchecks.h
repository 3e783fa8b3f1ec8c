#pragma once

#include <QString>

namespace store {

class View;

// What the entry form tells the key check about itself.
struct EntryFormView {
    bool showingAllClasses = true; // "A" chosen, or no form at all
    int chosenClass = 0;           // class chosen on the entries tab
};

// What the record rules ask of the work form's tabs, one interface a tab.
// A tab's presenter implements its own and attaches it to the group's
// rules; while none is attached, the base class stands in: it reads what
// the record holds, accepts every value and moves no focus.

// Classes tab.
class ClassFormChecks {
public:
    virtual ~ClassFormChecks() = default;
    // Puts the focus into a field of the tab after a refusal.
    virtual void focusField(const QString& viewName, const QString& field);
    // The number shown in the class-number field when an edit starts.
    virtual int shownClassNumber(const View& klassen);
    virtual bool classNumberModified() { return false; }
    virtual void clearClassNumberModified() {}
    // The number, duplicate and renumbering checks of the class-number
    // field; false refuses the post (the check has told the user).
    virtual bool checkClassNumber(View& klassen, int oldNumber);
    // The other values of the record (crew size, kinds, point system,
    // factor), whatever path posts it; false refuses the post (the check
    // has told the user).
    virtual bool checkClassRecord(View& klassen);
};

// Entries tab.
class EntryFormChecks {
public:
    virtual ~EntryFormChecks() = default;
    virtual void focusField(const QString& viewName, const QString& field);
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
};

// Results tab.
class ResultFormChecks {
public:
    virtual ~ResultFormChecks() = default;
    // The checks of the modified result fields (code, points, rank, start
    // time, stopped time).
    virtual bool checkPendingResultFields(View& seg);
    // Shows the current row in the tab's fields.
    virtual void showResultsRow(View& seg);
};

// Protocol tab.
class ProtocolFormChecks {
public:
    virtual ~ProtocolFormChecks() = default;
    virtual void focusField(const QString& viewName, const QString& field);
    // Shows the remark of the current protocol; an inserted record wants
    // the focus in its race number.
    virtual void showProtocol(View& wf, bool inserted);
};

// The interfaces the rules currently talk to.
struct FormChecks {
    ClassFormChecks* classes = nullptr;
    EntryFormChecks* entries = nullptr;
    ResultFormChecks* results = nullptr;
    ProtocolFormChecks* protocol = nullptr;
};

} // namespace store
