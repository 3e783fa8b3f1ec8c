#pragma once

#include <QString>

#include <functional>

namespace store {
class FileGroup;
class GroupRules;
class Ui;
} // namespace store

namespace exchange {

struct RegattaCsvImportOptions {
    // The folder the open dialog starts in; the chosen file's folder
    // becomes the next one.
    QString* folder = nullptr;
    // Reloads the class table at the end, so the tabs show the classes at
    // once; without it the rules' class table is reloaded.
    std::function<void()> reloadClassTable;
    // The message that tells the user to save the imported regatta under a
    // name of their choice; a caller that saves it itself leaves it out.
    bool reportSuccess = true;
};

// "Dateigruppe von CSV-Datei importieren...": asks for a regatta CSV file
// and adds its records to the open group. The whole file is read and
// checked first (record tags, records complete, no NUL bytes, numbers, keys
// unique in the file and absent from the group); only then are the records
// added, all of them or none. A crew line without its entry is left out
// with a warning that names its line. The regatta record is overwritten; a crew
// line creates the crew record of its entry (and the crew table) or fills
// the one there. The entry and protocol rules rest meanwhile: the keys are
// taken from the file as they are. Returns whether the records were
// added; otherwise the group is as it was and the user was told why.
bool importRegattaCsv(store::FileGroup& group, store::GroupRules& rules, store::Ui& ui,
                      const RegattaCsvImportOptions& options = {});

} // namespace exchange
