#include "exchange/csvreader.h"
#include "store/textencoding.h"

#include <QTest>

using namespace exchange;

// Each record as "line:field|field|...".
static QStringList shown(const CsvContents& contents) {
    QStringList lines;
    for (const CsvLine& record : contents.records)
        lines << QString::number(record.line) + QLatin1Char(':') +
                     record.fields.join(QLatin1Char('|'));
    return lines;
}

class TestCsvReader : public QObject {
    Q_OBJECT
private slots:
    void records_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << QByteArray("123;GER;Meier\n77;DEN;Holm\n")
                               << QStringList{"1:123|GER|Meier", "2:77|DEN|Holm"};
        QTest::newRow("CR LF, no end at last line")
            << QByteArray("1;a\r\n2;b") << QStringList{"1:1|a", "2:2|b"};
        QTest::newRow("CR alone") << QByteArray("1;a\r2;b\r") << QStringList{"1:1|a", "2:2|b"};
        QTest::newRow("empty fields and an empty line")
            << QByteArray(";;\n\nx") << QStringList{"1:||", "2:", "3:x"};
        QTest::newRow("separator in quotes")
            << QByteArray("\"Kiel; Hafen\";GER") << QStringList{"1:Kiel; Hafen|GER"};
        QTest::newRow("doubled quotes")
            << QByteArray("\"Jan \"\"Jo\"\" M\";1") << QStringList{"1:Jan \"Jo\" M|1"};
        QTest::newRow("line break in quotes, counted") << QByteArray("\"Haupt\r\nstr. 1\";a\n2;b")
                                                       << QStringList{"1:Haupt\nstr. 1|a", "3:2|b"};
        QTest::newRow("quote inside a plain field stays")
            << QByteArray("Jan \"Jo\" M;\"\"") << QStringList{"1:Jan \"Jo\" M|"};
        QTest::newRow("text after a closing quote")
            << QByteArray("\"ab\"c;d") << QStringList{"1:abc|d"};
        QTest::newRow("byte-order mark skipped") << QByteArray("\xEF\xBB\xBF"
                                                               "123;M\xC3\xBCller")
                                                 << QStringList{"1:123|Müller"};
        QTest::newRow("UTF-8") << QByteArray("M\xC3\xBCller;\xC3\x9F") << QStringList{"1:Müller|ß"};
        QTest::newRow("code page 1252")
            << QByteArray("M\xFCller;\xDF;\x80") << QStringList{"1:Müller|ß|€"};
    }
    void records() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const CsvContents contents = readCsv(store::decodeText(bytes).text);
        QCOMPARE(contents.error, QString());
        QCOMPARE(shown(contents), expected);
    }

    void unclosedQuoteNamesItsLine() {
        const CsvContents contents = readCsv(QStringLiteral("1;a\n2;\"Kiel\n3;b\n"));
        QVERIFY(!contents.error.isEmpty());
        QCOMPARE(contents.errorLine, 2);
    }
};

QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
