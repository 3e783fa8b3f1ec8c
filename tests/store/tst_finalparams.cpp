/*
 * Tests the final-race parameters of a regatta. readFinalParams reads a planned flag from ResB3
 * and a scored flag from ResB4 of the regatta record, the rest from the twenty digits in ResA20,
 * and the qualification class from its second argument. finalDigits and readFinalDigits turn the
 * digit fields into text and back, and writeFinalParams stores them through the regatta view.
 * assignFinalRoles then gives each class of a ClassTable the role those parameters give it.
 */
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
const QString twoGroups =
    QStringLiteral("1") + "11" + "3" + "10" + "2" + "03" + "04" + "05" + "00" + "06" + "07" + "0";

// Overwrites only the named fields of the fixture's first regatta row and keeps the rest, so calls
// add up: the second call in storedParametersAreRead still has ResB3 set from the first.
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
        // The qualification class is not among the digits; it comes from the 2 passed to
        // readFinalParams below.
        expected.qualificationClass = 2;
        QCOMPARE(readFinalParams(f.table(TableId::Regatta), 2), expected);

        // Read against the rows of digitsRoundTrip, the race digits 09 give race 9, factor digit 1
        // gives 1.0, and the final 1 sets fleetFinalNotHeld.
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
        // Nineteen digits, one fewer than the full twenty, must be treated like no text at all
        // rather than read in part.
        QTest::newRow("one short") << twoGroups.left(19);
    }
    void shortTextReadsAsZeros() {
        QFETCH(QString, stored);
        // Nonzero starting values show that readFinalDigits clears the fields it cannot read
        // instead of keeping their old values.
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

    // The parameters as twenty digits and back.
    void digitsRoundTrip_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("race");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("boats");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QList<int>>("classes"); // final, fleet 1 to 3, fleet secondary, overall
        QTest::addColumn<bool>("notHeld");
        // In these rows factor digit 1 stands for 1.0, 2 for 1.5 and 3 for 2.0; each class takes
        // two digits, so "02" is class 2 and an absent class is "00".
        QTest::newRow("three fleet groups, factor 1,5")
            << QStringLiteral("1") + "08" + "2" + "12" + "3" + "02" + "03" + "04" + "05" + "06" +
                   "07" + "0"
            << 8 << 1.5 << 12 << 3 << QList<int>{2, 3, 4, 5, 6, 7} << false;
        QTest::newRow("one fleet group, factor 2,0") << "10731010506000000000" << 7 << 2.0 << 10
                                                     << 1 << QList<int>{5, 6, 0, 0, 0, 0} << false;
        QTest::newRow("two groups, race 11")
            << twoGroups << 11 << 2.0 << 10 << 2 << QList<int>{3, 4, 5, 0, 6, 7} << false;
        QTest::newRow("factor 1,0, fleet final not held")
            << "10911030100000000001" << 9 << 1.0 << 10 << 3 << QList<int>{1, 0, 0, 0, 0, 0}
            << true;
    }
    void digitsRoundTrip() {
        QFETCH(QString, digits);
        QFETCH(int, race);
        QFETCH(double, factor);
        QFETCH(int, boats);
        QFETCH(int, groups);
        QFETCH(QList<int>, classes);
        QFETCH(bool, notHeld);
        FinalParams params;
        params.race = race;
        params.factor = factor;
        params.boats = boats;
        params.fleetGroups = groups;
        params.finalClass = classes[0];
        params.fleetGroupClasses = {classes[1], classes[2], classes[3]};
        params.fleetSecondaryClass = classes[4];
        params.overallSecondaryClass = classes[5];
        params.fleetFinalNotHeld = notHeld;
        // Checking both directions makes encoding and decoding agree on every field; planned,
        // scored and the qualification class stay at their defaults on both sides.
        QCOMPARE(finalDigits(params), digits);
        FinalParams read;
        readFinalDigits(digits, read);
        QCOMPARE(read, params);
    }

    // Stored with the regatta record as the program's own post: the
    // record is written whole and read back the same.
    void writtenWithTheRegatta() {
        RegattaFixture f;
        FinalParams params;
        params.planned = true;
        params.race = 7;
        params.boats = 10;
        params.fleetGroups = 1;
        params.finalClass = 5;
        params.fleetGroupClasses = {6, 0, 0};
        // factor is left at its default here and is written as factor digit 1, the same as 1.0 in
        // digitsRoundTrip.
        QVERIFY(writeFinalParams(f.views.regatta, params));
        QVERIFY(!f.views.regatta.isEditing());
        QCOMPARE(readFinalParams(f.table(TableId::Regatta), 0), params);
        const Table& t = f.table(TableId::Regatta);
        const Row& row = t.row(t.rowIds().front());
        // The stored text is checked directly as well, so an error shared by writing and reading
        // cannot pass unnoticed.
        QCOMPARE(row.at(t.layout().fieldIndex("ResA20")).toString(),
                 QStringLiteral("10731010506000000000"));
    }

    void rolesFollowTheParameters() {
        RegattaFixture f;
        // ResB3 is not set in this fixture, so readFinalParams yields planned false.
        setRegatta(f, {{"ResA20", twoGroups}});
        for (int n : {1, 3, 4, 6, 9})
            f.addClass(n, {{"ReserveB", true}});
        // Class 5 is named as a fleet group class but lacks ReserveB, and is expected to keep
        // FinalRole::None.
        f.addClass(5); // a fleet group class without the flag
        f.addClass(7, {{"ReserveB", true}, {"Kl_Art", "S"}});
        // Class 8 is expected to end as FleetOverall like class 7, so ReserveB with Kl_Art "S"
        // gives that role without any parameter naming the class.
        f.addClass(8, {{"ReserveB", true}, {"Kl_Art", "S"}}); // named by no parameter
        ClassTable classes;
        classes.reload(f.table(TableId::Klassen));
        // assignFinalRoles must clear this; class 9 is named by no parameter and is expected to
        // end as None.
        classes[9].finalRole = FinalRole::Final; // a role left from before goes
        FinalParams params = readFinalParams(f.table(TableId::Regatta), 1);
        // The qualification class of the settings counts only while this
        // regatta plans a final.
        assignFinalRoles(classes, params);
        // While planned is false, class 1, the qualification class from the settings, gets no
        // role.
        QVERIFY(classes[1].finalRole == FinalRole::None);
        params.planned = true;
        assignFinalRoles(classes, params);
        const std::map<int, FinalRole> expected = {
            {1, FinalRole::Qualification},   {3, FinalRole::Final},
            {4, FinalRole::FleetFinalGroup}, {5, FinalRole::None},
            {6, FinalRole::FleetOverall},    {7, FinalRole::FleetOverall},
            {8, FinalRole::FleetOverall},    {9, FinalRole::None}};
        for (const auto& [number, role] : expected)
            QVERIFY2(classes[number].finalRole == role, qPrintable(QString::number(number)));
        // The championship's rules stay out of the twenty digits.
        params.tiesByFinalRace = params.noFleetFinal = true;
        // Each of the two rules set true shows as one digit 1, giving "11".
        QCOMPARE(championshipRulesText(params), QStringLiteral("11"));
        QCOMPARE(finalDigits(params), twoGroups);

        // A later rule overrides an earlier one.
        params.qualificationClass = 3;
        // Class 4, a fleet group class, is now also the fleet secondary class and is expected to
        // end as FleetOverall.
        params.fleetSecondaryClass = 4;
        assignFinalRoles(classes, params);
        QVERIFY(classes[1].finalRole == FinalRole::None);
        QVERIFY(classes[3].finalRole == FinalRole::Final);
        QVERIFY(classes[4].finalRole == FinalRole::FleetOverall);
    }
};

QTEST_GUILESS_MAIN(TestFinalParams)
#include "tst_finalparams.moc"
