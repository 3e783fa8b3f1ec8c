/*
 * Tests the shared widgets on their own: the record navigator's buttons and enabled states, the
 * class-number field with its pick list, and the filter that lets Enter act as Tab. Window holds
 * the widgets in a vertical layout with EnterAsTab installed, and it has to be shown and active
 * before any focus check, because focus only moves in an active window. Navigator state goes in as
 * one aggregate of flags and is read back as a string with one digit per button.
 */
#include "app/widgets/classnumberfield.h"
#include "app/widgets/enterastab.h"
#include "app/widgets/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using app::ClassNumberField;
using app::Navigator;

namespace {

// The names and texts handed to each ClassNumberField; the tooltip check shows that the part after
// | is not part of the tooltip.
ClassNumberField::Names fieldNames() {
    return {"Ed2KlNr",
            "Ed2KlName",
            "LBoxKlNr",
            "&Klasse",
            "Klassen-Nr. oder \"A\" für alle Klassen.|lang",
            "Liste"};
}

// A window with its widgets where Enter acts as Tab, shown and active so
// that the focus moves.
struct Window {
    QWidget widget;
    // The layout is parented to widget, and addWidget reparents each child to it, so every added
    // widget is deleted with the Window.
    QVBoxLayout* layout = new QVBoxLayout(&widget);

    // Installs EnterAsTab on the top widget so Return and Enter in its children move the focus on;
    // enterStaysInNotesButtonsAndLists shows where they do not.
    Window() { app::EnterAsTab::install(&widget); }

    template <typename W> W* add(W* child) {
        layout->addWidget(child);
        return child;
    }
    void show() {
        widget.show();
        // Focus changes and key clicks need an active window, so show waits until the window is
        // activated.
        QApplication::setActiveWindow(&widget);
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }
};

} // namespace

class TestSharedWidgets : public QObject {
    Q_OBJECT

private slots:
    void navigatorButtonsCarryTheirCaptions() {
        Navigator navigator("NavKl");
        const QStringList captions = {"Erster Datensatz",     "Vorheriger Datensatz",
                                      "Nächster Datensatz",   "Letzter Datensatz",
                                      "Datensatz einfügen",   "Datensatz löschen",
                                      "Datensatz übernehmen", "Änderungen verwerfen"};
        QStringList names;
        // Button(i) walks the enum from First to Cancel, so captions and the expected object names
        // must follow that order; each object name is the constructor's prefix followed by the
        // button's name.
        for (int i = 0; i < Navigator::buttonCount; ++i) {
            QToolButton* button = navigator.button(Navigator::Button(i));
            QCOMPARE(button->accessibleName(), captions[i]);
            QCOMPARE(button->toolTip(), captions[i]);
            names << button->objectName();
        }
        QCOMPARE(names, QStringList({"NavKlFirst", "NavKlPrior", "NavKlNext", "NavKlLast",
                                     "NavKlInsert", "NavKlDelete", "NavKlPost", "NavKlCancel"}));
    }

