/*
 * Tests the finals presenter against table fixtures and a scripted UI that plays back queued
 * answers and records every message box. Each test builds a Tab: classes 1 to 9 set up with or
 * without ReserveB and Kl_Art "S", boats in class 1 with overall ranks 1 to n, a callback that
 * records the stored qualification class, and a first enter(). The tests drive the presenter
 * through setValue/leaveField, clickPlan, takeOver and clickFleetNotHeld. They then check message
 * texts and icons, field values and focus, the stored regatta fields ResB3/ResB4/ResA20, and the
 * boats' PKl/SK1/SK2 classes. Ticking the box resets the fields, so plan() comes before any
 * typing, and an answer is queued before the click that asks for it.
 */
#include "directsql.h"
#include "entry/finalspresenter.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/finalparams.h"
#include "store/numbers.h"

#include <QtTest>

using entry::FinalsPresenter;
using Field = FinalsPresenter::Field;
using store::Answer;
using store::Icon;
using store::TableId;

namespace {

// These are only the start of longer texts and are matched with startsWith; "\r" separates the
// lines of a message.
const QString important = QStringLiteral("WICHTIG!\rDas Gesamtergebnis der Qualifikation");
const QString alreadyScored = QStringLiteral("Die Finalwettfahrt wurde bereits gewertet!");
// Compared in full through texts(), so any change to the wording must be made here too.
const QString plannedQuestion =
    QStringLiteral("Die nächste Wettfahrt ist als Finale geplant!\rMöchten Sie die Planung des "
                   "Finales ändern oder rückgängig machen?");

// The qualification class 1 with "MO-F" and its boats ranked 1 to n; the
// classes of the final 3 to 6 (primary) and 7, 9 (secondary) with "MO-F";
// class 2 without, and class 8 without the flag.
struct Tab {
    // Declared before presenter so that tables and ui are built first; members are initialised in
    // declaration order, and the presenter is given references to both.
    RegattaFixture tables;
    ScriptedUi ui;
    FinalsPresenter presenter{tables.views, ui};
    // Keys returned by addBoat, in rank order: boats[0] has rank 1 and boats[b] has rank b + 1.
    QStringList boats;
    // Stays -1 until the presenter calls the qualification store; tests expect 1 after a
    // successful store and -1 after a refusal.
    int quali = -1;

