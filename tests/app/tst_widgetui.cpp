#include "app/widgetui.h"

#include <QtTest>

class TestWidgetUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filtersFindUpperCaseNames_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::newRow("Regatta") << "Regatta-Daten (*.r04)|*.r04"
                                 << QStringList({"Regatta-Daten (*.r04 *.R04)"});
        QTest::newRow("drei Arten")
            << "Text-Dateien (*.txt)|*.txt|Excel-Tabellen (*.xls)|*.xls|HTML-Dateien (*.htm)|*.htm"
            << QStringList({"Text-Dateien (*.txt *.TXT)", "Excel-Tabellen (*.xls *.XLS)",
                            "HTML-Dateien (*.htm *.HTM)"});
        QTest::newRow("alle") << "Alle Dateien (*)|*" << QStringList({"Alle Dateien (*)"});
    }
    void filtersFindUpperCaseNames() {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(app::dialogNameFilters(filter), nameFilters);
    }
    void carriageReturnBreaksTheLine() {
        QCOMPARE(app::messageBoxText(QStringLiteral("Die Datei\r\"a.r04\"\r\nfehlt")),
                 QStringLiteral("Die Datei\n\"a.r04\"\nfehlt"));
    }
};

QTEST_MAIN(TestWidgetUi)
#include "tst_widgetui.moc"
