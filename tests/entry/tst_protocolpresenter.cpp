/*
 * Tests for the protocol tab's presenter, which edits race protocols of the Wf table for a class
 * chosen by number or by "M" for several classes. ProtocolFixture adds three classes and wraps the
 * usual steps: choose a class, insert, type and leave fields, choose a status and post with a
 * Command. Fields are checked when left or at the post; a refused value clears the field, shows a
 * message and asks for focus on that field. Stored rows are read by key to prove what a post
 * wrote, what a refusal left, and what "M" copied to other classes' protocols.
 */
#include "classesfixture.h"
#include "entry/classselection.h"
#include "entry/protocolpresenter.h"
#include "store/inifile.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/settings.h"

#include <QSignalSpy>
#include <QtTest>

using entry::ClassSelection;
using entry::ProtocolPresenter;
using store::Icon;
using store::TableId;
using store::ViewState;
using Command = ProtocolPresenter::Command;

namespace {

// Closing lines of the time message: one for parts not typed with two digits, one for hours or
// minutes out of range.
const QString notTwoDigits = QStringLiteral("Bitte Stunden und Minuten zweistellig eingegeben!");
const QString outOfRange =
    QStringLiteral("Bitte Stunden 00 bis 23 und Minuten 00 bis 59 eingeben!");

// Builds the full time message for a typed value with one of the closing lines above.
QString timeMessage(const QString& value, const QString& hint) {
    return "Der eingegebene Wert \"" + value + "\" stellt keine gültige Zeit dar!\r" + hint;
}

// Classes 1 and 2 (class scoring) and 3 (yardstick with current) in a new
// group, with the protocol tab's presenter.
struct ProtocolFixture : ClassesFixture {
    // Built on the group, rules and ui of ClassesFixture. The classes added in the constructor
    // reach it only after the reload below.
    ProtocolPresenter protocol{group, rules, ui};

    ProtocolFixture() {
        addClassRecord(1, "Opti A", "K");
        addClassRecord(2, "Opti B", "K");
        addClassRecord(3, "Jollen", "S");
        // The class table is reloaded from the group's class view so that the new records count as
        // existing classes for applyClass.
        rules.classTable().reload(group.views().klass);
    }

    void addClassRecord(int number, const QString& name, const QString& wertArt) {
        insertRow(TableId::Klassen, {{"KlNr", number}, {"KlName", name}, {"Wert_Art", wertArt}});
    }
    // Sets one field of the first regatta row. The unit tests use it for the Wind and Bahn options
    // read by applyUnits.
    void setOption(const QString& field, const QString& value) {
        store::Table& table = *group.table(TableId::Regatta);
        const store::RowId id = table.rowIds().front();
        store::Row row = table.row(id);
        row[table.layout().fieldIndex(field)] = value;
        table.updateRow(id, row);
    }
    // "M" with these classes ticked.
    bool chooseSeveral(const QList<int>& classes) {
        // The chooser ticks exactly the listed classes among all ClassSelection boxes and returns
        // accept's result, so an empty list makes applyClass("M") fail.
        protocol.setClassChooser([classes](ClassSelection& selection) {
            for (int n = 1; n <= ClassSelection::boxCount; ++n)
                selection.setChecked(n, classes.contains(n));
            return selection.accept();
        });
        return protocol.applyClass("M");
    }
    // Types a new protocol of the current class and posts it.
    bool addProtocol(const QString& race, const QString& status = "Gültige Wf") {
        protocol.run(Command::Insert);
        if (!protocol.leaveField("WfNr", race))
            return false;
        protocol.chooseStatus(status);
        return protocol.run(Command::Post);
    }
    // Types into a field and leaves it, as the user would.
    bool type(const QString& field, const QString& text) {
        protocol.typeField(field, text);
        return protocol.leaveField(field, text);
    }
    store::View& wf() { return group.views().wf; }
    // Writes straight into the stored table past the presenter, so a test can tell a copied value
    // from one left alone.
    void setStored(const QString& key, const QString& field, const QString& value) {
        store::Table& table = *group.table(TableId::Wf);
        const store::RowId id = table.findByKey({key});
        store::Row row = table.row(id);
        row[table.layout().fieldIndex(field)] = value;
        table.updateRow(id, row);
    }
    QVariant stored(const QString& key, const QString& field) {
        store::Table& table = *group.table(TableId::Wf);
        const store::RowId id = table.findByKey({key});
        return id < 0 ? QVariant("<none>") : table.row(id).at(table.layout().fieldIndex(field));
    }
};

} // namespace