    void navigatorFollowsTheState_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("atFirst");
        QTest::addColumn<bool>("atLast");
        // First, Prior, Next, Last, Insert, Delete, Post, Cancel
        QTest::addColumn<QString>("enabled");
        // Each string has one digit per button in the column comment's order, e.g. "in the middle"
        // 11111100 enables the four moves, Insert and Delete but not Post and Cancel; an empty
        // view enables only Insert.
        QTest::newRow("empty") << false << true << true << true << "00001000";
        QTest::newRow("first of several") << false << false << true << false << "00111100";
        QTest::newRow("in the middle") << false << false << false << false << "11111100";
        QTest::newRow("last") << false << false << false << true << "11001100";
        // Insert posts the record being edited first.
        QTest::newRow("editing") << true << false << false << false << "00001011";
    }
    void navigatorFollowsTheState() {
        QFETCH(bool, editing);
        QFETCH(bool, empty);
        QFETCH(bool, atFirst);
        QFETCH(bool, atLast);
        QFETCH(QString, enabled);
        Navigator navigator("Nav");
        // The aggregate takes the flags in column order, with a fifth flag set to true in every
        // row.
        navigator.setState({editing, empty, atFirst, atLast, true});
        QString shown;
        for (int i = 0; i < Navigator::buttonCount; ++i)
            shown += navigator.button(Navigator::Button(i))->isEnabled() ? u'1' : u'0';
        QCOMPARE(shown, enabled);
    }

    void navigatorTellsWhichButton() {
        Navigator navigator("Nav");
        // editButtons hides the move buttons; the check is on hidden, not on disabled.
        navigator.setButtonsShown(Navigator::editButtons);
        navigator.setState({false, false, true, true, true});
        QVERIFY(navigator.button(Navigator::First)->isHidden());
        QVERIFY(!navigator.button(Navigator::Insert)->isHidden());
        QSignalSpy spy(&navigator, &Navigator::triggered);
        navigator.button(Navigator::Delete)->click();
        QCOMPARE(spy.size(), 1);
        // The spy's first argument is the clicked button's enum value.
        QCOMPARE(spy[0][0].value<Navigator::Button>(), Navigator::Delete);
    }

    void classFieldUpperCasesAndAppliesOnLeave() {
        Window window;
        auto* field = window.add(new ClassNumberField(fieldNames()));
        auto* next = window.add(new QLineEdit);
        window.show();
        // The label's buddy is the edit, so the label's mnemonic moves the focus to it.
        QCOMPARE(field->label()->buddy(), field->field());
        QCOMPARE(field->field()->objectName(), QStringLiteral("Ed2KlNr"));
        QCOMPARE(field->field()->toolTip(),
                 QStringLiteral("Klassen-Nr. oder \"A\" für alle Klassen."));
        QSignalSpy typed(field, &ClassNumberField::typed);
        QSignalSpy applied(field, &ClassNumberField::choiceApplied);
        field->field()->setFocus();
        QTest::keyClicks(field->field(), "a");
        // The typed a is shown as A and emits typed once per key, while choiceApplied waits until
        // the field is left.
        QCOMPARE(field->text(), QStringLiteral("A"));
        QCOMPARE(typed.size(), 1);
        QVERIFY(applied.isEmpty());
        // Enter acts as Tab: the field is left and the choice applied.
        QTest::keyClick(field->field(), Qt::Key_Return);
        // Return moves the focus to the next line edit as Tab would, and leaving the field applies
        // A once.
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied[0][0].toString(), QStringLiteral("A"));
        // Leaving without a change applies nothing.
        field->field()->setFocus();
        next->setFocus();
        QCOMPARE(applied.size(), 1);
    }

    void classFieldWithoutLettersTakesDigitsOnly() {
        ClassNumberField field(fieldNames());
        // Without letters only digits stay, so "1x2" gives 12, and the length is capped at 3;
        // setMaxLength(0) lifts the cap and the edit's limit goes back to a large value.
        field.setLettersAllowed(false);
        QTest::keyClicks(field.field(), "1x2");
        QCOMPARE(field.text(), QStringLiteral("12"));
        QCOMPARE(field.field()->maxLength(), 3);
        field.setMaxLength(0);
        QVERIFY(field.field()->maxLength() > 100);
    }

    void classListPicksALine() {
        Window window;
        auto* field = window.add(new ClassNumberField(fieldNames()));
        window.add(new QLineEdit);
        // List lines are the number and the name separated by a tab; row 2 is "12\tLaser", so
        // picking it writes 12.
        field->setListLines({"A\talle Klassen", "1\tOpti A", "12\tLaser"});
        window.show();
        QSignalSpy applied(field, &ClassNumberField::choiceApplied);
        // A double click opens the list and moves the focus into it.
        QTest::mouseDClick(field->field(), Qt::LeftButton);
        QVERIFY(field->isListShown());
        QCOMPARE(QApplication::focusWidget(), field->list());
        // Opening the list is no leaving of the field.
        QVERIFY(applied.isEmpty());
        field->list()->setCurrentRow(2);
        // Return in the list closes it, writes the number part of the line into the field and
        // applies it exactly once.
        QTest::keyClick(field->list(), Qt::Key_Return);
        QVERIFY(!field->isListShown());
        QCOMPARE(field->text(), QStringLiteral("12"));
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied[0][0].toString(), QStringLiteral("12"));
    }

    void enterStaysInNotesButtonsAndLists() {
        Window window;
        auto* first = window.add(new QLineEdit);
        auto* note = window.add(new QPlainTextEdit);
        auto* list = window.add(new QListWidget);
        auto* button = window.add(new QPushButton("OK"));
        window.show();
        first->setFocus();
        // Keypad Enter counts as Enter and moves on from a line edit.
        QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), note);
        // In a plain text edit, Return keeps the focus and inserts a newline.
        QTest::keyClick(note, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), note);
        QCOMPARE(note->toPlainText(), QStringLiteral("\n"));
        // movesOn tells whether Enter moves on from a widget: not from a list or a push button,
        // but from a line edit.
        QVERIFY(!app::EnterAsTab::movesOn(&window.widget, list));
        QVERIFY(!app::EnterAsTab::movesOn(&window.widget, button));
        QVERIFY(app::EnterAsTab::movesOn(&window.widget, first));
    }
};

QTEST_MAIN(TestSharedWidgets)
#include "tst_sharedwidgets.moc"
