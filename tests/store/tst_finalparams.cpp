#include "regattafixture.h"

#include "store/classtable.h"
#include "store/finalparams.h"

#include <QtTest>

#include <map>

using namespace store;

namespace {
// Final race 11, factor 2.0, 10 boats, 2 fleet groups, final class 3, fleet
// group classes 4 and 5, no third group, fleet secondary class 6, overall
// secondary class 7, fleet final held.
const QString twoGroups = QStringLiteral("1") + "11" + "3" + "10" + "2" + "03" + "04" + "05" +
                          "00" + "06" + "07" + "0";

void setRegatta(RegattaFixture& f, const QVariantMap& fields) {
    Table& t = f.table(TableId::Regatta);
    const RowId id = t.rowIds().front();
    Row values = t.row(id);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        values[t.layout().fieldIndex(it.key())] = it.value();
    t.updateRow(id, values);
}
} // namespace

class TestFinalParams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedParametersAreRead() {
        RegattaFixture f;
        setRegatta(f, {{"ResB3", true}, {"ResA20", twoGroups}});
        FinalParams expected;
        expected.planned = true;
        expected.race = 11;
        expected.factor = 2.0;
        expected.boats = 10;
        expected.fleetGroups = 2;
        expected.finalClass = 3;
        expected.fleetGroupClasses = {4, 5, 0};
        expected.fleetSecondaryClass = 6;
        expected.overallSecondaryClass = 7;
        expected.qualificationClass = 2;
        QCOMPARE(readFinalParams(f.table(TableId::Regatta), 2), expected);

        setRegatta(f, {{"ResB4", true}, {"ResA20", QStringLiteral("10910103010000000001")}});
        const FinalParams scored = readFinalParams(f.table(TableId::Regatta), 0);
        QVERIFY(scored.scored);
        QCOMPARE(scored.race, 9);
        QCOMPARE(scored.factor, 1.0);
        QVERIFY(scored.fleetFinalNotHeld);
    }

    void shortTextReadsAsZeros_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("one short") << twoGroups.left(19);
    }
    void shortTextReadsAsZeros() {
        QFETCH(QString, stored);
        FinalParams params;
        params.boats = 10;
        params.finalClass = 3;
        readFinalDigits(stored, params);
        QCOMPARE(params.race, 0);
        QCOMPARE(params.boats, 0);
        QCOMPARE(params.fleetGroups, 0);
        QCOMPARE(params.finalClass, 0);
        QCOMPARE(params.fleetGroupClasses, (std::array<int, 3>{0, 0, 0}));
        QCOMPARE(params.overallSecondaryClass, 0);
        QVERIFY(!params.fleetFinalNotHeld);
    }

    void rolesFollowTheParameters() {
        RegattaFixture f;
        setRegatta(f, {{"ResA20", twoGroups}});
        for (int n : {1, 3, 4, 6, 9})
            f.addClass(n, {{"ReserveB", true}});
        f.addClass(5); // a fleet group class without the flag
        f.addClass(7, {{"ReserveB", true}, {"Kl_Art", "S"}});
        f.addClass(8, {{"ReserveB", true}, {"Kl_Art", "S"}}); // named by no parameter
        ClassTable classes;
        classes.reload(f.table(TableId::Klassen));
        classes[9].finalRole = FinalRole::Final; // a role left from before goes
        FinalParams params = readFinalParams(f.table(TableId::Regatta), 1);
        assignFinalRoles(classes, params);
        const std::map<int, FinalRole> expected = {
            {1, FinalRole::Qualification}, {3, FinalRole::Final},
            {4, FinalRole::FleetFinalGroup}, {5, FinalRole::None},
            {6, FinalRole::FleetOverall},    {7, FinalRole::FleetOverall},
            {8, FinalRole::FleetOverall},    {9, FinalRole::None}};
        for (const auto& [number, role] : expected)
            QVERIFY2(classes[number].finalRole == role, qPrintable(QString::number(number)));

        // A later rule overrides an earlier one.
        params.qualificationClass = 3;
        params.fleetSecondaryClass = 4;
        assignFinalRoles(classes, params);
        QVERIFY(classes[1].finalRole == FinalRole::None);
        QVERIFY(classes[3].finalRole == FinalRole::Final);
        QVERIFY(classes[4].finalRole == FinalRole::FleetOverall);
    }
};

QTEST_GUILESS_MAIN(TestFinalParams)
#include "tst_finalparams.moc"