class TestProtocolPresenter : public QObject {
    Q_OBJECT

private slots:
    // Stored values like "2,0" and "5,00" are compared as text, so the comma must be the decimal
    // separator.
    void initTestCase() { store::setDecimalSeparator(u','); }

    // --- the class ---

    void refusedClassesClearTheField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Class numbers 1 to 15 are valid. The typed text is quoted upper-cased, as in "X1".
        const QString range = "\"  ist keine gültige Klassen-Nr.! \rGültige Klassennummern sind "
                              "1 bis 15 ";
        QTest::newRow("zero") << "0"
                              << "\"0" + range;
        QTest::newRow("sixteen") << "16"
                                 << "\"16" + range;
        QTest::newRow("letters") << "x1"
                                 << "\"X1" + range;
        // " 4" passes the range check once trimmed, but no class 4 was added, so it gets the
        // missing-class message.
        QTest::newRow("missing class") << " 4"
                                       << "Die Klassen-Nr. \"4\"  existiert nicht!";
    }
    void refusedClassesClearTheField() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ProtocolFixture f;
        // A posted protocol of class 1 exists first, to show that a refused class leaves stored
        // data untouched.
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(f.addProtocol("1"));
        QSignalSpy focus(&f.protocol, &ProtocolPresenter::focusRequested);
        f.ui.clear();
        // Typing a class disables the panel at once, before it is applied.
        f.protocol.typeClass(typed);
        QVERIFY(!f.protocol.isPanelEnabled());
        QVERIFY(!f.protocol.applyClass(typed));
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages[0].icon, Icon::Error);
        // A refused class clears the number and the name, empties the view and sends focus to the
        // class field EdWfKlNr.
        QCOMPARE(f.protocol.classNumberText(), QString());
        QCOMPARE(f.protocol.className(), QString());
        QVERIFY(!f.protocol.isPanelEnabled());
        QCOMPARE(f.wf().count(), 0);
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("EdWfKlNr"));
        QCOMPARE(f.stored("0101G1", "WfNr").toString(), QStringLiteral("1"));
    }

    void aClassShowsItsProtocolsOnly() {
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("2"));
        QVERIFY(f.addProtocol("4"));
        QVERIFY(f.addProtocol("5", "Abgebrochen"));
        QSignalSpy focus(&f.protocol, &ProtocolPresenter::focusRequested);
        // Typing another class already empties the view, and applying it shows only that class's
        // protocols.
        f.protocol.typeClass("1");
        QCOMPARE(f.wf().count(), 0);
        QVERIFY(f.protocol.applyClass("1"));
        // The number shows right-aligned in three characters, and focus moves on to the race
        // number.
        QCOMPARE(f.protocol.classNumberText(), QStringLiteral("  1"));
        QCOMPARE(f.protocol.className(), QStringLiteral("Opti A"));
        QVERIFY(f.protocol.isPanelEnabled());
        QCOMPARE(f.wf().count(), 0);
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("WfNr"));
        QVERIFY(f.protocol.applyClass(" 2"));
        QCOMPARE(f.wf().count(), 2);
        // Keys seen in these tests are class and race as two digits each, then G for a valid or A
        // for an abandoned protocol, then 1.
        QCOMPARE(f.rules.protocols().keys(), (QStringList{"0204G1", "0205A1"}));
        // The class list starts with the "M" entry, followed by each class with its number.
        QCOMPARE(
            f.protocol.classListLines(),
            (QStringList{" M\t>> Mehrere Klassen <<", " 1\tOpti A", " 2\tOpti B", " 3\tJollen"}));
    }

    void severalClassesEditTheFirstChosen() {
        ProtocolFixture f;
        QVERIFY(f.chooseSeveral({2, 3}));
        QCOMPARE(f.protocol.classNumberText(), QStringLiteral("  M"));
        QCOMPARE(f.protocol.className(), QStringLiteral(" >> Mehrere Klassen <<"));
        // With "M", the first ticked class is the one edited, so the protocol below is stored for
        // class 2.
        QCOMPARE(f.protocol.currentClass(), 2);
        QCOMPARE(f.protocol.chosenClasses(), (QList<int>{2, 3}));
        QVERIFY(f.addProtocol("1"));
        QCOMPARE(f.stored("0201G1", "KlNr").toString(), QStringLiteral("2"));
        // Nothing ticked: nothing to record for.
        QVERIFY(!f.chooseSeveral({}));
        QVERIFY(!f.protocol.isPanelEnabled());
        QCOMPARE(f.protocol.classNumberText(), QString());
    }

    // --- the fields ---

    void raceNumberIsChecked_data() {
        QTest::addColumn<QString>("typed");
        // Race numbers 1 to 15 are valid. A leading zero and letters are refused as well as
        // out-of-range values.
        QTest::newRow("zero") << "0";
        QTest::newRow("sixteen") << "16";
        QTest::newRow("leading zero") << "03";
        QTest::newRow("letters") << "abc";
    }
    void raceNumberIsChecked() {
        QFETCH(QString, typed);
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        QSignalSpy focus(&f.protocol, &ProtocolPresenter::focusRequested);
        f.protocol.run(Command::Insert);
        QVERIFY(!f.type("WfNr", typed));
        QCOMPARE(f.ui.texts(), QStringList{"\"" + typed +
                                           "\"  ist eine ungültige WettFahrt-Nummer!\rGültige "
                                           "Wettfahrt-Nummern sind  1  bis  15!"});
        QCOMPARE(f.protocol.text("WfNr"), QString());
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("WfNr"));
        // A valid number brings the class and the status with it.
        QVERIFY(f.type("WfNr", " 7"));
        QCOMPARE(f.protocol.text("WfNr"), QStringLiteral("7"));
        QCOMPARE(f.protocol.text("KlNr"), QStringLiteral("1"));
        QCOMPARE(f.protocol.text("WfArt"), QStringLiteral("Gültige Wf"));
        QVERIFY(f.protocol.run(Command::Post));
        QCOMPARE(f.stored("0107G1", "WfArt").toString(), QStringLiteral("Gültige Wf"));
    }

    void timesAreChecked_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        // Hours run 00..23 and minutes 00..59, each with two digits. A space in the hour counts as
        // a one-digit entry.
        QTest::newRow("hour 25") << "WfStart"
                                 << "25:00" << timeMessage("25:00", outOfRange);
        QTest::newRow("minute 75") << "WfStart"
                                   << "12:75" << timeMessage("12:75", outOfRange);
        QTest::newRow("one-digit hour") << "WfStart"
                                        << "9:30" << timeMessage("9:30", notTwoDigits);
        QTest::newRow("blank hour in the mask") << "WfEnde"
                                                << " 9:30" << timeMessage(" 9:30", notTwoDigits);
        QTest::newRow("first finish 24:00") << "ZielErster"
                                            << "24:00" << timeMessage("24:00", outOfRange);
        QTest::newRow("last minute of the day") << "WfEnde"
                                                << "23:59"
                                                << "";
        // The untouched mask is accepted and shows as an empty field.
        QTest::newRow("untouched mask") << "WfStart"
                                        << "  :  "
                                        << "";
    }
    void timesAreChecked() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        // A protocol is first posted with 10:00 in the field, so a refusal can be shown to leave
        // the stored time alone.
        QVERIFY(f.addProtocol("1"));
        QVERIFY(f.type(field, "10:00"));
        QVERIFY(f.protocol.run(Command::Post));
        QSignalSpy focus(&f.protocol, &ProtocolPresenter::focusRequested);
        QCOMPARE(f.type(field, typed), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(f.ui.messages.isEmpty());
            // A typed value whose trimmed text is only ":" is the empty mask and shows as empty.
            // Any other accepted value shows as typed.
            QCOMPARE(f.protocol.text(field), typed.trimmed() == ":" ? QString() : typed);
            return;
        }
        QCOMPARE(f.ui.texts(), QStringList{message});
        // Time errors use a warning icon, while class errors use an error icon.
        QCOMPARE(f.ui.messages[0].icon, Icon::Warning);
        QCOMPARE(f.protocol.text(field), QString());
        QCOMPARE(focus.last()[0].toString(), field);
        // The stored protocol keeps its time until a post.
        QCOMPARE(f.stored("0101G1", field).toString(), QStringLiteral("10:00"));
        // Cancel brings the stored 10:00 back into the emptied field.
        f.protocol.run(Command::Cancel);
        QCOMPARE(f.protocol.text(field), QStringLiteral("10:00"));
    }

    void windIsConverted_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        // Typing into any one of the three wind fields fills the other two. The last three columns
        // are the stored results.
        QTest::addColumn<QString>("beaufort");
        QTest::addColumn<QString>("metresPerSecond");
        QTest::addColumn<QString>("knots");
        // For example, 4 Beaufort is stored as 7 m/s and 13 knots.
        QTest::newRow("4 Bft") << "WindStaerke"
                               << "4"
                               << "4"
                               << "7"
                               << "13";
        // A range converts each end: 4-5 Beaufort becomes 7-9 m/s and 13-18 knots, and a range
        // with equal ends like 4-4 collapses to one value.
        QTest::newRow("4-5 Bft") << "WindStaerke"
                                 << "4-5"
                                 << "4-5"
                                 << "7-9"
                                 << "13-18";
        QTest::newRow("4-4 Bft") << "WindStaerke"
                                 << "4-4"
                                 << "4-4"
                                 << "7"
                                 << "13";
        QTest::newRow("13 Bft") << "WindStaerke"
                                << "13"
                                << "13"
                                << "34"
                                << "13";
        QTest::newRow("20 kn") << "WindStKn"
                               << "20"
                               << "5"
                               << "10"
                               << "20";
        QTest::newRow("10 m/s") << "WindSt"
                                << "10"
                                << "5"
                                << "10"
                                << "19";
        // The typed field keeps its text, here "3 - 6" with spaces, and only the derived fields
        // are in the compact form.
        QTest::newRow("range in m/s") << "WindSt"
                                      << "3 - 6"
                                      << "2-4"
                                      << "3 - 6"
                                      << "6-12";
        // A leading direction letter stays in the Beaufort text, and only the number is converted.
        QTest::newRow("from the west") << "WindStaerke"
                                       << "W 3"
                                       << "W 3"
                                       << "4"
                                       << "8";
        QTest::newRow("storm in knots") << "WindStKn"
                                        << "70"
                                        << "12"
                                        << "36"
                                        << "70";
        // Text without digits empties the derived fields. An emptied field empties all three.
        QTest::newRow("no digits") << "WindStaerke"
                                   << "-"
                                   << "-"
                                   << ""
                                   << "";
        QTest::newRow("emptied") << "WindStaerke"
                                 << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void windIsConverted() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, beaufort);
        QFETCH(QString, metresPerSecond);
        QFETCH(QString, knots);
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(f.addProtocol("1"));
        // Wind 8 is set first, so each row shows that the derived values are replaced and, for the
        // last rows, cleared.
        QVERIFY(f.type("WindStaerke", "8"));
        QVERIFY(f.type(field, typed));
        QVERIFY(f.protocol.run(Command::Post));
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored("0101G1", "WindStaerke").toString(), beaufort);
        QCOMPARE(f.stored("0101G1", "WindSt").toString(), metresPerSecond);
        QCOMPARE(f.stored("0101G1", "WindStKn").toString(), knots);
    }

    void courseIsConverted_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("miles");
        QTest::addColumn<QString>("kilometres");
        // Nautical miles and kilometres fill each other and are stored with two decimals, for
        // example 5 nm as 9,26 km and 10 km as 5,40 nm.
        QTest::newRow("5 nm") << "BahnLaenge"
                              << "5"
                              << "5,00"
                              << "9,26";
        QTest::newRow("10 km") << "BahnL"
                               << "10"
                               << "5,40"
                               << "10,00";
        QTest::newRow("8,5 nm") << "BahnLaenge"
                                << "8,5"
                                << "8,50"
                                << "15,74";
        QTest::newRow("longest in nm") << "BahnLaenge"
                                       << "999,9"
                                       << "999,90"
                                       << "1851,8";
        QTest::newRow("emptied") << "BahnL"
                                 << ""
                                 << ""
                                 << "";
    }
    void courseIsConverted() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, miles);
        QFETCH(QString, kilometres);
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(f.addProtocol("1"));
        // A course of 3 is set first, so each row replaces existing values in both units.
        QVERIFY(f.type("BahnLaenge", "3"));
        QVERIFY(f.type(field, typed));
        QVERIFY(f.protocol.run(Command::Post));
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored("0101G1", "BahnLaenge").toString(), miles);
        QCOMPARE(f.stored("0101G1", "BahnL").toString(), kilometres);
    }

    void refusedNumbersAreCleared_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The largest accepted value is 999,9, and negatives get a message of their own.
        const QString tooLarge = "\"  ist zu groß! \rBitte nur Werte bis max.  999,9  eingeben! ";
        const QString notANumber =
            "Der eingegebene Wert ist ungültig! \rBeispiel:  8,5  ist das Format eines gültigen "
            "Wertes!\r\rAls Dezimalzeichen gelten Komma und Punkt, unabhängig von den "
            "Einstellungen des Rechners.\rTausender-Trennzeichen sind nicht erlaubt.";
        QTest::newRow("course 1000 nm") << "BahnLaenge"
                                        << "1000"
                                        << "Der eingegebene Wert  \"1000" + tooLarge;
        QTest::newRow("course abc") << "BahnL"
                                    << "abc" << notANumber;
        QTest::newRow("course below zero")
            << "BahnL"
            << "-2"
            << "Der eingegebene Wert  \"-2\"  ist ungültig! \rBitte keine negativen Werte "
               "eingeben!";
        QTest::newRow("current abc") << "StromG"
                                     << "abc" << notANumber;
        QTest::newRow("current 1000") << "StromG"
                                      << "1000"
                                      << "Der eingegebene Wert  \"1000" + tooLarge;
        QTest::newRow("count abc")
            << "SegGemeldet"
            << "1a"
            << "Der eingegebene Wert  \"1a\"  ist ungültig! \rBitte nur numerische Werte eingeben!";
    }
    void refusedNumbersAreCleared() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ProtocolFixture f;
        // Class 3 is used because the current field is shown only for its scoring, see
        // currentShowsForYardstickWithCurrent.
        QVERIFY(f.protocol.applyClass("3"));
        QVERIFY(f.addProtocol("1"));
        QVERIFY(f.type("BahnLaenge", "5"));
        QVERIFY(f.type("StromG", "2"));
        QVERIFY(f.type("SegGemeldet", "12"));
        QVERIFY(f.protocol.run(Command::Post));
        // The current is stored with one decimal, so "2" becomes "2,0".
        QCOMPARE(f.stored("0301G1", "StromG").toString(), QStringLiteral("2,0"));
        QSignalSpy focus(&f.protocol, &ProtocolPresenter::focusRequested);
        QVERIFY(!f.type(field, typed));
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(focus.last()[0].toString(), field);
        QCOMPARE(f.protocol.text(field), QString());
        // A refused course leaves neither unit behind.
        if (field.startsWith("Bahn")) {
            QCOMPARE(f.protocol.text("BahnLaenge"), QString());
            QCOMPARE(f.protocol.text("BahnL"), QString());
        }
        QCOMPARE(f.stored("0301G1", "BahnLaenge").toString(), QStringLiteral("5,00"));
        QCOMPARE(f.stored("0301G1", "SegGemeldet").toString(), QStringLiteral("12"));
    }

    void aFieldStillTypedIsCheckedBeforeThePost() {
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(f.addProtocol("1"));
        // The field is typed but never left, so the check runs at the post. A bad time stops the
        // post and nothing is stored.
        f.protocol.typeField("WfStart", "25:00");
        QVERIFY(!f.protocol.run(Command::Post));
        QCOMPARE(f.ui.texts(), QStringList{timeMessage("25:00", outOfRange)});
        QCOMPARE(f.stored("0101G1", "WfStart").toString(), QString());
        // The mean speed of the first boat comes with the post.
        QVERIFY(f.type("WfStart", "10:00"));
        QVERIFY(f.type("ZielErster", "11:00"));
        // The course is only typed, and the post still converts it: 5,3 nm gives 9,82 km. From
        // 10:00 to 11:00 the first boat's mean speed is 5,3 over one hour.
        f.protocol.typeField("BahnLaenge", "5,3");
        QVERIFY(f.protocol.run(Command::Post));
        QCOMPARE(f.stored("0101G1", "BahnL").toString(), QStringLiteral("9,82"));
        QCOMPARE(f.stored("0101G1", "MGeschw").toString(), QStringLiteral("5,3"));
    }

    void secondValidProtocolOfARaceIsRefused() {
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(f.addProtocol("2"));
        QSignalSpy focus(&f.protocol, &ProtocolPresenter::focusRequested);
        // A second valid protocol for race 2 is refused. The view stays inserting with focus on
        // the race number, so the entry can still be saved another way.
        QVERIFY(!f.addProtocol("2"));
        QCOMPARE(f.ui.texts(),
                 QStringList{"Für die Wettfahrt  2  ist bereits ein Protokoll vorhanden!"});
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("WfNr"));
        QCOMPARE(f.wf().state(), ViewState::Insert);
        // As an abandoned start it goes in.
        f.protocol.chooseStatus("Abgebrochen");
        QVERIFY(f.protocol.run(Command::Post));
        QCOMPARE(f.stored("0102A1", "WfNr").toString(), QStringLiteral("2"));
    }

    void countsShowForAbandonedRaces() {
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(f.addProtocol("1"));
        // The counts show only while the protocol's status is abandoned. They follow the status
        // even before a post, and Cancel reverts them.
        QVERIFY(!f.protocol.countsShown());
        QVERIFY(f.addProtocol("2", "Abgebrochen"));
        QVERIFY(f.protocol.countsShown());
        QVERIFY(f.protocol.run(Command::First));
        QVERIFY(!f.protocol.countsShown());
        f.protocol.chooseStatus("Abgebrochen");
        QVERIFY(f.protocol.countsShown());
        f.protocol.run(Command::Cancel);
        QVERIFY(!f.protocol.countsShown());
    }

    void remarkIsLimited() {
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(f.addProtocol("1"));
        // Up to 250 characters pass. A longer remark is cut to 250 with a warning, and the cut
        // text is what the post stores.
        QCOMPARE(f.protocol.typeRemark(QString(249, u'x')), QString(249, u'x'));
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.protocol.typeRemark(QString(251, u'x')), QString(250, u'x'));
        QCOMPARE(f.ui.texts(), QStringList{"Sie haben für diese Bemerkung 250 Zeichen "
                                           "eingegeben.\rDies ist leider die maximal mögliche "
                                           "Anzahl!"});
        QCOMPARE(f.ui.messages[0].icon, Icon::Warning);
        QVERIFY(f.protocol.run(Command::Post));
        QCOMPARE(f.stored("0101G1", "WfBemerkung").toString(), QString(250, u'x'));
    }

    // --- "M" ---

    void severalClassesShareTheRace() {
        ProtocolFixture f;
        // Class 2 gets a valid and an abandoned protocol of race 3. The abandoned one, posted
        // last, then gets wind 2.
        QVERIFY(f.protocol.applyClass("2"));
        QVERIFY(f.addProtocol("3"));
        QVERIFY(f.addProtocol("3", "Abgebrochen"));
        QVERIFY(f.type("WindStaerke", "2"));
        QVERIFY(f.protocol.run(Command::Post));
        QVERIFY(f.protocol.applyClass("3"));
        QVERIFY(f.addProtocol("3", "Abgebrochen"));
        // With "M" over classes 1..3, the current class is 1, and its new valid protocol of race 3
        // is the one being edited.
        QVERIFY(f.chooseSeveral({1, 2, 3}));
        QVERIFY(f.addProtocol("3"));
        // Marking the group saved lets the next line show that leaving a field already writes to
        // another class's stored protocol.
        f.group.markSaved();
        // Changing the existing protocol of race 3 of class 1.
        QVERIFY(f.type("StartDatum", "12.06.26"));
        QVERIFY(f.group.isChanged()); // class 2's protocol was written
        QCOMPARE(f.stored("0203G1", "StartDatum").toString(), QStringLiteral("12.06.26"));
        // The stored date of class 2 is changed past the presenter. Typing the same date again in
        // class 1 counts as unchanged, so it is not copied over.
        f.setStored("0203G1", "StartDatum", "11.06.26");
        QVERIFY(f.type("WindStaerke", "4-5"));
        QVERIFY(f.type("WindRichtung", "W-NW"));
        QVERIFY(f.type("BahnLaenge", "5"));
        QVERIFY(f.type("StartDatum", "12.06.26")); // typed over, unchanged
        QVERIFY(f.type("StromG", "1,5"));          // stays class 1's own
        QVERIFY(f.protocol.run(Command::Post));
        const QStringList fields = {"WindStaerke", "WindSt", "WindStKn",   "WindRichtung",
                                    "BahnLaenge",  "BahnL",  "StartDatum", "StromG"};
        auto valuesOf = [&](const QString& key) {
            QStringList values;
            for (const QString& field : fields)
                values << f.stored(key, field).toString();
            return values;
        };
        const QStringList changed = {"4-5",  "7-9",  "13-18",    "W-NW",
                                     "5,00", "9,26", "12.06.26", "1,5"};
        // Class 1 keeps every value. Class 2's valid protocol of race 3 gets all but the date it
        // kept and the current, which is class 1's own.
        QCOMPARE(valuesOf("0103G1"), changed);
        QCOMPARE(valuesOf("0203G1"),
                 (QStringList{"4-5", "7-9", "13-18", "W-NW", "5,00", "9,26", "11.06.26", ""}));
        // Abandoned starts and classes without the race keep theirs.
        QCOMPARE(valuesOf("0203A1"), (QStringList{"2", "2", "5", "", "", "", "", ""}));
        QCOMPARE(valuesOf("0303A1"), QStringList(fields.size(), QString()));
        QCOMPARE(f.stored("0303G1", "KlNr").toString(), QStringLiteral("<none>"));
        // The edited protocol kept its key through the writes.
        QCOMPARE(f.rules.protocols().keys(), QStringList{"0103G1"});
    }

    void anAbandonedStartIsNotCopied() {
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("2"));
        QVERIFY(f.addProtocol("3", "Abgebrochen"));
        QVERIFY(f.chooseSeveral({1, 2}));
        QVERIFY(f.addProtocol("3", "Abgebrochen"));
        QVERIFY(f.type("WindStaerke", "6"));
        QVERIFY(f.protocol.run(Command::Post));
        // Edits made while the current protocol is abandoned stay in class 1 and do not reach
        // class 2's abandoned protocol.
        QCOMPARE(f.stored("0103A1", "WindStaerke").toString(), QStringLiteral("6"));
        QCOMPARE(f.stored("0203A1", "WindStaerke").toString(), QString());
    }

    // --- units, factor, keys of a scoring run ---

    void unitsFollowTheOptions_data() {
        QTest::addColumn<QString>("wind");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("windField");
        QTest::addColumn<QString>("courseField");
        // Wind option 1 selects m/s, 2 Beaufort and 3 knots. Course option 1 selects km and 2 nm.
        // Empty options fall back to knots and nm.
        QTest::newRow("m/s and km") << "1"
                                    << "1"
                                    << "WindSt"
                                    << "BahnL";
        QTest::newRow("Beaufort and nm") << "2"
                                         << "2"
                                         << "WindStaerke"
                                         << "BahnLaenge";
        QTest::newRow("knots") << "3"
                               << "2"
                               << "WindStKn"
                               << "BahnLaenge";
        QTest::newRow("not yet chosen") << ""
                                        << ""
                                        << "WindStKn"
                                        << "BahnLaenge";
    }
    void unitsFollowTheOptions() {
        QFETCH(QString, wind);
        QFETCH(QString, course);
        QFETCH(QString, windField);
        QFETCH(QString, courseField);
        ProtocolFixture f;
        f.setOption("Wind", wind);
        f.setOption("Bahn", course);
        f.protocol.applyUnits();
        QCOMPARE(entry::windField(f.protocol.windUnit()), windField);
        QCOMPARE(entry::courseField(f.protocol.courseUnit()), courseField);
    }

    void currentShowsForYardstickWithCurrent() {
        ProtocolFixture f;
        // The current field is hidden with no class and for class 1, and shown for class 3.
        QVERIFY(!f.protocol.currentShown());
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(!f.protocol.currentShown());
        QVERIFY(f.protocol.applyClass("3"));
        QVERIFY(f.protocol.currentShown());
    }

    void currentFactorIsStoredAtOnce() {
        ProtocolFixture f;
        const QString settings = f.dir.filePath("Vindrella.ini");
        // Without a settings file the factor is 1.0. leaveCurrentFactor writes to the file at once
        // and sends the stored text.
        f.protocol.setSettingsFile(settings);
        QCOMPARE(f.protocol.currentFactor(), 1.0);
        QSignalSpy stored(&f.protocol, &ProtocolPresenter::currentFactorChanged);
        QVERIFY(f.protocol.leaveCurrentFactor(0.85));
        QCOMPARE(store::readStromFaktor(store::IniFile(settings)), QStringLiteral("0,85"));
        QCOMPARE(stored.last()[0].toString(), QStringLiteral("0,85"));
        QCOMPARE(f.protocol.currentFactor(), 0.85);
        // 2 is above range and is stored as "1,00", and the call still returns true.
        QVERIFY(f.protocol.leaveCurrentFactor(2));
        QCOMPARE(store::readStromFaktor(store::IniFile(settings)), QStringLiteral("1,00"));
    }

    // A factor changed elsewhere (the options) is shown, not stored again;
    // the panel is told only when it differs from the one shown.
    void currentFactorFromElsewhereIsShown() {
        ProtocolFixture f;
        QSignalSpy shown(&f.protocol, &ProtocolPresenter::changed);
        QSignalSpy stored(&f.protocol, &ProtocolPresenter::currentFactorChanged);
        // A factor set from outside updates what is shown without writing it. Setting the same
        // text twice sends changed only once.
        f.protocol.setCurrentFactor(QStringLiteral("0,80"));
        QCOMPARE(f.protocol.currentFactor(), 0.8);
        f.protocol.setCurrentFactor(QStringLiteral("0,80"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(stored.size(), 0);
    }

    void keysOfAScoringRunAreTakenOver() {
        ProtocolFixture f;
        QVERIFY(f.protocol.applyClass("1"));
        QVERIFY(f.addProtocol("1"));
        // The first argument maps old keys to new ones and the second lists more keys. Only keys
        // of the current class 1 end up in the list.
        f.protocol.takeOverProtocolKeys({{"0102V1", "0102G1"}}, {"0103G1", "0203G1"});
        QCOMPARE(f.rules.protocols().keys(), (QStringList{"0101G1", "0102G1", "0103G1"}));
    }
};

QTEST_GUILESS_MAIN(TestProtocolPresenter)
#include "tst_protocolpresenter.moc"
