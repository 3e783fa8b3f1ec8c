/*
 * Tests that writeGroupConfig stores a GroupConfig through the regatta view so that
 * readGroupConfig returns it equal, that an untouched record reads as the default config, and that
 * a write marks the group changed only when a regatta record exists.
 */
#include "rulesfixture.h"

#include "store/groupconfig.h"

#include <QtTest>

using namespace store;

class TestGroupConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writtenByTheProgramAndReadBack() {
        RulesFixture f;
        f.setRegatta(false);
        QCOMPARE(readGroupConfig(f.table(TableId::Regatta)), GroupConfig());
        GroupConfig config;
        config.kind = 3;
        config.groups = 2;
        config.pairing = 1;
        config.goldBoats = 30;
        config.goldClass = 1;
        config.silverClass = 2;
        config.racesSailed = true;
        QVERIFY(!f.changed);
        QVERIFY(writeGroupConfig(f.views.regatta, config));
        // A routine of the program wrote the record: the group is changed.
        QVERIFY(f.changed);
        QVERIFY(!f.views.regatta.isEditing());
        QCOMPARE(readGroupConfig(f.table(TableId::Regatta)), config);
    }

    void noRecordNothingWritten() {
        RulesFixture f;
        // With no regatta record, writeGroupConfig returns false, marks nothing changed and adds
        // no row.
        QVERIFY(!writeGroupConfig(f.views.regatta, GroupConfig{1, 2}));
        QVERIFY(!f.changed);
        QCOMPARE(f.table(TableId::Regatta).rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGroupConfig)
#include "tst_groupconfig.moc"
