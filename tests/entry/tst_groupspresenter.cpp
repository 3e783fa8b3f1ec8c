/*
 * Tests GroupsPresenter against a RegattaFixture and a ScriptedUi. Each test builds a Tab, which
 * adds three classes and four boats, writes GrupArt and GrupPaare into the regatta row and only
 * then calls enter(). The test then drives the presenter through typeCell, headerClicked,
 * randomizeQuali, endManual, reset or the wizard. It checks the Segler fields it reads back and
 * the messages the ScriptedUi recorded. Any answer a question needs is queued in ui.answers before
 * the call that asks it. Expected texts are compared character for character, so their double
 * spaces and \r separators must stay exactly as written.
 */
#include "entry/groupspresenter.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QtTest>

using entry::GroupsPresenter;
using entry::GroupWizard;
using store::Answer;
using store::TableId;

namespace {

// Tail of the rejection message for non-numeric input; each data row puts "Der eingegebene Wert
// \"" and the typed text in front of it.
const QString digitsOnly =
    QStringLiteral("\"  ist ungültig! \rBitte nur numerische Werte eingeben!");
// Digits, but no rank: the message names the range.
const QString outOfRange =
    QStringLiteral("\"  ist ungültig! \rDer Qualifikations-Rang muss 1 bis 32767 sein.");
// The question each "formed" and "gold and silver" row expects before a typed change is applied;
// the queued answer decides whether the change is kept.
const QString changeAnyway =
    QStringLiteral("Die Gruppeneinteilung für alle Boote ist bereits abgeschlossen!\r\rMöchten "
                   "Sie trotzdem noch die Gruppenzuordnung dieses Bootes ändern?");

// Classes 4 and 6 (primary, "Gr-W"), 9 (secondary, "Gr-W") and four boats
// in a group of class 4.
struct Tab {
    // Declared before presenter so that members initialise in this order: the presenter's
    // initialiser reads tables.views and ui, which must already exist.
    RegattaFixture tables;
    ScriptedUi ui;
    GroupsPresenter presenter{tables.views, ui};
    // Keys returned by addBoat in entry order; group() and the tests index into this list.
    QStringList boats;

    // The defaults write GrupArt 0 and GrupPaare 1. enter() comes last so the presenter starts
    // from the finished classes, boats and regatta settings.
    explicit Tab(int kind = 0, int pairing = 1) {
        tables.addClass(4, {{"GR_Wert", true}});
        tables.addClass(6, {{"GR_Wert", true}});
        tables.addClass(9, {{"GR_Wert", true}, {"Kl_Art", "S"}});
        // Boat b gets QualRg b, so boats[1] holds rank 2; a rejected rank therefore reads back as
        // "2".
        for (int b = 1; b <= 4; ++b)
            boats << tables.addBoat(QString::number(10 + b), 4,
                                    {{"QualRg", b}, {"Gruppe", "B"}, {"SK1", "9"}});
        setRegatta({{"GrupArt", kind}, {"GrupPaare", pairing}});
        presenter.enter();
    }
    // Reads the first Regatta row, overwrites only the named fields by their layout index and
    // writes the whole row back; it relies on the fixture's Regatta table already holding a row.
    void setRegatta(const QVariantMap& fields) {
        store::Table& t = tables.table(TableId::Regatta);
        const store::RowId id = t.rowIds().front();
        store::Row values = t.row(id);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values[t.layout().fieldIndex(it.key())] = it.value();
        t.updateRow(id, values);
    }
    // Gruppe, PKl and SK1 of the second boat.
    QString group() {
        // Values are trimmed and joined with commas, so a boat whose three fields are all empty
        // reads ",,".
        QStringList values;
        for (const char* field : {"Gruppe", "PKl", "SK1"})
            values << tables.text(TableId::Segler, {boats[1]}, field).trimmed();
        return values.join(',');
    }
};

} // namespace

class TestGroupsPresenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets the store's decimal separator once, before any test slot runs.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Accepted input, including an empty cell and the upper limit 32767, is stored as typed.
    // Rejected input leaves rank 2. "1a" and "-3" get the digits-only message, so a minus sign
    // counts as a non-digit. "0" and "32768" get the range message.
    void qualiTakesDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("a rank") << "12"
                                << "12" << QString();
        QTest::newRow("the largest") << "32767"
                                     << "32767" << QString();
        QTest::newRow("emptied") << ""
                                 << "" << QString();
        QTest::newRow("letters") << "1a"
                                 << "2"
                                 << "Der eingegebene Wert  \"1a" + digitsOnly;
        QTest::newRow("zero") << "0"
                              << "2"
                              << "Der eingegebene Wert  \"0" + outOfRange;
        QTest::newRow("too large") << "32768"
                                   << "2"
                                   << "Der eingegebene Wert  \"32768" + outOfRange;
        QTest::newRow("negative") << "-3"
                                  << "2"
                                  << "Der eingegebene Wert  \"-3" + digitsOnly;
    }
    void qualiTakesDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Tab t;
        QVERIFY(t.presenter.isEditable("QualRg"));
        // typeCell reports success exactly when no message is expected.
        QCOMPARE(t.presenter.typeCell(1, "QualRg", typed), message.isEmpty());
        QCOMPARE(t.ui.lastText(), message);
        QCOMPARE(t.tables.text(TableId::Segler, {t.boats[1]}, "QualRg"), stored);
        // On both acceptance and rejection, the seGr view must not be left in editing state.
        QVERIFY(!t.tables.views.seGr.isEditing());
    }

    // Kind 5 applies single valid letters; G and R also set PKl and SK1. Another letter, or a
    // lower-case g, clears all three fields and shows the letters message. Two letters clear them
    // with no message. Kind 2 asks the change-anyway question, and the answer decides the outcome.
    void typedLetters_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("messages");
        const QString letters =
            "Ungültige Eingabe!\rGültige Gruppenbezeichnugen sind B, G, R, und Y.";
        // Pairing 2 "B mit R - G mit Y": G sails in the lower class.
        QTest::newRow("manual: G") << 5 << "G" << Answer::Ok << "G,4,9" << QStringList();
        QTest::newRow("manual: R") << 5 << "R" << Answer::Ok << "R,6,9" << QStringList();
        QTest::newRow("manual: another letter")
            << 5 << "X" << Answer::Ok << ",," << QStringList{letters};
        QTest::newRow("manual: small letter")
            << 5 << "g" << Answer::Ok << ",," << QStringList{letters};
        QTest::newRow("manual: two letters") << 5 << "GR" << Answer::Ok << ",," << QStringList();
        QTest::newRow("formed: Yes")
            << 2 << "Y" << Answer::Yes << "Y,4,9" << QStringList{changeAnyway};
        QTest::newRow("formed: No keeps the group")
            << 2 << "Y" << Answer::No << "B,4,9" << QStringList{changeAnyway};
    }
    void typedLetters() {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(Answer, answer);
        QFETCH(QString, group);
        QFETCH(QStringList, messages);
        // Built with kind 5 so that Gruppe is editable and shown. The row's kind is written after
        // enter(), so it can reach typeCell only through the Regatta table.
        Tab t(5, 2);
        QVERIFY(t.presenter.isEditable("Gruppe"));
        QVERIFY(t.presenter.isShown("Gruppe"));
        QVERIFY(t.presenter.manualDoneEnabled());
        t.setRegatta({{"GrupArt", kind}});
        // An answer is queued for every row. Rows that ask no question leave it unused, and
        // texts() shows whether a question was asked.
        t.ui.answers.enqueue(answer);
        t.presenter.typeCell(1, "Gruppe", typed);
        QCOMPARE(t.ui.texts(), messages);
        QCOMPARE(t.group(), group);
    }

    // With kind 4, typing the primary class 6 moves the boat there and keeps group B and SK1 9.
    // Typing the secondary class 9 is refused with a message and clears PKl and SK1 but keeps B.
    // "10" clears them silently.
    void typedClasses_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("messages");
        const QString classes =
            "Ungültige Eingabe!\rBitte die Klassennummer einer gültigen Primärklasse eingeben!";
        QTest::newRow("manual: a group class")
            << 4 << "6" << Answer::Ok << "B,6,9" << QStringList();
        QTest::newRow("manual: the secondary class")
            << 4 << "9" << Answer::Ok << "B,," << QStringList{classes};
        QTest::newRow("manual: two digits") << 4 << "10" << Answer::Ok << "B,," << QStringList();
        QTest::newRow("formed: Yes")
            << 1 << "6" << Answer::Yes << "B,6,9" << QStringList{changeAnyway};
        QTest::newRow("gold and silver: No")
            << 3 << "6" << Answer::No << "B,4,9" << QStringList{changeAnyway};
    }
    void typedClasses() {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(Answer, answer);
        QFETCH(QString, group);
        QFETCH(QStringList, messages);
        // Kind 4 makes PKl the editable column and locks Gruppe.
        Tab t(4);
        QVERIFY(t.presenter.isEditable("PKl"));
        QVERIFY(!t.presenter.isEditable("Gruppe"));
        t.setRegatta({{"GrupArt", kind}});
        t.ui.answers.enqueue(answer);
        t.presenter.typeCell(1, "PKl", typed);
        QCOMPARE(t.ui.texts(), messages);
        QCOMPARE(t.group(), group);
    }

    // The first click on SNr puts boats[0] first, the second puts boats[3] first, and the third
    // returns to boats[0].
    void sailNumberHeadingOrdersByEntry() {
        Tab t;
        store::View& view = t.presenter.view();
        t.presenter.headerClicked("SNr");
        QCOMPARE(view.valueAt(0, "SSNr").toString(), t.boats[0]);
        t.presenter.headerClicked("SNr");
        QCOMPARE(view.valueAt(0, "SSNr").toString(), t.boats[3]);
        t.presenter.headerClicked("SNr");
        QCOMPARE(view.valueAt(0, "SSNr").toString(), t.boats[0]);
        // Other headings leave the order.
        t.presenter.headerClicked("QualRg");
        QCOMPARE(view.valueAt(0, "SSNr").toString(), t.boats[0]);
    }

    // With a random source that always returns n - 1, Yes stores ranks 4,3,2,1 for the boats in
    // entry order. No leaves 1,2,3,4.
    void randomQualiOnlyAfterYes_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("ranks");
        QTest::newRow("Yes") << Answer::Yes << "4,3,2,1";
        QTest::newRow("No") << Answer::No << "1,2,3,4";
    }
    void randomQualiOnlyAfterYes() {
        QFETCH(Answer, answer);
        QFETCH(QString, ranks);
        Tab t;
        // Fixed source so that the shuffled ranks are predictable.
        t.presenter.setRandomSource([](int n) { return n - 1; });
        t.ui.answers.enqueue(answer);
        t.presenter.randomizeQuali();
        // Exactly one Yes/No question is asked, whatever the answer.
        QCOMPARE(t.ui.messages.size(), 1);
        QCOMPARE(t.ui.messages.first().buttons, store::Buttons::YesNo);
        QStringList stored;
        for (const QString& key : t.boats)
            stored << t.tables.text(TableId::Segler, {key}, "QualRg");
        QCOMPARE(stored.join(','), ranks);
    }

    // Kind 5 with one boat's group cleared. The first endManual refuses with a message and keeps
    // the button enabled. Once row 2 gets "R", endManual succeeds, disables the button and sets
    // kind 2.
    void manualEndAndReset() {
        Tab t(5, 1);
        t.tables.set(TableId::Segler, {t.boats[2]}, {{"Gruppe", QVariant()}});
        t.presenter.endManual();
        QVERIFY(t.ui.lastText().startsWith("Bei mindestens einem Boote fehlt noch"));
        QVERIFY(t.presenter.manualDoneEnabled());
        QVERIFY(t.presenter.typeCell(2, "Gruppe", "R"));
        t.presenter.endManual();
        QVERIFY(!t.presenter.manualDoneEnabled());
        QCOMPARE(t.presenter.formation().config().kind, 2);
        // The reset: No changes nothing, Yes clears the groups.
        t.ui.answers.enqueue(Answer::No);
        t.presenter.reset();
        QCOMPARE(t.group(), QStringLiteral("B,4,9"));
        t.ui.answers.enqueue(Answer::Yes);
        t.presenter.reset();
        QCOMPARE(t.group(), QStringLiteral(",,"));
        // A confirmed reset also sets the kind back to 0, which locks the Gruppe column again.
        QCOMPARE(t.presenter.formation().config().kind, 0);
        QVERIFY(!t.presenter.isEditable("Gruppe"));
    }

    // A manual grouping from the wizard: the grid by entry, the column
    // editable, the button enabled.
    void wizardBeginsAManualGrouping() {
        Tab t;
        // The wizard is handed back as an owned pointer; a null pointer would mean the presenter
        // refused to open it.
        std::unique_ptr<GroupWizard> wizard = t.presenter.openWizard(GroupWizard::Start::First);
        QVERIFY(wizard);
        wizard->setFixedKind(true);
        wizard->next(); // 12
        // The Gruppe column is already shown after panel 12, before the wizard closes.
        QVERIFY(t.presenter.isShown("Gruppe"));
        wizard->setManual(true);
        wizard->next(); // 13
        wizard->setPairing(3);
        wizard->next(); // 14
        wizard->next();
        QCOMPARE(wizard->outcome(), GroupWizard::Outcome::ManualLetters);
        // The outcome is applied only through wizardClosed. Afterwards every group is cleared,
        // although the Tab started with B, and kind 5 and pairing 3 are stored.
        t.presenter.wizardClosed(*wizard);
        QVERIFY(t.presenter.isEditable("Gruppe"));
        QVERIFY(t.presenter.manualDoneEnabled());
        QCOMPARE(t.group(), QStringLiteral(",,"));
        QCOMPARE(t.presenter.formation().config().kind, 5);
        QCOMPARE(t.presenter.formation().config().pairing, 3);
    }
};

// Creates a QCoreApplication without a GUI and runs every private slot as a test.
QTEST_GUILESS_MAIN(TestGroupsPresenter)
#include "tst_groupspresenter.moc"
