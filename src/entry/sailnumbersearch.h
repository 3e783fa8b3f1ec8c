#pragma once

#include "store/table.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace store {
class ClassTable;
class Ui;
class View;
} // namespace store

namespace entry {

class ResultsPresenter;

// The sail-number search of the results tab ("S&uche S-Nr"). In
// finishing-order mode a found boat is recorded as the next finisher, so a
// finish line is called as "sail number Enter" for each boat; in entry-list
// mode the results list moves to the boat, whose result is typed next. A
// number that several boats carry (two countries, two classes under "M")
// offers the match list, from which one line is picked.
class SailNumberSearch {
public:
    enum class Outcome {
        Nothing,  // empty field: nothing searched
        Recorded, // finishing order: the boat was recorded
        Moved,    // entry list: the results list is on the boat
        Matches,  // several boats: the match list is to be shown
        Refused,  // not found or already recorded (the user was told)
    };

    SailNumberSearch(ResultsPresenter& results, const store::ClassTable& classes, store::Ui& ui);

    Outcome search(const QString& sailNumber);
    // The lines of the match list: country, sail number, class number (and
    // the class name when several classes are chosen), separated by tabs.
    const QStringList& matchLines() const { return lines_; }
    // A line of the match list picked by Enter or a left click.
    Outcome pick(int line);
    // Esc in the match list: nothing is recorded.
    void cancel();

    // The control that should have the focus after the last search or pick
    // ("EdESNr", "EdEGestZt"), or empty when the results tab decides.
    const QString& focusAfter() const { return focus_; }

private:
    store::View& searched() const;
    Outcome record(store::RowId id);
    void notFound();

    ResultsPresenter& results_;
    const store::ClassTable& classes_;
    store::Ui& ui_;
    QStringList lines_;
    std::vector<store::RowId> rows_;
    QString focus_;
};

} // namespace entry
