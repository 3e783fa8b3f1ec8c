#pragma once

#include "output/engine/report.h"
#include "output/results/resultslist.h"
#include "output/table/resultscolumns.h"

// The bands of a printed results list, built by resultsReport().
namespace output {

constexpr double LineHeight = 14;     // a line followed by another line of the boat
constexpr double LastLineHeight = 18; // the last line of a boat

void buildPageHeader(Report& report, const ResultsList& list);
void buildColumnHeader(Report& report, const ResultsList& list, const std::vector<Column>& columns);
void buildDetail(Report& report, const ResultsList& list, const std::vector<Column>& columns);
void buildSummary(Report& report, const ResultsList& list);
// The advertising graphic and the publishing address with its QR code.
void buildPageFooter(Report& report, const ResultsList& list);
// Children of the summary: the class notes (when ticked) and the product line.
void addNotesBand(Band& summary, const ResultsList& list, double width);
void addProductBand(Band& summary, double width);

} // namespace output
