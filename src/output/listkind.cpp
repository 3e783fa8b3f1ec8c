#include "output/listkind.h"

#include "output/admin/checkinlistreport.h"
#include "output/admin/clublistreport.h"
#include "output/admin/entrylistreport.h"
#include "output/admin/feeaccountreport.h"
#include "output/engine/pdfoutput.h"
#include "output/listtype.h"
#include "output/listwriter.h"
#include "output/printedlist.h"
#include "output/sheets/checkoutsheet.h"
#include "output/sheets/finishingorder.h"
#include "output/sheets/finishsheet.h"
#include "output/sheets/startchecksheet.h"
#include "output/table/htmlfilewriter.h"
#include "output/table/textfiles.h"

namespace output {

namespace {

// The printed lists that read the tables only.
std::optional<PageModel> printedCheckIn(const ListJob& job, const ListSettings& settings,
                                        store::RegattaViews& views, store::Ui&) {
    return checkInListReport(job, settings, views).layout();
}
std::optional<PageModel> printedEntryList(const ListJob& job, const ListSettings& settings,
                                          store::RegattaViews& views, store::Ui& ui) {
    return entryListReport(job, settings, views, ui).layout();
}
std::optional<PageModel> printedClubs(const ListJob& job, const ListSettings& settings,
                                      store::RegattaViews& views, store::Ui&) {
    return clubListReport(job, settings, views).layout();
}
std::optional<PageModel> printedFees(const ListJob& job, const ListSettings& settings,
                                     store::RegattaViews& views, store::Ui&) {
    return feeAccountReport(job, settings, views).layout();
}
std::optional<PageModel> printedStartCheck(const ListJob& job, const ListSettings&,
                                           store::RegattaViews& views, store::Ui&) {
    return startCheckSheet(job, views).layout();
}
std::optional<PageModel> printedFinishSheet(const ListJob& job, const ListSettings&,
                                            store::RegattaViews& views, store::Ui&) {
    return finishSheet(job, views).layout();
}
std::optional<PageModel> printedFinishingOrder(const ListJob& job, const ListSettings&,
                                               store::RegattaViews& views, store::Ui&) {
    return finishingOrderSheet(job, views).layout();
}
std::optional<PageModel> printedCheckOut(const ListJob& job, const ListSettings&,
                                         store::RegattaViews& views, store::Ui&) {
    return checkOutSheet(job, views).layout();
}

// The files of the results lists read the class scored in list mode.
QStringList resultsText(const ListJob& job, store::RegattaViews& views, PlainTextFields& plain) {
    return job.results ? resultsFileLines(job, views, plain) : QStringList();
}
QStringList certificateText(const ListJob& job, store::RegattaViews& views,
                            PlainTextFields& plain) {
    return job.results ? certificateFileLines(job, views, plain) : QStringList();
}

// A results list of a class: printed, as a text file and as a web page.
ListKind resultsKind(int code, int raceCapacity = 15) {
    ListKind kind;
    kind.code = code;
    kind.pdfName = QStringLiteral("Erg_");
    kind.raceCapacity = raceCapacity;
    kind.print = printedResultsList;
    kind.text = resultsText;
    kind.html = htmlResultsBody;
    return kind;
}

// A race-committee sheet of the chosen primary classes, printed only.
ListKind sheetKind(int code, const QString& pdfName, PrintBuilder print) {
    ListKind kind;
    kind.code = code;
    kind.pdfName = pdfName;
    kind.once = true;
    kind.primaryOnly = true;
    kind.filesWaitForClass = true;
    kind.print = print;
    return kind;
}

QList<ListKind> makeListKinds() {
    QList<ListKind> kinds;
    // The lists of the entry office.
    ListKind checkIn = sheetKind(CheckInList, QStringLiteral("CheckIn.pdf"), printedCheckIn);
    checkIn.filesWaitForClass = false;
    kinds << checkIn;
    ListKind entries;
    entries.code = EntryList;
    entries.pdfName = QStringLiteral("Meld_");
    entries.filePrefix = QStringLiteral("Mel_");
    entries.print = printedEntryList;
    entries.text = entryListFileLines;
    entries.html = htmlEntryListBody;
    kinds << entries;
    ListKind clubs;
    clubs.code = ClubList;
    clubs.pdfName = QStringLiteral("Clubs.pdf");
    clubs.filesWaitForClass = true;
    clubs.hiddenWithoutDsv = true;
    clubs.print = printedClubs;
    kinds << clubs;
    ListKind fees;
    fees.code = FeeAccount;
    fees.pdfName = QStringLiteral("Meldegeld.pdf");
    fees.filesWaitForClass = true;
    fees.print = printedFees;
    kinds << fees;
    ListKind receipts;
    receipts.code = Receipt;
    receipts.pdfName = QStringLiteral("Quittungen_");
    receipts.printedElsewhere = true;
    kinds << receipts;
    ListKind certificates;
    certificates.code = CertificateData;
    certificates.pdfName = QStringLiteral("Erg_");
    certificates.filePrefix = QStringLiteral("Urk_");
    certificates.text = certificateText;
    kinds << certificates;
    // The sheets of the race committee.
    kinds << sheetKind(StartCheckList, QStringLiteral("Start-Check.pdf"), printedStartCheck)
          << sheetKind(FinishSheet, QStringLiteral("Zieleinlauf.pdf"), printedFinishSheet)
          << sheetKind(MarkCheckWithSailNumbers, QStringLiteral("Bahnmarken mit Segel-Nrn.pdf"),
                       printedStartCheck)
          << sheetKind(MarkCheckWithoutSailNumbers, QStringLiteral("Bahnmarken ohne Segel-Nrn.pdf"),
                       printedFinishSheet)
          << sheetKind(CheckOutList, QStringLiteral("Check-Out.pdf"), printedCheckOut);
    ListKind finishingOrder =
        sheetKind(FinishingOrder, QStringLiteral("ZE_WF%1_"), printedFinishingOrder);
    finishingOrder.once = false;
    finishingOrder.filesWaitForClass = false;
    finishingOrder.usesRace = true;
    kinds << finishingOrder;
    // The results lists.
    ListKind singleRace = resultsKind(SingleRaceResult);
    singleRace.usesRace = true;
    singleRace.filesWaitForClass = true;
    kinds << singleRace << resultsKind(233, 3) << resultsKind(235, 4) << resultsKind(238, 4)
          << resultsKind(245, 6) << resultsKind(246);
    ListKind team = resultsKind(TeamList);
    team.pdfName = QStringLiteral("Team_"); // beside the class's results list, not over it
    team.text = nullptr;
    team.html = nullptr;
    team.print = printedTeamList;
    team.filesWaitForClass = true;
    kinds << team;
    for (int code : {PrizeGivingList, PressList}) {
        ListKind prizes = resultsKind(code);
        prizes.text = nullptr;
        prizes.filesWaitForClass = code == PressList;
        kinds << prizes;
    }
    return kinds;
}

} // namespace

QString ListKind::caption() const {
    return listTypeCaption(code);
}

int ListKind::group() const {
    for (const ListTypeButton& button : listTypeButtons())
        if (button.code == code)
            return button.group;
    return 0;
}

const QList<ListKind>& listKinds() {
    static const QList<ListKind> kinds = makeListKinds();
    return kinds;
}

const ListKind* listKind(int code) {
    for (const ListKind& kind : listKinds())
        if (kind.code == code)
            return &kind;
    return nullptr;
}

QString pdfFileName(const ListKind& kind, const QString& className, int race) {
    const QString pdf = QStringLiteral(".pdf");
    if (kind.pdfName.endsWith(pdf))
        return kind.pdfName;
    const QString prefix =
        kind.pdfName.contains(QLatin1String("%1")) ? kind.pdfName.arg(race) : kind.pdfName;
    return proposedFileName(prefix, className, pdf);
}

} // namespace output
