#pragma once

#include "store/table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace store {
struct RegattaViews;
}

// The three text files of the print tab, as lines without their line ends:
// the results file (131, 233, 235, 238, 245, 246), the entry list (12) and
// the certificate data (248). Every text taken from the data passes through
// `plain`, which makes it fit code page 1252 and remembers what changed.
namespace output {

class PlainTextFields;
struct ListJob;
struct Person;
struct RegattaListOptions;

QStringList resultsFileLines(const ListJob& job, store::RegattaViews& views,
                             PlainTextFields& plain);
QStringList entryListFileLines(const ListJob& job, store::RegattaViews& views,
                               PlainTextFields& plain);
QStringList certificateFileLines(const ListJob& job, store::RegattaViews& views,
                                 PlainTextFields& plain);

// The entries of the job's class in the order of the entry lists: the
// order of the entry table, or by yacht name or hull number when those
// stand for the boats.
std::vector<store::RowId> entryListRows(const ListJob& job, const RegattaListOptions& regatta,
                                        store::RegattaViews& views);
// The full name of a person's club from the club database; empty when
// unknown.
QString clubNameOf(const ListJob& job, const Person& person);

// The file name the save dialog proposes: "Erg_", "Mel_" (12) or "Urk_"
// (248), the class name and ".txt"; characters that cannot stand in a file
// name become blanks, so the name never leaves its folder.
QString textFileName(int listType, const QString& className);

} // namespace output
