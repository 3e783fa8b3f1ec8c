/*
 * Checks the report engine from start to finish. A test builds a Report from bands, calls layout()
 * to get a PageModel of positioned PageItems, and reads those items page by page: their names,
 * texts, rectangles and record numbers. boatReport supplies a list with a page header, a column
 * header, a detail band with a repeating crew child, a summary and a page footer, and fills their
 * texts from the PrintContext through beforePrint callbacks. The last tests pass a laid-out model
 * to paintPage and writePdf, so layout() has to run before anything is drawn.
 */
#include "output/engine/pagepainter.h"
#include "output/engine/report.h"
#include "output/engine/reportfont.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace output;

namespace {

// A list of `records` boats: each has a detail line, a crew child and a
// crew loop of `crew` passes; the records' crew sizes vary so that the
// boats have different heights.
Report boatReport(int records, const std::vector<int>& crewOf) {
    Report report;
    report.page.marginsMm = QMarginsF(10, 8, 10, 6);
    report.pageHeader.height = 60;
    report.pageHeader.addText(QStringLiteral("Page"), QRectF(0, 0, 200, 20));
    // The callback runs for each page and writes context.page into the header, so a test can read
    // which page number each page got.
    report.pageHeader.beforePrint = [](Band& band, const PrintContext& context) {
        band.setText(QStringLiteral("Page"), QStringLiteral("Seite: %1").arg(context.page));
        return true;
    };
    report.columnHeader.height = 20;
    // The number tags this label for recaption(); the vocabulary test expects it to take a heading
    // text.
    report.columnHeader.addText(QStringLiteral("LblName"), QRectF(0, 0, 200, 20)).number = 108;
    report.detail.height = 18;
    report.detail.addText(QStringLiteral("Boat"), QRectF(0, 0, 200, 18));
    report.detail.beforePrint = [](Band& band, const PrintContext& context) {
        band.setText(QStringLiteral("Boat"), QStringLiteral("Boot %1").arg(context.record + 1));
        return true;
    };
    // The child band follows its parent detail band, and the page-break test expects the two never
    // to be split across pages.
    Band& crew = report.detail.addChild(QStringLiteral("Crew"), 14);
    crew.addText(QStringLiteral("CrewName"), QRectF(20, 0, 200, 14));
    crew.repeat = 4;
    // crewOf is captured by value and indexed by record modulo its size, so with {1, 5, 2, 4, 3}
    // record 6 takes crew size 5. Returning false drops the pass, and with repeat 4 the tests
    // expect min(size, 4) crew lines per record.
    crew.beforePrint = [crewOf](Band& band, const PrintContext& context) {
        const int size = crewOf[size_t(context.record) % crewOf.size()];
        if (context.pass > size)
            return false;
        band.setText(QStringLiteral("CrewName"),
                     QStringLiteral("Crew %1.%2").arg(context.record + 1).arg(context.pass + 1));
        return true;
    };
    report.summary.height = 40;
    report.summary.addText(QStringLiteral("Legend"), QRectF(0, 0, 300, 40), QStringLiteral("Ende"));
    report.pageFooter.height = 50;
    report.pageFooter.addBox(QStringLiteral("Banner"), QRectF(0, 0, 300, 50));
    // layout() produces one detail band, with its crew passes, for each record counted here.
    report.recordCount = records;
    return report;
}

// Gives the y at which the page footer starts: paper height, minus the bottom margin converted
// from mm to units, minus the footer height. No body item may end below it.
double footerTop(const PageModel& model, double footerHeight) {
    return model.setup.paperUnits().height() - model.setup.marginsMm.bottom() * UnitsPerMm -
           footerHeight;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void listFontIsInstalled() {
        // The lists must measure the same everywhere: the font is one of the
        // program's dependencies, not whatever the machine substitutes.
        QCOMPARE(QFontInfo(reportFont({8, false, false})).family(), reportFontFamily());
        // A width above 30 units, and bold measuring wider than regular, shows that textWidth
        // really measures with the font and does not fall back to zero or a fixed width.
        QVERIFY(textWidth(QStringLiteral("Segel-Nr."), {8, false, false}) > 30);
        QVERIFY(textWidth(QStringLiteral("Segel-Nr."), {8, true, false}) >
                textWidth(QStringLiteral("Segel-Nr."), {8, false, false}));
    }

    // The three cases differ in record count and crew sizes, so boats of different heights land at
    // different spots against the page bottom.
    void pageBreakKeepsBoatWithCrew_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<std::vector<int>>("crewSizes");
        QTest::newRow("single-handed") << 90 << std::vector<int>{1};
        QTest::newRow("crews of 3") << 60 << std::vector<int>{3};
        QTest::newRow("mixed crews") << 70 << std::vector<int>{1, 5, 2, 4, 3};
    }
    void pageBreakKeepsBoatWithCrew() {
        QFETCH(int, records);
        QFETCH(std::vector<int>, crewSizes);
        Report report = boatReport(records, crewSizes);
        const PageModel model = report.layout();
        // A single page would leave the page-break rule untested.
        QVERIFY(model.pages.size() > 1);

        // Holds the first page on which each record was seen; -1 means the record has not been
        // seen yet.
        std::vector<int> pageOfRecord(size_t(records), -1);
        const double limit = footerTop(model, 50);
        for (size_t p = 0; p < model.pages.size(); ++p) {
            const Page& page = model.pages[p];
            // Page numbers in the header are 1-based: model page 0 must read "Seite: 1".
            QCOMPARE(page.find(QStringLiteral("Page"))->text,
                     QStringLiteral("Seite: %1").arg(p + 1));
            QVERIFY(page.find(QStringLiteral("Banner")));
            for (const PageItem& item : page.items) {
                if (item.band == QLatin1String("PageFooter"))
                    continue;
                // The 0.01 tolerance absorbs floating-point rounding in the accumulated band
                // positions.
                QVERIFY2(item.rect.bottom() <= limit + 0.01, qPrintable(item.text));
                // A negative record marks items that belong to no record, such as headers and the
                // summary, so they are not checked for splitting.
                if (item.record < 0)
                    continue;
                int& first = pageOfRecord[size_t(item.record)];
                if (first < 0)
                    first = int(p);
                // If any item of a record, the boat line or one of its crew lines, sits on a later
                // page than the first one, the boat was split.
                QVERIFY2(first == int(p), qPrintable(item.text + " split across pages"));
            }
        }
        // Every boat printed once, in order, with all its crew lines.
        int crewLines = 0;
        QStringList boats;
        for (const Page& page : model.pages) {
            for (const PageItem* item : page.findAll(QStringLiteral("Boat")))
                boats << item->text;
            crewLines += int(page.findAll(QStringLiteral("CrewName")).size());
        }
        QCOMPARE(boats.size(), records);
        QCOMPARE(boats.first(), QStringLiteral("Boot 1"));
        QCOMPARE(boats.last(), QStringLiteral("Boot %1").arg(records));
        int expectedCrew = 0;
        // Every record has its crew size cut to the child's repeat count of 4. For the mixed case
        // the sizes 1, 5, 2, 4, 3 give 1+4+2+4+3 = 14 lines per five boats.
        for (int r = 0; r < records; ++r)
            expectedCrew += std::min(crewSizes[size_t(r) % crewSizes.size()], 4);
        QCOMPARE(crewLines, expectedCrew);
        // The summary text comes last on the last page, after every record.
        QCOMPARE(model.pages.back().texts().last(), QStringLiteral("Ende"));
    }

