#pragma once

#include "entry/entrieslayout.h"
#include "entry/formtab.h"
#include "entry/mainwindowpresenter.h"
#include "entry/recordpanel.h"
#include "store/formchecks.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace master {
class BoatDatabase;
class ClubDatabase;
} // namespace master

namespace store {
class FileGroup;
class GroupRules;
class Ui;
class View;
struct RegattaViews;
} // namespace store

namespace entry {

// The entries tab ("Segler"): the boats of the regatta with their crews,
// boat types, classes and office data, shown for one class or for all.
// Holds the tab's state (the chosen class, the mode, the layout, what is
// enabled) and runs the rules of the fields against the entry and crew
// records; the widgets show it and hand in the user's typing and clicks.
class EntriesPresenter : public QObject, public store::EntryFormChecks {
    Q_OBJECT
public:
    EntriesPresenter(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                     QObject* parent = nullptr);
    ~EntriesPresenter() override;

    // The club and boat-type files the lookups read; without them nothing
    // is looked up.
    void setMasterDatabases(master::ClubDatabase* clubs, master::BoatDatabase* boats) {
        clubs_ = clubs;
        boats_ = boats;
    }
    // The settings file that holds "Yardstick immer einsteuern ?".
    void setSettingsFile(const QString& path) { settingsFile_ = path; }
    // The search lists: they get the typed text and return the picked pair
    // (club and federation number, boat type and yardstick), or nothing.
    using Chooser = std::function<std::optional<std::pair<QString, QString>>(const QString&)>;
    void setClubChooser(Chooser chooser) { chooseClub_ = std::move(chooser); }
    void setBoatChooser(Chooser chooser) { chooseBoat_ = std::move(chooser); }

    // --- the class of the view (Ed2KlNr) ---
    QString classNumberText() const { return classNumberText_; }
    QString className() const { return className_; }
    // 0 for none, else the class; showsAllClasses() for "A".
    int chosenClass() const { return chosenClass_; }
    bool showsAllClasses() const { return allClasses_; }
    bool isClassChosen() const { return allClasses_ || chosenClass_ > 0; }
    bool isSecondaryClass() const { return secondary_; }
    // The user typed into the class field: the panel and the grid go off
    // until a class is chosen again.
    void typeClass(const QString& text);
    // The field was left after a change, or a line of its list was picked.
    bool applyClass(const QString& text);
    // " A\t>>>  Alle Klassen  <<<" and one line per class.
    QStringList classListLines() const;
    // The lists of the class fields of an entry: "\t 3\tName" per existing
    // primary (or secondary) class.
    QStringList entryClassListLines(bool primary) const;
    // The class field and name are emptied; the view shows nothing.
    void clearClass();

    // --- what is shown ---
    const EntriesLayout& layout() const { return layout_; }
    // Lays the panel out anew (options loaded or confirmed, classes
    // changed, the tab resized).
    void updateLayout();
    void setAvailableWidth(int width);
    // The label over the yacht-name field and the field it edits.
    QString yachtField() const;

    EntryMode mode() const { return mode_; }
    void setMode(EntryMode mode);
    // Whether a panel field takes input now (mode, selection, class).
    bool isFieldEnabled(const QString& field) const;
    bool isPanelEnabled() const { return panelEnabled_; }
    // Editing in the grid's cells (edit mode).
    bool isGridEditable() const { return mode_ == EntryMode::Edit && panelEnabled_; }

    store::View& view() const;
    bool hasEntries() const;
    bool isEditing() const;
    // The value a panel field shows: the entry's (crew 4 to 6 from the crew
    // record), or in multi-selection a pending value.
    QString text(const QString& field) const;
    bool isChecked(const QString& field) const;

    // --- typing into the panel ---
    // Every keystroke reaches the record; typing into an empty list starts
    // a new entry.
    void typeField(const QString& field, const QString& text);
    // A changed field was left: its check or lookup runs. False when the
    // value was refused (told, cleared, the focus back in it).
    bool leaveField(const QString& field, const QString& text);
    void setFlag(const QString& field, bool on); // MeldeKarte, SegelAnw, CheckIn
    void choosePaymentKind(const QString& kind); // "B", "S", "U", "F" or ""
    // Double-click on a club field (a person's) or on the boat type.
    void searchClub(const QString& clubField);
    void searchBoat();

