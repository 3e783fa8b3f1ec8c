/*
 * Checks the widget side of the ui: how filter strings of the form description|pattern|... become
 * QFileDialog name filters and default extensions, what the save dialog does when its file type
 * changes, which German buttons the message boxes show and what Return and Escape answer, and how
 * carriage returns in message text become line breaks. The dialog tests open the real modal
 * dialogs; a zero-delay QTimer queues a function that runs once the dialog's own event loop is
 * going, finds the dialog, acts on it and ends it so the call under test returns.
 */
#include "app/frame/widgetui.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using store::Answer;
using store::Buttons;

namespace {
const QString exportFilter = QStringLiteral(
    "Text-Dateien (*.txt)|*.txt|Excel-Tabellen (*.xls)|*.xls|HTML-Dateien (*.htm)|*.htm");
}

class TestWidgetUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filtersFindUpperCaseNames_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        // Each pattern also gets its upper-case form, so *.r04 becomes *.r04 *.R04 and files with
        // capital extensions show on case-sensitive file systems.
        QTest::newRow("Regatta") << "Regatta-Daten (*.r04)|*.r04"
                                 << QStringList({"Regatta-Daten (*.r04 *.R04)"});
        QTest::newRow("drei Arten")
            << "Text-Dateien (*.txt)|*.txt|Excel-Tabellen (*.xls)|*.xls|HTML-Dateien (*.htm)|*.htm"
            << QStringList({"Text-Dateien (*.txt *.TXT)", "Excel-Tabellen (*.xls *.XLS)",
                            "HTML-Dateien (*.htm *.HTM)"});
        // A bare * has no case, so it stays alone.
        QTest::newRow("alle") << "Alle Dateien (*)|*" << QStringList({"Alle Dateien (*)"});
    }
    void filtersFindUpperCaseNames() {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(app::dialogNameFilters(filter), nameFilters);
    }
    void typeChangeSetsTheExtensionAndClearsTheName() {
        QString suffix = QStringLiteral("unverändert");
        QString name = suffix;
        // The function runs only once the modal dialog's loop is running, which is why
        // saveFileName can be called after it is queued.
        QTimer::singleShot(0, this, [&] {
            QFileDialog* dialog = nullptr;
            for (QWidget* each : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<QFileDialog*>(each); found && found->isVisible())
                    dialog = found;
            QVERIFY(dialog);
            // Rejecting on every way out, a failed QVERIFY included, ends the dialog's modal loop
            // so saveFileName returns.
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            dialog->selectFile(QStringLiteral("Stamm.txt"));
            // Choosing the second type, the Excel one, must switch the default suffix to xls and
            // empty the typed name Stamm.txt, which no longer fits it.
            Q_EMIT dialog->filterSelected(dialog->nameFilters().at(1));
            suffix = dialog->defaultSuffix();
            name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        });
        app::WidgetUi ui;
        const QString chosen =
            ui.saveFileName({QStringLiteral("Segler-Stammdaten exportieren"), exportFilter,
                             QStringLiteral("txt"), QString(), QString()});
        // The dialog was rejected, so nothing was chosen.
        QCOMPARE(chosen, QString());
        QCOMPARE(suffix, QStringLiteral("xls"));
        QCOMPARE(name, QString());
    }
    void filterExtensionOfEachType_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("extension");
        // The type is a zero-based index into the description|pattern pairs: 0 is the text files,
        // 2 the HTML files.
        QTest::newRow("erste") << exportFilter << 0 << "txt";
        QTest::newRow("dritte") << exportFilter << 2 << "htm";
        // With several patterns the first one gives the extension.
        QTest::newRow("mehrere Muster") << "Bilder (*.bmp;*.png)|*.bmp;*.png" << 0 << "bmp";
        // A pattern without an extension gives an empty one.
        QTest::newRow("ohne Endung") << "Alle Dateien (*)|*" << 0 << "";
    }
    void filterExtensionOfEachType() {
        QFETCH(QString, filter);
        QFETCH(int, type);
        QFETCH(QString, extension);
        QCOMPARE(app::filterExtension(filter, type), extension);
    }
    // Each set shows its German buttons; Enter takes the first, Escape the last.
    void buttonSets_data() {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<Answer>("escape");
        QTest::newRow("Ok") << Buttons::Ok << QStringList{"OK"} << Answer::Ok;
        QTest::newRow("OkCancel") << Buttons::OkCancel << QStringList{"OK", "Abbrechen"}
                                  << Answer::Cancel;
        QTest::newRow("YesNo") << Buttons::YesNo << QStringList{"&Ja", "&Nein"} << Answer::No;
        QTest::newRow("YesNoCancel")
            << Buttons::YesNoCancel << QStringList{"&Ja", "&Nein", "Abbrechen"} << Answer::Cancel;
        QTest::newRow("YesCancel")
            << Buttons::YesCancel << QStringList{"&Ja", "Abbrechen"} << Answer::Cancel;
    }
    void buttonSets() {
        QFETCH(Buttons, buttons);
        QFETCH(QStringList, texts);
        QFETCH(Answer, escape);
        // Each button set is shown twice, once answered by Return and once by Escape.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QStringList shown;
            QTimer::singleShot(0, this, [&] {
                // Runs inside the message box's modal loop, so the box is the active modal widget.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                for (QAbstractButton* button : box->buttons())
                    shown << button->text();
                QTest::keyClick(box, key);
            });
            app::WidgetUi ui;
            const Answer answer =
                ui.message(store::Icon::Confirmation, QStringLiteral("Frage?"), buttons);
            // Both lists are sorted, so only the set of texts counts, not the order in which the
            // box lists its buttons.
            shown.sort();
            QStringList expected = texts;
            expected.sort();
            QCOMPARE(shown, expected);
            // Return takes the first button, OK or Ja; the OK set has a single button, so Escape
            // answers Ok there too.
            QCOMPARE(answer, key == Qt::Key_Return
                                 ? (texts.first() == "OK" ? Answer::Ok : Answer::Yes)
                                 : escape);
        }
    }
    void carriageReturnBreaksTheLine() {
        // A lone \r and a \r\n both become a single \n.
        QCOMPARE(app::messageBoxText(QStringLiteral("Die Datei\r\"a.r04\"\r\nfehlt")),
                 QStringLiteral("Die Datei\n\"a.r04\"\nfehlt"));
    }
};

QTEST_MAIN(TestWidgetUi)
#include "tst_widgetui.moc"
