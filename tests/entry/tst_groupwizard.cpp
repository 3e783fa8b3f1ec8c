/*
 * Tests GroupWizard, which runs on a GroupFormation over a RegattaFixture and reports to a
 * ScriptedUi. The Wizard helper creates the primary classes, the optional secondary class 9 and
 * six boats with ranks 1 to 6. sailRaces adds the marks, class assignments and race results that
 * the post-race start modes need. Each test opens the wizard in one start mode and steps it with
 * next, back and the setters. It then checks panel numbers, headers, outcome and recorded
 * messages. For every cancelling path, a table snapshot taken before opening must equal the one
 * taken afterwards.
 */
#include "entry/groupformation.h"
#include "entry/groupwizard.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QtTest>

using entry::GroupFormation;
using entry::GroupWizard;
using Outcome = GroupWizard::Outcome;
using store::Answer;
using store::TableId;

namespace {

// Suffix of every error that closes the grouping dialog; the data rows append it to their specific
// text.
const QString abandoned = QStringLiteral("\r\rDer Dialog zur Gruppenbildung wird abgebrochen!");
// Suffix of the gold/silver class errors, which close the finals dialog instead.
const QString finalsAbandoned =
    QStringLiteral("\rBitte überprüfen Sie die Klassen-Definitionen.\r\rDer Dialog zur "
                   "Vorbereitung der Finalläufe wird abgebrochen!");

// Primary classes with "Gr-W", a secondary class 9 with it, and boats with
// "Quali" 1 to 6 in the first of them.
struct Wizard {
    RegattaFixture tables;
    ScriptedUi ui;
    // Declared after tables and ui, and before wizard, because each initialiser uses the members
    // declared above it.
    GroupFormation formation{tables.views, ui};
    GroupWizard wizard{formation, ui};
    QStringList boats;

    // Boats are added with class 0 and QualRg 1 to 6 in entry order.
    explicit Wizard(const QList<int>& primaries = {1, 2}, bool secondary = true) {
        for (int classNumber : primaries)
            tables.addClass(classNumber, {{"GR_Wert", true}});
        if (secondary)
            tables.addClass(9, {{"GR_Wert", true}, {"Kl_Art", "S"}});
        for (int q = 1; q <= 6; ++q)
            boats << tables.addBoat(QString::number(100 + q), 0, {{"QualRg", q}});
    }
    // Races sailed: marks, results and overall ranks.
    void sailRaces() {
        // Marks classes 1 and 2 with Gewert_Wf "1" and the secondary class 9 with "2".
        for (int classNumber : {1, 2})
            tables.set(TableId::Klassen, {classNumber}, {{"Gewert_Wf", "1"}});
        tables.set(TableId::Klassen, {9}, {{"Gewert_Wf", "2"}});
        // Odd q goes to class 1 and even q to class 2. The sailed rank is (q + 1) / 2, so q = 1,2
        // give 1, q = 3,4 give 2 and q = 5,6 give 3: each class holds ranks 1 to 3, and every boat
        // has SK1 9.
        for (int q = 1; q <= 6; ++q) {
            const QString classNumber = q % 2 ? "1" : "2";
            tables.set(TableId::Segler, {boats[q - 1]}, {{"PKl", classNumber}, {"SK1", "9"}});
            tables.addRace(boats[q - 1], 1,
                           {{"GesegRang", QString::number((q + 1) / 2)}, {"PKlGr", classNumber}});
        }
    }
    // Same read-modify-write of the first Regatta row as in the presenter tests, without
    // normalising the row.
    void setRegatta(const QVariantMap& fields) {
        store::Table& t = tables.table(TableId::Regatta);
        const store::RowId id = t.rowIds().front();
        store::Row values = t.row(id);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values[t.layout().fieldIndex(it.key())] = it.value();
        t.updateRow(id, values);
    }
};

} // namespace

