#pragma once

#include "output/classprintsettings.h"
#include "output/listsettings.h"
#include "output/listtype.h"
#include "output/listvocabulary.h"
#include "output/printoptions.h"
#include "store/classtable.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace scoring {
struct WorkingSet;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

// What one list is produced from: the choice on the print tab and, for a
// results list, the class result list the preparation left behind.
struct ListJob {
    int listType = 0;
    Output output = Output::Preview;
    QList<int> classes;  // the print selection, ascending
    int classNumber = 0; // the current class; 0 for a list produced once
    int race = 0;        // EdDrWfNr, 0 when empty
    ListLanguage language = ListLanguage::German;
    ListVocabulary vocabulary;
    ClassPrintSettings classSettings; // of the current class
    store::ClassSlot classSlot;       // the current class as the class table holds it
    store::ClassTable classTable;     // every class, for the lists of all classes
    PrintOptions options;
    // Results lists: the class scored in list mode (entries in order of
    // their overall rank). Null for entry and administration lists.
    const scoring::WorkingSet* results = nullptr;
    // The full name of a club by abbreviation and federation number (both
    // upper case), from the club database; unset without one.
    std::function<QString(const QString& club, const QString& dsv)> clubName;
    // Whether the club database has a club with this abbreviation (upper
    // case), whatever its number; unset without one.
    std::function<bool(const QString& club)> clubKnown;
};

// Produces lists of one output kind: the preview, the printer, a PDF, a
// text or an HTML file. The output run calls it once per selected class
// (after the preparation for results lists), or once for all selected
// classes for the lists that are produced once.
class ListWriter {
public:
    virtual ~ListWriter() = default;
    // False when the list of this class was not produced (the user
    // cancelled a dialog, a file could not be written; the writer told the
    // user). Failures of the tables throw store::StoreError.
    virtual bool produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) = 0;
    // The files written so far (file outputs), in order.
    virtual QStringList writtenFiles() const { return {}; }
    // The settings the lists read (organizer, graphics, HTML head), read
    // again before each run of the program's print tab: the options dialog
    // may have changed them.
    virtual void setSettings(const ListSettings&) {}
};

// The writer of an output kind, shared by the print tab and the command
// line; null while that output does not exist yet.
std::unique_ptr<ListWriter> makeListWriter(Output output);

// The output as the user knows it: "Vorschau", "Druck", "PDF-Datei",
// "Text-Datei", "HTML-Datei".
QString outputName(Output output);

} // namespace output
