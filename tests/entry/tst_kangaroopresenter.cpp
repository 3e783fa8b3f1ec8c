/*
 * Tests KangarooPresenter, which finds the lowest-numbered class whose W_Art is "Känguruh-Start"
 * and reads its duration, race and third setting from an ini file. start() computes one start line
 * per boat of that class, close() writes the settings back, and the regatta tables stay untouched
 * throughout. The Dialog helper creates class 1 and classes 3 and 5 of that kind. It adds three
 * boats in class 3 with yardsticks 120, 110 and 100, plus one boat in class 1. Tests write the ini
 * before calling open(), since open() reads it.
 */
#include "entry/kangaroopresenter.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/inifile.h"
#include "store/settings.h"

#include <QSignalSpy>
#include <QtTest>

using entry::KangarooPresenter;
using store::Icon;
using store::TableId;

namespace {

struct Dialog {
    RegattaFixture tables;
    ScriptedUi ui;
    // Lies in the fixture's folder. Declared before presenter, whose initialiser takes the path.
    QString iniFile = tables.folder() + QStringLiteral("/vindrella.ini");
    KangarooPresenter presenter{tables.views, ui, iniFile};

    Dialog() {
        tables.addClass(1);
        tables.addClass(3, {{"KlName", "Känguruh"}, {"W_Art", "Känguruh-Start"}});
        tables.addClass(5, {{"W_Art", "Känguruh-Start"}});
        tables.addBoat("1", 3, {{"Ystck", "120"}, {"StmVName", "Anna"}});
        tables.addBoat("2", 3, {{"Ystck", "110"}});
        tables.addBoat("3", 3, {{"Ystck", "100"}, {"YstckK", "2"}});
        tables.addBoat("4", 1, {{"Ystck", "90"}});
    }
    void regatta(const QVariantMap& fields) {
        store::Table& table = tables.table(TableId::Regatta);
        const store::RowId id = table.rowIds().front();
        store::Row row = table.row(id);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[table.layout().fieldIndex(it.key())] = it.value();
        // The row is normalised before it is written back.
        table.updateRow(id, table.normalized(row));
    }
    void settings(const QString& duration, int race) {
        store::IniFile ini(iniFile);
        // The third value, 7, is not exposed by the dialog but must come back unchanged after
        // close().
        store::writeKangarooSettings(ini, {duration, race, 7});
        // A failing QVERIFY here returns only from this helper, so the calling test carries on.
        QVERIFY(ini.save());
    }
};

} // namespace

class TestKangarooPresenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without any kangaroo-start class, open() fails with a single warning. The warning's exact
    // text is pinned as well.
    void open_refusesWithoutKangarooClass() {
        RegattaFixture tables;
        tables.addClass(1);
        ScriptedUi ui;
        KangarooPresenter presenter(tables.views, ui, tables.folder() + "/vindrella.ini");
        QVERIFY(!presenter.open());
        QCOMPARE(ui.texts(), QStringList{KangarooPresenter::noClassMessage});
        QCOMPARE(ui.messages.first().icon, Icon::Warning);
        QCOMPARE(KangarooPresenter::noClassMessage,
                 QStringLiteral("Es wurde keine Klasse mit der Wertungsart \"Känguruh-Start\" "
                                "gefunden!\rIn der Funktion \"Klassen\" definieren Sie bitte eine "
                                "Klasse mit \"Känguruh-Start."));
    }

    // Class 5 is skipped because 3 is lower. The number text is right-aligned to three characters.
    // Copies start at 1, nothing is computed yet, so print stays disabled.
    void open_findsLowestClassAndReadsSettings() {
        Dialog d;
        d.settings("02:30", 4);
        QVERIFY(d.presenter.open());
        QCOMPARE(d.presenter.classNumber(), 3);
        QCOMPARE(d.presenter.classNumberText(), QStringLiteral("  3"));
        QCOMPARE(d.presenter.className(), QStringLiteral("Känguruh"));
        QCOMPARE(d.presenter.duration(), QStringLiteral("02:30"));
        QCOMPARE(d.presenter.race(), 4);
        QCOMPARE(d.presenter.copies(), 1);
        QVERIFY(d.presenter.startEnabled());
        QVERIFY(!d.presenter.printEnabled());
        QVERIFY(d.presenter.lineTexts().isEmpty());
        QVERIFY(d.ui.messages.isEmpty());
    }

    // Stored values that fail validation are not offered: minutes 75 give an empty duration and
    // race 0 becomes 1, so start stays disabled.
    void open_offersNoUnusableStoredValues() {
        Dialog d;
        d.settings("01:75", 0);
        QVERIFY(d.presenter.open());
        QCOMPARE(d.presenter.duration(), QString());
        QCOMPARE(d.presenter.race(), 1);
        QVERIFY(!d.presenter.startEnabled());
    }

    // A blank digit reads as 0, so "1 :30" becomes "10:30". Minutes above 59 are refused with an
    // error. "00:00" and "" are accepted but leave no duration, so start stays disabled.
    void duration_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("startWhileTyped");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << "02:30" << true << true << "02:30"
                               << "";
        QTest::newRow("blank digit") << "1 :30" << true << true << "10:30"
                                     << "";
        QTest::newRow("minutes 75") << "01:75" << false << false << ""
                                    << "Ungültige Eingabe!\rDer Minutenwert darf 59 nicht "
                                       "übersteigen!";
        QTest::newRow("zero") << "00:00" << false << true << ""
                              << "";
        QTest::newRow("empty") << "" << false << true << ""
                               << "";
    }
    void duration() {
        QFETCH(QString, typed);
        QFETCH(bool, startWhileTyped);
        QFETCH(bool, accepted);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        Dialog d;
        d.settings("01:00", 1);
        QVERIFY(d.presenter.open());
        d.presenter.typeDuration(typed);
        QCOMPARE(d.presenter.startEnabled(), startWhileTyped);
        // leaveDuration reports acceptance. Afterwards, start is enabled exactly when a duration
        // is kept.
        QCOMPARE(d.presenter.leaveDuration(), accepted);
        QCOMPARE(d.presenter.duration(), kept);
        QCOMPARE(d.presenter.startEnabled(), !kept.isEmpty());
        QCOMPARE(d.ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(d.ui.messages.first().icon, Icon::Error);
    }

    // With IndYstK, boat 3's yardstick 100 and YstckK 2 appear as 102. For 01:40 (100 minutes),
    // the expected offsets equal 100 × (1 − yardstick / 120): 110 gives 8:20 and 102 gives 15:00.
    // The zero-boat note follows as information, and print becomes enabled.
    void start_listsTheClassWithTheZeroBoatNote() {
        Dialog d;
        d.regatta({{"IndYstK", true}, {"NamenStrukt", "3"}});
        d.settings("01:40", 2);
        QVERIFY(d.presenter.open());
        d.presenter.start();
        QCOMPARE(d.presenter.lineTexts(),
                 QStringList({"120\t00:00:00\t1\t\tSegler 1, Anna", "110\t00:08:20\t2\t\tSegler 2",
                              "102\t00:15:00\t3\t\tSegler 3"}));
        QCOMPARE(d.ui.texts(), QStringList{KangarooPresenter::zeroBoatNote});
        QCOMPARE(d.ui.messages.first().icon, Icon::Information);
        QVERIFY(d.presenter.printEnabled());
    }

    // YachtNa_SNr inserts an extra empty column before the name. Without IndYstK, boat 3 keeps
    // 100, giving 100 × (1 − 100/120) = 16:40.
    void start_showsTheYachtNameWithItsOption() {
        Dialog d;
        d.regatta({{"YachtNa_SNr", true}});
        d.settings("01:40", 2);
        QVERIFY(d.presenter.open());
        d.presenter.start();
        QCOMPARE(d.presenter.lineTexts().value(2),
                 QStringLiteral("100\t00:16:40\t3\t\t\tSegler 3"));
    }

    // A boat whose yardstick is not a number is left out of the list. Its warning makes computed()
    // true but keeps print disabled.
    void start_warnsAndRefusesPrintingWithoutYardstick() {
        Dialog d;
        d.tables.addBoat("5", 3, {{"Ystck", "abc"}});
        d.settings("01:40", 2);
        QVERIFY(d.presenter.open());
        d.presenter.start();
        QCOMPARE(d.presenter.lineTexts().size(), 3);
        QCOMPARE(d.ui.texts(), QStringList{KangarooPresenter::missingYardstickWarning});
        QCOMPARE(d.ui.messages.first().icon, Icon::Warning);
        QVERIFY(d.presenter.computed());
        QVERIFY(!d.presenter.printEnabled());
    }

    // Only a different race or duration clears the list and disables print. Repeating the same
    // value, or changing copies, keeps it.
    void changes_clearTheList_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("other race") << "race 3" << true;
        QTest::newRow("same race") << "race 2" << false;
        QTest::newRow("other duration") << "duration 01:45" << true;
        QTest::newRow("same duration") << "duration 01:40" << false;
        QTest::newRow("copies") << "copies 3" << false;
    }
    void changes_clearTheList() {
        QFETCH(QString, change);
        QFETCH(bool, cleared);
        Dialog d;
        d.settings("01:40", 2);
        QVERIFY(d.presenter.open());
        d.presenter.start();
        QVERIFY(d.presenter.printEnabled());
        const QStringList parts = change.split(u' ');
        if (parts[0] == "race")
            d.presenter.setRace(parts[1].toInt());
        else if (parts[0] == "duration")
            d.presenter.typeDuration(parts[1]);
        else
            d.presenter.setCopies(parts[1].toInt());
        QCOMPARE(d.presenter.printEnabled(), !cleared);
        QCOMPARE(d.presenter.lineTexts().isEmpty(), cleared);
    }

    void copies_returnToOneAfterPrinting() {
        Dialog d;
        QVERIFY(d.presenter.open());
        // Copies are capped at 99, and printed() sets them back to 1.
        d.presenter.setCopies(150);
        QCOMPARE(d.presenter.copies(), 99);
        d.presenter.printed();
        QCOMPARE(d.presenter.copies(), 1);
    }

    // After close(), the ini holds the accepted duration, the new race and the untouched third
    // value.
    void close_writesTheSettings() {
        Dialog d;
        d.settings("", 1);
        QVERIFY(d.presenter.open());
        d.presenter.typeDuration("02:30");
        QVERIFY(d.presenter.leaveDuration());
        d.presenter.setRace(6);
        d.presenter.close();
        const store::IniFile ini(d.iniFile);
        const store::KangarooSettings stored = store::readKangarooSettings(ini);
        QCOMPARE(stored, (store::KangarooSettings{"02:30", 6, 7}));
    }

    void nothingIsWrittenToTheRegatta() {
        Dialog d;
        // Snapshot taken before any dialog action; writing the ini in between does not count as a
        // change to the regatta tables.
        const QStringList before = d.tables.snapshot();
        d.settings("01:40", 2);
        QVERIFY(d.presenter.open());
        d.presenter.start();
        d.presenter.close();
        QCOMPARE(d.tables.snapshot(), before);
    }
};

QTEST_GUILESS_MAIN(TestKangarooPresenter)
#include "tst_kangaroopresenter.moc"
