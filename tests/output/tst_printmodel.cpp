/*
 * Checks the print dialog's model and the text helpers used to build printed lists. Each test
 * builds a Tab, which joins fixture tables, a scripted UI that records messages and replays queued
 * answers, and a PrintModel over both. The model is driven in the order a user would take:
 * enter(), then a group and list type, then a class or a set of classes, then options, then run()
 * with a RecordingWriter. The model rereads the regatta row on enter(), so setRegatta is always
 * followed by enter(). Data-driven tests pair each _data table with a slot of the same name.
 */
#include "output/listpreparation.h"
#include "output/printmodel.h"
#include "output/printtimestamp.h"
#include "output/results/headingtexts.h"
#include "output/teamprecheck.h"
#include "regattafixture.h"
#include "scoring/classscoring.h"
#include "scoring/workingset.h"
#include "scriptedui.h"
#include "store/classtable.h"
#include "store/numbers.h"

#include <QtTest>

using output::Control;
using output::ListLanguage;
using output::ListVocabulary;
using output::Output;
using output::PrintModel;
using store::Icon;
using store::TableId;
using ClassResult = output::PrintModel::ClassResult;

namespace {

// Writes nothing: records what it was asked to produce.
struct RecordingWriter : output::ListWriter {
    // Each produce call appends exactly one number here, so the list's length is the number of
    // jobs the run handed over.
    QList<int> classes;       // the class of each list (0: all together)
    QStringList firstEntries; // results lists: key of the best boat
    // Each produce call returns this value, so a test could make the run see a failed list. It is
    // true by default.
    bool produced = true;
    // A job for a results list that has no entries still adds its class number, but it adds no key
    // to firstEntries.
    bool produce(const output::ListJob& job, store::RegattaViews&, store::Ui&) override {
        classes << job.classNumber;
        if (job.results && !job.results->entries.empty())
            firstEntries << job.results->entries.front().key;
        return produced;
    }
};

// The members must stay in this order: C++ builds members in declaration order, and model takes
// tables.views and ui, which must already exist.
struct Tab {
    RegattaFixture tables;
    ScriptedUi ui;
    PrintModel model{tables.views, ui};

    // A class with boats placed 1..count in races 1..races (boat b is
    // b-th), its races stored as scored.
    QStringList placedClass(int classNumber, int count, int races, const QVariantMap& fields = {}) {
        // The caller's fields are copied first, so a caller-supplied Anz_Segler survives and
        // Gewert_Wf is always overwritten.
        QVariantMap all = fields;
        // One '1' per race, padded with '0' to 15 characters. For example, races = 2 gives
        // "110000000000000".
        all["Gewert_Wf"] = QString(races, QLatin1Char('1')).leftJustified(15, QLatin1Char('0'));
        // Defaults the class's boat count to the boats actually added, unless the caller overrides
        // it (severalClasses sets 12 while adding 2 boats).
        if (!all.contains("Anz_Segler"))
            all["Anz_Segler"] = count;
        tables.addClass(classNumber, all);
        QStringList keys;
        for (int b = 1; b <= count; ++b) {
            // Boat keys come from a sail number of classNumber * 100 + b. For example, class 3,
            // boat 2 gets "302".
            keys << tables.addBoat(QString::number(classNumber * 100 + b), classNumber);
            for (int race = 1; race <= races; ++race)
                tables.addRace(keys.last(), race, {{"GesegRang", QString::number(b)}});
        }
        // Keys are returned in placing order, so keys[0] is the winner of every race until a test
        // rewrites Ergeb rows.
        return keys;
    }
    // A failed check here returns only from this helper, but QTest has already recorded the
    // failure. The calling test then fails when it ends.
    void choose(int type, const QString& classNumber) {
        // enter() comes first: every test in this file calls it before it chooses a type or a
        // class.
        model.enter();
        QVERIFY(model.chooseListType(type));
        QCOMPARE(model.acceptClass(classNumber), ClassResult::Accepted);
    }
};

} // namespace

class TestPrintModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test slot. It makes the comma the decimal separator for the whole
    // process, which matches the "1,20" factor texts expected in scoringKind.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Shows the state right after entering with no classes at all. Group 3 and type 235 are
    // preselected, and each group remembers its own panel type.
    void startsWithResultsOfFourRaces() {
        Tab t;
        t.model.enter();
        QCOMPARE(t.model.group(), 3);
        QCOMPARE(t.model.listType(), 235);
        QCOMPARE(t.model.panelType(1), 12);
        QCOMPARE(t.model.panelType(2), 21);
        QCOMPARE(t.model.panelType(4), 245);
        // No class has been accepted yet, so nothing can be output.
        QVERIFY(!t.model.outputEnabled(Output::Preview));
        QCOMPARE(t.model.description().first(),
                 QStringLiteral("Gesamt-Ergebnis für 1 bis 4 Wettfahrten."));
    }

    // One row per list-type button, named by its code. The receipt is skipped because it redirects
    // (see receiptsArePrintedFromTheEntries), and so is code 131 of group 4, because code 131 is
    // also listed under group 3.
    void outputsOfEachListType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("html");
        // These types produce no text or HTML file at all; only printed outputs remain.
        const QList<int> printedOnly = {11, 13, 14, 21, 22, 23, 24, 25, 26, 240};
        for (const output::ListTypeButton& b : output::listTypeButtons()) {
            if (b.code == output::Receipt || (b.code == 131 && b.group == 4))
                continue;
            // For example, 245 expects every output. Code 21 expects only preview, print and PDF.
            // Code 248 expects text but no preview and no HTML. Codes 249 and 250 expect HTML but
            // no text.
            const bool files = !printedOnly.contains(b.code);
            QTest::addRow("%d", b.code)
                << b.code << (b.code != 248) << (files && b.code != 249 && b.code != 250)
                << (files && b.code != 248);
        }
    }
    // Print and PDF must follow the preview flag exactly; only the two file outputs differ from
    // it.
    void outputsOfEachListType() {
        QFETCH(int, type);
        QFETCH(bool, preview);
        QFETCH(bool, text);
        QFETCH(bool, html);
        Tab t;
        // ReserveS = 1 lets type 240 accept the class: classField shows 240 refusing a class
        // without it.
        t.placedClass(1, 3, 1, {{"ReserveS", 1}});
        t.choose(type, "1");
        QCOMPARE(t.model.outputEnabled(Output::Preview), preview);
        QCOMPARE(t.model.outputEnabled(Output::Print), preview);
        QCOMPARE(t.model.outputEnabled(Output::Pdf), preview);
        QCOMPARE(t.model.outputEnabled(Output::Text), text);
        QCOMPARE(t.model.outputEnabled(Output::Html), html);
    }

    // Some types switch the files off at once; a class accepted again sets
    // the buttons by the table.
    void changingTheTypeRechecksTheClass() {
        // Type 245 offers text files, so the flag at the start is known to be on.
        Tab t;
        t.placedClass(1, 3, 1);
        t.choose(245, "1");
        QVERIFY(t.model.outputEnabled(Output::Text));
        t.model.selectGroup(3);
        // Switching to 131 drops the file outputs at once and marks the class field as edited.
        // Until the class is accepted again, the outputs stay off.
        QVERIFY(t.model.selectListType(131));
        QVERIFY(!t.model.outputEnabled(Output::Text));
        QVERIFY(t.model.classFieldEdited());
        // The field's current text is accepted again, and then the type's own table decides the
        // outputs, turning text and HTML back on.
        QCOMPARE(t.model.acceptClass(t.model.classNumberText(), false), ClassResult::Accepted);
        QVERIFY(t.model.outputEnabled(Output::Text));
        QVERIFY(t.model.outputEnabled(Output::Html));
    }

    // Without the DSV flag, the club list is offered. It covers all classes together, so the typed
    // "1" shows as "Alle Klassen".
    void clubListNeedsFederationNumbers() {
        Tab t;
        t.placedClass(1, 2, 1);
        t.model.enter();
        QVERIFY(t.model.listTypeEnabled(output::ClubList));
        t.model.selectGroup(1);
        QVERIFY(t.model.selectListType(output::ClubList));
        QCOMPARE(t.model.acceptClass("1"), ClassResult::Accepted);
        QCOMPARE(t.model.className(), QStringLiteral("Alle Klassen"));

        // Setting DSV only takes effect after the next enter(), which rereads the regatta row.
        setRegatta(t, {{"DSV", true}});
        t.model.enter();
        QVERIFY(!t.model.listTypeEnabled(output::ClubList));
        // The club list had been chosen, so the model falls back to the entry list rather than
        // keep a type it now disables.
        QCOMPARE(t.model.listType(), output::EntryList);
        QVERIFY(!t.model.selectListType(output::ClubList));
        // The entry list cannot offer club names either.
        QCOMPARE(t.model.acceptClass("1"), ClassResult::Accepted);
        QVERIFY(!t.model.enabled(Control::RbDrClubName));
        // The club-name column is disabled and the entry columns are held at BoatType. Asking for
        // ClubNames returns false and changes nothing.
        QCOMPARE(t.model.options().entryColumns, output::EntryColumns::BoatType);
        QVERIFY(!t.model.setEntryColumns(output::EntryColumns::ClubNames));
    }

    // Choosing receipts never leaves that type selected. The model switches to the entry list and
    // shows exactly one information message.
    void receiptsArePrintedFromTheEntries() {
        Tab t;
        t.model.enter();
        t.model.selectGroup(1);
        QVERIFY(t.model.selectListType(output::Receipt));
        QCOMPARE(t.model.listType(), output::EntryList);
        QCOMPARE(t.ui.messages.size(), 1);
        QCOMPARE(t.ui.messages[0].icon, Icon::Information);
        QVERIFY(t.ui.lastText().startsWith("Zum Drucken von Quittungen gehen Sie bitte"));
    }

    // Rows give the list type, the text typed, the field text expected afterwards and the single
    // message expected (empty for none).
    void classField_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // The texts must match character for character, including the trailing blanks and the \r
        // line breaks.
        const QString invalid = QStringLiteral("Eine ungültige Klassen-Nr. wurde eingegeben! "
                                               "\rGültige Klassennummern sind 1 bis 15! ");
        const QString secondary = QStringLiteral("Die Klassen-Nr. 12 gehört zu einer "
                                                 "Sekundär-Klasse!\rFür den gewählten Listentyp "
                                                 "sind nur Primär-Klassen zulässig.");
        // Accepted numbers are right-aligned to three characters. For example, "3" becomes "  3"
        // and "12" becomes " 12".
        QTest::newRow("one digit") << 235 << "3"
                                   << "  3"
                                   << "";
        QTest::newRow("trailing blank") << 235 << "3 "
                                        << "  3"
                                        << "";
        QTest::newRow("two digits") << 235 << "12"
                                    << " 12"
                                    << "";
        // A leading zero is refused even though it parses as 1, and the field is cleared.
        QTest::newRow("leading zero") << 235 << "01"
                                      << "" << invalid;
        QTest::newRow("sixteen") << 235 << "16"
                                 << "" << invalid;
        QTest::newRow("letters") << 235 << "x"
                                 << "" << invalid;
        // Class 5 is within range, but it has no class row, so it is refused with a message of its
        // own.
        QTest::newRow("missing") << 235 << "5"
                                 << ""
                                 << "Die Klassen-Nr. 5 existiert nicht!";
        // Class 12 is secondary (Kl_Art "S"). The start list (21) refuses it, while the entry list
        // (12) accepts it.
        QTest::newRow("secondary for start list") << 21 << "12"
                                                  << "" << secondary;
        QTest::newRow("secondary for entry list") << 12 << "12"
                                                  << " 12"
                                                  << "";
        // Type 240 refuses class 3, which lacks the team mark set in outputsOfEachListType.
        QTest::newRow("team list") << 240 << "3"
                                   << ""
                                   << "Diese Klasse ist nicht als \"Teamwertung\" "
                                      "gekennzeichnet!\rBitte setzen Sie dieses Kennzeichen in "
                                      "der Funktion \"Klassen\".";
        // "M" keeps its text in the field, yet it is refused with a message for the team list.
        QTest::newRow("team list, several")
            << 240 << "M"
            << "  M"
            << "Zum Druck der Ergebnisliste für \"Teamwertung\" geben Sie bitte die "
               "Klassennummer ein!\r\"M\" für \"Mehrere Klassen ist hier nicht zulässig!.";
    }
    // Every row expects the focus to stay on the class field, whether the class was accepted or
    // refused.
    void classField() {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        Tab t;
        // Class 3 has two boats and a name, class 12 is secondary, and class 15 exists but has no
        // boats.
        t.placedClass(3, 2, 1, {{"KlName", "Optimist A"}});
        t.tables.addClass(12, {{"Kl_Art", "S"}});
        t.tables.addClass(15);
        t.model.enter();
        QVERIFY(t.model.chooseListType(type));
        const ClassResult result = t.model.acceptClass(typed);
        QCOMPARE(t.ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(result, message.isEmpty() ? ClassResult::Accepted : ClassResult::Refused);
        QCOMPARE(t.model.classNumberText(), shown);
        QCOMPARE(t.model.focus(), PrintModel::Focus::ClassNumber);
        // Outputs are enabled exactly when the class was accepted.
        QCOMPARE(t.model.outputEnabled(Output::Preview), message.isEmpty());
        if (typed == "3" && message.isEmpty())
            QCOMPARE(t.model.className(), QStringLiteral("Optimist A"));
    }

    // Lower-case "m" also opens the choice of several classes.
    void severalClasses() {
        Tab t;
        t.placedClass(1, 2, 1, {{"KlName", "Opti A"}, {"Anz_Segler", 12}});
        t.tables.addClass(2, {{"Kl_Art", "S"}, {"KlName", "Opti Mädchen"}});
        t.tables.addClass(4, {{"Anz_Segler", 7}});
        t.model.enter();
        QVERIFY(t.model.chooseListType(21));
        QCOMPARE(t.model.acceptClass("m"), ClassResult::ChooseClasses);
        QCOMPARE(t.model.className(), PrintModel::severalClassesName);
        const QList<output::ClassChoice> choices = t.model.classChoices();
        // The choice list has one entry per class number 1 to 15, whether or not the class exists.
        // Its label is the number, two blanks, then the name.
        QCOMPARE(choices.size(), 15);
        QCOMPARE(choices[1].label, QStringLiteral("2  Opti Mädchen"));
        QVERIFY(choices[0].enabled);
        QVERIFY(!choices[1].enabled); // secondary, and the start list is for primaries
        QVERIFY(!choices[2].enabled); // no class 3
        QVERIFY(choices[3].enabled);

        // The selection comes back sorted, {4, 1} becomes {1, 4}, and the name joins it with ", ".
        // boatCount sums Anz_Segler: 12 + 7 = 19. Focus then moves on to the copies field.
        QVERIFY(t.model.chooseClasses({4, 1}));
        QCOMPARE(t.model.selection(), (QList<int>{1, 4}));
        QCOMPARE(t.model.className(), QStringLiteral("1, 4"));
        QCOMPARE(t.model.focus(), PrintModel::Focus::Copies);
        QCOMPARE(t.model.options().boatCount, 19);
        QVERIFY(t.model.outputEnabled(Output::Preview));

        // A secondary class cannot slip into a list for primary classes.
        QVERIFY(!t.model.chooseClasses({1, 2}));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Die Klassen-Nr. 2 gehört zu einer "
                                                 "Sekundär-Klasse!\rFür den gewählten "
                                                 "Listentyp sind nur Primär-Klassen zulässig."));
        QVERIFY(t.model.selection().isEmpty());
        QVERIFY(!t.model.outputEnabled(Output::Preview));

        // Chosen for the entry list, then checked again for the start list.
        t.model.selectGroup(1);
        QVERIFY(t.model.selectListType(12));
        QCOMPARE(t.model.acceptClass("M"), ClassResult::ChooseClasses);
        QVERIFY(t.model.chooseClasses({1, 2}));
        t.model.selectGroup(2);
        QVERIFY(t.model.selectListType(21));
        QCOMPARE(t.model.acceptClass(t.model.classNumberText(), false), ClassResult::Refused);
        QVERIFY(t.model.selection().isEmpty());
    }

    // Each pick entry is number, tab, name. Type 12 lists secondary classes too, while 11 lists
    // only primaries.
    void pickListOffersWhatTheTypeAllows() {
        Tab t;
        t.tables.addClass(1, {{"KlName", "Opti A"}});
        t.tables.addClass(2, {{"Kl_Art", "S"}, {"KlName", "Opti B"}});
        t.model.enter();
        QVERIFY(t.model.chooseListType(12));
        QCOMPARE(t.model.pickList(), (QStringList{"1\tOpti A", "2\tOpti B"}));
        QVERIFY(t.model.chooseListType(11));
        QCOMPARE(t.model.pickList(), QStringList{"1\tOpti A"});
    }

    // Rows give the text typed, the race expected afterwards and the single message expected. A
    // blank is accepted and leaves race 0.
    void raceField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("race");
        QTest::addColumn<QString>("message");
        QTest::newRow("scored") << "2" << 2 << "";
        QTest::newRow("blank") << " " << 0 << "";
        QTest::newRow("invalid") << "16" << 0
                                 << "Eine ungültige Wettfahrt-Nr. wurde eingegeben! \rGültige "
                                    "Wettfahrt-Nrn. sind 1 bis 15 !";
        // Class 1 has races 1 and 2 marked as scored, so race 3 is refused even though it is
        // within 1 to 15.
        QTest::newRow("not scored")
            << "3" << 0
            << "WARNUNG !\rDie Wettfahrt 3 wurde in der Funktion \"Wertung\" nicht gewertet.\rDie "
               "Wettfahrt, die für diese Ergebnisliste ausgewählt wird, muß auch in der Funktion "
               "\"Wertung\" markiert sein.";
    }
    // Type 131 asks for a race, so accepting the class moves the focus to the race field.
    void raceField() {
        QFETCH(QString, typed);
        QFETCH(int, race);
        QFETCH(QString, message);
        Tab t;
        t.placedClass(1, 2, 2);
        t.choose(131, "1");
        QCOMPARE(t.model.focus(), PrintModel::Focus::Race);
        QCOMPARE(t.model.acceptRace(typed), message.isEmpty());
        QCOMPARE(t.model.race(), race);
        QCOMPARE(t.ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Expected controls are listed in enum order, because the test slot collects them by walking
    // the enum upward.
    void optionsFollowTheListType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<Control>>("shownControls");
        using C = Control;
        QTest::newRow("11") << 11 << QList<C>{C::SpinEdDrKop, C::SpinEdDrLeerZ, C::CbDrSeg};
        QTest::newRow("12") << 12 << QList<C>{C::SpinEdDrKop,  C::CbDrSeg,  C::GrBoxDr2,
                                              C::RbDrClubName, C::RbDrBoot, C::RbDrYstK};
        QTest::newRow("22") << 22 << QList<C>{C::SpinEdDrKop, C::CbDrSpalt, C::SpinEdDrBoote};
        QTest::newRow("25") << 25 << QList<C>{C::EdDrWfNr, C::SpinEdDrKop};
        QTest::newRow("131") << 131 << QList<C>{C::EdDrWfNr,     C::SpinEdDrKop, C::GrBoxDrEnde,
                                                C::CbDrWind,     C::CbDrWfZeit,  C::CbDrRegHinweis,
                                                C::MemoDrHinweis};
        QTest::newRow("245") << 245 << QList<C>{C::SpinEdDrKop,  C::CbDrErg,    C::GrBoxDrEnde,
                                                C::CbDrWind,     C::CbDrWfZeit, C::CbDrRegHinweis,
                                                C::MemoDrHinweis};
        // Type 248 shows none of the option controls.
        QTest::newRow("248") << 248 << QList<C>{};
        QTest::newRow("249") << 249
                             << QList<C>{C::SpinEdDrKop, C::GrBoxDr3, C::SpinEdDrAnzahl,
                                         C::CbDrSiegEhr};
    }
    void optionsFollowTheListType() {
        QFETCH(int, type);
        QFETCH(QList<Control>, shownControls);
        Tab t;
        t.placedClass(1, 2, 1);
        t.choose(type, "1");
        QList<Control> shown;
        // The loop walks every Control value from 0 through MemoDrHinweis, so a control placed
        // after it in the enum would never be checked.
        for (int c = 0; c <= int(Control::MemoDrHinweis); ++c)
            if (t.model.shown(Control(c)))
                shown << Control(c);
        QCOMPARE(shown, shownControls);
    }

    // Class 1 and class 3 start without a status; only class 2 carries stored values.
    void resultStatusGoesIntoEverySelectedClass() {
        Tab t;
        t.tables.addClass(1);
        t.tables.addClass(2, {{"Erg_Status", 7}, {"DrProtokoll", 5}});
        t.tables.addClass(3);
        t.model.enter();
        QCOMPARE(t.model.acceptClass("2"), ClassResult::Accepted);
        // A stored status of 7 is read back as 0, while DrProtokoll 5 comes through unchanged as
        // the end-of-list setting.
        QCOMPARE(t.model.resultStatus(), 0); // 7 shows as 0
        QCOMPARE(t.model.endOfList(), 5);
        QCOMPARE(t.model.acceptClass("M"), ClassResult::ChooseClasses);
        QVERIFY(t.model.chooseClasses({1, 2}));
        // Both setters write straight into the Klassen row of every selected class.
        // EndOfList::RaceTimes is stored as 2. Class 3, which is not selected, keeps a null
        // status.
        t.model.setResultStatus(2);
        t.model.setEndOfList(output::EndOfList::RaceTimes);
        for (int classNumber : {1, 2}) {
            QCOMPARE(t.tables.value(TableId::Klassen, {classNumber}, "Erg_Status").toInt(), 2);
            QCOMPARE(t.tables.value(TableId::Klassen, {classNumber}, "DrProtokoll").toInt(), 2);
        }
        QVERIFY(t.tables.value(TableId::Klassen, {3}, "Erg_Status").isNull());
    }

    // The note text is loaded from the class's KlHinweis when the class is accepted.
    void classNotes() {
        Tab t;
        t.placedClass(1, 2, 1, {{"KlHinweis", "Protest offen"}});
        t.choose(245, "1");
        QCOMPARE(t.model.noteText(), QStringLiteral("Protest offen"));
        // The note buttons stay off until the text is edited. discardNote restores the stored
        // text, and saveNote writes it back and turns the buttons off again.
        QVERIFY(!t.model.noteButtonsEnabled());
        t.model.editNote("Protest entschieden");
        QVERIFY(t.model.noteButtonsEnabled());
        t.model.discardNote();
        QCOMPARE(t.model.noteText(), QStringLiteral("Protest offen"));
        // 250 characters is the limit. Reaching it shows a message but keeps the text, and all 250
        // characters are saved.
        t.model.editNote(QString(250, QLatin1Char('x')));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Sie haben für diesen Hinweis 250 Zeichen "
                                                 "eingegeben.\rDies ist leider die maximal "
                                                 "mögliche Anzahl!"));
        t.model.saveNote();
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "KlHinweis"), QString(250, QLatin1Char('x')));
        QVERIFY(!t.model.noteButtonsEnabled());
    }

    // Without CheckIn in the regatta row, any sailor choice other than 0 is refused and reset to 0
    // with a message. After CheckIn is set and enter() is called again, a choice of 2 is kept.
    void sailorFilterNeedsCheckInMarks() {
        Tab t;
        t.tables.addClass(1);
        t.choose(12, "1");
        t.model.setSailors(1);
        QCOMPARE(t.model.options().sailors, 0);
        QCOMPARE(t.ui.lastText(), QStringLiteral("Diese Auswahl von \"Segler drucken\" ist nur "
                                                 "wirksam,\rwenn unter Optionen das "
                                                 "\"CheckIn-Kennzeichen\" aktiviert wird!"));
        setRegatta(t, {{"CheckIn", true}});
        t.model.enter();
        t.model.setSailors(2);
        QCOMPARE(t.model.options().sailors, 2);
    }

    // Rows give Wert_Art, W_Art and whether the yardstick-reason radio is enabled. A class-scored
    // "K" only enables it when W_Art names the kangaroo start.
    void yardstickReasonNeedsAYardstickClass_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("wArt");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("class") << "K"
                               << "Klassen-Wertung" << false;
        QTest::newRow("kangaroo") << "K"
                                  << "Känguruh-Start" << true;
        QTest::newRow("yardstick") << "Y"
                                   << "Yardstick" << true;
        QTest::newRow("time on time") << "I"
                                      << "ORC" << false;
    }
    void yardstickReasonNeedsAYardstickClass() {
        QFETCH(QString, kind);
        QFETCH(QString, wArt);
        QFETCH(bool, enabled);
        Tab t;
        // IndYstK is set in every row, so only the class decides. RbDrORC is checked as hidden for
        // all four kinds.
        setRegatta(t, {{"IndYstK", true}});
        t.tables.addClass(1, {{"Wert_Art", kind}, {"W_Art", wArt}});
        t.choose(12, "1");
        QCOMPARE(t.model.enabled(Control::RbDrYstK), enabled);
        QVERIFY(!t.model.shown(Control::RbDrORC));
    }

    // The preparation scores in list mode and leaves the tables alone; a
    // class without results is passed over with the warning.
    void resultsRunOverTheSelection() {
        // Class 1 has three boats over two races, class 2 has one boat and no races, and class 3
        // has two boats over one race.
        Tab t;
        const QStringList one = t.placedClass(1, 3, 2);
        t.tables.addClass(2, {{"Anz_Segler", 1}});
        t.tables.addBoat("201", 2);
        const QStringList three = t.placedClass(3, 2, 1);
        // These rows replace the ranks placedClass stored, so that boat 3 of class 1 wins both
        // races and boat 1 comes third.
        for (int race : {1, 2}) {
            t.tables.set(TableId::Ergeb, {one[2], race}, {{"GesegRang", "1"}});
            t.tables.set(TableId::Ergeb, {one[0], race}, {{"GesegRang", "3"}});
        }
        t.model.enter();
        QVERIFY(t.model.chooseListType(245));
        QCOMPARE(t.model.acceptClass("M"), ClassResult::ChooseClasses);
        QVERIFY(t.model.chooseClasses({1, 2, 3}));
        t.model.setCopies(3);
        // Comparing snapshots before and after run() shows the scoring it does leaves every table
        // unchanged.
        const QStringList before = t.tables.snapshot();
        RecordingWriter writer;
        const PrintModel::RunResult result = t.model.run(Output::Text, writer);
        QCOMPARE(t.tables.snapshot(), before);
        // Class 2 yields no job, only the warning. The selection order is kept for the rest, and
        // each first entry is the best-scored boat.
        QCOMPARE(writer.classes, (QList<int>{1, 3}));
        QCOMPARE(writer.firstEntries, (QStringList{one[2], three[0]}));
        QCOMPARE(t.ui.texts(), QStringList{"Für die Klassen-Nr. 2  wurden bisher keine "
                                           "Ergebnisse eingegeben!"});
        QCOMPARE(result.produced, 2);
        QCOMPARE(result.skipped, 1);
        QVERIFY(!result.complete());
        // Copies are set to 3 before the run and read back as 1 after it.
        QCOMPARE(t.model.options().copies, 1);
        // The wait cursor must have been shown during the run and fully released by the end.
        QVERIFY(t.ui.waitCursorShown > 0);
        QCOMPARE(t.ui.waitCursorDepth, 0);
    }

    void singleRaceList() {
        Tab t;
        // Anz_Strei = 1 gives class 1 one discard. The test later reads it back from the model's
        // scoring settings.
        const QStringList keys = t.placedClass(1, 3, 2, {{"Anz_Strei", 1}});
        // Only race 2 is reordered, so the single-race list for race 2 must put boat 3 first.
        t.tables.set(TableId::Ergeb, {keys[2], 2}, {{"GesegRang", "1"}});
        t.tables.set(TableId::Ergeb, {keys[0], 2}, {{"GesegRang", "3"}});
        t.choose(131, "1");
        RecordingWriter writer;
        // Type 131 with no race refuses the run with a message and sends the focus back to the
        // race field.
        QVERIFY(t.model.run(Output::Text, writer).refused);
        QCOMPARE(t.ui.texts(), QStringList{"Bitte eine Wettfahrt-Nr. eingegeben!"});
        QCOMPARE(t.model.focus(), PrintModel::Focus::Race);
        QVERIFY(t.model.acceptRace("2"));
        const QStringList before = t.tables.snapshot();
        QVERIFY(t.model.run(Output::Text, writer).complete());
        QCOMPARE(writer.firstEntries, QStringList{keys[2]});
        QCOMPARE(t.tables.snapshot(), before);
        // scoring().settings() is indexed by class number, so [1] holds class 1's settings.
        QCOMPARE(t.model.scoring().settings()[1].anzStrei, 1);
    }

    // Rows give stored race marks, a race, a final role and the expected 15-character result. Only
    // the chosen race's position keeps a non-zero digit. With role 0, it keeps the stored mark
    // (race 3 of "112" gives '2'), and roles 3, 4 and 5 write their own number.
    void singleRaceMarks_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("race");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("marks");
        QTest::newRow("plain") << "112" << 2 << 0 << "010000000000000";
        QTest::newRow("fixed") << "112" << 3 << 0 << "002000000000000";
        QTest::newRow("final") << "1113" << 4 << 3 << "000300000000000";
        QTest::newRow("fleet final") << "1114" << 4 << 4 << "000400000000000";
        QTest::newRow("taken over") << "11" << 2 << 5 << "050000000000000";
    }
    void singleRaceMarks() {
        QFETCH(QString, stored);
        QFETCH(int, race);
        QFETCH(int, role);
        QFETCH(QString, marks);
        // fromText reads the stored marks, singleRaceMarks keeps only the chosen race, and text()
        // writes the result back out, padded to 15 characters.
        QCOMPARE(scoring::singleRaceMarks(scoring::RaceMarks::fromText(stored), race,
                                          store::FinalRole(role))
                     .text(),
                 marks);
    }

    // A printed list too small for the scored races asks; files carry all.
    void capacityOfPrintedLists() {
        // Four races are scored, and type 233 is too small for them when printed.
        Tab t;
        t.placedClass(1, 2, 4);
        t.choose(233, "1");
        RecordingWriter writer;
        // Answers are consumed in the order they are queued. The "No" answers the single Yes/No
        // question, and that class counts as skipped.
        t.ui.answers.enqueue(store::Answer::No);
        const PrintModel::RunResult declined = t.model.run(Output::Preview, writer);
        QCOMPARE(declined.skipped, 1);
        QCOMPARE(t.ui.messages.size(), 1);
        QCOMPARE(t.ui.messages[0].buttons, store::Buttons::YesNo);
        QVERIFY(t.ui.lastText().startsWith("Der gewählte Listentyp ist für die Anzahl der "
                                           "gewerteten Wettfahrten zu klein!\r"));
        t.ui.clear();
        // The text output asks nothing and completes, since files carry every race. A printed run
        // asks again, and with "Yes" it completes.
        QVERIFY(t.model.run(Output::Text, writer).complete());
        QCOMPARE(t.ui.texts(), QStringList());
        t.ui.answers.enqueue(store::Answer::Yes);
        QVERIFY(t.model.run(Output::Print, writer).complete());
    }

    void boatCountOfSheets() {
        Tab t;
        t.tables.addClass(1);
        // Type 22 needs a boat count. At 0 the run is refused with a message, and at 20 it
        // produces one job for class 0, meaning all classes together.
        t.choose(22, "1");
        RecordingWriter writer;
        QVERIFY(t.model.run(Output::Preview, writer).refused);
        QCOMPARE(t.ui.lastText(),
                 QStringLiteral("Bitte die max. Anzahl Boote für den Zieleinlauf eingegeben!"));
        t.model.setBoatCount(20);
        QVERIFY(t.model.run(Output::Preview, writer).complete());
        QCOMPARE(writer.classes, QList<int>{0}); // once, for all classes together
    }

    // Every team must keep a boat after its team discards; teams of one
    // class only, in the order of the entries' `Tage`.
    void teamListNeedsBoatsBeyondTheDiscards() {
        // Four boats with the team mark set. Their Tage values put two boats in team 1, one boat
        // in team 2, and one boat in no team.
        Tab t;
        const QStringList keys = t.placedClass(1, 4, 1, {{"ReserveS", 1}});
        const char* const teams[] = {"1", "1", "2", "9"}; // "9" is no team
        for (int b = 0; b < 4; ++b)
            t.tables.set(TableId::Segler, {keys[b]}, {{"Tage", teams[b]}});
        t.choose(240, "1");
        // countTeamBoats counts boats per team number for the class and reports whether any boat
        // belongs to a team. Tage "9" is not counted as a team.
        const output::TeamBoats counted = output::countTeamBoats(t.tables.views, 1);
        QCOMPARE(counted.boats[1], 2);
        QCOMPARE(counted.boats[2], 1);
        QVERIFY(counted.assigned);

        // With one team discard, team 2 has 1 boat, which is not more than 1. The whole run is
        // then refused with one message and no job. With 0 discards it produces class 1.
        t.model.setTeamDiscards(1);
        RecordingWriter writer;
        QVERIFY(t.model.run(Output::Preview, writer).refused);
        QCOMPARE(t.ui.lastText(),
                 QStringLiteral("Bei mindestens einem Team ist die Zahl der Boote des Teams\r"
                                "gleich oder kleiner als die Team-Streicher!\rBitte reduzieren "
                                "Sie die Anzahl der Streicher."));
        QCOMPARE(t.ui.messages.size(), 1); // once, not per team
        QVERIFY(writer.classes.isEmpty());
        t.ui.clear();
        t.model.setTeamDiscards(0);
        QVERIFY(t.model.run(Output::Print, writer).complete());
        QCOMPARE(writer.classes, QList<int>{1});
    }

    // Rows give the prize scope, the count, the boats in the class and how many boats the prize
    // list prints.
    void prizeGivingBoats_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("boats");
        QTest::addColumn<int>("printed");
        QTest::newRow("all") << 0 << 1 << 10 << 10;
        // Scope 1 prints a third of the boats rounded up, so 10 gives 4 and 9 gives 3. Scope 2
        // prints the first count boats, capped at the class size, so 5 of 3 gives 3.
        QTest::newRow("third of 10") << 1 << 1 << 10 << 4;
        QTest::newRow("third of 9") << 1 << 1 << 9 << 3;
        QTest::newRow("first 5") << 2 << 5 << 10 << 5;
        QTest::newRow("first 5 of 3") << 2 << 5 << 3 << 3;
    }
    void prizeGivingBoats() {
        QFETCH(int, scope);
        QFETCH(int, count);
        QFETCH(int, boats);
        QFETCH(int, printed);
        output::PrintOptions options;
        options.prizeScope = output::PrizeScope(scope);
        options.prizeCount = count;
        QCOMPARE(output::prizeListBoats(options, boats), printed);
    }

    // Rows give a vocabulary entry with its German and English text. Entries 0 and 93 have no
    // English text, and entry 119 is empty in both languages.
    void vocabulary_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("0") << 0 << "Ges"
                           << "";
        QTest::newRow("3") << 3 << "Segel-Nr."
                           << "Sail No";
        QTest::newRow("27") << 27 << "Vorläufiges Zwischenergebnis:  "
                            << "Preliminary Results:  ";
        QTest::newRow("56") << 56 << "Steuermann/Crew"
                            << "Helmsman/Crew";
        QTest::newRow("60") << 60 << "Ergebnis Wettfahrt "
                            << "Results Race ";
        QTest::newRow("78") << 78 << "Segler"
                            << "Sailor";
        QTest::newRow("93") << 93 << "Lfd "
                            << "";
        QTest::newRow("100") << 100 << "Ges.Pkt"
                             << "Tot.Pts";
        QTest::newRow("110") << 110 << "Unterschrift Steuermann/frau"
                             << "Helmsman`s Signature";
        QTest::newRow("115") << 115 << "W´gutm./Strafe"
                             << "Redress/Penalty";
        QTest::newRow("118") << 118 << "Team-Ergebnis:  "
                             << "Team Results:  ";
        QTest::newRow("119") << 119 << ""
                             << "";
    }
    void vocabulary() {
        QFETCH(int, entry);
        QFETCH(QString, german);
        QFETCH(QString, english);
        const ListVocabulary vocabulary;
        QCOMPARE(vocabulary.text(ListLanguage::German, entry), german);
        QCOMPARE(vocabulary.text(ListLanguage::English, entry), english);
        // labelText uses its own entry numbers: English entry 104 reads "Sail No", the same text
        // as entry 3.
        QCOMPARE(vocabulary.labelText(ListLanguage::English, 104), QStringLiteral("Sail No"));
    }

    // Rows give the regatta's Wind and Bahn fields and the expected unit texts of entries 44 and
    // 45, German then English. An empty field falls back to knots and sea miles.
    void vocabularyUnits_data() {
        QTest::addColumn<QString>("wind");
        QTest::addColumn<QString>("bahn");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("empty") << ""
                               << ""
                               << QStringList{"Windstärke (Kn)", "Wind force (Kn)",
                                              "Bahnlänge (sm)", "Course length (nm)"};
        QTest::newRow("m/s, km") << "1"
                                 << "1"
                                 << QStringList{"Windstärke (m/s)", "Wind force (m/s)",
                                                "Bahnlänge (km)", "Course length (km)"};
        QTest::newRow("Bft, sm") << "2"
                                 << "2"
                                 << QStringList{"Windstärke (Bft)", "Wind force (Bft)",
                                                "Bahnlänge (sm)", "Course length (nm)"};
    }
    void vocabularyUnits() {
        QFETCH(QString, wind);
        QFETCH(QString, bahn);
        QFETCH(QStringList, texts);
        Tab t;
        setRegatta(t, {{"Wind", wind}, {"Bahn", bahn}});
        // forRegatta builds the vocabulary from the regatta row, so the unit texts follow the Wind
        // and Bahn fields.
        const ListVocabulary v = ListVocabulary::forRegatta(t.tables.views.regatta);
        QCOMPARE((QStringList{v.text(ListLanguage::German, 44), v.text(ListLanguage::English, 44),
                              v.text(ListLanguage::German, 45), v.text(ListLanguage::English, 45)}),
                 texts);
        // English entry 61 stays " nm" in every row, whichever Bahn unit is set.
        QCOMPARE(v.text(ListLanguage::English, 61), QStringLiteral(" nm"));
    }

    // Rows give the list type, the result status and the expected titles. English uses
    // "Preliminary Results" for both status 0 and status 1.
    void statusTitles_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("0") << 245 << 0 << "Vorläufiges Zwischenergebnis:  Opti"
                           << "Preliminary Results:  Opti";
        QTest::newRow("1") << 245 << 1 << "Zwischenergebnis:  Opti"
                           << "Preliminary Results:  Opti";
        QTest::newRow("2") << 245 << 2 << "Ergebnis:  Opti"
                           << "Results:  Opti";
        QTest::newRow("single race") << 131 << 2 << "Ergebnis Wettfahrt 3:  Opti"
                                     << "Results Race 3:  Opti";
    }
    void statusTitles() {
        QFETCH(int, type);
        QFETCH(int, status);
        QFETCH(QString, german);
        QFETCH(QString, english);
        const ListVocabulary v;
        // For type 131, the race number passed in (3) goes into the title after "Wettfahrt" or
        // "Race".
        QCOMPARE(output::statusTitle(v, ListLanguage::German, type, status, "Opti", 3), german);
        QCOMPARE(output::statusTitle(v, ListLanguage::English, type, status, "Opti", 3), english);
        // resultStatusItems lists the three status names in status order, so the status number
        // indexes it directly.
        QCOMPARE(
            output::resultStatusItems().value(status),
            (QStringList{"Vorl. Zwischen-Ergebnis", "Zwischen-Ergebnis", "End-Ergebnis"})[status]);
    }

    // Rows give the ClassSlot flags and list type with the expected scoring texts. The
    // ranking-list row appends the factor from qFakt, 1.2, as "1,20".
    void scoringKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kangaroo");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("final");
        QTest::addColumn<bool>("rankingList");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("class") << "K" << false << false << false << false << 245
                               << "Klassen-Wertung"
                               << "Class Scoring";
        QTest::newRow("kangaroo") << "K" << true << false << false << false << 245
                                  << "Känguruh-Start"
                                  << "Kangaroo Start";
        QTest::newRow("yardstick")
            << "Y" << false << false << false << false << 245 << "Yardstick-Wertung"
            << "Yardstick";
        QTest::newRow("current") << "S" << false << false << false << false << 245
                                 << "Yardstick/Strom-Wertung"
                                 << "Yardstick/River";
        QTest::newRow("time on time")
            << "I" << false << false << false << false << 245 << "ORC Club  Zeit/Zeit"
            << "ORC Club Time-on-Time";
        QTest::newRow("distance, one race")
            << "G" << false << false << false << false << 131 << "ORC Club  Zeit/Distanz / 4,5 sm"
            << "ORC Club Time-on-Distance / 4,5 nm";
        QTest::newRow("group before final")
            << "Y" << false << true << true << false << 245 << "Gruppen-Wertung"
            << "Group Scoring";
        QTest::newRow("final") << "K" << false << false << true << false << 245 << "MO-Finale"
                               << "MO-Finale";
        QTest::newRow("ranking list")
            << "K" << false << false << false << true << 245 << "Klassen-Wertung / 1,20"
            << "Class Scoring / 1,20";
    }
    void scoringKind() {
        QFETCH(QString, kind);
        QFETCH(bool, kangaroo);
        QFETCH(bool, group);
        QFETCH(bool, final);
        QFETCH(bool, rankingList);
        QFETCH(int, type);
        QFETCH(QString, german);
        QFETCH(QString, english);
        store::ClassSlot slot;
        slot.wertArt = kind;
        slot.kangaroo = kangaroo;
        slot.groupScored = group;
        slot.finalSeries = final;
        slot.rlWert = rankingList;
        // Every row sets qFakt = 1.2, but only the ranking-list row expects it in the text.
        slot.qFakt = 1.2f;
        const ListVocabulary v;
        QCOMPARE(output::scoringKindWithFactor(v, ListLanguage::German, slot, type, "4,5"), german);
        QCOMPARE(output::scoringKindWithFactor(v, ListLanguage::English, slot, type, "4,5"),
                 english);
        // The label gains "/ RL-F" only when the slot is marked as a ranking-list class.
        QCOMPARE(output::scoringKindLabel(v, ListLanguage::German, slot),
                 rankingList ? QStringLiteral("Wertung / RL-F: ") : QStringLiteral("Wertung: "));
    }

    void scoringSystem() {
        QCOMPARE(output::scoringSystemText("BPS"), QStringLiteral("Bonuspunkt-System"));
        QCOMPARE(output::scoringSystemText("LPS"), QStringLiteral("Low-Point-System"));
        // A negative factor is shown as a plain integer, with no decimal places.
        QCOMPARE(output::rankingListFactorText(-1), QStringLiteral("-1"));
    }

    // Rows give a locale and the expected print stamp. The year has two digits, two blanks come
    // before the time, and the seconds are dropped.
    void timestampWithoutSeconds_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "13.12.26  14:05";
        QTest::newRow("English (US)")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "12/13/26  2:05 PM";
    }
    void timestampWithoutSeconds() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        const QDateTime when(QDate(2026, 12, 13), QTime(14, 5, 37));
        // Some locales put a narrow blank before "PM".
        QCOMPARE(output::printTimestamp(when, locale).replace(QChar(0x202f), u' '), text);
    }
    // Without a locale named, German, whatever the process's locale (the
    // tests run the "C" locale).
    void timestampIsGerman() {
        const QDateTime when(QDate(2026, 12, 13), QTime(14, 5, 37));
        // Matches the German row above, since no locale was passed.
        QCOMPARE(output::printTimestamp(when), QStringLiteral("13.12.26  14:05"));
    }

private:
    // Writes the given fields, by name, into the first row of the Regatta table. The row is
    // normalized before it is stored, and the model only sees the change at its next enter().
    static void setRegatta(Tab& t, const QVariantMap& fields) {
        store::Table& regatta = t.tables.table(TableId::Regatta);
        const store::RowId id = regatta.rowIds().front();
        store::Row row = regatta.row(id);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[regatta.layout().fieldIndex(it.key())] = it.value();
        regatta.updateRow(id, regatta.normalized(row));
    }
};

// Runs the tests without creating a GUI application object. The moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPrintModel)
#include "tst_printmodel.moc"
