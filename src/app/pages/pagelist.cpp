/*
 * Builds every page of the work form, each bound to the shared context, and hands them over as
 * owned pointers in a fixed order.
 */
#include "app/pages/pagelist.h"

#include "app/pages/classes/classespage.h"
#include "app/pages/clubsandboats/masterfilepage.h"
#include "app/pages/entries/entriespage.h"
#include "app/pages/finals/finalspage.h"
#include "app/pages/groups/groupspage.h"
#include "app/pages/masterdata/masterdatapage.h"
#include "app/pages/print/printpage.h"
#include "app/pages/protocol/protocolpage.h"
#include "app/pages/results/resultspage.h"
#include "app/pages/scoring/scoringpage.h"

namespace app {

// The club and boat-type files first: the entries look names up in them.
// Where a tab stands is its FormTab, not its place here.
std::vector<std::unique_ptr<Page>> createPages(Context& context) {
    std::vector<std::unique_ptr<Page>> pages;
    // Clubs and boat types are two pages of one class, told apart only by the master kind.
    pages.push_back(std::make_unique<MasterFilePage>(context, master::MasterKind::Clubs));
    pages.push_back(std::make_unique<MasterFilePage>(context, master::MasterKind::Boote));
    pages.push_back(std::make_unique<ClassesPage>(context));
    pages.push_back(std::make_unique<EntriesPage>(context));
    pages.push_back(std::make_unique<GroupsPage>(context));
    pages.push_back(std::make_unique<FinalsPage>(context));
    pages.push_back(std::make_unique<ScoringPage>(context));
    pages.push_back(std::make_unique<PrintPage>(context));
    pages.push_back(std::make_unique<ProtocolPage>(context));
    pages.push_back(std::make_unique<ResultsPage>(context));
    // The Stammdaten page reads its grids' column layouts from the grid-view file while it is
    // built, so building this list already reads from the disk.
    pages.push_back(std::make_unique<MasterDataPage>(context));
    return pages;
}

} // namespace app
