/*
 * Tests the rules that check a race protocol and give it its key when it is posted through the Wf
 * view. They also test the standalone time and date checks. Each test builds a fresh RulesFixture,
 * chooses a class with setCurrentClass, and posts protocols through postProtocol. The fixture
 * records what the rules did: messages in ui, focused fields in form, and the changed flag. The
 * key KlWf is the class number in two digits, then the race number in two digits, then G1 for a
 * valid race or A1 to A9 for an abandoned start. For example, class 3 and race 2 give "0302G1".
 */
#include "rulesfixture.h"

#include "store/numbers.h"
#include "store/protocolfields.h"
#include "store/protocolrules.h"

#include <QScopedValueRollback>
#include <QtTest>

using namespace store;

namespace {

// The field values that postProtocol types in. The defaults make a valid protocol for race 2 with
// no times and no course length, so `{}` posts the smallest protocol the rules accept, and `{"2",
// abandoned}` posts an abandoned start of the same race.
struct Protocol {
    Protocol(QString r = "2", QString s = QStringLiteral("Gültige Wf"), QString st = {},
             QString fin = {}, QString len = {})
        : race(r), status(s), start(st), firstFinish(fin), length(len) {}
    QString race, status, start, firstFinish, length;
};

// Returns false when the view refuses the insert or when the rules refuse the post. After a
// refusal the view stays in Insert state, so a test must cancel before it inserts again.
bool postProtocol(RulesFixture& f, const Protocol& p) {
    View& wf = f.views.wf;
    if (!wf.insert())
        return false;
    wf.setValue("WfNr", p.race);
    wf.setValue("WfArt", p.status);
    wf.setValue("WfStart", p.start);
    wf.setValue("ZielErster", p.firstFinish);
    wf.setValue("BahnLaenge", p.length);
    return wf.post();
}

// The status text that marks a race as abandoned; a protocol posted with it gets an A key instead
// of G1.
const QString abandoned = QStringLiteral("Abgebrochen");

// Builds the expected warning for a refused time: the quoted input, a carriage return, then the
// reason line (twoDigitTime or timeRange).
QString timeText(const QString& value, const QString& second) {
    return QStringLiteral("Der eingegebene Wert \"") + value +
           "\" stellt keine gültige Zeit dar!\r" + second;
}

// Builds the expected warning for a refused date, in the same way as timeText, with twoDigitDate
// or dateRange as the reason line.
QString dateText(const QString& value, const QString& second) {
    return QStringLiteral("Der eingegebene Wert \"") + value + "\" ist kein gültiges Datum!\r" +
           second;
}

const QString twoDigitTime = QStringLiteral("Bitte Stunden und Minuten zweistellig eingegeben!");
const QString timeRange = QStringLiteral("Bitte Stunden 00 bis 23 und Minuten 00 bis 59 eingeben!");
const QString twoDigitDate =
    QStringLiteral("Bitte Tag, Monat und Jahr jeweils zweistellig eingegeben!");
const QString dateRange =
    QStringLiteral("Gültiges Format:  Tag = 01-31, Monat = 01-12 und Jahr = 00-99!");

} // namespace

class TestProtocolRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so that course lengths such as "5,3" are parsed, and speeds
    // are shown, with a comma. cleanupTestCase passes QChar() once all tests have run.
    void init() { setDecimalSeparator(u','); }
    void cleanupTestCase() { setDecimalSeparator(QChar()); }

    // The first post gets the key "0302G1" and sets KlNr from the current class. A second valid
    // protocol for the same race is refused with an error: focus goes back to WfNr and the view
    // stays in Insert. Editing the stored protocol keeps its own key, so its repost adds no
    // message, and the message count stays at 1.
    void secondValidProtocolRefusedButTheValidOneRepostable() {
        RulesFixture f;
        f.rules.protocols().setCurrentClass(3);
        QVERIFY(postProtocol(f, {}));
        QCOMPARE(f.views.wf.text("KlWf"), "0302G1");
        QCOMPARE(f.views.wf.text("KlNr"), "3");
        QCOMPARE(f.rules.protocols().keys(), QStringList{"0302G1"});
        QVERIFY(f.changed);

        QVERIFY(!postProtocol(f, {}));
        QCOMPARE(f.ui.lastText(),
                 QStringLiteral("Für die Wettfahrt  2  ist bereits ein Protokoll vorhanden!"));
        QCOMPARE(f.ui.messages.last().icon, Icon::Error);
        QCOMPARE(f.form.focused.last(), "Wf.WfNr");
        QCOMPARE(f.views.wf.state(), ViewState::Insert);
        f.views.wf.cancel();

        QVERIFY(f.views.wf.first());
        QVERIFY(f.views.wf.edit());
        f.views.wf.setValue("WindRichtung", "W-NW");
        QVERIFY(f.views.wf.post());
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.rules.protocols().keys(), QStringList{"0302G1"});
    }

    // The race number " 7" becomes "07" in the key, which gives "1207G1". A two-digit number such
    // as "11" is used as it stands.
    void raceNumberOfOneDigitGetsALeadingZero() {
        RulesFixture f;
        f.rules.protocols().setCurrentClass(12);
        QVERIFY(postProtocol(f, {" 7"}));
        QCOMPARE(f.views.wf.text("KlWf"), "1207G1");
        QVERIFY(postProtocol(f, {"11"}));
        QCOMPARE(f.views.wf.text("KlWf"), "1211G1");
    }

    // Each abandoned start of race 2 takes the next free number, from A1 to A9, and none of these
    // posts shows a message. The tenth post is refused with tooManyAbandonedStartsText. Once A4 is
    // removed, editing A7 keeps the key A7, and the next new abandoned start takes the free number
    // 4.
    void abandonedStartsCountUpToNine() {
        RulesFixture f;
        f.rules.protocols().setCurrentClass(3);
        QVERIFY(postProtocol(f, {}));
        for (int n = 1; n <= 9; ++n) {
            QVERIFY(postProtocol(f, {"2", abandoned}));
            QCOMPARE(f.views.wf.text("KlWf"), QStringLiteral("0302A%1").arg(n));
        }
        QVERIFY(f.ui.messages.isEmpty());
        // A tenth has no key left.
        QVERIFY(!postProtocol(f, {"2", abandoned}));
        QCOMPARE(f.ui.lastText(), tooManyAbandonedStartsText("2"));
        f.views.wf.cancel();
        // Deleting one frees its number; an abandoned start keeps its own key.
        QVERIFY(f.views.wf.locate({"KlWf"}, {"0302A4"}, false));
        QVERIFY(f.views.wf.remove());
        QVERIFY(!f.rules.protocols().keys().contains("0302A4"));
        QVERIFY(f.views.wf.locate({"KlWf"}, {"0302A7"}, false));
        QVERIFY(f.views.wf.edit());
        f.views.wf.setValue("WfBemerkung", "Gewitter");
        QVERIFY(f.views.wf.post());
        QCOMPARE(f.views.wf.text("KlWf"), "0302A7");
        QVERIFY(postProtocol(f, {"2", abandoned}));
        QCOMPARE(f.views.wf.text("KlWf"), "0302A4");
    }

    // keys() lists only the protocols of the current class. A protocol for race 2 in class 4
    // therefore does not clash with "0302G1" in class 3.
    void keyListComesFromTheChosenClass() {
        RulesFixture f;
        f.rules.protocols().setCurrentClass(3);
        QVERIFY(postProtocol(f, {}));
        f.rules.protocols().setCurrentClass(4);
        QVERIFY(f.rules.protocols().keys().isEmpty());
        QVERIFY(postProtocol(f, {}));
        f.rules.protocols().setCurrentClass(3);
        QCOMPARE(f.rules.protocols().keys(), QStringList{"0302G1"});
    }

    // When the status of a stored valid protocol is changed to abandoned, its key becomes
    // "0302A1". SegGezeitet, PkDnf and PkDna are cleared, but PkDns keeps its value. The row count
    // stays 1, which shows the protocol was rekeyed rather than copied.
    void abandonedProtocolLosesItsCounts() {
        RulesFixture f;
        f.rules.protocols().setCurrentClass(3);
        QVERIFY(postProtocol(f, {}));
        View& wf = f.views.wf;
        QVERIFY(wf.edit());
        wf.setValue("SegGezeitet", "12");
        wf.setValue("PkDnf", "13");
        wf.setValue("PkDna", "14");
        wf.setValue("PkDns", "15");
        QVERIFY(wf.post());
        QVERIFY(wf.edit());
        wf.setValue("WfArt", abandoned);
        QVERIFY(wf.post());
        QCOMPARE(wf.text("KlWf"), "0302A1");
        QVERIFY(wf.isNull("SegGezeitet"));
        QVERIFY(wf.isNull("PkDnf"));
        QVERIFY(wf.isNull("PkDna"));
        QCOMPARE(wf.text("PkDns"), "15");
        QCOMPARE(f.rules.protocols().keys(), QStringList{"0302A1"});
        QCOMPARE(f.rowCount(TableId::Wf), 1);
        // The race is free for its valid protocol again.
        QVERIFY(postProtocol(f, {}));
    }

    // A race number of a single blank counts as empty. Each case expects exactly one message.
    void emptyRaceOrStatusRefused_data() {
        QTest::addColumn<QString>("race");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("no race") << " "
                                 << "Gültige Wf"
                                 << "Es wurde keine Wettfahrtnummer eingegeben!\rDies Feld darf "
                                    "nicht leer bleiben!";
        QTest::newRow("no status") << "2"
                                   << ""
                                   << "Der Wettfahrt-Status wurde nicht eingegeben!\rBitte "
                                      "\"Gültige Wf\" oder \"Abgebrochen\" eingeben, \rwenn die "
                                      "Wettfahrt abgebrochen wurde!";
    }
    // Both refusals put the focus on WfNr, keep the view in Insert, and add no key.
    void emptyRaceOrStatusRefused() {
        QFETCH(QString, race);
        QFETCH(QString, status);
        QFETCH(QString, text);
        RulesFixture f;
        f.rules.protocols().setCurrentClass(3);
        QVERIFY(!postProtocol(f, {race, status}));
        QCOMPARE(f.ui.texts(), QStringList{text});
        QCOMPARE(f.form.focused, QStringList{"Wf.WfNr"});
        QCOMPARE(f.views.wf.state(), ViewState::Insert);
        QVERIFY(f.rules.protocols().keys().isEmpty());
    }

    // The mean speed is the course length divided by the time from start to first finish, shown
    // with one decimal. For example, 10 sm from 09:45 to 11:00 is 1.25 hours, which gives 8.0,
    // shown as "8,0". With no finish time or no course length the speed stays empty.
    void meanSpeed_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("speed");
        QTest::newRow("5,3 sm in an hour") << "10:00"
                                           << "11:00"
                                           << "5,3"
                                           << "5,3";
        QTest::newRow("10 sm in 75 minutes") << "09:45"
                                             << "11:00"
                                             << "10"
                                             << "8,0";
        QTest::newRow("no finish") << "10:00"
                                   << ""
                                   << "5,3"
                                   << "";
        QTest::newRow("no course") << "10:00"
                                   << "11:00"
                                   << ""
                                   << "";
    }
    void meanSpeed() {
        QFETCH(QString, start);
        QFETCH(QString, finish);
        QFETCH(QString, length);
        QFETCH(QString, speed);
        RulesFixture f;
        f.rules.protocols().setCurrentClass(1);
        QVERIFY(postProtocol(f, {"1", "Gültige Wf", start, finish, length}));
        QCOMPARE(f.views.wf.text("MGeschw"), speed);
    }

    // A finish equal to the start is refused just like an earlier one.
    void firstFinishNotAfterStartRefused_data() {
        QTest::addColumn<QString>("finish");
        QTest::newRow("equal") << "10:00";
        QTest::newRow("earlier") << "09:59";
    }
    // MGeschw is preset to "9,9" before the post. After the refusal it must be null, which shows
    // the refused post clears the stored speed. No row and no key is written.
    void firstFinishNotAfterStartRefused() {
        QFETCH(QString, finish);
        RulesFixture f;
        f.rules.protocols().setCurrentClass(1);
        View& wf = f.views.wf;
        QVERIFY(wf.insert());
        wf.setValue("MGeschw", "9,9");
        wf.setValue("WfNr", "1");
        wf.setValue("WfArt", "Gültige Wf");
        wf.setValue("WfStart", "10:00");
        wf.setValue("ZielErster", finish);
        wf.setValue("BahnLaenge", "5,3");
        QVERIFY(!wf.post());
        QCOMPARE(f.ui.texts(),
                 QStringList{"Die eingegebene Zielzeit des ersten Seglers ist kleiner "
                             "als die Startzeit der Wettfahrt!"});
        QVERIFY(wf.isNull("MGeschw"));
        QCOMPARE(wf.state(), ViewState::Insert);
        QCOMPARE(f.rowCount(TableId::Wf), 0);
        QVERIFY(f.rules.protocols().keys().isEmpty());
    }

    // A course length with text in it is refused with a message that gives an example number, and
    // the focus goes to BahnLaenge.
    void courseThatIsNoNumberRefused() {
        RulesFixture f;
        f.rules.protocols().setCurrentClass(1);
        QVERIFY(!postProtocol(f, {"1", "Gültige Wf", "10:00", "11:00", "5 sm"}));
        QVERIFY(f.ui.lastText().startsWith("Der eingegebene Wert ist ungültig! \rBeispiel:  13,5"));
        QCOMPARE(f.form.focused, QStringList{"Wf.BahnLaenge"});
        QVERIFY(f.rules.protocols().keys().isEmpty());
    }

    // The rollback object sets the import flag for this scope and restores it on exit. With the
    // flag set, the post keeps the KlWf and KlNr that were typed in, class 5, even though the
    // current class is 3, and no message is shown.
    void importAndMultiClassWritesSkipTheRules() {
        RulesFixture f;
        f.rules.protocols().setCurrentClass(3);
        QScopedValueRollback<bool> import(f.rules.flags().import, true);
        View& wf = f.views.wf;
        QVERIFY(wf.insert());
        wf.setValue("KlWf", "0502G1");
        wf.setValue("KlNr", "5");
        QVERIFY(wf.post());
        QCOMPARE(wf.text("KlNr"), "5");
        QVERIFY(f.ui.messages.isEmpty());
    }

    // A single insert notifies the form once. Moving to a row with first() notifies protocolsShown
    // once more.
    void insertAndScrollShowTheProtocol() {
        RulesFixture f;
        f.rules.protocols().setCurrentClass(3);
        QVERIFY(f.views.wf.insert());
        QCOMPARE(f.form.protocolsInserted, 1);
        f.views.wf.cancel();
        QVERIFY(postProtocol(f, {}));
        const int shown = f.form.protocolsShown;
        QVERIFY(f.views.wf.first());
        QCOMPARE(f.form.protocolsShown, shown + 1);
    }

    // Each row gives the input, the value left in it after the check, and the expected warning,
    // which is empty when the input is accepted. An empty mask "  :" is accepted and stored as
    // empty. A refused input is cleared as well.
    void timeCheck_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("latest time") << "23:59"
                                     << "23:59"
                                     << "";
        QTest::newRow("midnight") << "00:00"
                                  << "00:00"
                                  << "";
        QTest::newRow("empty mask") << "  :"
                                    << ""
                                    << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Hours and minutes in two digits but out of range get the timeRange reason.
        QTest::newRow("hour 24") << "24:00"
                                 << "" << timeText("24:00", timeRange);
        QTest::newRow("hour 30") << "30:00"
                                 << "" << timeText("30:00", timeRange);
        QTest::newRow("minute 60") << "12:60"
                                   << "" << timeText("12:60", timeRange);
        // Wrong digits are reported before the range: a one-digit hour, a blank in the minutes, or
        // letters all get twoDigitTime.
        QTest::newRow("one-digit hour") << "9:30"
                                        << "" << timeText("9:30", twoDigitTime);
        QTest::newRow("blank minute") << "12: 5"
                                      << "" << timeText("12: 5", twoDigitTime);
        QTest::newRow("letters") << "ab:cd"
                                 << "" << timeText("ab:cd", twoDigitTime);
    }
    // checkProtocolTime changes its argument in place and returns true when the time is accepted.
    // A refusal shows one message, with a warning icon.
    void timeCheck() {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        ScriptedUi ui;
        QString v = value;
        QCOMPARE(checkProtocolTime(v, ui), message.isEmpty());
        QCOMPARE(v, stored);
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(ui.messages[0].icon, Icon::Warning);
    }

    void dateCheck_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        // Dates follow the same pattern as times: two-digit day, month and year, with day 01 to 31
        // and month 01 to 12.
        QTest::newRow("valid") << "31.12.12"
                               << "31.12.12"
                               << "";
        QTest::newRow("empty mask") << "  .  ."
                                    << ""
                                    << "";
        QTest::newRow("month 13") << "31.13.12"
                                  << "" << dateText("31.13.12", dateRange);
        QTest::newRow("day 32") << "32.01.12"
                                << "" << dateText("32.01.12", dateRange);
        QTest::newRow("day 00") << "00.01.12"
                                << "" << dateText("00.01.12", dateRange);
        QTest::newRow("month 00") << "01.00.12"
                                  << "" << dateText("01.00.12", dateRange);
        QTest::newRow("one-digit day") << "1.01.12"
                                       << "" << dateText("1.01.12", twoDigitDate);
        QTest::newRow("blank year") << "01.01. 2"
                                    << "" << dateText("01.01. 2", twoDigitDate);
    }
    // checkProtocolDate also changes its argument in place. A refused date is cleared and shows
    // one message; the icon is not checked here.
    void dateCheck() {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        ScriptedUi ui;
        QString v = value;
        QCOMPARE(checkProtocolDate(v, ui), message.isEmpty());
        QCOMPARE(v, stored);
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }
};

// The test class is declared in this .cpp file, so the moc output for Q_OBJECT is included at the
// end.
QTEST_GUILESS_MAIN(TestProtocolRules)
#include "tst_protocolrules.moc"
