#pragma once

#include <QString>
#include <stdexcept>

namespace store {

class Ui;

// An unexpected failure of a table operation: the file could not be
// written, a key was violated, a statement failed.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The step number of the routine that is running: set before each risky
// step, shown by the general error box when a failure escapes, reset after.
class Step {
public:
    static int current();
    static void set(int step);
    static void reset() { set(0); }
};

// Text of the general error box for step n.
QString generalErrorText(int step);

// Shows the general error box for step n (nothing for n <= 0) and resets
// the current step number to 0.
void showGeneralError(Ui& ui, int step);

} // namespace store
