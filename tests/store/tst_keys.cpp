/*
 * Checks the fixed-width key strings and EntryKeyCheck, which judges an edit of sail number,
 * country and class against the entries in a TableFixture's views. check() only decides, asking
 * through ScriptedUi where needed, and returns the key to use. apply() then moves the result and
 * crew rows from the old key to the new one. Tests build entries and results in the fixture, queue
 * the answers a user would give and compare the messages shown word for word.
 */
#include "scriptedui.h"
#include "store/entrykey.h"
#include "store/keys.h"
#include "tablefixture.h"

#include <QtTest>

using namespace store;

namespace {
// Shown when the same sail number, country and class are already taken.
const QString duplicateText = QStringLiteral(
    "Diese Segel-Nummer ist unter diesem Nationalitäts-Kennzeichen\rin dieser Klasse bereits "
    "vorhanden! \rGleiche Segel-Nummern sind nur mit unterschiedlichen\rNationalitäts-Kennzeichen "
    "oder in unterschiedlichen Klassen erlaubt.");
// Asked when the sail number or country of an existing entry changes; Yes keeps the change.
const QString keyChangedText =
    QStringLiteral("Sie haben die Segel-Nr. oder das Landeskennzeichen geändert!\rSoll die "
                   "geänderte Segel-Nr. Übernommen werden?");

// A new entry with all classes showing, so the class is taken from primaryClass;
// unchangedEntryKeepsItsKeyAndChosenClassFillsAnEmptyOne turns this off to use chosenClass.
EntryKeyEdit newEntry(const QString& sail, const QString& country, const QString& pkl) {
    EntryKeyEdit e;
    e.sailNumber = sail;
    e.country = country;
    e.primaryClass = pkl;
    e.isNew = true;
    e.showingAllClasses = true;
    return e;
}
} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Entry keys are 00, the sail number right-aligned in ten places, the country padded to three
    // with #, then &&&, the class in two digits and a serial in two: 1234, GER, class 3 gives 00
    // 1234GER&&&0300. Protocol keys join class, race, the status's first letter and a count: 3, 2,
    // Gültige Wf, 1 gives 0302G1. Club indexes pad the name to eight places and boat indexes to
    // thirty, each followed by two digits.
    void keyFormats_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1234 GER class 3")
            << composeSSNr("1234", "GER", 3) << QString("00") + "      1234" + "GER&&&0300";
        QTest::newRow("7 D class 12")
            << composeSSNr("7", "D", 12) << QString("00") + "         7" + "D##&&&1200";
        QTest::newRow("no country") << composeSSNr("1234", "", 3) << "00      1234###&&&0300";
        QTest::newRow("no class, serial 1")
            << composeSSNr("1234", "GER", 0, 1) << "00      1234GER&&&0001";
        // raiseSerial counts the last two digits up with a carry, so 09 becomes 10.
        QTest::newRow("serial raised past 9")
            << raiseSerial("00      1234GER&&&0009") << "00      1234GER&&&0010";
        QTest::newRow("valid protocol 3/2") << composeKlWf(3, "2", "Gültige Wf", 1) << "0302G1";
        QTest::newRow("third abandoned 3/2") << composeKlWf(3, "2", "Abgebrochen", 3) << "0302A3";
        QTest::newRow("two-digit race") << composeKlWf(12, "10", "Gültige Wf", 1) << "1210G1";
        QTest::newRow("club index") << composeClubIndex("KYC", 2) << "KYC     02";
        QTest::newRow("boat index")
            << composeBootIndex("Optimist", 0) << QString("Optimist").leftJustified(30) + "00";
        QTest::newRow("master sort key") << stammSortKey("123") << "       123";
        QTest::newRow("taken over from master file")
            << masterEntryKey("123", "", 4) << "00       123###&&&0004";
        QTest::newRow("sail number of key, inner blanks lost")
            << sailNumberOfKey(composeSSNr("G 12", "GER", 1)) << "G12";
        QTest::newRow("country of key") << countryOfKey(composeSSNr("7", "D", 12)) << "D";
    }
    void keyFormats() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(key, expected);
    }

    // Taken serials are found regardless of case, so the lower-cased serial 1 still blocks and the
    // next free serial is 2; a sail number with no entries gets serial 0.
    void masterEntryKeysSkipTakenSerials() {
        TableFixture f;
        f.addEntry(masterEntryKey("123", "", 0), "");
        f.addEntry(masterEntryKey("123", "", 1).toLower(), "");
        QCOMPARE(uniqueMasterEntryKey(f.views.seSta, "123", ""), masterEntryKey("123", "", 2));
        QCOMPARE(uniqueMasterEntryKey(f.views.seSta, "124", "GER"),
                 masterEntryKey("124", "GER", 0));
    }

    // The class is part of the key, so 1234 GER is accepted in class 4 beside class 3 without a
    // message; country letters in another case do not make a new key.
    void sameSailNumberAllowedInOtherClassRefusedInSame() {
        TableFixture f;
        ScriptedUi ui;
        EntryKeyCheck check(f.views, ui);
        f.addEntry(composeSSNr("1234", "GER", 3), "3");
        EntryKeyResult r = check.check(newEntry("1234", "GER", "4"));
        QVERIFY(r.accepted);
        QCOMPARE(r.key, composeSSNr("1234", "GER", 4));
        QVERIFY(ui.messages.isEmpty());
        r = check.check(newEntry("1234", "ger", "3")); // case does not make it new
        QVERIFY(!r.accepted);
        QCOMPARE(ui.texts(), QStringList{duplicateText});
    }

    // Without a class, serials 0 and 1 are taken and the new entry gets 2.
    void entriesWithoutClassGetRaisedSerials() {
        TableFixture f;
        ScriptedUi ui;
        EntryKeyCheck check(f.views, ui);
        f.addEntry(composeSSNr("1234", "GER", 0), "");
        f.addEntry(composeSSNr("1234", "GER", 0, 1), "");
        const EntryKeyResult r = check.check(newEntry("1234", "GER", ""));
        QVERIFY(r.accepted);
        QCOMPARE(r.key, composeSSNr("1234", "GER", 0, 2));
        QVERIFY(ui.messages.isEmpty());
        // and the scanned view keeps its place
        QCOMPARE(f.views.seg.count(), 2);
    }

    void emptySailNumberIsRefused() {
        TableFixture f;
        ScriptedUi ui;
        EntryKeyCheck check(f.views, ui);
        QVERIFY(!check.check(newEntry("", "GER", "3")).accepted);
        QVERIFY(ui.lastText().startsWith("Bitte eine Segel-Nummer eingeben!"));
    }

    // When not all classes show, the chosen class fills an empty primaryClass, here giving class
    // 5. When sail number and class equal their old values, the stored oldKey comes back
    // unchanged, whatever it contains.
    void unchangedEntryKeepsItsKeyAndChosenClassFillsAnEmptyOne() {
        TableFixture f;
        ScriptedUi ui;
        EntryKeyCheck check(f.views, ui);
        EntryKeyEdit e = newEntry("55", "", "");
        e.showingAllClasses = false;
        e.chosenClass = 5;
        EntryKeyResult r = check.check(e);
        QCOMPARE(r.primaryClass, QString("5"));
        QCOMPARE(r.key, composeSSNr("55", "", 5));

        EntryKeyEdit same;
        same.sailNumber = same.oldSailNumber = "55";
        same.primaryClass = same.oldPrimaryClass = "5";
        same.oldKey = "whatever-was-stored";
        r = check.check(same);
        QVERIFY(r.accepted);
        QCOMPARE(r.key, QString("whatever-was-stored"));
    }

    // Sail number and country change together, so check() asks once with Yes/No and returns the
    // new key. apply() renames both results and re-derives SNr, without the inner blank, and Nat
    // from the key. It leaves two rows, neither being the stale row that already had the new key.
    // It also keeps ergeb's race filter and renames the crew entry.
    void changedSailNumberIsCarriedIntoResultsAndCrew() {
        TableFixture f;
        ScriptedUi ui;
        EntryKeyCheck check(f.views, ui);
        const QString oldKey = composeSSNr("1234", "GER", 3);
        const QString newKey = composeSSNr("G 99", "DEN", 3);
        f.addEntry(oldKey, "3");
        f.addResult(oldKey, 1, "4");
        f.addResult(oldKey, 2, "7");
        f.addResult(newKey, 1, "stale");
        crewEntryInserted(f.views, oldKey);
        narrowResultsOfRace(f.views.ergeb, 2);

        EntryKeyEdit e;
        e.sailNumber = "G 99";
        e.country = "DEN";
        e.primaryClass = e.oldPrimaryClass = "3";
        e.oldSailNumber = "1234";
        e.oldCountry = "GER";
        e.oldKey = oldKey;
        ui.answers.enqueue(Answer::Yes);
        const EntryKeyResult r = check.check(e);
        QVERIFY(r.accepted);
        QCOMPARE(r.key, newKey);
        QCOMPARE(ui.texts(), QStringList{keyChangedText});
        QCOMPARE(ui.messages[0].buttons, Buttons::YesNo);
        QCOMPARE(f.views.ergDr.count(), 3); // nothing moves before apply()
        QVERIFY(check.apply(e, r));

        // Ergeb keeps its narrowing to race 2 and shows the renamed record
        QCOMPARE(f.views.ergeb.filter(), Filter::equal("Wf", 2));
        View& all = f.views.ergDr;
        all.clearFilter();
        QCOMPARE(all.count(), 2);
        for (bool ok = all.first(); ok; ok = all.next()) {
            QCOMPARE(all.text("SSNr"), newKey);
            QCOMPARE(all.text("SNr"), QString("G99")); // re-derived from the key
            QCOMPARE(all.text("Nat"), QString("DEN"));
            QVERIFY(all.text("GesegRang") != "stale");
        }
        QCOMPARE(f.views.crew.count(), 1);
        QVERIFY(f.views.crew.findKey({newKey}));
    }

    // Answering No refuses the key and sets cancelEdit, and the result keeps its old key.
    void declinedSailNumberChangeCancelsTheEdit() {
        TableFixture f;
        ScriptedUi ui;
        EntryKeyCheck check(f.views, ui);
        const QString oldKey = composeSSNr("1234", "GER", 3);
        f.addEntry(oldKey, "3");
        f.addResult(oldKey, 1, "4");
        EntryKeyEdit e;
        e.sailNumber = "999";
        e.country = e.oldCountry = "GER";
        e.primaryClass = e.oldPrimaryClass = "3";
        e.oldSailNumber = "1234";
        e.oldKey = oldKey;
        ui.answers.enqueue(Answer::No);
        const EntryKeyResult r = check.check(e);
        QVERIFY(!r.accepted);
        QVERIFY(r.cancelEdit);
        QVERIFY(f.views.ergDr.findKey({oldKey, 1}));
    }

    // Clearing the primary class gives a class 0 key with no question. The entry had secondary
    // class 5, which is flagged for clearing, and apply() moves the result to the new key.
    void classChangeRekeysWithoutAskingAndClearsSecondaryWhenNone() {
        TableFixture f;
        ScriptedUi ui;
        EntryKeyCheck check(f.views, ui);
        const QString oldKey = composeSSNr("1234", "GER", 3);
        f.addEntry(oldKey, "3", {"5"});
        f.addResult(oldKey, 1, "4");
        EntryKeyEdit e;
        e.sailNumber = e.oldSailNumber = "1234";
        e.country = e.oldCountry = "GER";
        e.oldPrimaryClass = "3";
        e.primaryClass = "";
        e.showingAllClasses = true;
        e.oldKey = oldKey;
        const EntryKeyResult r = check.check(e);
        QVERIFY(r.accepted);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(r.key, composeSSNr("1234", "GER", 0));
        QVERIFY(r.clearSecondaryClasses);
        QVERIFY(check.apply(e, r));
        QVERIFY(f.views.ergDr.findKey({r.key, 1}));
    }
};

// Runs without a GUI application; the moc include serves the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