    // The summary is taller than any page, so it cannot share the first page with the boat. The
    // layout moves it to a page of its own and repeats the column header there.
    void summaryThatDoesNotFitGoesToANewPage() {
        Report report = boatReport(1, {1});
        report.summary.height = 2000;
        const PageModel model = report.layout();
        QCOMPARE(model.pages.size(), size_t(2));
        QVERIFY(model.pages[0].find(QStringLiteral("Boat")));
        QVERIFY(!model.pages[0].find(QStringLiteral("Legend")));
        QVERIFY(model.pages[1].find(QStringLiteral("Legend")));
        QVERIFY(model.pages[1].find(QStringLiteral("LblName"))); // headers on every page
    }

    // The detail band shrinks to its visible items. Record 0 shows both texts and takes 28 units,
    // while the other records hide "Bottom" and take 14. Record 2 is skipped by returning false
    // and leaves no gap.
    void bandsHideShrinkAndGrow() {
        Report report;
        report.page.marginsMm = QMarginsF(10, 10, 10, 10);
        report.detail.height = 30;
        report.detail.shrink = true;
        report.detail.addText(QStringLiteral("Top"), QRectF(0, 0, 100, 14));
        report.detail.addText(QStringLiteral("Bottom"), QRectF(0, 14, 100, 14));
        report.detail.beforePrint = [](Band& band, const PrintContext& context) {
            band.setVisible(QStringLiteral("Bottom"), context.record == 0);
            return context.record != 2; // the third record is left out
        };
        Band& note = report.summary.addChild(QStringLiteral("Note"), 14);
        note.addText(QStringLiteral("NoteText"), QRectF(0, 0, 60, 14),
                     QStringLiteral("Ein Hinweis, der nicht in eine Zeile passt."))
            .wordWrap = true;
        // The summary has no items of its own, only children, and has to be enabled so that "Note"
        // is printed.
        report.summary.enabled = true;
        Band& hidden = report.summary.addChild(QStringLiteral("Hidden"), 20);
        // A disabled child is not laid out, even though its parent band prints.
        hidden.enabled = false;
        hidden.addText(QStringLiteral("Never"), QRectF(0, 0, 60, 14), QStringLiteral("x"));
        report.recordCount = 4;
        const PageModel model = report.layout();
        QCOMPARE(model.pages.size(), size_t(1));
        const Page& page = model.pages[0];
        const auto tops = page.findAll(QStringLiteral("Top"));
        QCOMPARE(tops.size(), size_t(3));
        // Record 0 keeps both rows, so record 1 starts 14 + 14 = 28 units lower.
        QCOMPARE(tops[1]->rect.top() - tops[0]->rect.top(), 28.0); // shrunk to "Bottom"
        // Record 2 is skipped, so record 3 follows record 1 directly, one 14-unit row later.
        QCOMPARE(tops[2]->rect.top() - tops[1]->rect.top(), 14.0); // shrunk to "Top"
        QCOMPARE(page.findAll(QStringLiteral("Bottom")).size(), size_t(1));
        QCOMPARE(page.records(), (std::vector<int>{0, 1, 3}));
        const PageItem* noteText = page.find(QStringLiteral("NoteText"));
        QVERIFY(noteText->rect.height() > 14); // wrapped onto more lines
        QVERIFY(!page.find(QStringLiteral("Never")));
    }

