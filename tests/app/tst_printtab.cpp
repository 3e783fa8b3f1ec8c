#include "app/printtab.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/numbers.h"
#include "testfiles.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using app::PrintTab;
using output::Output;

namespace {

// The tab on a regatta with class 1 of three boats placed in two races.
struct Tab {
    RegattaFixture tables;
    ScriptedUi ui;
    std::unique_ptr<PrintTab> tab;

    Tab() {
        tables.addClass(1, {{"KlName", "Opti A"}, {"Gewert_Wf", "11"}, {"Anz_Segler", 3}});
        for (int b = 1; b <= 3; ++b) {
            const QString key = tables.addBoat(QString::number(100 + b), 1);
            for (int race = 1; race <= 2; ++race)
                tables.addRace(key, race, {{"GesegRang", QString::number(b)}});
        }
        tab = std::make_unique<PrintTab>(tables.views, ui);
        tab->resize(1000, 700);
        tab->show();
        QApplication::setActiveWindow(tab.get());
        if (!QTest::qWaitForWindowActive(tab.get()))
            qWarning() << "the tab did not become active";
        tab->reset();
    }
    template <typename T> T* find(const QString& name) const {
        T* widget = tab->findChild<T*>(name);
        if (!widget)
            qWarning() << "missing" << name;
        return widget;
    }
    QLineEdit* classField() const { return find<QLineEdit>("EdDrKlNr"); }
    void chooseClass(const QString& text) {
        classField()->setFocus();
        QTest::keyClicks(classField(), text);
        QTest::keyClick(classField(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestPrintTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void everyControlHasItsCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const char* const controls[][2] = {
            {"RBtnRep1", "Listen für Meldebüro ..."},
            {"RBtnRep3", "Ergebnis-Listen, 1 bis 4 Wettfahrten ..."},
            {"RBtnRep3_3", "4 WF, mehrzeilig, Rang + Punkte pro WF ..."},
            {"EdDrKlNr", "Kl-Nr"},
            {"EdDrWfNr", "Wf-Nr"},
            {"SpinEdDrKop", "Kopien"},
            {"SpinEdDrLeerZ", "Leerzeilen"},
            {"CbDrSpalt", "Spalten"},
            {"CbDrSeg", "Segler drucken"},
            {"CbDrWind", "Wind- und Bahn-Daten"},
            {"MemoDrHinweis", "Hinweis für die Ergebnisliste dieser Klasse ..."},
            {"BtnDrPrev", "Vorschau"},
            {"BtnDrDatei", "Text-Datei"},
            {"BtnDrPDF", "PDF-Datei"},
            {"Description", "Bescheibung"}};
        for (const auto& control : controls)
            QTest::newRow(control[0]) << control[0] << QString::fromUtf8(control[1]);
    }
    void everyControlHasItsCaption() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Tab t;
        QWidget* widget = t.find<QWidget>(name);
        QVERIFY(widget);
        // On Linux a combo box is named by its current item; a screen reader
        // finds its caption through the label it is the buddy of.
        if (qobject_cast<QComboBox*>(widget)) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            const auto labels = face->relations(QAccessible::Label);
            QVERIFY(!labels.isEmpty());
            QCOMPARE(labels.first().first->text(QAccessible::Name).remove('&'), caption);
            return;
        }
        QCOMPARE(accessibleName(widget), caption);
    }

    void typeButtonsReachTheModel() {
        Tab t;
        QCOMPARE(t.tab->model().listType(), 235);
        t.find<QRadioButton>("RBtnRep1")->click();
        QCOMPARE(t.tab->model().listType(), 12);
        QVERIFY(t.find<QRadioButton>("RBtnRep1_2")->isChecked());
        QVERIFY(t.find<QGroupBox>("PaRep1")->isVisible());
        t.find<QRadioButton>("RBtnRep1_1")->click();
        QCOMPARE(t.tab->model().listType(), 11);
        QVERIFY(t.find<QSpinBox>("SpinEdDrLeerZ")->isVisible());
        QVERIFY(!t.find<QGroupBox>("GrBoxDrEnde")->isVisible());
        QCOMPARE(t.find<QPlainTextEdit>("Description")->toPlainText().section('\n', 0, 0),
                 QStringLiteral("Check-In-Liste der gewählten Klasse."));
    }

    void classAndTextFile() {
        Tab t;
        QVERIFY(!t.find<QPushButton>("BtnDrDatei")->isEnabled());
        t.chooseClass("1");
        QCOMPARE(t.find<QLineEdit>("EdDrKlName")->text(), QStringLiteral("Opti A"));
        QVERIFY(t.find<QPushButton>("BtnDrDatei")->isEnabled());
        QVERIFY(t.find<QPushButton>("BtnDrHTML")->isEnabled());

        t.find<QComboBox>("CbDrErg")->setCurrentIndex(2);
        Q_EMIT t.find<QComboBox>("CbDrErg")->activated(2);
        QCOMPARE(t.tables.value(store::TableId::Klassen, {1}, "Erg_Status").toInt(), 2);

        const QString file = t.tables.folder() + QStringLiteral("/liste.txt");
        t.ui.fileNames.enqueue(file);
        t.find<QPushButton>("BtnDrDatei")->click();
        QCOMPARE(t.ui.dialogs.size(), 1);
        QCOMPARE(t.ui.dialogs[0].fileName, QStringLiteral("Erg_Opti A.txt"));
        QVERIFY(readBytes(file).startsWith("E N D G"));
    }
};

QTEST_MAIN(TestPrintTab)
#include "tst_printtab.moc"
