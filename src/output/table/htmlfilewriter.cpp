/*
 * Builds the HTML page of an entry or results list and saves it through a file dialog. lines looks
 * up the list kind's html function for the body and wraps it in the page head, the heading (when
 * the regatta has a record) and the footer. produce proposes a file name, lets saveListFile ask
 * for the file and build the page in code page 1252, and records each saved path in written_.
 */
#include "output/table/htmlfilewriter.h"

#include "output/engine/pdfoutput.h"
#include "output/listfilesave.h"
#include "output/listkind.h"
#include "output/printedlist.h"
#include "output/results/resultslistsource.h"
#include "output/table/htmlpage.h"
#include "output/table/listcolumns.h"
#include "output/table/plaintext.h"
#include "output/table/resultscolumns.h"
#include "scoring/workingset.h"
#include "store/regattaviews.h"
#include "store/ui.h"

namespace output {

std::optional<HtmlBody> htmlEntryListBody(const ListJob& job, const ListSettings&,
                                          store::RegattaViews& views, store::Ui&) {
    int columns = 0;
    // An entry list page has no course length and keeps the normal table size.
    return HtmlBody{htmlEntryListTable(job, views, columns), QString(), false};
}

std::optional<HtmlBody> htmlResultsBody(const ListJob& job, const ListSettings& settings,
                                        store::RegattaViews& views, store::Ui& ui) {
    // Without results there is no body, so lines returns no page for this job.
    if (!job.results)
        return std::nullopt;
    HtmlBody body;
    ResultsListRequest request = resultsListRequest(job, settings);
    request.footerFile.clear(); // a page has no advertising graphic to miss
    const ResultsList list = collectResultsList(request, *job.results, views, ui);
    // The course length is only taken for a single race result whose race lies in 1 to 15;
    // otherwise it stays empty.
    if (job.listType == SingleRaceResult && job.race >= 1 && job.race <= 15)
        body.courseLength = job.results->course(job.race).courseLength;
    const int races = job.listType == SingleRaceResult ? 1 : int(list.races.size());
    // Seven or more races shrink the table font, except on prize lists; a single race result
    // always counts one race.
    body.smallTables = races >= 7 && !isPrizeList(job.listType);
    int columns = 0;
    // The results table, then the race data, then the notes; each is a table of its own.
    body.lines = htmlResultsTable(list, columns);
    body.lines += htmlRaceDataTable(list);
    body.lines += htmlNotes(list);
    return body;
}

QString htmlFileName(int listType, const QString& className) {
    const ListKind* kind = listKind(listType);
    // An unknown list type falls back to the "Erg_" prefix.
    return proposedFileName(kind ? kind->filePrefix : QStringLiteral("Erg_"), className,
                            QStringLiteral(".htm"));
}

QStringList HtmlFileWriter::lines(const ListJob& job, store::RegattaViews& views,
                                  store::Ui& ui) const {
    const ListKind* kind = listKind(job.listType);
    if (!kind || !kind->html)
        return {};
    // A job whose body function gives nothing yields an empty page, just like a kind without a
    // page.
    const std::optional<HtmlBody> body = kind->html(job, settings_, views, ui);
    if (!body)
        return {};
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    const HtmlHeading heading = htmlHeadingOf(job, regatta, settings_, body->courseLength);
    QStringList page =
        htmlPageHead(htmlPageTitle(settings_.organizer.name, regatta.regName, heading.classHeading),
                     regatta.htmlExtendedHeading, body->smallTables);
    // The heading lines are only added when the regatta has a record.
    if (regatta.hasRecord)
        page += htmlHeadingLines(heading);
    page += body->lines;
    page += htmlFooter();
    return page;
}

bool HtmlFileWriter::produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) {
    const ListKind* kind = listKind(job.listType);
    // Refused before any dialog opens, so no file name is asked for.
    if (!kind || !kind->html) {
        ui.message(store::Icon::Information,
                   QStringLiteral("Die Liste %1 gibt es nicht als HTML-Datei.").arg(job.listType),
                   store::Buttons::Ok);
        return false;
    }
    store::FileDialog dialog;
    dialog.title = QStringLiteral("HTML-Datei Speichern unter...");
    dialog.filter = QStringLiteral("HTML-Datei (*.htm)|*.htm|Alle Dateien (*.*)|*.*");
    dialog.defaultExtension = QStringLiteral("htm");
    dialog.initialFolder = folder_;
    dialog.fileName = htmlFileName(job.listType, job.classSlot.name.trimmed());
    // Every text of the page is in the code page or a character reference.
    const QString file = saveListFile(
        ui, dialog, QStringLiteral("HTML-Datei"),
        [&] { return cp1252Lines(lines(job, views, ui)); }, folder_);
    // An empty name means nothing was saved; written_ stays unchanged.
    if (file.isEmpty())
        return false;
    written_ << file;
    return true;
}

} // namespace output
