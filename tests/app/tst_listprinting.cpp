/*
 * Tests the print helpers: a results list laid out as pages is shown in a print preview, printed
 * to a PDF file, and entry receipts are printed as one job. showPreview runs a modal dialog and
 * only returns once that dialog closes. The preview test therefore queues a zero-delay timer
 * before the call; the timer fires inside the dialog's event loop, reads the page count and
 * rejects the dialog. The receipt test turns the PDF into text with the external pdftotext tool
 * and counts form feeds to get the number of pages.
 */
#include "app/dialogs/listprinting.h"
#include "app/pages/entries/receiptprinting.h"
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
    // Seventy ranked boats, each with a helmsman and a first crew name, fill the rows.
    // previewShowsEveryPage checks that layoutResultsList really gives three pages before it
    // relies on that count.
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
        // The value stays -1 if the timer never finds the dialog, so the check after showPreview
        // fails instead of passing by accident.
        int shownPages = -1;
        // A zero-delay single shot only runs once control is back in an event loop, and here that
        // loop is the modal preview opened by showPreview.
        QTimer::singleShot(0, this, [&shownPages] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            shownPages = preview->pageCount();
            // Rejecting ends the modal loop, and only then does showPreview return to the checks
            // below.
            dialog->reject();
        });
        app::showPreview(nullptr, printer, model);
        QCOMPARE(shownPages, 3);
        // After the preview the printer is expected to be set to A4.
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    }

    void printingPaintsOnThePrinter() {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QStringLiteral("druck.pdf"));
        printer.setOutputFileName(file);
        // The third argument asks for two copies, and the printer is expected to keep that copy
        // count afterwards. The file only needs to begin with the PDF signature.
        QVERIFY(app::printPages(printer, threePages(), 2));
        QCOMPARE(printer.copyCount(), 2);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
    }

    // Receipts go to the printer as one job, a page per entry, without
    // preview; a key without its entry prints nothing; a missing town of
    // the organizer is told once for the whole run.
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
        // Of the three keys, the middle one has no entry, so only two receipts print and the
        // returned count is 2.
        QCOMPARE(app::printReceipts(printer, tables.views, ui, settings,
                                    {first, QStringLiteral("unbekannt"), second}),
                 2);
        // Exactly one message for the whole run, even though two receipts needed the organizer's
        // town.
        QCOMPARE(ui.texts(),
                 QStringList{"Der Ort des Veranstalters fehlt!\rBitte geben Sie unter "
                             "\"Optionen - Veranstalter\" den Ort des veranstaltenden Clubs ein."});
        QProcess pdftotext;
        pdftotext.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                        {file, QStringLiteral("-")});
        // Waits at most 30 seconds for the converter; if it can't be found or hangs, the check
        // fails.
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // One job: the file holds both receipts, a page each.
        QVERIFY2(text.contains(QStringLiteral("Abel")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Bode")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("30,00")));
        // pdftotext ends each page with a form feed, so two form feeds mean two pages in one file.
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
    }
};

QTEST_MAIN(TestListPrinting)
#include "tst_listprinting.moc"
