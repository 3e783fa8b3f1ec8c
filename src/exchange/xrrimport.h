#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class FileGroup;
class GroupRules;
class Ui;
} // namespace store

namespace exchange {

// The figures a results file published for one boat, kept to be compared
// with the program's own after a scoring run.
struct XrrPublished {
    int classNumber = 0;
    QString key;        // the entry's SSNr
    QString sailNumber; // as the file gave it ("GER 6")
    std::optional<double> total, net;
    int rank = 0;
};

struct XrrImport {
    QList<XrrPublished> published;
    // What was taken over otherwise than the file gave it: values cut to
    // their field, codes the program does not know, places not told by the
    // points.
    QStringList warnings;
};

// Fills an open, empty group from an XRR results file: a class per
// division (low-point, its discards the most a boat discarded), an entry
// per boat with its crew, a valid race protocol per race (date, start) and
// per boat and race the result: its place (the race rank the file gives,
// else taken from the points, equal points being a dead heat), a code as
// the code, redress points as redress points. The whole file is read and
// checked first; then everything is added or nothing. False with *error
// (the line and element of the fault) when the file is refused.
bool importXrr(store::FileGroup& group, store::GroupRules& rules, const QString& file,
               XrrImport& import, QString* error);

// "XRR-Ergebnisse importieren…": asks for the XRR file (in `folder`, which
// becomes the chosen file's folder), starts a new group (the open one is
// closed as "Neu" closes it), imports the file into it and asks where to
// save it; the published figures then go beside it. A refused file leaves
// no group open and nothing written. True when the group was imported and
// saved.
bool importXrrAsNewGroup(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                         QString& folder);

// The file beside a group that keeps the published figures:
// "Kiel.r04" -> "Kiel_XRR-Ergebnisse.csv".
QString publishedFileOf(const QString& groupFile);
// Writes it (through the safe writer): class, sail number, key, total,
// net, rank a line. False with *error.
bool writePublished(const QString& file, const QList<XrrPublished>& published, QString* error);

// Scores every class of the group with its stored request (written back)
// and names each boat whose total, net points or rank differ from the
// published ones, one line a boat. Empty when all agree.
QStringList compareWithPublished(store::FileGroup& group, store::Ui& ui,
                                 const QList<XrrPublished>& published);

} // namespace exchange
