#include "app/listprinting.h"
#include "app/receiptprinting.h"
#include "output/results/resultsreport.h"
#include "regattafixture.h"
#include "scriptedui.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A list 235 long enough for three pages.
output::PageModel threePages() {
    output::ResultsList list;
    list.listType = 235;
    for (int entry = 0; entry < 119; ++entry)
        list.headings << QStringLiteral("E%1").arg(entry);
    list.title = QStringLiteral("Ergebnis:  Opti A");
    list.races = {1, 2};
    list.crewSize = 2;
    for (int i = 1; i <= 70; ++i) {
        output::ListBoat boat;
        boat.rank = i;
        boat.sailNumber = QString::number(i);
        boat.helmsman.name = QStringLiteral("Segler %1").arg(i);
        boat.crew[0].name = QStringLiteral("Crew %1").arg(i);
        list.boats.push_back(boat);
    }
    return output::layoutResultsList(list);
}

} // namespace

class TestListPrinting : public QObject {
    Q_OBJECT

private slots:
    void previewShowsEveryPage() {
        const output::PageModel model = threePages();
        QCOMPARE(model.pages.size(), size_t(3));
        QPrinter printer;
        int shownPages = -1;
        QTimer::singleShot(0, this, [&shownPages] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            shownPages = preview->pageCount();
            dialog->reject();
        });
        app::showPreview(nullptr, printer, model);
        QCOMPARE(shownPages, 3);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    }

    void printingPaintsOnThePrinter() {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QStringLiteral("druck.pdf"));
        printer.setOutputFileName(file);
        QVERIFY(app::printPages(printer, threePages(), 2));
        QCOMPARE(printer.copyCount(), 2);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
    }

    // Receipts go to the printer one entry after the other, without
    // preview; a key without its entry prints nothing.
    void receiptsArePrintedOnePerEntry() {
        RegattaFixture tables;
        tables.addClass(1, {{"KlName", "Opti A"}});
        const QString first = tables.addBoat("101", 1, {{"StmName", "Abel"}});
        const QString second = tables.addBoat("102", 1, {{"StmName", "Bode"}, {"StGeld", 30}});
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QStringLiteral("quittung.pdf"));
        printer.setOutputFileName(file);
        ScriptedUi ui;
        output::ListSettings settings;
        settings.organizer.ort = QStringLiteral("Kiel");
        QCOMPARE(app::printReceipts(printer, tables.views, ui, settings,
                                    {first, QStringLiteral("unbekannt"), second}),
                 2);
        QCOMPARE(ui.texts(), QStringList());
        QProcess pdftotext;
        pdftotext.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                        {file, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // Each receipt is a print job of its own: the file holds the last.
        QVERIFY2(text.contains(QStringLiteral("Bode")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("30,00")));
    }
};

QTEST_MAIN(TestListPrinting)
#include "tst_listprinting.moc"