    // The default of 23 boats is what assignment relies on: 8 go to the final and 15 go to the
    // fleet groups.
    explicit Tab(int count = 23) {
        for (int n : {1, 3, 4, 5, 6})
            tables.addClass(n, {{"ReserveB", true}});
        // Kl_Art "S" makes 7 and 9 secondary classes, which is why the checks answer
        // "Sekundärklasse" for them.
        for (int n : {7, 9})
            tables.addClass(n, {{"ReserveB", true}, {"Kl_Art", "S"}});
        // Class 2 has no ReserveB and class 8 is secondary without it; both feed the "no flag"
        // checks.
        tables.addClass(2);
        tables.addClass(8, {{"Kl_Art", "S"}});
        // These qualification marks and this discard count are what take-over copies into the
        // classes of the final, as assignment checks.
        tables.set(TableId::Klassen, {1}, {{"Gewert_Wf", "111111100000000"}, {"Anz_Strei", 1}});
        // Boats of another class, unscored: they rank 0 and stay out.
        for (int b = 1; b <= 3; ++b)
            tables.addBoat(QString::number(900 + b), 2);
        // Entered in the opposite order of their ranks.
        for (int b = count; b >= 1; --b)
            boats.prepend(tables.addBoat(QString::number(100 + b), 1, {{"GesamtRg", b}}));
        // The lambda captures this, so the Tab must stay where it was constructed for as long as
        // the presenter can call it.
        presenter.setQualificationStore([this](int k) { quali = k; });
        // enter() loads the stored state; tests that change the regatta row afterwards call it
        // again to reload.
        presenter.enter();
    }
    // Reads the whole first regatta row, replaces only the named fields by layout index and writes
    // it back, so all other fields keep their values. It needs the table to have at least one row.
    void setRegatta(const QVariantMap& fields) {
        store::Table& t = tables.table(TableId::Regatta);
        const store::RowId id = t.rowIds().front();
        store::Row values = t.row(id);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values[t.layout().fieldIndex(it.key())] = it.value();
        t.updateRow(id, values);
    }
    store::FinalParams stored() {
        return store::readFinalParams(tables.table(TableId::Regatta), 0);
    }
    // Puts ResB3 and ResB4 (as ints) and ResA20 (as text) into one '|'-joined string, so one
    // comparison covers all three stored values.
    QString regattaFields() {
        const store::Table& t = tables.table(TableId::Regatta);
        const store::Row& row = t.row(t.rowIds().front());
        auto field = [&](const char* name) { return row.at(t.layout().fieldIndex(name)); };
        return QStringLiteral("%1|%2|%3")
            .arg(field("ResB3").toInt())
            .arg(field("ResB4").toInt())
            .arg(field("ResA20").toString());
    }
    // Ticks the box and says "Ja".
    void plan() {
        // Queued first because clickPlan(true) asks for confirmation at once and takes the answer
        // from this queue.
        ui.answers.enqueue(Answer::Yes);
        presenter.clickPlan(true);
    }
    // setValue followed by leaveField runs the same checks and warnings as a user leaving the
    // field; tests that call only setValue skip them on purpose.
    void type(Field field, int value) {
        presenter.setValue(field, value);
        presenter.leaveField(field);
    }
    // Race 8, 8 boats into class 3, fleet groups 4, 5, 6 with 7 as their
    // overall class, 9 for all.
    void planThreeGroups() {
        // Must come first, because ticking the box resets every planning field.
        plan();
        type(Field::Race, 8);
        // 8 is not 10, so this step raises the boat-count warning; the ui.clear() at the end
        // discards it.
        type(Field::Boats, 8);
        type(Field::FinalClass, 3);
        type(Field::FleetGroups, 3);
        type(Field::FleetGroup1, 4);
        type(Field::FleetGroup2, 5);
        type(Field::FleetGroup3, 6);
        type(Field::FleetSecondary, 7);
        type(Field::OverallSecondary, 9);
        // Callers start with an empty message record, so their comparisons only see messages of
        // their own steps.
        ui.clear();
    }
    // Joins trimmed PKl, SK1 and SK2 with commas; "3,9," means primary class 3, SK1 9 and an empty
    // SK2.
    QString classes(const QString& key) {
        QStringList values;
        for (const char* field : {"PKl", "SK1", "SK2"})
            values << tables.text(TableId::Segler, {key}, field).trimmed();
        return values.join(',');
    }
};

} // namespace

class TestFinalsPresenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // initTestCase runs once before every test, so all tests share the comma as decimal separator.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // --- A: planning ---

    void tickingAsksFirst_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("Ja: the fields are reset") << Answer::Yes << true;
        QTest::newRow("Abbrechen: the box is cleared again") << Answer::Cancel << false;
    }
    void tickingAsksFirst() {
        QFETCH(Answer, answer);
        QFETCH(bool, ticked);
        Tab t;
        // Set without leaveField so the fields hold non-default values before ticking, which shows
        // whether the reset happened.
        t.presenter.setValue(Field::Race, 5);
        t.presenter.setValue(Field::Boats, 12);
        t.presenter.setValue(Field::FinalClass, 3);
        t.presenter.setFactor(1.0);
        // Consumed by the single confirmation that clickPlan(true) shows.
        t.ui.answers.enqueue(answer);
        t.presenter.clickPlan(true);
        QCOMPARE(t.ui.messages.size(), 1);
        QVERIFY(t.ui.lastText().startsWith(important));
        QCOMPARE(t.ui.messages[0].icon, Icon::Confirmation);
        // The text asks "fortsetzen oder abbrechen": the buttons say so.
        QCOMPARE(t.ui.messages[0].buttons, store::Buttons::YesCancel);
        QCOMPARE(t.presenter.planChecked(), ticked);
        // Yes resets race to 0, boats to 10, the final class to 0 and the factor to 2.0; Cancel
        // keeps 5, 12, 3 and 1.0. Fleet groups read 1 in both cases.
        QCOMPARE(t.presenter.value(Field::Race), ticked ? 0 : 5);
        QCOMPARE(t.presenter.value(Field::Boats), ticked ? 10 : 12);
        QCOMPARE(t.presenter.value(Field::FinalClass), ticked ? 0 : 3);
        QCOMPARE(t.presenter.value(Field::FleetGroups), 1);
        QCOMPARE(t.presenter.factor(), ticked ? 2.0 : 1.0);
        // The unscored boats of class 2 rank 0 and do not count.
        QCOMPARE(t.presenter.qualificationClass(), 1);
        QCOMPARE(t.regattaFields(), QStringLiteral("0|0|")); // nothing stored yet
    }

    void tabHiddenPlansNothing() {
        Tab t;
        // With the tab reported hidden, clickPlan neither ticks the box nor shows any message.
        t.presenter.setTabShown([] { return false; });
        t.presenter.clickPlan(true);
        QVERIFY(!t.presenter.planChecked());
        QCOMPARE(t.ui.texts(), QStringList());
    }

    void untickingAfterTheFinalWasScored() {
        Tab t;
        // Both flags set plus this ResA20 text make enter() treat the final as already scored.
        t.setRegatta({{"ResB3", true}, {"ResB4", true}, {"ResA20", "10831030100000000000"}});
        t.presenter.enter();
        QVERIFY(t.presenter.planChecked());
        const QString before = t.regattaFields();
        // The refusal is only an information box; the box stays ticked and the stored fields are
        // unchanged.
        t.presenter.clickPlan(false);
        QVERIFY(t.presenter.planChecked());
        QCOMPARE(t.ui.messages.size(), 1);
        QCOMPARE(t.ui.messages[0].icon, Icon::Information);
        QVERIFY(t.ui.lastText().startsWith(alreadyScored));
        QCOMPARE(t.regattaFields(), before);
        // Zurücksetzen runs the same unticking.
        t.presenter.reset();
        QVERIFY(t.presenter.planChecked());
        QVERIFY(t.ui.lastText().startsWith(alreadyScored));
    }

    // Before take-over, unticking shows no question, so no answer is queued. It stores the reset
    // fields and hands class 1 to the qualification callback.
    void untickingBeforeTakingOverStoresTheResetFields() {
        Tab t;
        t.plan();
        t.type(Field::Race, 8);
        t.presenter.clickPlan(false);
        QVERIFY(!t.presenter.planChecked());
        QCOMPARE(t.presenter.value(Field::Race), 0);
        QCOMPARE(t.regattaFields(), QStringLiteral("0|0|10031010000000000000"));
        QCOMPARE(t.quali, 1);
    }

    void untickingAPlannedFinal_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Nein keeps the plan") << Answer::No;
        QTest::newRow("Ja undoes it") << Answer::Yes;
    }
    void untickingAPlannedFinal() {
        QFETCH(Answer, answer);
        Tab t;
        // Boat 777 stays in class 2 with SK1 9 and is never moved into the final; it shows that
        // undoing only touches the final's boats.
        const QString other = t.tables.addBoat("777", 2, {{"SK1", "9"}});
        t.planThreeGroups();
        QVERIFY(t.presenter.takeOver());
        const QString planned = t.regattaFields();
        t.ui.clear();
        // Consumed by the plannedQuestion box; No and Yes lead to the two branches below.
        t.ui.answers.enqueue(answer);
        t.presenter.clickPlan(false);
        QCOMPARE(t.ui.texts(), QStringList{plannedQuestion});
        if (answer == Answer::No) {
            QVERIFY(t.presenter.planChecked());
            QCOMPARE(t.regattaFields(), planned);
            // boats[0] has rank 1, so it is in final class 3 with the overall class 9 in SK1.
            QCOMPARE(t.classes(t.boats[0]), QStringLiteral("3,9,"));
            return;
        }
        QVERIFY(!t.presenter.planChecked());
        QVERIFY(!t.presenter.fleetNotHeldEnabled());
        QCOMPARE(t.regattaFields(), QStringLiteral("0|0|10031010000000000000"));
        // The boats of the final go back into the qualification.
        QCOMPARE(t.classes(t.boats[0]), QStringLiteral("1,,"));
        // boats[8] has rank 9, the first boat in the fleet groups; its SK1 and SK2 are cleared as
        // well.
        QCOMPARE(t.classes(t.boats[8]), QStringLiteral("1,,"));
        // A boat the final never took keeps its classes.
        QCOMPARE(t.classes(other), QStringLiteral("2,9,"));
    }

    // --- B: the class fields ---

    void classFieldChecks_data() {
        // The field is carried as an int and turned back into a Field with Field(field).
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<QString>("message");
        const QString missing = QStringLiteral(
            "Klassennummer 11 existiert nicht!\rDie Klassen für die Finalwertung müssen in der "
            "Funktion \"Klassen\" definiert werden.");
        QTest::newRow("final: above 15")
            << int(Field::FinalClass) << 16
            << "Ungültige Klassennummer!\r1 bis 15 sind gültige Klassennummern.";
        QTest::newRow("final: missing") << int(Field::FinalClass) << 11 << missing;
        QTest::newRow("final: secondary")
            << int(Field::FinalClass) << 7 << "Klassennummer 7 ist eine Sekundärklasse!";
        // The test body puts 4 in FleetGroup1, so class 4 is already taken by the fleet final.
        QTest::newRow("final: the fleet group's class")
            << int(Field::FinalClass) << 4
            << "Die Klassennummer 4 ist zur Wertung des Flottenfinales vorgesehen!";
        QTest::newRow("final: no flag")
            << int(Field::FinalClass) << 2
            << "Die Klassennummer 2 wurde nicht als MO_F-Klasse gekenzeichnet!";
        QTest::newRow("fleet group: missing") << int(Field::FleetGroup2) << 11 << missing;
        QTest::newRow("fleet group: secondary")
            << int(Field::FleetGroup2) << 9 << "Klassennummer 9 ist eine Sekundärklasse!";
        // The test body puts 3 in FinalClass, so a fleet group cannot use it.
        QTest::newRow("fleet group: the final's class")
            << int(Field::FleetGroup2) << 3
            << "Die Klassennummer 3 ist zur Wertung des Finales vorgesehen!";
        QTest::newRow("fleet group: no flag")
            << int(Field::FleetGroup3) << 2
            << "Die Klassennummer 2 wurde nicht als MO_F-Klasse gekenzeichnet!";
        QTest::newRow("fleet secondary: primary")
            << int(Field::FleetSecondary) << 5 << "Klassennummer 5 ist eine Primärklasse!";
        QTest::newRow("overall: missing") << int(Field::OverallSecondary) << 11 << missing;
        QTest::newRow("overall: no flag")
            << int(Field::OverallSecondary) << 8
            << "Die Klassennummer 8 wurde nicht als MO_F-Klasse gekenzeichnet!";
        // An empty message marks the rows that must pass without any box.
        QTest::newRow("overall passes") << int(Field::OverallSecondary) << 9 << QString();
        QTest::newRow("fleet group passes") << int(Field::FleetGroup2) << 5 << QString();
    }
    void classFieldChecks() {
        QFETCH(int, field);
        QFETCH(int, classNumber);
        QFETCH(QString, message);
        Tab t;
        // Final class 3, three groups and group class 4 are set first, so the clash rows have
        // something to clash with.
        t.plan();
        t.type(Field::FinalClass, 3);
        t.type(Field::FleetGroups, 3);
        t.type(Field::FleetGroup1, 4);
        t.ui.clear();
        const Field f = Field(field);
        t.presenter.setValue(f, classNumber);
        // leaveField returns true exactly when no error message is expected.
        QCOMPARE(t.presenter.leaveField(f), message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(t.ui.texts(), QStringList());
            QCOMPARE(t.presenter.value(f), classNumber);
            return;
        }
        QCOMPARE(t.ui.texts(), QStringList{message});
        QCOMPARE(t.ui.messages[0].icon, Icon::Error);
        // On error the field is cleared to 0 and focus goes back to it.
        QCOMPARE(t.presenter.value(f), 0);
        QCOMPARE(t.presenter.focus(), f);
    }

    void boatCountOtherThanTenIsWarnedAbout() {
        Tab t;
        t.plan();
        t.ui.clear();
        // 12 gives a warning box but the value is kept; typing 10 afterwards adds no further
        // message.
        t.type(Field::Boats, 12);
        QCOMPARE(t.ui.messages.size(), 1);
        QCOMPARE(t.ui.messages[0].icon, Icon::Warning);
        QCOMPARE(t.ui.lastText(),
                 QStringLiteral("Sie haben 12 Boote für das Finale geplant.\rBitte beachten Sie, "
                                "dass die MO-F die 10 punktbesten Boote für das Finale "
                                "vorsieht.\r\rBei Bedarf kann mit Vindrella allerdings auch eine "
                                "von 10 abweichende Bootezahl als Finale gewertet werden."));
        QCOMPARE(t.presenter.value(Field::Boats), 12);
        t.type(Field::Boats, 10);
        QCOMPARE(t.ui.messages.size(), 1);
    }

    void fleetFieldsFollowTheGroups_data() {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("third");
        QTest::newRow("one group") << 1 << false << false;
        QTest::newRow("two groups") << 2 << true << false;
        QTest::newRow("three groups") << 3 << true << true;
    }
    void fleetFieldsFollowTheGroups() {
        QFETCH(int, groups);
        QFETCH(bool, second);
        QFETCH(bool, third);
        Tab t;
        // setValue alone updates the enabled state. FleetSecondary is enabled together with group
        // 2, so it follows whether there are two or more groups.
        t.presenter.setValue(Field::FleetGroups, groups);
        QVERIFY(t.presenter.fieldEnabled(Field::FleetGroup1));
        QCOMPARE(t.presenter.fieldEnabled(Field::FleetGroup2), second);
        QCOMPARE(t.presenter.fieldEnabled(Field::FleetSecondary), second);
        QCOMPARE(t.presenter.fieldEnabled(Field::FleetGroup3), third);
    }

    // --- C: taking over ---

    void takeOverEnabledByTheFields() {
        // The button needs both the ticked box and a race: a race without the tick, or a fleet
        // class without a race, is not enough.
        Tab t;
        QVERIFY(!t.presenter.takeOverEnabled());
        t.presenter.setValue(Field::Race, 7); // the box is not ticked
        QVERIFY(!t.presenter.takeOverEnabled());
        t.plan();
        t.presenter.setValue(Field::FleetGroup1, 4);
        QVERIFY(!t.presenter.takeOverEnabled());
        t.presenter.setValue(Field::Race, 7);
        QVERIFY(t.presenter.takeOverEnabled());
    }

    void takeOverChecks_data() {
        QTest::addColumn<int>("race");
        QTest::addColumn<int>("finalClass");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QList<int>>("fleet"); // group classes 1 to 3, fleet secondary
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("focus");
        const QString also = QStringLiteral("\rAuch wenn das Flottenfinale nicht gesegelt wird, "
                                            "ist die Angabe der Primärklasse erforderlich.");
        // With everything zero, all three messages appear in this order and focus goes to Race,
        // the first failing field.
        QTest::newRow("no race, no classes")
            << 0 << 0 << 1 << QList<int>{0, 0, 0, 0}
            << QStringList{"Bitte wählen Sie die Wettfahrt für das Finale!",
                           "Für das Finale muß eine Primärklassen-Nr. angegeben werden!",
                           "Für das Flottenfinale muß eine Primärklassen-Nr. angegeben werden!" +
                               also}
            << int(Field::Race);
        // Two messages, one for the missing second group class and one for the missing fleet
        // secondary; focus goes to FleetGroup2.
        QTest::newRow("two groups without the second class and the fleet secondary")
            << 8 << 3 << 2 << QList<int>{4, 0, 0, 0}
            << QStringList{"Da das Flottenfinale in Gruppen gesegelt werden soll, muß eine "
                           "Primärklassen-Nr. für die Gruppe 2 angegeben werden!" +
                               also,
                           "Das Flottenfinale soll in Gruppen gesegelt werden. Es muß eine "
                           "Sekundärklassen-Nr. zur Ermittlung des Gruppengesamtergebnisses "
                           "angegeben werden!" +
                               also}
            << int(Field::FleetGroup2);
        QTest::newRow("three groups without the third class")
            << 8 << 3 << 3 << QList<int>{4, 5, 0, 7}
            << QStringList{"Das Flottenfinale soll in drei Gruppen gesegelt werden. Es muß "
                           "eine Primärklassen-Nr. für die Gruppe 3 angegeben werden!" +
                           also}
            << int(Field::FleetGroup3);
    }
    void takeOverChecks() {
        QFETCH(int, race);
        QFETCH(int, finalClass);
        QFETCH(int, groups);
        QFETCH(QList<int>, fleet);
        QFETCH(QStringList, messages);
        QFETCH(int, focus);
        Tab t;
        t.plan();
        t.type(Field::Boats, 9); // enables "Übernehmen"
        t.type(Field::Race, race);
        t.type(Field::FinalClass, finalClass);
        t.type(Field::FleetGroups, groups);
        t.type(Field::FleetGroup1, fleet[0]);
        t.type(Field::FleetGroup2, fleet[1]);
        t.type(Field::FleetGroup3, fleet[2]);
        t.type(Field::FleetSecondary, fleet[3]);
        t.ui.clear();
        // The unchanged snapshot and quali still at -1 show that a refused take-over writes
        // nothing and does not call the callback.
        const QStringList before = t.tables.snapshot();
        QVERIFY(!t.presenter.takeOver());
        QCOMPARE(t.ui.texts(), messages);
        QCOMPARE(t.presenter.focus(), Field(focus));
        QCOMPARE(t.tables.snapshot(), before);
        QCOMPARE(t.quali, -1);
    }

    // 23 boats: 8 into the final (class 3), the rest in meander order into
    // the fleet groups 4, 5 and 6 with their overall class 7; all into 9.
    void assignment() {
        Tab t;
        t.planThreeGroups();
        QVERIFY(t.presenter.takeOverEnabled());
        QVERIFY(t.presenter.takeOver());
        QCOMPARE(t.ui.texts(), QStringList());
        // After a successful take-over the button is disabled until the fields change again.
        QVERIFY(!t.presenter.takeOverEnabled());
        for (int b = 0; b < 8; ++b)
            QCOMPARE(t.classes(t.boats[b]), QStringLiteral("3,9,"));
        // Ranks 9 to 23 in snake order: ranks 9, 10 and 11 go to 4, 5, 6; ranks 12, 13 and 14 go
        // to 6, 5, 4; and so on.
        const QList<int> fleet = {4, 5, 6, 6, 5, 4, 4, 5, 6, 6, 5, 4, 4, 5, 6};
        for (int b = 8; b < 23; ++b)
            QCOMPARE(t.classes(t.boats[b]), QStringLiteral("%1,9,7").arg(fleet[b - 8]));
        QCOMPARE(t.regattaFields(), QStringLiteral("1|0|10830830304050607090"));
        QCOMPARE(t.quali, 1);
        // The classes of the final fix the qualification's races, with its
        // discards; the qualification and other classes keep theirs.
        for (int n : {3, 4, 5, 6, 7, 9}) {
            QCOMPARE(t.tables.text(TableId::Klassen, {n}, "Gewert_Wf"),
                     QStringLiteral("222222200000000"));
            QCOMPARE(t.tables.value(TableId::Klassen, {n}, "Anz_Strei").toInt(), 1);
        }
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "Gewert_Wf"),
                 QStringLiteral("111111100000000"));
        // Class 8 is not part of the final and keeps its fifteen zeros.
        QCOMPARE(t.tables.text(TableId::Klassen, {8}, "Gewert_Wf"), QString(15, u'0'));
    }

    void derivedMarks_data() {
        QTest::addColumn<QString>("qualification");
        QTest::addColumn<QString>("derived");
        // Each 1 becomes 2 and each 0 stays 0, padded to fifteen. With race 8 planned, a
        // seven-mark input like "1101111" gives 2 for all seven earlier races, while the
        // fifteen-mark "110111100000000" keeps its 0 in position 3.
        QTest::newRow("fifteen marks") << "111111100000000"
                                       << "222222200000000";
        QTest::newRow("seven marks: every race before the final") << "1101111"
                                                                  << "222222200000000";
        QTest::newRow("fifteen marks keep what is not scored") << "110111100000000"
                                                               << "220222200000000";
    }
    void derivedMarks() {
        QFETCH(QString, qualification);
        QFETCH(QString, derived);
        Tab t;
        t.tables.set(TableId::Klassen, {1}, {{"Gewert_Wf", qualification}});
        t.planThreeGroups();
        QVERIFY(t.presenter.takeOver());
        // The string the presenter reports is the same one written to class 3.
        QCOMPARE(t.presenter.derivedMarks(), derived);
        QCOMPARE(t.tables.text(TableId::Klassen, {3}, "Gewert_Wf"), derived);
    }

    // A boat that cannot be written: every boat keeps its classes, the
    // general error box tells, and the parameters stay as they were.
    void failedAssignmentChangesNothing() {
        Tab t;
        t.planThreeGroups();
        bool ok = false;
        // The trigger blocks any update to boat "120" (rank 20, in the fleet part), so the
        // take-over fails partway through writing boats.
        runSql(t.tables.table(TableId::Segler).path(),
               "CREATE TRIGGER refuse BEFORE UPDATE ON Segler WHEN new.SNr = '120' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
               &ok);
        QVERIFY(ok);
        const QStringList before = t.tables.snapshot();
        QVERIFY(!t.presenter.takeOver());
        QCOMPARE(t.ui.messages.size(), 1);
        // Only the start of the general error box is matched.
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Fehler-Nr.:  662\r")));
        // An unchanged snapshot shows that writes made before the refused boat do not remain.
        QCOMPARE(t.tables.snapshot(), before);
        QCOMPARE(t.quali, -1);
    }

    // --- G: fleet final not held ---

    void fleetFinalNotHeld() {
        Tab t;
        // Before the final is scored the box cannot be switched on and no message is shown.
        t.presenter.clickFleetNotHeld(true); // not scored yet: the box is off
        QVERIFY(!t.presenter.fleetNotHeld());
        QCOMPARE(t.ui.texts(), QStringList());
        t.setRegatta({{"ResB3", true}, {"ResB4", true}, {"ResA20", "10831030100000000000"}});
        t.presenter.enter();
        QVERIFY(t.presenter.fleetNotHeldEnabled());
        t.presenter.clickFleetNotHeld(true);
        QVERIFY(t.ui.lastText().startsWith(
            QStringLiteral("Das Flottenfinale wurde nicht durchgeführt, obwohl das Finale")));
        // Switching on sets the last character of ResA20 to 1; switching off below sets it back to
        // 0, and both flags stay set.
        QCOMPARE(t.regattaFields(), QStringLiteral("1|1|10831030100000000001"));
        t.presenter.clickFleetNotHeld(false);
        QVERIFY(t.ui.lastText().startsWith(
            QStringLiteral("Das Flottenfinale wurde gesegelt und soll gewertet werden!")));
        QCOMPARE(t.regattaFields(), QStringLiteral("1|1|10831030100000000000"));
        // Exactly one message per click once the box is enabled; the earlier disabled click showed
        // none.
        QCOMPARE(t.ui.messages.size(), 2);
    }

    // --- the grid ---

    void secondaryColumnsFollowKombiWert_data() {
        QTest::addColumn<int>("kombiWert");
        QTest::addColumn<QStringList>("shown");
        // KombiWert 0 and 1 both show only SK1; 3 and 5 show that many SK columns.
        QTest::newRow("0") << 0 << QStringList{"SK1"};
        QTest::newRow("1") << 1 << QStringList{"SK1"};
        QTest::newRow("3") << 3 << QStringList{"SK1", "SK2", "SK3"};
        QTest::newRow("5") << 5 << QStringList{"SK1", "SK2", "SK3", "SK4", "SK5"};
    }
    void secondaryColumnsFollowKombiWert() {
        QFETCH(int, kombiWert);
        QFETCH(QStringList, shown);
        Tab t;
        t.setRegatta({{"KombiWert", kombiWert}});
        t.presenter.enter();
        QStringList columns;
        for (const char* f : {"SK1", "SK2", "SK3", "SK4", "SK5"})
            if (t.presenter.isShown(f))
                columns << f;
        QCOMPARE(columns, shown);
        // The overall rank is shown but cannot be edited; the primary class column can.
        QVERIFY(t.presenter.isShown("GesamtRg"));
        QVERIFY(!t.presenter.isEditable("GesamtRg"));
        QVERIFY(t.presenter.isEditable("PKl"));
    }
};

// Runs without a GUI application object, so every dialog goes through ScriptedUi.
QTEST_GUILESS_MAIN(TestFinalsPresenter)
#include "tst_finalspresenter.moc"