class TestGroupWizard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Four set-up errors, each expected to end in Cancelled with an error icon: no secondary
    // class, more planned groups than primary classes, fixed groups with one primary class, and a
    // boat without a Quali rank.
    void errorsCloseTheWizardWithNothingWritten_data() {
        QTest::addColumn<QList<int>>("primaries");
        QTest::addColumn<bool>("secondary");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("missingQuali");
        QTest::addColumn<QString>("message");
        QTest::newRow("1: no secondary class")
            << QList<int>{1, 2} << false << false << 2 << false
            << "Es existiert keine Sekundärklasse mit Kennzeichen \"Gr-W\"!\rEine Sekundärklasse "
               "mit Kennzeichen \"Gr-W\" wird aber zur Bildung des Gesamtergebnisses benötigt!" +
                   abandoned;
        QTest::newRow("2: three groups, two classes")
            << QList<int>{1, 2} << true << false << 3 << false
            << "Sie haben  3  Gruppen geplant, es ist/sind aber nur  2  Primärklasse(n) "
               "definiert!\rFür jede Gruppe muß eine Primärklasse mit Kennzeichen \"Gr-W\" "
               "definiert sein!" +
                   abandoned;
        QTest::newRow("3: fixed groups, one class")
            << QList<int>{1} << true << true << 2 << false
            << "Es ist nur  1  Primärklasse mit Kennzeichen \"Gr-W\" definiert!\rFür diese Art "
               "der Gruppenwertung werden aber  2  Primärklassen benötigt!" +
                   abandoned;
        QTest::newRow("4: a Quali missing")
            << QList<int>{1, 2} << true << false << 2 << true
            << "Der Qualifikations-Rang (\"Quali\"-Spalte) wurde lückenhaft eingetragen!\rFür "
               "jeden Segler muß hier ein Wert eingetragen werden (z. B. Platz in der Aktuellen "
               "Rangliste)." +
                   abandoned;
    }
    void errorsCloseTheWizardWithNothingWritten() {
        QFETCH(QList<int>, primaries);
        QFETCH(bool, secondary);
        QFETCH(bool, fixed);
        QFETCH(int, groups);
        QFETCH(bool, missingQuali);
        QFETCH(QString, message);
        Wizard w(primaries, secondary);
        if (missingQuali)
            w.tables.set(TableId::Segler, {w.boats[3]}, {{"QualRg", QVariant()}});
        const QStringList before = w.tables.snapshot();
        QVERIFY(w.wizard.open(GroupWizard::Start::First));
        QCOMPARE(w.wizard.panel(), 1);
        w.wizard.setFixedKind(fixed);
        w.wizard.next();
        // Errors found on panel 1 close the wizard at once; panel 2 is reached only by rows whose
        // error shows up there.
        if (w.wizard.isOpen()) {
            QCOMPARE(w.wizard.panel(), 2);
            w.wizard.setPlannedGroups(groups);
            w.wizard.next();
        }
        QCOMPARE(w.wizard.outcome(), Outcome::Cancelled);
        QCOMPARE(w.ui.messages.last().text, message);
        QCOMPARE(w.ui.messages.last().icon, store::Icon::Error);
        QCOMPARE(w.tables.snapshot(), before);
    }

    // Rejected gold classes: class 7 does not exist, and class 9 is secondary.
    void goldAndSilverClassesAreChecked_data() {
        QTest::addColumn<int>("gold");
        QTest::addColumn<QString>("message");
        QTest::newRow("5: no such class")
            << 7 << "Die angegebene Klasse  7  existiert nicht!" + finalsAbandoned;
        QTest::newRow("6: the secondary class")
            << 9
            << "Die angegebene Klasse  9  ist entweder keine Primärklasse oder\rdas Kennzeichen "
               "\"Gr-W\" wurde nicht gesetzt!" +
                   finalsAbandoned;
    }
    void goldAndSilverClassesAreChecked() {
        QFETCH(int, gold);
        QFETCH(QString, message);
        Wizard w;
        w.sailRaces();
        // Kind 1 with two groups, written after the races so that the finals start mode is
        // allowed.
        w.setRegatta({{"GrupArt", 1}, {"GrupZahl", 2}});
        const QStringList before = w.tables.snapshot();
        // The finals path runs 10, 8, 9, and panel 9 proposes classes 1 and 2.
        QVERIFY(w.wizard.open(GroupWizard::Start::Final));
        QCOMPARE(w.wizard.panel(), 10);
        w.wizard.next();
        QCOMPARE(w.wizard.panel(), 8);
        w.wizard.next();
        QCOMPARE(w.wizard.panel(), 9);
        QCOMPARE(w.wizard.goldClass(), 1);
        QCOMPARE(w.wizard.silverClass(), 2);
        QCOMPARE(w.wizard.goldBoats(), 30);
        // Only the gold class is changed; the check on next() cancels without writing.
        w.wizard.setGoldClass(gold);
        w.wizard.next();
        QCOMPARE(w.wizard.outcome(), Outcome::Cancelled);
        QCOMPARE(w.ui.lastText(), message);
        QCOMPARE(w.tables.snapshot(), before);
    }

    // Clearing SK1 of boats[4] leaves one boat outside secondary class 9, which the Regroup start
    // rejects on its first panel.
    void incompleteOverallClassIsError7() {
        Wizard w;
        w.sailRaces();
        w.setRegatta({{"GrupArt", 1}, {"GrupZahl", 2}});
        w.tables.set(TableId::Segler, {w.boats[4]}, {{"SK1", QVariant()}});
        const QStringList before = w.tables.snapshot();
        w.wizard.setWarningOff(true);
        QVERIFY(w.wizard.open(GroupWizard::Start::Regroup));
        // Regroup starts on panel 6 and has no earlier panel, so back is disabled.
        QCOMPARE(w.wizard.panel(), 6);
        QVERIFY(!w.wizard.backEnabled());
        w.wizard.next();
        QCOMPARE(w.wizard.outcome(), Outcome::Cancelled);
        QCOMPARE(w.ui.lastText(),
                 QStringLiteral("Die Zuordnung der Boote zur Sekundärklasse  9  ist lückenhaft\r"
                                "Bitte überprüfen Sie die Sekundärklasse.\r\rDer Dialog wird "
                                "abgebrochen!"));
        QCOMPARE(w.tables.snapshot(), before);
    }

    // "Zurück" returns to the panel each one was reached from.
    void backStack() {
        // Path 1, 12 (fixed), 13 (manual), 14 (finishing). Two backs lead to 12. Switching manual
        // off leads to 4, and two backs from 4 lead to 1. So 4 was reached from 12 and 12 from 1.
        Wizard w;
        QVERIFY(w.wizard.open(GroupWizard::Start::First));
        QVERIFY(!w.wizard.backEnabled());
        QCOMPARE(w.wizard.header(), QStringLiteral("Art der Gruppenwertung . . ."));
        w.wizard.setFixedKind(true);
        w.wizard.next(); // 12
        w.wizard.setManual(true);
        w.wizard.next(); // 13
        QCOMPARE(w.wizard.panel(), 13);
        QCOMPARE(w.wizard.header(), QStringLiteral("Wahl der Gruppenpaare . . ."));
        QVERIFY(!w.wizard.finishing());
        w.wizard.next(); // 14
        QVERIFY(w.wizard.finishing());
        w.wizard.back();
        QCOMPARE(w.wizard.panel(), 13);
        w.wizard.back();
        QCOMPARE(w.wizard.panel(), 12);
        w.wizard.setManual(false);
        w.wizard.next(); // 4
        QCOMPARE(w.wizard.panel(), 4);
        w.wizard.back();
        w.wizard.back();
        QCOMPARE(w.wizard.panel(), 1);
        QVERIFY(!w.wizard.backEnabled());
        w.wizard.setFixedKind(false);
        w.wizard.next();
        QCOMPARE(w.wizard.panel(), 2);
        // "Abbrechen" changes nothing.
        const QStringList before = w.tables.snapshot();
        // Cancelling from panel 2 writes nothing to the tables.
        w.wizard.cancel();
        QCOMPARE(w.wizard.outcome(), Outcome::Cancelled);
        QCOMPARE(w.tables.snapshot(), before);
    }

    // With default choices, the path is 2, 11 (one information message on the classes), 3
    // (finishing). Ranks 1 to 6 then go to classes 1,2,2,1,1,2, so class 1 gets ranks 1, 4 and 5
    // and class 2 gets ranks 2, 3 and 6.
    void firstGroupingByMeanderAutomatically() {
        Wizard w;
        QVERIFY(w.wizard.open(GroupWizard::Start::First));
        w.wizard.next(); // 2
        w.wizard.next(); // 11, with the information on the classes
        QCOMPARE(w.wizard.panel(), 11);
        QCOMPARE(w.ui.messages.size(), 1);
        w.wizard.next(); // 3
        QCOMPARE(w.wizard.panel(), 3);
        QVERIFY(w.wizard.finishing());
        w.wizard.next();
        QCOMPARE(w.wizard.outcome(), Outcome::Assigned);
        QStringList classes;
        for (const QString& key : w.boats)
            classes << w.tables.text(TableId::Segler, {key}, "PKl").trimmed();
        QCOMPARE(classes, QString("1,2,2,1,1,2").split(','));
    }

    // start is cast to GroupWizard::Start, so its integers must follow that enum's order, as the
    // row names show. Each refused opening must show a message.
    void openingButtonsNeedTheirState_data() {
        QTest::addColumn<bool>("sailed");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("kind");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("panel"); // 0: not opened
        QTest::addColumn<QString>("message");
        const QString afterRaces =
            "In der Gruppenwertung wurden bereits Wettfahrten gesegelt und gewertet!\rEine "
            "\"Gruppenbildung vor dem ersten Start\" ist nicht mehr möglich!\r\rBitte Starten Sie "
            "den Dialog \"Neue Gruppenbildung nach gesegelten Wettfahrten\"!";
        const QString beforeRaces =
            "In der Gruppenwertung wurden bisher noch keine Wettfahrten gesegelt und gewertet!\r"
            "Bitte Starten Sie den Dialog \"Gruppenbildung vor dem ersten Start\"!";
        const QString finals =
            "In der Gruppenwertung haben bereits die Finalläufe begonnen!\rVorsicht! Eine Änderung "
            "der Gruppen kann zu Fehlern führen!\r\rMöchten Sie trotzdem Änderungen vornehmen?";
        // Regrouping of fixed groups (kind 2) opens on panel 7 silently. After final groups (kind
        // 3), the question decides whether panel 6 opens. Kind 4 and a reset kind 0 refuse with
        // their own texts.
        QTest::newRow("first after races") << true << 0 << 1 << Answer::Ok << 0 << afterRaces;
        QTest::newRow("regroup before races") << false << 1 << 1 << Answer::Ok << 0 << beforeRaces;
        QTest::newRow("final before races") << false << 2 << 1 << Answer::Ok << 0 << beforeRaces;
        QTest::newRow("regroup of fixed groups") << true << 1 << 2 << Answer::Ok << 7 << QString();
        QTest::newRow("regroup after the final groups, No")
            << true << 1 << 3 << Answer::No << 0 << finals;
        QTest::newRow("regroup after the final groups, Yes")
            << true << 1 << 3 << Answer::Yes << 6 << finals;
        // No silent button: each refusal says why.
        QTest::newRow("regroup during manual grouping")
            << true << 1 << 4 << Answer::Ok << 0
            << "Die manuelle Gruppenbildung ist noch nicht abgeschlossen!\rBitte ordnen Sie "
               "jedem Boot seine Gruppe zu und klicken Sie \"Ende der Manuellen "
               "Gruppenbildung.\".";
        QTest::newRow("regroup after a reset after races")
            << true << 1 << 0 << Answer::Ok << 0
            << "In der Gruppenwertung wurden bereits Wettfahrten gesegelt, aber die "
               "Gruppenbildung wurde danach mit \"Grundstellung:  Gruppen löschen\"\rgelöscht: "
               "Ihre Art ist nicht mehr bekannt, eine neue Gruppenbildung kann nicht folgen.\r\r"
               "Bitte öffnen Sie die Sicherungskopie von vor der Grundstellung.";
    }
    void openingButtonsNeedTheirState() {
        QFETCH(bool, sailed);
        QFETCH(int, start);
        QFETCH(int, kind);
        QFETCH(Answer, answer);
        QFETCH(int, panel);
        QFETCH(QString, message);
        Wizard w;
        if (sailed)
            w.sailRaces();
        w.setRegatta({{"GrupArt", kind}});
        w.ui.answers.enqueue(answer);
        // Set before open, as in incompleteOverallClassIsError7.
        w.wizard.setWarningOff(true);
        // open returns true exactly for rows that expect a panel.
        QCOMPARE(w.wizard.open(GroupWizard::Start(start)), panel != 0);
        QCOMPARE(w.ui.lastText(), message);
        if (panel != 0)
            QCOMPARE(w.wizard.panel(), panel);
    }
};

QTEST_GUILESS_MAIN(TestGroupWizard)
#include "tst_groupwizard.moc"
