#include "output/table/htmlfilewriter.h"

#include "output/engine/pdfoutput.h"
#include "output/listfilesave.h"
#include "output/printedlist.h"
#include "output/results/resultslistsource.h"
#include "output/table/htmlpage.h"
#include "output/table/listcolumns.h"
#include "output/table/plaintext.h"
#include "scoring/workingset.h"
#include "store/regattaviews.h"
#include "store/ui.h"

namespace output {

bool isHtmlList(int listType) {
    return listType == EntryList || isPrintedResultsList(listType);
}

QString htmlFileName(int listType, const QString& className) {
    return proposedFileName(listType == EntryList ? QStringLiteral("Mel_") : QStringLiteral("Erg_"),
                            className, QStringLiteral(".htm"));
}

QStringList HtmlFileWriter::lines(const ListJob& job, store::RegattaViews& views,
                                  store::Ui& ui) const {
    if (!isHtmlList(job.listType) || (job.listType != EntryList && !job.results))
        return {};
    const RegattaListOptions regatta = readRegattaListOptions(views.regatta);
    QStringList body;
    int columns = 0;
    int races = 0;
    bool prize = job.listType == PrizeGivingList || job.listType == PressList;
    QString courseLength;
    if (job.listType == EntryList) {
        body = htmlEntryListTable(job, views, columns);
    } else {
        ResultsListRequest request = resultsListRequest(job, settings_);
        request.footerFile.clear(); // a page has no advertising graphic to miss
        const ResultsList list = collectResultsList(request, *job.results, views, ui);
        if (job.listType == SingleRaceResult && job.race >= 1 && job.race <= 15)
            courseLength = job.results->course(job.race).courseLength;
        races = job.listType == SingleRaceResult ? 1 : int(list.races.size());
        body = htmlResultsTable(list, columns);
        body += htmlRaceDataTable(list);
        body += htmlNotes(list);
    }
    const HtmlHeading heading = htmlHeadingOf(job, regatta, settings_, courseLength);
    QStringList page =
        htmlPageHead(htmlPageTitle(settings_.organizer.name, regatta.regName, heading.classHeading),
                     regatta.htmlExtendedHeading, races >= 7 && !prize);
    if (regatta.hasRecord)
        page += htmlHeadingLines(heading);
    page += body;
    page += htmlFooter();
    return page;
}

bool HtmlFileWriter::produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) {
    if (!isHtmlList(job.listType)) {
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
    if (file.isEmpty())
        return false;
    written_ << file;
    return true;
}

} // namespace output
