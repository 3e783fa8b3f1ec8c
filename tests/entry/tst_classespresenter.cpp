/*
 * Tests the class page presenter and the class selection dialog. Each test builds its own
 * ClassesFixture, which holds a group, its rules and a UI that records messages and queued file
 * names. The presenter is driven by commands (Insert, Post, Delete), typed texts, choices and
 * leave calls. Results are read back from the stored Klassen rows, the recorded messages and
 * icons, the focus and tab signals, rules.classTable() and the group's changed flag. Leaving the
 * page posts the pending edit, pads race marks, builds the crew table and hands a planned final's
 * qualification to the final classes. setFinalParams plans a final through the Regatta row.
 */
#include "classesfixture.h"
#include "directsql.h"
#include "entry/classselection.h"
#include "scoring/teamresult.h"
#include "store/numbers.h"
#include "store/regattaviews.h"

#include <QSignalSpy>
#include <QtTest>

using entry::ClassesPresenter;
using entry::ClassSelection;
using store::Icon;
using store::TableId;
using store::ViewState;
using Command = ClassesPresenter::Command;

namespace {

// Final race 10, factor 2.0, 10 boats, two fleet groups: final class 3,
// fleet group classes 4 and 5, fleet secondary class 6.
const QString finalDigits =
    QStringLiteral("1") + "10" + "3" + "10" + "2" + "03" + "04" + "05" + "00" + "06" + "00" + "0";
// Fifteen zeros is the length of Gewert_Wf used throughout. leavingPadsShortRaceMarks shows that
// shorter marks are padded to it.
const QString noMarks(15, u'0');

// The classes of a final whose qualification class 1 scored nine races with
// two discards and whose final class has its final race scored.
void addFinalClasses(ClassesFixture& f) {
    // Every class starts from fields that pass the presenter's checks. The final logic then
    // decides by ReserveB, Kl_Art and the class numbers named in finalDigits, not by invalid data.
    const QVariantMap valid = {{"Msch_St", "1"},       {"Wert_Art", "K"}, {"Erg_Art", "R"},
                               {"Pkt_System", "LPS"},  {"Kl_Art", "P"},   {"ReserveB", true},
                               {"Gewert_Wf", noMarks}, {"Anz_Strei", 0}};
    // The per-class fields overwrite the shared ones key by key; KlNr is set before them.
    auto add = [&](int number, const QVariantMap& fields) {
        QVariantMap all = valid;
        all["KlNr"] = number;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all[it.key()] = it.value();
        f.insertRow(TableId::Klassen, all);
    };
    // Nine races marked 1 and two discards are what the final classes take over as fixed races and
    // discard count.
    add(1, {{"Gewert_Wf", "111111111000000"}, {"Anz_Strei", 2}});
    // Only the tenth mark is set, matching the final race 10 named in finalDigits.
    add(3, {{"Gewert_Wf", "000000000300000"}});
    add(4, {});
    add(5, {{"ReserveB", false}}); // named as a fleet group, but not flagged
    // Kl_Art "S" as for class 6, named in finalDigits as the fleet secondary class.
    add(6, {{"Kl_Art", "S"}});
    add(8, {}); // flagged, but no part of the final
}

// Writes the first Regatta row, which the fixture is assumed to hold. ResB3 plans the final and
// ResA20 carries the digits. The whole row is read, changed in two fields and written back with
// updateRow.
void setFinalParams(ClassesFixture& f, bool planned, const QString& digits) {
    store::Table& table = *f.group.table(TableId::Regatta);
    const store::RowId id = table.rowIds().front();
    store::Row row = table.row(id);
    row[table.layout().fieldIndex("ResB3")] = planned;
    row[table.layout().fieldIndex("ResA20")] = digits;
    table.updateRow(id, row);
}

// "\r" separates the lines of the message as in the presenter's other texts.
const QString invalidNumber = QStringLiteral(
    "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige Klassennummern sind 1 bis 15");

} // namespace

class TestClassesPresenter : public QObject {
    Q_OBJECT

private slots:
    // Set before any test so that "1,25" in rankingFactor is read as a number with the comma as
    // decimal separator.
    void initTestCase() { store::setDecimalSeparator(u','); }

