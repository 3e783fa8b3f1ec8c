#pragma once

#include "output/engine/pagemodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace store {
struct RegattaViews;
class Ui;
} // namespace store

// One object per list type: what the print tab, the print model, the
// writers and `vindrella-cli list` ask of a list, in one table.
namespace output {

struct ListJob;
struct ListSettings;
class PlainTextFields;

// The body of a web page and what its frame needs to know of it.
struct HtmlBody {
    QStringList lines;
    QString courseLength; // of the single race (131)
    bool smallTables = false;
};

// How a list is built for each output; null where it has none (the output
// is then not offered).
using PrintBuilder = std::optional<PageModel> (*)(const ListJob& job, const ListSettings& settings,
                                                  store::RegattaViews& views, store::Ui& ui);
using TextBuilder = QStringList (*)(const ListJob& job, store::RegattaViews& views,
                                    PlainTextFields& plain);
// A page builder gives nothing when the list has no page for the job.
using HtmlBuilder = std::optional<HtmlBody> (*)(const ListJob& job, const ListSettings& settings,
                                                store::RegattaViews& views, store::Ui& ui);

struct ListKind {
    int code = 0; // the list type, the tag of its button
    // The PDF file the save dialog proposes: a prefix before the class name
    // ("Erg_"; "%1" stands for the race), or a name of its own ("CheckIn.pdf").
    QString pdfName;
    // The text file and the web page: the prefix before the class name.
    QString filePrefix = QStringLiteral("Erg_");
    // Races a printed results list has room for; files carry every race.
    int raceCapacity = 15;
    bool once = false;              // once for all chosen classes, else once per class
    bool primaryOnly = false;       // for primary classes only
    bool usesRace = false;          // the race number field is used
    bool filesWaitForClass = false; // text and page are off until the class is checked again
    bool hiddenWithoutDsv = false;  // not offered while the federation numbers are suppressed
    bool printedElsewhere = false;  // the receipts: printed from the entries tab
    PrintBuilder print = nullptr;
    TextBuilder text = nullptr;
    HtmlBuilder html = nullptr;

    // Results lists: each class is scored in list mode before anything is
    // produced.
    bool results() const { return code >= 100; }
    // "Melde-Liste ...", as its button says.
    QString caption() const;
    // The group panel of its (first) button, 1 to 4.
    int group() const;
};

// Every list type.
const QList<ListKind>& listKinds();
// The list type of a code; null for unknown codes.
const ListKind* listKind(int code);

// The PDF file's proposed name for a list of a class.
QString pdfFileName(const ListKind& kind, const QString& className, int race);

} // namespace output
