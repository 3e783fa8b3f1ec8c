#include "output/printedlist.h"

#include "output/admin/checkinlistreport.h"
#include "output/admin/clublistreport.h"
#include "output/admin/entrylistreport.h"
#include "output/admin/feeaccountreport.h"
#include "output/engine/pdfoutput.h"
#include "output/printtimestamp.h"
#include "output/results/headingtexts.h"
#include "output/results/resultslistsource.h"
#include "output/results/resultsreport.h"
#include "output/results/teamlist.h"
#include "output/results/teamlistreport.h"
#include "output/sheets/checkoutsheet.h"
#include "output/sheets/finishingorder.h"
#include "output/sheets/finishsheet.h"
#include "output/sheets/startchecksheet.h"
#include "output/table/resultscolumns.h"

#include "scoring/workingset.h"
#include "store/ui.h"

#include <QGuiApplication>

namespace output {

ResultsListRequest resultsListRequest(const ListJob& job, const ListSettings& settings) {
    const ListLanguage language = job.language;
    const ListVocabulary& vocabulary = job.vocabulary;
    ResultsListRequest request;
    request.listType = job.listType;
    request.race = job.race;
    request.raceCapacity = isPrinted(job.output) ? raceCapacity(job.listType) : scoring::MaxRaces;
    request.english = language == ListLanguage::English;
    for (int entry = 0; entry < ListVocabulary::Size; ++entry)
        request.headings << vocabulary.text(language, entry);
    const QString className = job.classSlot.name;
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

// The name the save dialog proposes: the list's kind and the class.
QString pdfFileName(const ListJob& job) {
    const QString pdf = QStringLiteral(".pdf");
    switch (job.listType) {
    case EntryList:
        return proposedFileName(QStringLiteral("Meld_"), job.classSlot.name, pdf);
    case CheckInList:
        return QStringLiteral("CheckIn.pdf");
    case FeeAccount:
        return QStringLiteral("Meldegeld.pdf");
    case ClubList:
        return QStringLiteral("Clubs.pdf");
    case StartCheckList:
        return QStringLiteral("Start-Check.pdf");
    case FinishSheet:
        return QStringLiteral("Zieleinlauf.pdf");
    case MarkCheckWithSailNumbers:
        return QStringLiteral("Bahnmarken mit Segel-Nrn.pdf");
    case MarkCheckWithoutSailNumbers:
        return QStringLiteral("Bahnmarken ohne Segel-Nrn.pdf");
    case CheckOutList:
        return QStringLiteral("Check-Out.pdf");
    case FinishingOrder:
        return proposedFileName(QStringLiteral("ZE_WF%1_").arg(job.race), job.classSlot.name, pdf);
    // Beside the class's results list, not over it.
    case TeamList:
        return proposedFileName(QStringLiteral("Team_"), job.classSlot.name, pdf);
    default:
        return proposedFileName(QStringLiteral("Erg_"), job.classSlot.name, pdf);
    }
}

} // namespace

bool isPrintedResultsList(int listType) {
    switch (listType) {
    case 131:
    case 233:
    case 235:
    case 238:
    case 245:
    case 246:
    case 249:
    case 250:
        return true;
    default:
        return false;
    }
}

std::optional<PageModel> printedList(const ListJob& job, const ListSettings& settings,
                                     store::RegattaViews& views, store::Ui& ui) {
    switch (job.listType) {
    case EntryList:
        return entryListReport(job, settings, views, ui).layout();
    case CheckInList:
        return checkInListReport(job, settings, views).layout();
    case ClubList:
        return clubListReport(job, settings, views).layout();
    case FeeAccount:
        return feeAccountReport(job, settings, views).layout();
    case StartCheckList:
    case MarkCheckWithSailNumbers:
        return startCheckSheet(job, views).layout();
    case FinishSheet:
    case MarkCheckWithoutSailNumbers:
        return finishSheet(job, views).layout();
    case FinishingOrder:
        return finishingOrderSheet(job, views).layout();
    case CheckOutList:
        return checkOutSheet(job, views).layout();
    default:
        break;
    }
    if (job.listType == TeamList && job.results) {
        const ResultsList list =
            collectResultsList(resultsListRequest(job, settings), *job.results, views, ui);
        if (!list.teams.assigned)
            warnWithoutTeams(ui, job.classNumber);
        return layoutTeamList(list);
    }
    if (!isPrintedResultsList(job.listType) || !job.results) {
        ui.message(
            store::Icon::Information,
            QStringLiteral("Die Liste %1 kann noch nicht gedruckt werden.").arg(job.listType),
            store::Buttons::Ok);
        return std::nullopt;
    }
    const ResultsList list =
        collectResultsList(resultsListRequest(job, settings), *job.results, views, ui);
    return layoutResultsList(list);
}

bool PdfListWriter::produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) {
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
    const QString file = savePdf(*pages, pdfFileName(job), ui, folder_);
    if (file.isEmpty())
        return false;
    files_ << file;
    return true;
}

} // namespace output
