/*
 * Checks the number helpers: padding, the digit check, integer parsing that gives -1 on failure,
 * decimal formatting, and parseDecimal with its per-kind examples and limits. init() sets the
 * comma as decimal separator before every test. cleanupTestCase() resets it to an empty QChar,
 * which commaWhateverTheLocale shows still yields the comma. Messages go through ScriptedUi and
 * are compared exactly.
 */
#include "scriptedui.h"
#include "store/numbers.h"

#include <QtTest>

using namespace store;

namespace {

// Common end of the invalid-value message; invalidText puts the example for the kind before it.
const QString invalidTail =
    QStringLiteral("  ist das Format eines gültigen Wertes!\r\rAls Dezimalzeichen gelten Komma "
                   "und Punkt, unabhängig von den Einstellungen des Rechners.\r"
                   "Tausender-Trennzeichen sind nicht erlaubt.");

QString invalidText(const QString& example) {
    return QStringLiteral("Der eingegebene Wert ist ungültig! \rBeispiel:  ") + example +
           invalidTail;
}

// Quotes the input as typed, so a point stays a point in the message.
QString tooLargeText(const QString& text, const QString& tail) {
    return QStringLiteral("Der eingegebene Wert  \"") + text +
           QStringLiteral("\"  ist zu groß! \r") + tail;
}

// Kinds 3 and 6 are limited to 999,9 and kind 5 to 999,99; kind 2 takes 5000 without a limit.
const QString upTo999_9 = QStringLiteral("Bitte nur Werte bis max.  999,9  eingeben! ");
const QString feeLimit = QStringLiteral("Das Startgeld ist auf maximal  999,99  begrenzt! ");

} // namespace

