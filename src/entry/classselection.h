#pragma once

#include <QString>

#include <array>

namespace store {
class ClassTable;
}

namespace entry {

// The class selection ("Auswahl von Klassen") that the results, print and
// protocol tabs open when "M" (several classes) is typed: one box per
// class number, ticked for the classes the tab's flag is set for.
class ClassSelection {
public:
    enum class Purpose { Results, Print, Protocol };
    static constexpr int boxCount = 15;

    struct Box {
        QString text; // "3  Opti B"
        bool enabled = false;
        bool checked = false;
    };

    // For printing, primaryOnly limits the choice to primary classes (the
    // list types that score a class).
    ClassSelection(store::ClassTable& classes, Purpose purpose, bool primaryOnly = false);

    static QString caption(); // "Auswahl von Klassen"
    QString heading() const;
    QString boxHint() const;
    static QString okHint();
    static QString cancelHint();

    // Box n - 1 is class n.
    const std::array<Box, boxCount>& boxes() const { return boxes_; }
    void setChecked(int classNumber, bool checked);

    // "OK": every class's flag from its box. Returns the chosen numbers
    // joined by ", " for the caller's class-name field.
    QString accept();
    // The first chosen class (protocol), 0 for none.
    int firstChosen() const;
    // A class with group scoring is among those chosen for results.
    bool groupClassChosen() const;

private:
    bool& flag(int classNumber) const;

    store::ClassTable& classes_;
    Purpose purpose_;
    std::array<Box, boxCount> boxes_{};
};

} // namespace entry
