#pragma once

#include "output/engine/pagemodel.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

#include <optional>

namespace output {

struct ResultsListRequest;

// What the results list of a job shows, as the print tab chose it.
ResultsListRequest resultsListRequest(const ListJob& job, const ListSettings& settings);

// The pages of a list job, for every list the print tab prints, as its list
// kind builds them. Nothing for list types that are not printed (the user
// was told).
std::optional<PageModel> printedList(const ListJob& job, const ListSettings& settings,
                                     store::RegattaViews& views, store::Ui& ui);

// The printed results list of a class, and the team list; the user is told
// when the class was not scored for it.
std::optional<PageModel> printedResultsList(const ListJob& job, const ListSettings& settings,
                                            store::RegattaViews& views, store::Ui& ui);
std::optional<PageModel> printedTeamList(const ListJob& job, const ListSettings& settings,
                                         store::RegattaViews& views, store::Ui& ui);

// Writes each list as a PDF file under the proposed name "Erg_" (entry
// list: "Meld_", finishing order: "ZE_WF" + race + "_") + class name +
// ".pdf"; the lists of all chosen classes under their own names
// ("CheckIn.pdf", "Clubs.pdf", "Meldegeld.pdf", "Start-Check.pdf", ...).
class PdfListWriter : public ListWriter {
public:
    explicit PdfListWriter(ListSettings settings) : settings_(std::move(settings)) {}
    bool produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) override;
    QStringList writtenFiles() const override { return files_; }
    void setSettings(const ListSettings& settings) override { settings_ = settings; }

private:
    ListSettings settings_;
    QString folder_;
    QStringList files_;
};

} // namespace output
