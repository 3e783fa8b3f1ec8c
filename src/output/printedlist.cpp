/*
 * Turns a list job into pages and writes them as PDF files. printedList looks up the list kind for
 * the job's type and calls its print function. printedResultsList and printedTeamList are such
 * functions: each builds a ResultsListRequest from the job and the settings, collects rows from
 * the job's working set and lays them out. PdfListWriter::produce runs the same path, saves the
 * pages and records each file it writes. Whenever a list cannot be produced, the user gets a
 * message and no pages are returned.
 */
#include "output/printedlist.h"

#include "output/engine/pdfoutput.h"
#include "output/listkind.h"
#include "output/printtimestamp.h"
#include "output/results/headingtexts.h"
#include "output/results/resultslistsource.h"
#include "output/results/resultsreport.h"
#include "output/results/teamlist.h"
#include "output/results/teamlistreport.h"
#include "output/table/resultscolumns.h"

#include "scoring/workingset.h"
#include "store/ui.h"

#include <QGuiApplication>

namespace output {

// Copies the print tab's choices and the program-wide settings into one request. Headings are
// taken in the job's language, one per vocabulary entry, in entry order.
ResultsListRequest resultsListRequest(const ListJob& job, const ListSettings& settings) {
    const ListLanguage language = job.language;
    const ListVocabulary& vocabulary = job.vocabulary;
    ResultsListRequest request;
    request.listType = job.listType;
    request.race = job.race;
    // Printed outputs get the race capacity of the list type. Every other output gets all
    // scoring::MaxRaces races.
    request.raceCapacity = isPrinted(job.output) ? raceCapacity(job.listType) : scoring::MaxRaces;
    request.english = language == ListLanguage::English;
    for (int entry = 0; entry < ListVocabulary::Size; ++entry)
        request.headings << vocabulary.text(language, entry);
    const QString className = job.classSlot.name;
    // Without a working set the boat count is 0, and prizeListBoats receives that 0.
    const int boats = job.results ? int(job.results->entries.size()) : 0;
    request.prizeBoats = prizeListBoats(job.options, boats);
    if (isPrizeList(job.listType))
        request.title = prizeListTitle(job.listType, request.english, className,
                                       job.options.prizeScope, request.prizeBoats, boats);
    else
        request.title = statusTitle(vocabulary, language, job.listType,
                                    job.classSettings.resultStatus, className, job.race);
    request.scoringKindLabel = scoringKindLabel(vocabulary, language, job.classSlot);
    QString courseLength;
    // The course length is read only for list type 131 with results and a race from 1 to 15.
    // Otherwise it stays empty.
    if (job.listType == 131 && job.results && job.race >= 1 && job.race <= 15)
        courseLength = job.results->course(job.race).courseLength;
    request.scoringKind =
        scoringKindWithFactor(vocabulary, language, job.classSlot, job.listType, courseLength);
    request.scoringSystem = scoringSystemText(job.classSlot.pktSystem);
    request.timestamp = printTimestamp();
    request.status = job.classSettings.resultStatus;
    request.endOfList = job.classSettings.endOfList;
    request.notes = job.classSettings.note;
    request.withoutClub = job.options.withoutClub;
    request.homeTown = job.options.homeTown;
    request.teamDiscards = job.options.teamDiscards;
    request.organizer = settings.organizer;
    request.logoFolder = settings.logoFolder;
    request.footerFile = settings.footerFile;
    request.webAddress = settings.site.adresse;
    request.clubName = job.clubName;
    return request;
}

namespace {

// Used both for list types without a print function and for jobs without results. The message
// names the list type code.
void notPrintedYet(const ListJob& job, store::Ui& ui) {
    ui.message(store::Icon::Information,
               QStringLiteral("Die Liste %1 kann noch nicht gedruckt werden.").arg(job.listType),
               store::Buttons::Ok);
}

} // namespace

std::optional<PageModel> printedResultsList(const ListJob& job, const ListSettings& settings,
                                            store::RegattaViews& views, store::Ui& ui) {
    // Without a working set there are no rows to collect, so the job stops before a request is
    // built.
    if (!job.results) {
        notPrintedYet(job, ui);
        return std::nullopt;
    }
    const ResultsList list =
        collectResultsList(resultsListRequest(job, settings), *job.results, views, ui);
    return layoutResultsList(list);
}

std::optional<PageModel> printedTeamList(const ListJob& job, const ListSettings& settings,
                                         store::RegattaViews& views, store::Ui& ui) {
    if (!job.results) {
        notPrintedYet(job, ui);
        return std::nullopt;
    }
    const ResultsList list =
        collectResultsList(resultsListRequest(job, settings), *job.results, views, ui);
    // The team list is still laid out when no teams are assigned. The user only gets a warning.
    if (!list.teams.assigned)
        warnWithoutTeams(ui, job.classNumber);
    return layoutTeamList(list);
}

std::optional<PageModel> printedList(const ListJob& job, const ListSettings& settings,
                                     store::RegattaViews& views, store::Ui& ui) {
    const ListKind* kind = listKind(job.listType);
    // Unknown list types and kinds without a print function are reported with the same message.
    if (!kind || !kind->print) {
        notPrintedYet(job, ui);
        return std::nullopt;
    }
    return kind->print(job, settings, views, ui);
}

bool PdfListWriter::produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) {
    // The pages are only rendered when the running application is a QGuiApplication. Under a plain
    // QCoreApplication the job stops before any list is built.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        ui.message(store::Icon::Error,
                   QStringLiteral("PDF-Dateien können ohne grafische Oberfläche nicht erzeugt "
                                  "werden."),
                   store::Buttons::Ok);
        return false;
    }
    const std::optional<PageModel> pages = printedList(job, settings_, views, ui);
    if (!pages)
        return false;
    // listKind is dereferenced unchecked because printedList returns pages only after it has found
    // a kind for this type.
    const QString file = savePdf(
        *pages, pdfFileName(*listKind(job.listType), job.classSlot.name, job.race), ui, folder_);
    // An empty name from savePdf means nothing was saved, so nothing is recorded.
    if (file.isEmpty())
        return false;
    // files_ grows across jobs, so writtenFiles lists every PDF this writer has produced.
    files_ << file;
    return true;
}

} // namespace output