class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { setDecimalSeparator(u','); }
    void cleanupTestCase() { setDecimalSeparator(QChar()); }

    void padding() {
        QCOMPARE(blanks(3), QStringLiteral("   "));
        QCOMPARE(hashes(2), QStringLiteral("##"));
        QCOMPARE(blanks(0), QString());
    }

    // Only digits count, and the empty string passes while a leading blank fails. A message, an
    // error with OK that quotes the input, is shown only when a ui is passed.
    void numericReportsOnlyWhenAsked() {
        ScriptedUi ui;
        QVERIFY(isNumeric(QStringLiteral("0123456789"), ui));
        QVERIFY(isNumeric(QString(), ui));
        QVERIFY(!isNumeric(QStringLiteral(" 12")));
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(!isNumeric(QStringLiteral("1a"), ui));
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].icon, Icon::Error);
        QCOMPARE(ui.messages[0].buttons, Buttons::Ok);
        QCOMPARE(ui.lastText(), QStringLiteral("Der eingegebene Wert  \"1a\"  ist ungültig! \r"
                                               "Bitte nur numerische Werte eingeben!"));
    }

    // Whitespace around the number, tab and newline included, is ignored and a sign is allowed. A
    // blank inside, a decimal, a bare sign or anything beyond int's range gives -1, while
    // 2147483647 still fits.
    void integer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "15" << 15;
        QTest::newRow("padded number field") << "  5" << 5;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letters") << "1a" << -1;
        QTest::newRow("decimal") << "1,5" << -1;
        QTest::newRow("too large") << "99999999999" << -1;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("plus sign") << " +12 " << 12;
        QTest::newRow("sign alone") << "-" << -1;
        QTest::newRow("tab around") << "\t4\n" << 4;
        QTest::newRow("blank inside") << "1 2" << -1;
    }
    void integer() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(toInteger(text), value);
    }

    // precision counts significant digits and decimals the places shown: 12345.678 at six digits
    // becomes 12345.7, then is padded to 12345,70. Halves round away from zero, so 2.25 gives 2,3,
    // while 12.65 stored as a float lies just below 12.65 and gives 12,6. The value -1 alone is
    // printed without places.
    void format_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("one decimal") << 13.5 << 7 << 1 << "13,5";
        QTest::newRow("padded places") << 3.0 << 7 << 2 << "3,00";
        QTest::newRow("minus one") << -1.0 << 7 << 2 << "-1";
        QTest::newRow("other negative") << -2.5 << 7 << 1 << "-2,5";
        QTest::newRow("exact half away from zero") << 2.25 << 7 << 1 << "2,3";
        QTest::newRow("single below half") << double(12.65f) << 7 << 1 << "12,6";
        QTest::newRow("no places") << 7.4 << 7 << 0 << "7";
        QTest::newRow("precision cuts places") << 12345.678 << 6 << 2 << "12345,70";
        QTest::newRow("precision cuts all places") << 1234567.8 << 7 << 1 << "1234568,0";
        QTest::newRow("zero") << 0.0 << 7 << 2 << "0,00";
        QTest::newRow("below one") << 0.05 << 7 << 2 << "0,05";
        QTest::newRow("whole number of places") << 1234.5 << 7 << 1 << "1234,5";
        QTest::newRow("beyond 2^40") << 2199023255552.5 << 15 << 1 << "2199023255552,5";
    }
    // Scores are spelt without Qt's general conversion where they are a
    // whole number of their last place: the same text as Qt's for every
    // kind of value a run computes.
    void formatLikeQt() {
        // Four families of values (eighths, tenths passed through float, hundredths, and multiples
        // of 1000.125) are checked for k up to 40000 with zero to three places. The first mismatch
        // fails and prints the value at 17 significant digits.
        for (int decimals = 0; decimals <= 3; ++decimals)
            for (int k = 0; k <= 40000; ++k)
                for (double value : {k / 8.0, double(float(k / 10.0)), k / 100.0, k * 1000.125}) {
                    const QString qt = QString::number(value, 'f', decimals).replace(u'.', u',');
                    // A precision of 20 keeps significant digits from cutting any places, so only
                    // rounding and spelling are compared.
                    if (formatNumber(value, 20, decimals) != qt)
                        QFAIL(qPrintable(QStringLiteral("%1 with %2 places: %3, Qt %4")
                                             .arg(value, 0, 'g', 17)
                                             .arg(decimals)
                                             .arg(formatNumber(value, 20, decimals), qt)));
                }
    }
    void format() {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(formatNumber(value, precision, decimals), text);
    }

    // Kinds 1 to 6 differ in the example shown on bad input and in their upper limit. Comma and
    // point both work as the decimal sign, but two signs of either kind count as invalid, as do
    // empty input and a sign alone. A failure returns -1 and shows exactly one message.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("kind 1") << "1,25" << 1 << 1.25 << "";
        QTest::newRow("kind 3") << "12,5" << 3 << 12.5 << "";
        QTest::newRow("blanks around") << " 8,5 " << 6 << 8.5 << "";
        QTest::newRow("no decimals") << "42" << 2 << 42.0 << "";
        QTest::newRow("leading separator") << ",5" << 2 << 0.5 << "";
        QTest::newRow("negative") << "-0,5" << 2 << -0.5 << "";
        QTest::newRow("no limit on kind 2") << "5000" << 2 << 5000.0 << "";
        QTest::newRow("kind 3 at its limit") << "999,9" << 3 << 999.9 << "";
        QTest::newRow("kind 5 at its limit") << "999,99" << 5 << 999.99 << "";
        QTest::newRow("kind 3 over") << "1000" << 3 << -1.0 << tooLargeText("1000", upTo999_9);
        QTest::newRow("kind 3 just over")
            << "999,91" << 3 << -1.0 << tooLargeText("999,91", upTo999_9);
        QTest::newRow("kind 6 over") << "1000,5" << 6 << -1.0 << tooLargeText("1000,5", upTo999_9);
        QTest::newRow("kind 5 over") << "1000" << 5 << -1.0 << tooLargeText("1000", feeLimit);
        QTest::newRow("kind 1 letters") << "abc" << 1 << -1.0 << invalidText("1,25");
        QTest::newRow("kind 2 letters") << "abc" << 2 << -1.0 << invalidText("13,5");
        QTest::newRow("kind 3 letters") << "abc" << 3 << -1.0 << invalidText("13,5");
        QTest::newRow("kind 4 letters") << "abc" << 4 << -1.0 << invalidText("120,35");
        QTest::newRow("kind 5 letters") << "abc" << 5 << -1.0 << invalidText("120,35");
        QTest::newRow("kind 6 letters") << "abc" << 6 << -1.0 << invalidText("8,5");
        QTest::newRow("point") << "12.5" << 2 << 12.5 << "";
        QTest::newRow("leading point") << ".5" << 2 << 0.5 << "";
        QTest::newRow("point over the limit")
            << "999.91" << 3 << -1.0 << tooLargeText("999.91", upTo999_9);
        QTest::newRow("thousands separator") << "1.000,5" << 2 << -1.0 << invalidText("13,5");
        QTest::newRow("thousands separators") << "1,000.5" << 2 << -1.0 << invalidText("13,5");
        QTest::newRow("two separators") << "1,2,3" << 2 << -1.0 << invalidText("13,5");
        QTest::newRow("two points") << "1.2.3" << 2 << -1.0 << invalidText("13,5");
        QTest::newRow("empty") << "" << 2 << -1.0 << invalidText("13,5");
        QTest::newRow("separator alone") << "," << 2 << -1.0 << invalidText("13,5");
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QString, message);
        ScriptedUi ui;
        QCOMPARE(parseDecimal(text, kind, ui), value);
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Each message, whether invalid or too large, is an error with only OK.
        for (const ScriptedUi::Message& m : ui.messages) {
            QCOMPARE(m.icon, Icon::Error);
            QCOMPARE(m.buttons, Buttons::Ok);
        }
    }

    // Whatever the desktop's locale, numbers are shown with the comma; the
    // locale of a process is fixed at its start, so the command-line test
    // runs the program under several.
    void commaWhateverTheLocale() {
        // An empty QChar resets the separator, and the default is expected to be the comma.
        setDecimalSeparator(QChar());
        QCOMPARE(decimalSeparator(), QChar(u','));
        QCOMPARE(formatNumber(27.0, 7, 1), QStringLiteral("27,0"));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
