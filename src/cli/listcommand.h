#pragma once

#include "cli/scratchfolder.h"

#include <QString>

#include <memory>

namespace entry {
class Session;
}
namespace output {
class PrintModel;
}
namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace cli {

struct Command;
struct Invocation;

// list FILE.r04 --type T --class N[,N...] (--pdf F | --text F | --html F):
// produces a list as the print tab does, from the same list model.
Command listCommand();

// A group opened to make lists from, as the print tab makes them: read
// only, without a lock, its working copies in a scratch folder of the
// command's own, and the print tab's model with the program's settings.
// Nothing of it is written back.
class PrintSession {
public:
    explicit PrintSession(store::Ui& ui);
    ~PrintSession();
    PrintSession(const PrintSession&) = delete;
    PrintSession& operator=(const PrintSession&) = delete;

    // False after the message when the group cannot be read.
    bool open(const QString& file, Invocation& invocation);
    output::PrintModel& model() { return *model_; }
    store::RegattaViews& views();
    QString scratchPath() const { return scratch_.path(); }

private:
    std::unique_ptr<entry::Session> session_;
    ScratchFolder scratch_;
    std::unique_ptr<output::PrintModel> model_;
};

// The team discards of the print tab at start: the setting "TeamStreicher"
// of the program's settings, never set (-1) read as 0.
int teamDiscardsSetting();

} // namespace cli
