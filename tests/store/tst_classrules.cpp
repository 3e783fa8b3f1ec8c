#include "rulesfixture.h"

#include "store/classcount.h"
#include "store/classrules.h"
#include "store/filegroup.h"
#include "store/keys.h"

#include <QScopedValueRollback>
#include <QtTest>

using namespace store;

class TestClassRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deleteRefusedWhileEntriesNameTheClass_data() {
        QTest::addColumn<QString>("pkl");
        QTest::addColumn<QStringList>("secondary");
        QTest::addColumn<bool>("refused");
        QTest::newRow("primary entry") << "3" << QStringList() << true;
        QTest::newRow("only a secondary class") << "1" << QStringList{"", "3"} << true;
        QTest::newRow("entries of other classes") << "1" << QStringList{"2"} << false;
    }
    void deleteRefusedWhileEntriesNameTheClass() {
        QFETCH(QString, pkl);
        QFETCH(QStringList, secondary);
        QFETCH(bool, refused);
        RulesFixture f;
        f.addClass(3);
        f.addEntry(composeSSNr("7", "GER", classNumber(pkl)), pkl, secondary);
        f.views.seg.setFilter(Filter::equal("PKl", 99)); // what the user sees must not matter
        QVERIFY(f.views.klassen.locate({"KlNr"}, {3}, false));

        QCOMPARE(f.views.klassen.remove(), !refused);
        QCOMPARE(f.rowCount(TableId::Klassen), refused ? 1 : 0);
        QCOMPARE(f.rules.classTable()[3].exists, refused);
        QCOMPARE(f.changed, !refused);
        QCOMPARE(f.ui.texts(), refused ? QStringList{classHasEntriesText} : QStringList());
        if (refused) {
            QCOMPARE(f.ui.messages[0].icon, Icon::Error);
            QCOMPARE(f.ui.lastText(),
                     QStringLiteral("Der zu löschenden Klasse sind noch Segler zugeordnet!\rBitte "
                                    "ordnen Sie die Segler anderen Klassen zu, oder löschen Sie "
                                    "die Segler!\rDanach können Sie die leere Klasse löschen!"));
        }
        QCOMPARE(f.views.seg.filter(), Filter::equal("PKl", 99));
    }

    void newClassGetsTimeDefaultsAndItsSlot() {
        RulesFixture f;
        View& k = f.views.klassen;
        QVERIFY(k.insert());
        QCOMPARE(f.rules.classes().oldClassNumber(), 16);
        QCOMPARE(f.form.focused, QStringList{"Klassen.EdKlNr"});
        k.setValue("KlNr", 4);
        k.setValue("KlName", "Opti");
        k.setValue("Kl_Art", "S");
        k.setValue("W_Art", QStringLiteral("Känguruh-Start"));
        QVERIFY(k.post());
        QCOMPARE(k.text("ZtVersatz"), QString(24, u'0'));
        QCOMPARE(k.text("StartZeit"), QStringLiteral("00:00:00").repeated(15));
        const ClassSlot& slot = f.rules.classTable()[4];
        QVERIFY(slot.exists);
        QCOMPARE(slot.klArt, QStringLiteral("S"));
        QVERIFY(slot.kangaroo);
        QVERIFY(f.changed);
    }

    void renumberingMovesTheSlot() {
        RulesFixture f;
        f.addClass(3);
        View& k = f.views.klassen;
        QVERIFY(k.locate({"KlNr"}, {3}, false));
        QVERIFY(k.edit());
        QCOMPARE(f.rules.classes().oldClassNumber(), 3);
        k.setValue("KlNr", 5);
        QVERIFY(k.post());
        QVERIFY(!f.rules.classTable()[3].exists);
        QVERIFY(f.rules.classTable()[5].exists);
        QCOMPARE(f.rules.classTable()[5].name, QStringLiteral("Klasse 3"));
        QCOMPARE(f.rules.classes().oldClassNumber(), 16);
        // An edit of the class keeps its defaults as they are.
        QVERIFY(k.text("ZtVersatz").isEmpty());
    }

    void refusedNumberCheckKeepsTheEditAndTheSlots() {
        RulesFixture f;
        f.addClass(3);
        f.form.refuseClassNumber = true;
        View& k = f.views.klassen;
        QVERIFY(k.locate({"KlNr"}, {3}, false));
        QVERIFY(k.edit());
        k.setValue("KlNr", 5);
        QVERIFY(!k.post());
        QCOMPARE(k.state(), ViewState::Edit);
        QCOMPARE(k.integer("KlNr"), 5);
        QCOMPARE(f.form.focused, QStringList{"Klassen.EdKlNr"});
        QVERIFY(f.rules.classTable()[3].exists);
        QVERIFY(!f.changed);
    }

    void unchangedNumberIsNotChecked() {
        RulesFixture f;
        f.addClass(3);
        f.form.refuseClassNumber = true;
        View& k = f.views.klassen;
        QVERIFY(k.locate({"KlNr"}, {3}, false));
        QVERIFY(k.edit());
        k.setValue("KlName", "Laser");
        QVERIFY(k.post());
        QCOMPARE(f.rules.classTable()[3].name, QStringLiteral("Laser"));
    }

    void cancelReloadsTheClassTable() {
        RulesFixture f;
        f.addClass(3);
        f.rules.classTable()[3].exists = false;
        f.rules.classTable()[9].exists = true;
        QVERIFY(f.views.klassen.edit());
        QCOMPARE(f.views.klassen.state(), ViewState::Edit);
        f.views.klassen.cancel();
        QVERIFY(f.rules.classTable()[3].exists);
        QVERIFY(!f.rules.classTable()[9].exists);
    }

    void bulkUpdatesAndKlassMarkAsSaid() {
        RulesFixture f;
        f.addClass(3);
        {
            QScopedValueRollback<bool> bulk(f.rules.flags().bulkUpdate, true);
            QVERIFY(f.views.klassen.edit());
            f.views.klassen.setValue("Gewert_Ok", "J");
            QVERIFY(f.views.klassen.post());
        }
        QVERIFY(!f.changed);
        QVERIFY(f.views.klass.edit());
        f.views.klass.setValue("Gewert_Ok", "N");
        QVERIFY(f.views.klass.post());
        QVERIFY(f.changed);
    }

    void classCountsIncludeSecondaryAssignments() {
        RulesFixture f;
        for (int n : {1, 2, 3})
            f.addClass(n, n == 3 ? "S" : "P");
        f.addEntry(composeSSNr("1", "GER", 1), "1", {"3"});
        f.addEntry(composeSSNr("2", "GER", 1), "1", {"", "3", "3"});
        f.addEntry(composeSSNr("3", "GER", 2), "2", {"3"});
        f.addEntry(composeSSNr("4", "GER", 0), "");
        narrowResultsEntriesOfClass(f.views.seg, 2);

        // Nothing changed since the last save: nothing to count.
        QVERIFY(f.rules.updateClassCounts());
        QVERIFY(f.valueOf(TableId::Klassen, "KlNr", "1", "Anz_Segler").isNull());

        f.changed = true;
        QVERIFY(f.rules.updateClassCounts());
        for (auto [n, count] : {std::pair{1, 2}, {2, 1}, {3, 3}}) {
            QCOMPARE(f.valueOf(TableId::Klassen, "KlNr", QString::number(n), "Anz_Segler").toInt(),
                     count);
            QCOMPARE(f.rules.classTable()[n].entryCount, count);
        }
        QCOMPARE(f.views.seg.count(), 1); // its narrowing is back
    }

    void classCountReachesAClassBeingEdited() {
        RulesFixture f;
        f.addClass(1);
        f.addEntry(composeSSNr("1", "GER", 1), "1");
        f.changed = true;
        QVERIFY(f.views.klassen.edit());
        f.views.klassen.setValue("KlName", "Pirat");
        QVERIFY(f.rules.updateClassCounts());
        QVERIFY(f.views.klassen.post());
        QCOMPARE(f.valueOf(TableId::Klassen, "KlNr", "1", "Anz_Segler").toInt(), 1);
        QCOMPARE(f.valueOf(TableId::Klassen, "KlNr", "1", "KlName").toString(), "Pirat");
    }

    void fileGroupRunsTheRulesAtItsSteps() {
        QTemporaryDir dir;
        ScriptedUi ui;
        FileGroup group(ui);
        group.setLastFolder(dir.path());
        GroupRules rules(group, ui);
        QVERIFY(group.newGroup());
        RegattaViews& v = group.views();
        QVERIFY(v.klassen.insert());
        v.klassen.setValue("KlNr", 2);
        v.klassen.setValue("Kl_Art", "P");
        QVERIFY(v.klassen.post());
        QVERIFY(rules.classTable()[2].exists);
        group.markSaved();
        QVERIFY(v.segler.insert());
        v.segler.setValue("SNr", "5");
        v.segler.setValue("PKl", "2");
        QVERIFY(v.segler.post());
        QVERIFY(group.isChanged());
        QCOMPARE(v.crew.count(), 1);
        QVERIFY(group.postPendingEdits());
        QVERIFY(v.klassen.first());
        QCOMPARE(v.klassen.integer("Anz_Segler"), 1);
        QCOMPARE(rules.classTable()[2].entryCount, 1);
        ui.answers.enqueue(Answer::No);
        QVERIFY(group.close());
        QVERIFY(!rules.classTable()[2].exists);
    }

    void crewFileMadeOnceAClassNeedsIt() {
        QTemporaryDir dir;
        ScriptedUi ui;
        FileGroup group(ui);
        group.setLastFolder(dir.path());
        GroupRules rules(group, ui);
        QVERIFY(group.newGroup());
        RegattaViews& v = group.views();
        for (const char* sail : {"5", "6"}) {
            QVERIFY(v.segler.insert());
            v.segler.setValue("SNr", sail);
            QVERIFY(v.segler.post());
        }
        ui.fileNames.enqueue(dir.filePath("Regatta.r04"));
        QVERIFY(group.saveAs());
        QVERIFY(group.close()); // no crew data, no class that needs it: no crew file
        QVERIFY(group.openFile(dir.filePath("Regatta.r04")));
        QVERIFY(!group.table(TableId::Crew));

        QVERIFY(v.klassen.insert());
        v.klassen.setValue("KlNr", 1);
        v.klassen.setValue("Msch_St", "3");
        QVERIFY(v.klassen.post());
        rules.reloadClassTable();
        QVERIFY(rules.ensureCrewTable(group));
        QVERIFY(!group.table(TableId::Crew));

        QVERIFY(v.klassen.edit());
        v.klassen.setValue("Msch_St", "4");
        QVERIFY(v.klassen.post());
        rules.reloadClassTable();
        QVERIFY(rules.ensureCrewTable(group));
        QVERIFY(group.table(TableId::Crew));
        QCOMPARE(v.crew.count(), 2);
        QCOMPARE(ui.messages.size(), 0);
        // The crew rules hold for the new file at once.
        group.markSaved();
        QVERIFY(v.crew.edit());
        v.crew.setValue("Crew4Name", "Meier");
        QVERIFY(v.crew.post());
        QVERIFY(group.isChanged());
        ui.answers.enqueue(Answer::No);
        QVERIFY(group.close());
    }

    void regattaRecordMarksOnlyProgramPosts() {
        RulesFixture f;
        f.setRegatta(true, "GER");
        View& r = f.views.regatta;
        QVERIFY(r.edit());
        r.setValue("LastLK", "DEN");
        QVERIFY(r.post());
        QVERIFY(!f.changed);
        QVERIFY(r.edit());
        r.setValue("RegBemerk", "Flaute am Sonntag");
        QVERIFY(f.rules.regatta().postByProgram(r));
        QVERIFY(f.changed);
        QVERIFY(!f.rules.flags().programPost);
    }
};

QTEST_GUILESS_MAIN(TestClassRules)
#include "tst_classrules.moc"