    // recaption() passes its callback an entry taken from each item's number. LblName, with number
    // 108, is expected to read "Eintrag 7", while an item numbered 7 keeps its own text.
    void headingLabelsTakeTheVocabulary() {
        Report report = boatReport(1, {1});
        report.pageHeader
            .addText(QStringLiteral("Own"), QRectF(0, 20, 100, 14),
                     QStringLiteral("eigener Text"))
            .number = 7; // not a heading number: keeps its text
        report.recaption([](int entry) { return QStringLiteral("Eintrag %1").arg(entry); });
        const PageModel pageModel = report.layout();
        const Page& page = pageModel.pages[0];
        QCOMPARE(page.find(QStringLiteral("LblName"))->text, QStringLiteral("Eintrag 7"));
        QCOMPARE(page.find(QStringLiteral("Own"))->text, QStringLiteral("eigener Text"));
    }

    // In landscape the paper is 297 mm wide. With margins of 13 and 12 mm, the body width is (297
    // - 25) mm, and the first header item starts at the left and top margins.
    void landscapeAndMargins() {
        Report report = boatReport(1, {1});
        report.page.orientation = QPageLayout::Landscape;
        report.page.marginsMm = QMarginsF(13, 8, 12, 6);
        const PageModel model = report.layout();
        QCOMPARE(qRound(model.setup.paperUnits().width()), qRound(297 * UnitsPerMm));
        QCOMPARE(qRound(report.bodyWidth()), qRound((297 - 25) * UnitsPerMm));
        const PageItem* page = model.pages[0].find(QStringLiteral("Page"));
        QCOMPARE(page->rect.topLeft(), QPointF(13 * UnitsPerMm, 8 * UnitsPerMm));
    }

    void painterDrawsOnAnyDevice() {
        Report report = boatReport(30, {3});
        const PageModel model = report.layout();

        // An image at 2 pixels per unit: the footer frame is drawn in black.
        const QSizeF paper = model.setup.paperUnits();
        // The image is drawn at 2 pixels per unit, so every coordinate in the model is doubled
        // when a pixel is read.
        QImage image((paper * 2).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paintPage(painter, model.pages[0], 2.0);
        }
        const PageItem* banner = model.pages[0].find(QStringLiteral("Banner"));
        const QPoint corner = (banner->rect.topLeft() * 2).toPoint();
        // 40 pixels to the right of the banner's corner lies on the box's top edge, which must be
        // dark.
        QCOMPARE(QColor(image.pixel(corner + QPoint(40, 0))).lightness() < 128, true);
        // The point 40 pixels in on both axes lies inside the box and stays white, so the box is
        // drawn as an outline and not filled.
        QCOMPARE(QColor(image.pixel(corner + QPoint(40, 40))), QColor(Qt::white));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
        QString error;
        QVERIFY2(writePdf(pdf, model, &error), qPrintable(error));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Counts page objects in the PDF. "/Type /Page" must be followed by a newline, a carriage
        // return or a space, which leaves out "/Type /Pages", the page-tree node.
        QCOMPARE(int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r")) +
                     int(bytes.count("/Type /Page ")),
                 int(model.pages.size()));
    }

    // The subfolder "fehlt" is never created, so writePdf has to fail, fill in the error text and
    // leave no file behind.
    void pdfInAFolderThatCannotBeWrittenFails() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fehlt/liste.pdf"));
        QString error;
        QVERIFY(!writePdf(pdf, boatReport(1, {1}).layout(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