    // 0 and 16 lie outside 1 to 15. "07" has a value in range but is refused for its leading zero.
    // "A" is no number.
    void invalidNumbersAreRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("sixteen") << "16";
        QTest::newRow("leading zero") << "07";
        QTest::newRow("letter") << "A";
    }
    void invalidNumbersAreRefused() {
        QFETCH(QString, typed);
        ClassesFixture f;
        QSignalSpy focus(&f.classes, &ClassesPresenter::focusRequested);
        f.classes.run(Command::Insert);
        f.classes.typeNumber(typed);
        QVERIFY(!f.classes.leaveNumber());
        QCOMPARE(f.ui.texts(), QStringList{invalidNumber});
        QCOMPARE(f.ui.messages[0].icon, Icon::Error);
        // The first argument of the last focusRequested signal names the number field, so the user
        // is sent back to correct it.
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("EdKlNr"));
        // The new class stays new with the typed text to correct; nothing
        // reaches the table.
        QCOMPARE(f.klassen().state(), ViewState::Insert);
        QCOMPARE(f.classes.numberText(), typed);
        // A post while the number is invalid is refused again, so the class cannot reach the table
        // by skipping leaveNumber.
        QVERIFY(!f.classes.run(Command::Post));
        QCOMPARE(f.group.table(TableId::Klassen)->rowCount(), 0);
    }

    void newClassGetsItsDefaults() {
        ClassesFixture f;
        QVERIFY(f.addClass("3", "Opti A"));
        QVERIFY(f.ui.messages.isEmpty());
        // Values are compared as strings, so a stored 0 and "0" match. StartZeit holds 15 times of
        // eight characters; ZtVersatz holds 24 zeros.
        const QVariantMap expected = {
            {"KlName", "Opti A"},
            {"W_Art", "Klassen-Wertung"},
            {"Wert_Art", "K"},
            {"E_Art", "Rangplatz"},
            {"Erg_Art", "R"},
            {"Pkt_System", "LPS"},
            {"Msch_St", "2"},
            {"Kl_Art", "P"},
            {"RL_Wert", 0},
            {"Jahrgang", 0},
            {"GR_Wert", 0},
            {"ReserveB", 0},
            {"ReserveS", 0},
            {"PrimWert", 1},
            {"Gewert_Wf", QString(15, u'0')},
            {"StartZeit", QStringLiteral("00:00:00").repeated(15)},
            {"ZtVersatz", QString(24, u'0')},
            {"DrProtokoll", 1},
            {"Erg_Status", 0},
        };
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(f.stored(3, it.key()).toString(), it.value().toString());
        // The ranking factor stays null until one is typed (see rankingFactor).
        QVERIFY(f.stored(3, "Q_Fakt").isNull());
        QVERIFY(f.group.isChanged());
        // addClass updates the rules' class table at once, without leaving the page.
        QVERIFY(f.rules.classTable()[3].exists);
        QCOMPARE(f.rules.classTable()[3].name, QStringLiteral("Opti A"));
    }

    // Each row chooses a result kind, then a scoring kind, and gives the stored scoring letter and
    // the result kind with its letter that must follow. Yardstick and ORC force stopped times over
    // a chosen place; kangaroo and current keep the choice. The double space in the ORC names must
    // match the offered texts exactly.
    void scoringKindDecidesResultKind_data() {
        QTest::addColumn<QString>("resultKind");
        QTest::addColumn<QString>("scoringKind");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("shownResult");
        QTest::addColumn<QString>("resultLetter");
        QTest::newRow("yardstick needs times") << "Rangplatz"
                                               << "Yardstick-Wertung"
                                               << "Y"
                                               << "Gestoppte Zeit"
                                               << "Z";
        QTest::newRow("kangaroo keeps places") << "Rangplatz"
                                               << "Känguruh-Start"
                                               << "K"
                                               << "Rangplatz"
                                               << "R";
        QTest::newRow("ORC time on time") << "Rangplatz"
                                          << "ORC-Club  Zeit/Zeit"
                                          << "I"
                                          << "Gestoppte Zeit"
                                          << "Z";
        QTest::newRow("current keeps clock times") << "Uhrzeit"
                                                   << "Yardstick/Strom"
                                                   << "S"
                                                   << "Uhrzeit"
                                                   << "U";
        QTest::newRow("ORC time on distance") << "Rangplatz"
                                              << "ORC-Club  Zeit/Distanz"
                                              << "G"
                                              << "Gestoppte Zeit"
                                              << "Z";
    }
    void scoringKindDecidesResultKind() {
        QFETCH(QString, resultKind);
        QFETCH(QString, scoringKind);
        QFETCH(QString, letter);
        QFETCH(QString, shownResult);
        QFETCH(QString, resultLetter);
        ClassesFixture f;
        QVERIFY(f.addClass("1", "Dickschiffe"));
        // The result kind is chosen first, so the stored values show whether the later scoring
        // kind overrode it or kept it.
        f.classes.chooseResultKind(resultKind);
        f.classes.chooseScoringKind(scoringKind);
        QVERIFY(f.classes.run(Command::Post));
        QCOMPARE(f.stored(1, "W_Art").toString(), scoringKind);
        QCOMPARE(f.stored(1, "Wert_Art").toString(), letter);
        QCOMPARE(f.stored(1, "E_Art").toString(), shownResult);
        QCOMPARE(f.stored(1, "Erg_Art").toString(), resultLetter);
    }

    void renumberingNeedsAnEmptyClass() {
        ClassesFixture f;
        QVERIFY(f.addClass("3", "Laser"));
        QVERIFY(f.addClass("4", "Opti"));
        // The sailor belongs to class 4 by PKl and names class 3 only in SK1. The refusal below
        // shows that such a reference also counts as an entry of class 3.
        f.insertRow(TableId::Segler, {{"SSNr", "GER 1"}, {"SNr", "1"}, {"PKl", "4"}, {"SK1", "3"}});
        f.showClass(3);
        f.classes.typeNumber("5");
        QVERIFY(!f.classes.leaveNumber());
        QCOMPARE(f.ui.lastText(),
                 QStringLiteral("Der bisherigen Klassenummer sind noch Segler zugeordnet!\rBitte "
                                "ordnen Sie die Segler anderen Klassen zu, oder löschen Sie die "
                                "Segler!\rDanach können Sie die Nummer der leeren Klasse ändern!"));
        // The edit is cancelled: the class keeps its number and its name.
        QCOMPARE(f.klassen().state(), ViewState::Browse);
        // The refused renumbering cancels the edit, so the field shows the stored number 3 again,
        // not the typed 5.
        QCOMPARE(f.classes.numberText(), QStringLiteral("3"));
        QCOMPARE(f.stored(3, "KlName").toString(), QStringLiteral("Laser"));
        QVERIFY(f.stored(5, "KlName").isNull());

        // Without entries the class takes its new number and frees the old.
        f.group.table(TableId::Segler)->removeRow(f.group.table(TableId::Segler)->rowIds().at(0));
        // The UI is cleared so the later isEmpty check sees only messages from the second attempt.
        f.ui.clear();
        f.showClass(3);
        f.classes.typeNumber("5");
        QVERIFY(f.classes.leaveNumber());
        QVERIFY(f.classes.run(Command::Post));
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored(5, "KlName").toString(), QStringLiteral("Laser"));
        // The row is renumbered, not copied: class 3 is gone from the table and from classTable.
        QVERIFY(f.stored(3, "KlName").isNull());
        QVERIFY(!f.rules.classTable()[3].exists);
        QVERIFY(f.rules.classTable()[5].exists);
    }

    void numberOfAnotherClassIsRefused() {
        ClassesFixture f;
        QVERIFY(f.addClass("2", "Laser"));
        f.ui.clear();
        // The second addClass is refused with the duplicate message. The first class keeps its
        // name and the table keeps one row.
        QVERIFY(!f.addClass("2", "Opti"));
        QCOMPARE(f.ui.texts(), QStringList{"Klassen-Nr 2 ist schon vorhanden!"});
        QCOMPARE(f.group.table(TableId::Klassen)->rowCount(), 1);
        QCOMPARE(f.stored(2, "KlName").toString(), QStringLiteral("Laser"));
    }

    void refusedPostKeepsTheOtherTyping() {
        ClassesFixture f;
        f.classes.run(Command::Insert);
        f.classes.typeName("Pirat");
        f.classes.choosePointSystem("BPS");
        // No number yet: the post is refused with the number message.
        QVERIFY(!f.classes.run(Command::Post));
        QCOMPARE(f.ui.texts(), QStringList{invalidNumber});
        QCOMPARE(f.klassen().state(), ViewState::Insert);
        QCOMPARE(f.classes.text("KlName"), QStringLiteral("Pirat"));
        f.classes.typeNumber("7");
        QVERIFY(f.classes.run(Command::Post));
        QCOMPARE(f.stored(7, "KlName").toString(), QStringLiteral("Pirat"));
        QCOMPARE(f.stored(7, "Pkt_System").toString(), QStringLiteral("BPS"));
    }

    void deletingNeedsAnEmptyClass() {
        ClassesFixture f;
        QVERIFY(f.addClass("1", "Opti"));
        f.insertRow(TableId::Segler, {{"SSNr", "GER 1"}, {"SNr", "1"}, {"PKl", "1"}});
        // Marking the group saved first lets the isChanged check prove that the refused delete
        // touched nothing.
        f.group.markSaved();
        QVERIFY(!f.classes.run(Command::Delete));
        QCOMPARE(f.ui.lastText(),
                 QStringLiteral("Der zu löschenden Klasse sind noch Segler zugeordnet!\rBitte "
                                "ordnen Sie die Segler anderen Klassen zu, oder löschen Sie die "
                                "Segler!\rDanach können Sie die leere Klasse löschen!"));
        QCOMPARE(f.group.table(TableId::Klassen)->rowCount(), 1);
        QVERIFY(!f.group.isChanged());
        f.group.table(TableId::Segler)->removeRow(f.group.table(TableId::Segler)->rowIds().at(0));
        // With the only sailor removed, Delete removes the current class, clears its classTable
        // entry and marks the group changed.
        QVERIFY(f.classes.run(Command::Delete));
        QCOMPARE(f.group.table(TableId::Klassen)->rowCount(), 0);
        QVERIFY(!f.rules.classTable()[1].exists);
        QVERIFY(f.group.isChanged());
    }

    void leavingBuildsTheClassTableAndTheCrewFile() {
        ClassesFixture f;
        // The group is reopened without a crew table, so the check below shows that leaving
        // creates one.
        QVERIFY(f.reopenWithoutCrew());
        QVERIFY(f.addClass("1", "Drachen"));
        f.classes.setCrewSize(5);
        f.classes.setGroupScoring(true);
        QSignalSpy tabs(&f.classes, &ClassesPresenter::groupAndFinalTabs);
        // Leaving posts the pending edit.
        f.classes.leave();
        QCOMPARE(f.stored(1, "Msch_St").toString(), QStringLiteral("5"));
        QVERIFY(f.group.table(TableId::Crew));
        QCOMPARE(f.rules.classTable()[1].crewSize, 5);
        // One groupAndFinalTabs signal per leave. Its first argument shows the "Gruppen" tab, as
        // group scoring was set; its second the "Finale" tab.
        QCOMPARE(tabs.size(), 1);
        QCOMPARE(tabs[0][0].toBool(), true);  // "Gruppen"
        QCOMPARE(tabs[0][1].toBool(), false); // "Finale"
    }

    // Once a final is scored the groups are formed for good: the "Gruppen"
    // tab stays away, group scoring or not.
    void aScoredFinalClosesTheGroupFormation() {
        ClassesFixture f;
        QVERIFY(f.addClass("1", "Drachen"));
        f.classes.setGroupScoring(true);
        store::Table& regatta = *f.group.table(TableId::Regatta);
        QVERIFY(regatta.rowCount() > 0);
        // Only ResB4 of the single Regatta row is changed, and it alone turns off the "Gruppen"
        // tab although group scoring is set.
        regatta.updateFields(regatta.rowIds().front(),
                             {{regatta.layout().fieldIndex("ResB4"), true}});
        QSignalSpy tabs(&f.classes, &ClassesPresenter::groupAndFinalTabs);
        f.classes.leave();
        QCOMPARE(tabs.size(), 1);
        QCOMPARE(tabs[0][0].toBool(), false);
    }

    void leavingPadsShortRaceMarks() {
        ClassesFixture f;
        f.insertRow(TableId::Klassen, {{"KlNr", 2}, {"Gewert_Wf", "12"}, {"Msch_St", "1"}});
        f.classes.leave();
        // "12" keeps its two marks in front and gets thirteen zeros to reach fifteen characters.
        QCOMPARE(f.stored(2, "Gewert_Wf").toString(), QStringLiteral("120000000000000"));
    }

    // The qualification is only taken over when a final is planned, the digits are complete and
    // the qualification class exists. finalDigits has 20 characters, so left(19) is too short.
    // Class 0 means none, and class 2 is not among 1, 3, 4, 5, 6 and 8.
    void leavingHandsTheQualificationToTheFinalClasses_data() {
        QTest::addColumn<bool>("planned");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("qualification");
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("final planned") << true << finalDigits << 1 << true;
        QTest::newRow("no final planned") << false << finalDigits << 1 << false;
        QTest::newRow("parameters too short") << true << finalDigits.left(19) << 1 << false;
        QTest::newRow("no qualification class") << true << finalDigits << 0 << false;
        QTest::newRow("qualification class missing") << true << finalDigits << 2 << false;
    }
    void leavingHandsTheQualificationToTheFinalClasses() {
        QFETCH(bool, planned);
        QFETCH(QString, digits);
        QFETCH(int, qualification);
        QFETCH(bool, takenOver);
        ClassesFixture f;
        addFinalClasses(f);
        setFinalParams(f, planned, digits);
        // The qualification class is set straight in the rules context, without going through a
        // group file.
        f.rules.context().qualificationClass = qualification;
        f.classes.leave();

        // The qualification races become fixed races; the final race scored
        // in the final class keeps its mark.
        const QString fixed = QStringLiteral("222222222000000");
        const QList<std::tuple<int, QString, int>> expected = {
            {1, "111111111000000", 2},
            {3, takenOver ? "222222222300000" : "000000000300000", takenOver ? 2 : 0},
            {4, takenOver ? fixed : noMarks, takenOver ? 2 : 0},
            {5, noMarks, 0},
            {6, takenOver ? fixed : noMarks, takenOver ? 2 : 0},
            {8, noMarks, 0}};
        for (const auto& [number, marks, discards] : expected) {
            QCOMPARE(f.stored(number, "Gewert_Wf").toString(), marks);
            QCOMPARE(f.stored(number, "Anz_Strei").toInt(), discards);
            QCOMPARE(f.rules.classTable()[number].anzStrei, discards);
        }
        // Without a takeover, leaving writes nothing and the group stays unchanged.
        QCOMPARE(f.group.isChanged(), takenOver);
        QVERIFY(f.ui.messages.isEmpty());
        // Nothing more to take over the next time.
        f.group.markSaved();
        f.classes.leave();
        QVERIFY(!f.group.isChanged());
    }

    void finalRolesComeWithTheOpenedGroup() {
        ClassesFixture f;
        addFinalClasses(f);
        setFinalParams(f, true, finalDigits);
        f.classes.leave();
        // The qualification class now comes from this source, called when the group is opened,
        // instead of the value set in the context.
        f.rules.setQualificationClassSource([] { return 1; });
        const QString rFile = f.dir.filePath("Finale.r04");
        // saveAs takes its file name from the queue of the recording UI. The Klassen table then
        // lies in the separate file Finale.K04 checked below.
        f.ui.fileNames.enqueue(rFile);
        QVERIFY(f.group.saveAs());
        QVERIFY(f.group.close());
        // The qualification is scored once more, by another hand, with three
        // discards.
        const QString kFile = f.dir.filePath("Finale.K04");
        QVERIFY(QFile::exists(kFile));
        bool ok = false;
        // The class table is changed in the file itself, bypassing the presenter, as another
        // program would. ok reports whether the statement ran.
        runSql(kFile,
               "update Klassen set Anz_Strei = 3, Gewert_Wf = '111111111100000' "
               "where KlNr = 1",
               &ok);
        QVERIFY(ok);

        QVERIFY(f.group.openFile(rFile));
        using store::FinalRole;
        const store::ClassTable& classes = f.rules.classTable();
        // The roles are rebuilt from the reopened group: class 5 is named as a fleet group but not
        // flagged, and class 8 is flagged but not named, so both get None.
        QVERIFY(classes[1].finalRole == FinalRole::Qualification);
        QVERIFY(classes[3].finalRole == FinalRole::Final);
        QVERIFY(classes[4].finalRole == FinalRole::FleetFinalGroup);
        QVERIFY(classes[5].finalRole == FinalRole::None);
        QVERIFY(classes[6].finalRole == FinalRole::FleetOverall);
        QVERIFY(classes[8].finalRole == FinalRole::None);
        f.classes.leave();
        QVERIFY(f.group.save());
        // After reopening, the final classes take the three discards from class 1, but their marks
        // keep nine fixed races although class 1 now marks ten. Class 5 stays untouched.
        QCOMPARE(
            queryTexts(kFile, "select KlNr, Gewert_Wf, Anz_Strei from Klassen "
                              "where KlNr in (3, 4, 5) order by KlNr"),
            (QStringList{"3|222222222300000|3", "4|222222222000000|3", "5|000000000000000|0"}));
    }

    // The rows are written straight into the table with values the page's lists do not offer. Each
    // must be refused with its own message when an edit of the row is posted.
    void valuesNoListOffersAreShownButNotPosted_data() {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("message");
        const QVariantMap good = {{"Msch_St", "2"},
                                  {"Wert_Art", "K"},
                                  {"Erg_Art", "R"},
                                  {"Pkt_System", "LPS"},
                                  {"Kl_Art", "P"}};
        auto with = [&](const QString& field, const QVariant& value) {
            QVariantMap fields = good;
            fields[field] = value;
            return fields;
        };
        // 99 and 0 lie outside 1 to 15 and get the same message as a typed number.
        QTest::newRow("class 99") << with("KlNr", 99) << invalidNumber;
        QTest::newRow("class 0") << with("KlNr", 0) << invalidNumber;
        QTest::newRow("crew of nine")
            << with("Msch_St", "9")
            << "Die Mannschafts-Stärke dieser Klasse muss zwischen 1 und 6 liegen!\rBitte wählen "
               "Sie eine gültige Mannschafts-Stärke.";
        QTest::newRow("unknown scoring kind")
            << with("Wert_Art", "X")
            << "Für diese Klasse ist keine gültige Wertungs-Art eingetragen!\rBitte wählen Sie "
               "eine Wertungs-Art aus der Liste.";
    }
    void valuesNoListOffersAreShownButNotPosted() {
        QFETCH(QVariantMap, fields);
        QFETCH(QString, message);
        ClassesFixture f;
        // Rows without their own number use class 4.
        if (!fields.contains("KlNr"))
            fields["KlNr"] = 4;
        fields["KlName"] = "Alt";
        f.insertRow(TableId::Klassen, fields);
        f.klassen().first();
        // The row is brought into the editor; typing a name then puts the view into edit state.
        f.classes.selectRow(0);
        QCOMPARE(f.classes.text("KlName"), QStringLiteral("Alt"));
        f.classes.typeName("Neu");
        QVERIFY(!f.classes.run(Command::Post));
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.stored(fields["KlNr"].toInt(), "KlName").toString(), QStringLiteral("Alt"));
        // Saving the group (Ctrl+S) posts the pending class through the
        // same checks and is refused with the same message.
        f.ui.clear();
        // The save is refused with the same single message and the edit stays pending, so nothing
        // invalid reaches the file by saving.
        QVERIFY(!f.group.save());
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.klassen().state(), ViewState::Edit);
        QCOMPARE(f.stored(fields["KlNr"].toInt(), "KlName").toString(), QStringLiteral("Alt"));
    }

    void rankingFactor_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");
        // 1,25 is accepted and stored as a double. An empty text is accepted and stored as null.
        // 2,5 and 0,9 are refused and leave the field null.
        QTest::newRow("1,25") << "1,25" << true << QVariant(1.25);
        QTest::newRow("empty") << "" << true << QVariant();
        QTest::newRow("too large") << "2,5" << false << QVariant();
        QTest::newRow("too small") << "0,9" << false << QVariant();
        QTest::newRow("no number") << "x" << false << QVariant();
    }
    void rankingFactor() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QVariant, stored);
        ClassesFixture f;
        QVERIFY(f.addClass("1", "Opti"));
        f.ui.clear();
        QSignalSpy focus(&f.classes, &ClassesPresenter::focusRequested);
        QCOMPARE(f.classes.leaveRankingFactor(typed), accepted);
        QCOMPARE(f.ui.messages.isEmpty(), accepted);
        // The post succeeds in every row, so a refused factor only leaves the field empty and does
        // not block the class.
        QVERIFY(f.classes.run(Command::Post));
        QCOMPARE(f.stored(1, "Q_Fakt"), stored);
        if (accepted && !typed.isEmpty()) {
            // The accepted text is shown as typed, with its comma.
            QCOMPARE(f.classes.rankingFactorText(), typed);
            // A changed factor sends the focus on to the crew size.
            QCOMPARE(focus.last()[0].toString(), QStringLiteral("ComboMsch"));
        }
    }

    void headerAndRemarkAreStored() {
        ClassesFixture f;
        f.classes.leaveHeaderField("RegName", "Herbstpokal");
        QCOMPARE(f.classes.headerText("RegName"), QStringLiteral("Herbstpokal"));
        QVERIFY(f.group.isChanged());
        f.group.markSaved();
        // Leaving the field with the value it already holds must not mark the group changed.
        f.classes.leaveHeaderField("RegName", "Herbstpokal");
        QVERIFY(!f.group.isChanged());

        f.classes.showRemark();
        QVERIFY(f.classes.isRemarkShown());
        f.classes.typeRemark(QString(249, u'x'));
        QVERIFY(f.ui.messages.isEmpty());
        // 250 characters are returned in full, not cut. After two calls at that length exactly one
        // message is recorded.
        QCOMPARE(f.classes.typeRemark(QString(250, u'x')).size(), 250);
        f.classes.typeRemark(QString(250, u'x'));
        QCOMPARE(f.ui.texts(), QStringList{"Sie haben für diese Bemerkung 250 Zeichen eingegeben.\r"
                                           "Dies ist leider die maximal mögliche Anzahl!"});
        f.classes.acceptRemark("Zwei Wettfahrten bei Starkwind.");
        // Accepting closes the remark, stores the text and marks the group changed.
        QVERIFY(!f.classes.isRemarkShown());
        QCOMPARE(f.classes.remarkText(), QStringLiteral("Zwei Wettfahrten bei Starkwind."));
        QVERIFY(f.group.isChanged());
    }

    void selectionForResultsOffersPrimaryClasses() {
        ClassesFixture f;
        QVERIFY(f.addClass("1", "Opti A"));
        QVERIFY(f.addClass("2", "Opti Gesamt"));
        // choosePrimary("s") acts on class 2, the current class, which the Results purpose then
        // shows as secondary.
        f.classes.choosePrimary("s");
        QVERIFY(f.addClass("3", "Laser"));
        // Group scoring is set on class 3, which is why groupClassChosen is true once 3 is
        // checked.
        f.classes.setGroupScoring(true);
        f.classes.leave();

        ClassSelection results(f.rules.classTable(), ClassSelection::Purpose::Results);
        QCOMPARE(results.heading(), QStringLiteral("Ergebnisse für Klassen . ."));
        // boxes() counts from 0 while setChecked and accept use class numbers: boxes()[2] is class
        // 3. A number with no class is disabled.
        QCOMPARE(results.boxes()[0].text, QStringLiteral("1  Opti A"));
        QVERIFY(results.boxes()[0].enabled);
        QVERIFY(!results.boxes()[1].enabled); // secondary
        QVERIFY(results.boxes()[2].enabled);
        QVERIFY(!results.boxes()[3].enabled); // no class 4
        results.setChecked(1, true);
        results.setChecked(3, true);
        // The checked numbers come back in ascending order joined with ", ", and the Results flag
        // is stored in the class table.
        QCOMPARE(results.accept(), QStringLiteral("1, 3"));
        QVERIFY(results.groupClassChosen());
        QVERIFY(f.rules.classTable()[3].chosenForResults);
        // The flags of one purpose leave those of the others alone; reopened,
        // the boxes start as chosen.
        ClassSelection print(f.rules.classTable(), ClassSelection::Purpose::Print);
        QVERIFY(print.boxes()[1].enabled);
        QVERIFY(!print.boxes()[0].checked);
        ClassSelection again(f.rules.classTable(), ClassSelection::Purpose::Results);
        QVERIFY(again.boxes()[2].checked);

        ClassSelection protocol(f.rules.classTable(), ClassSelection::Purpose::Protocol);
        protocol.setChecked(2, true);
        protocol.setChecked(3, true);
        QCOMPARE(protocol.accept(), QStringLiteral("2, 3"));
        // firstChosen gives the lowest checked class number.
        QCOMPARE(protocol.firstChosen(), 2);
    }

    // The option "Wettfahrtregeln": a percentage outside 1 to 100 is refused
    // with the range; the column comes into the file only with an edition,
    // and survives saving and opening again.
    void racingRulesOfAClass() {
        ClassesFixture f;
        QVERIFY(f.addClass("1", "Opti A"));
        QVERIFY(f.addClass("2", "Jollen"));
        // Before any edition is chosen the column is absent, and edition 0 does not add it.
        QCOMPARE(f.klassen().layout().fieldIndex(store::racingRulesColumn), -1);
        f.showClass(1);
        f.classes.chooseRulesEdition(0);
        QVERIFY(f.classes.run(entry::ClassesPresenter::Command::Post));
        QCOMPARE(f.klassen().layout().fieldIndex(store::racingRulesColumn), -1);

        f.classes.chooseRulesEdition(2);
        QVERIFY(!f.classes.leavePenaltyPercent("0"));
        QCOMPARE(f.ui.lastText(), QStringLiteral("Die Strafe in Prozent muss zwischen 1 und 100 "
                                                 "liegen."));
        QVERIFY(!f.classes.leavePenaltyPercent("101"));
        // Both refusals leave the penalty at 20, the value it had before.
        QCOMPARE(f.classes.racingRules().penaltyPercent, 20);
        QVERIFY(f.classes.leavePenaltyPercent("30"));
        f.classes.setA53(true);
        QVERIFY(f.classes.run(entry::ClassesPresenter::Command::Post));
        // Edition, percent and A5.3 are stored as one text joined with semicolons. Class 2 reads
        // null in the added column.
        QCOMPARE(f.stored(1, store::racingRulesColumn).toString(), QStringLiteral("2025;30;1"));
        QVERIFY(f.stored(2, store::racingRulesColumn).isNull());

        QVERIFY(f.reopenWithoutCrew());
        f.showClass(1);
        const store::RacingRules rules = f.classes.racingRules();
        QCOMPARE(int(rules.edition), int(store::RulesEdition::Rrs2025));
        QCOMPARE(rules.penaltyPercent, 30);
        QVERIFY(rules.a53);
        // Back to the program's rules: percentage and A5.3 go with it.
        f.classes.chooseRulesEdition(0);
        QVERIFY(f.classes.run(entry::ClassesPresenter::Command::Post));
        // Edition 0 clears the column of the class to null instead of storing zeros.
        QVERIFY(f.stored(1, store::racingRulesColumn).isNull());
    }

    // "Beste je Team": kept with the class in `ReserveF` as the command
    // line's `team --best` keeps it, empty for 0, at most 20.
    void teamBestBoatsOfAClass() {
        ClassesFixture f;
        QVERIFY(f.addClass("1", "Nationen"));
        QVERIFY(f.addClass("2", "Jollen"));
        f.showClass(1);
        f.classes.setTeamScoring(true);
        f.classes.setTeamBestBoats(3);
        QVERIFY(f.classes.run(entry::ClassesPresenter::Command::Post));
        // The count is read back as a double from ReserveF; class 2, untouched, stays null.
        QCOMPARE(f.stored(1, "ReserveF").toDouble(), 3.0);
        QVERIFY(f.stored(2, "ReserveF").isNull());
        QVERIFY(f.reopenWithoutCrew());
        f.showClass(1);
        QCOMPARE(f.classes.teamBestBoats(), 3);
        f.classes.setTeamBestBoats(25);
        // 25 is limited to MaxTeamBestBoats without a message.
        QCOMPARE(f.classes.teamBestBoats(), scoring::MaxTeamBestBoats);
        f.classes.setTeamBestBoats(0);
        QVERIFY(f.classes.run(entry::ClassesPresenter::Command::Post));
        // 0 clears ReserveF to null, and no message was shown during the whole test.
        QVERIFY(f.stored(1, "ReserveF").isNull());
        QCOMPARE(f.ui.texts(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestClassesPresenter)
#include "tst_classespresenter.moc"