    // --- the grid ---
    // A cell of the entry in edit was changed: the club, federation number
    // and boat-type cells run their lookups.
    void cellChanged(const QString& field);
    void selectRow(int position);
    // Multi-selection: the rows marked in the grid.
    void setSelectedRows(const QList<int>& positions);
    int selectedCount() const { return int(selected_.size()); }
    // The keys of the marked entries (multi-selection), else of the entry
    // in front; none for a new entry not yet posted. "&Quittung drucken"
    // prints these.
    QStringList selectedKeys() const;
    // A click on a column header: "SNr" sorts by the key, ascending and
    // then reversed; the birth-year columns by the sort key of the ages.
    void sortBy(const QString& field);

    // --- the navigator and the "Bearbeiten" entries ---
    using Command = NavigatorCommand;
    bool run(Command command);
    bool deleteMarked();
    bool deleteAll();

    // --- the tab ---
    // Leaving the tab: a pending entry is posted; false when its key check
    // refused (the focus goes to the sail number).
    bool leave();
    void entered();
    // The address dialog: OK posts the entry, Abbrechen cancels its edit.
    bool acceptAddress();
    void cancelAddress();

    // --- the rules' questions (EntryFormChecks) ---
    void focusField(const QString& viewName, const QString& field) override;
    store::EntryFormView entryFormView() override;
    bool checkPendingEntryFields(store::View& segler) override;
    bool editingInEntryGrid() override { return mode_ == EntryMode::Edit; }
    bool runEntryLookups(store::View& segler) override;
    void entryPosted(bool sailNumberOrCountryChanged) override;

    // The birth date as a sort key: "19850712"; empty when the text is no
    // date (or year).
    static QString ageSortKey(const QString& birth, bool fullDate);
    // The persons' field prefixes: "Stm", "Vsch", "Vsch2", "Crew4"...
    static const QStringList persons;

Q_SIGNALS:
    void changed();
    // The control that should have the focus, by its field name
    // ("SNr", "Ed2KlNr"); inGrid: the grid's column of that field.
    void focusRequested(const QString& control, bool inGrid = false);
    void layoutChanged();
    void modeChanged(entry::EntryMode mode);
    // Groups 4 (the upper panel) and 5 (grid and entry panel) as the class
    // choice leaves them.
    void groupsRequested(bool upper, bool panel);
    // The entries, the selection or the mode changed: the menu's entries
    // actions follow.
    void entryActionsChanged();
    // Double-click on the helmsman's name: the address dialog.
    void addressRequested();

private:
    store::View& segler() const;
    store::View& crew() const;
    bool ensureEditing();
    bool isCrewField(const QString& field) const;
    bool positionCrew();
    bool writeCrew(const QString& field, const QString& text);
    bool postCrew();
    bool chooseClass(int classNumber);
    bool refuseClass();
    void refuse(const QString& field);
    void clear(const QString& field);
    void setPanelEnabled(bool enabled);
    bool checkField(const QString& field, const QString& text);
    bool checkBirthYear(const QString& field, const QString& text);
    void takeBirthDate(const QString& field, const QString& text);
    bool checkClassField(const QString& field, const QString& text, bool report = true);
    bool checkCorrection(const QString& field, const QString& text);
    bool checkTeam(const QString& field, const QString& text);
    bool checkFee(const QString& field, const QString& text);
    bool checkFactor(const QString& field, const QString& text);
    bool lookUpClub(const QString& clubField, bool post);
    bool lookUpDsv(const QString& dsvField, bool post);
    bool lookUpBoat(bool post);
    bool takeClub(const QString& clubField, const std::pair<QString, QString>& pick);
    bool yardstickWanted() const;
    bool postEntry();
    bool postIfEditing();
    bool applyMultiEdit();
    void afterEntriesChanged();
    void setValue(const QString& field, const QVariant& value);
    QString recordText(const QString& field) const;
    QVariant storedValue(const QString& field) const;

    master::ClubDatabase* clubs_ = nullptr;
    master::BoatDatabase* boats_ = nullptr;
    QString settingsFile_;
    Chooser chooseClub_;
    Chooser chooseBoat_;

    QString classNumberText_;
    QString className_;
    int chosenClass_ = 0;
    bool allClasses_ = false;
    bool secondary_ = false;
    EntryMode mode_ = EntryMode::SingleSelection;
    bool panelEnabled_ = false;
    EntriesLayout layout_;
    int availableWidth_ = 0;
    bool keyAscending_ = true;
    bool sortedByAge_ = false;
    bool ageAscending_ = false;
    // The lookups still owed by fields typed since their last check.
    QSet<QString> unchecked_;
    // Multi-selection: the marked rows' keys and the fields to apply.
    QStringList selected_;
    QHash<QString, QVariant> multiPending_;
    bool typing_ = false;
    RecordPanel panel_;
};

} // namespace entry
