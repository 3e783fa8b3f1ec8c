#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace app {

// The class-number field that heads a tab: the field, the read-only class
// name beside it and the list that opens on a double-click. The tab's
// presenter decides what a text means; the field tells when a choice is to
// be applied: when it is left after a change, or at once when a line of
// the list is picked.
class ClassNumberField : public QWidget {
    Q_OBJECT
public:
    struct Names {
        QString field;     // "Ed2KlNr"
        QString nameField; // the read-only class name
        QString list;      // "LBoxKlNr"
        QString caption;   // the field's label, access key included
        QString hint;      // "short|long"
        QString listHint;
    };
    explicit ClassNumberField(const Names& names, QWidget* parent = nullptr);
    ~ClassNumberField() override;

    // Letters typed are shown in upper case; without letters the field takes
    // digits and blanks only (the scoring tab).
    void setLettersAllowed(bool allowed);
    // At most 3 characters; 0 for no limit of its own (the print tab).
    void setMaxLength(int length);

    QString text() const;
    // Shows a text without counting it as typed.
    void setText(const QString& text);
    void setClassName(const QString& name);
    QString className() const;
    void selectAll();
    // Typed since the last choice was applied or the text was set.
    bool isModified() const { return modified_; }
    // Applies a changed choice now (once: it is no longer changed then).
    void applyIfModified();
    // The keys that apply a changed choice at once. Tab and Shift+Tab:
    // without a class nothing else on the tab may take the focus, so the
    // field would never be left; where the tab's presenter places the focus
    // after the choice itself, the key stops here (tabMovesOn false).
    // Enter: in a field that Enter does not leave; the key stops here.
    struct ApplyKeys {
        bool tab = false;
        bool tabMovesOn = true;
        bool enter = false;
    };
    void setApplyKeys(const ApplyKeys& keys) { applyKeys_ = keys; }

    // One line per class, "number\tname", after the tab's letter line if it
    // has one.
    void setListLines(const QStringList& lines);
    void showList();
    bool isListShown() const;

    QLineEdit* field() const { return field_; }
    QLineEdit* nameField() const { return name_; }
    QLabel* label() const { return label_; }
    QListWidget* list() const { return list_; }

Q_SIGNALS:
    // The user typed into the field: what depends on the choice goes off.
    void typed();
    // The field was left after a change, or a line of the list was picked.
    void choiceApplied(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited(const QString& text);
    void pick(QListWidgetItem* item);
    void apply();

    QLabel* label_;
    QLineEdit* field_;
    QLineEdit* name_;
    QListWidget* list_;
    bool lettersAllowed_ = true;
    bool modified_ = false;
    ApplyKeys applyKeys_;
};

// Hands what the user types or picks in a tab's class field to the tab's
// presenter, each step run through the tab's guard.
template <class Presenter, class Guard>
void connectClassField(ClassNumberField* field, Presenter& presenter, Guard guarded) {
    QObject::connect(field, &ClassNumberField::typed, field, [field, &presenter, guarded] {
        guarded([&] { presenter.typeClass(field->text()); });
    });
    QObject::connect(field, &ClassNumberField::choiceApplied, field,
                     [field, &presenter, guarded](const QString& text) {
                         guarded([&] {
                             field->setListLines(presenter.classListLines());
                             presenter.applyClass(text);
                         });
                     });
}

} // namespace app
