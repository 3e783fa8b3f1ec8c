/*
 * Sends output::PageModel pages to the program's printer, either through the print preview dialog
 * or straight to print. Both paths first switch the printer to full-page mode and name the
 * document with preparePrinter. The two ListWriter classes build the pages of a list job with
 * output::printedList and pass them to one of these paths. A job that yields no pages returns
 * false without touching the printer.
 */
#include "listprinting.h"

#include "output/engine/pagepainter.h"
#include "output/printedlist.h"
#include "store/ui.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace app {

namespace {

void preparePrinter(QPrinter& printer, const output::PageModel& model) {
    // The pages carry their margins: the printer paints from the paper's
    // corner.
    printer.setFullPage(true);
    // The document name is the page model's title.
    printer.setDocName(model.title);
}

} // namespace

void showPreview(QWidget* parent, QPrinter& printer, const output::PageModel& model) {
    preparePrinter(printer, model);
    // Of the two paths, only the preview sets the page layout here, from the model's setup.
    printer.setPageLayout(model.setup.pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Vorschau: ") + model.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&model](QPrinter* target) {
                         // Full-page mode is set again on the printer that the dialog passes in
                         // for each paint.
                         target->setFullPage(true);
                         output::paintPages(*target, model);
                     });
    dialog.exec();
}

bool printPages(QPrinter& printer, const output::PageModel& model, int copies) {
    preparePrinter(printer, model);
    // A copy count below 1 is raised to 1, so 0 or -3 still print one copy.
    printer.setCopyCount(std::max(1, copies));
    return output::paintPages(printer, model);
}

PreviewListWriter::PreviewListWriter(QWidget* parent, QPrinter& printer,
                                     output::ListSettings settings)
    : parent_(parent), printer_(printer), settings_(std::move(settings)) {}

bool PreviewListWriter::produce(const output::ListJob& job, store::RegattaViews& views,
                                store::Ui& ui) {
    const std::optional<output::PageModel> pages = output::printedList(job, settings_, views, ui);
    // When printedList yields no pages, nothing is shown and the job counts as not produced.
    if (!pages)
        return false;
    showPreview(parent_, printer_, *pages);
    return true;
}

PrintListWriter::PrintListWriter(QPrinter& printer, output::ListSettings settings)
    : printer_(printer), settings_(std::move(settings)) {}

bool PrintListWriter::produce(const output::ListJob& job, store::RegattaViews& views,
                              store::Ui& ui) {
    const std::optional<output::PageModel> pages = output::printedList(job, settings_, views, ui);
    if (!pages)
        return false;
    // The number of copies comes from the job's options.
    if (printPages(printer_, *pages, job.options.copies))
        return true;
    ui.message(store::Icon::Error, QStringLiteral("Der Drucker kann nicht benutzt werden."),
               store::Buttons::Ok);
    return false;
}

} // namespace app
