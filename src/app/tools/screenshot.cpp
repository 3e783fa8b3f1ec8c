// Renders the main window with a regatta open into a PNG, without a display:
//   QT_QPA_PLATFORM=offscreen vindrella-screenshot OUT.png [GROUP.r04]
// Without a group file a new, untitled group is shown.

#include "app/hint.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/statusline.h"
#include "store/filegroup.h"
#include "store/ui.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Prints what a user would have been asked and declines everything.
class PrintingUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString& text, store::Buttons buttons) override {
        QTextStream(stderr) << text << '\n';
        return buttons == store::Buttons::Ok || buttons == store::Buttons::OkCancel
                   ? store::Answer::Ok
                   : store::Answer::No;
    }
    QString openFileName(const store::FileDialog&) override { return {}; }
    QString saveFileName(const store::FileDialog&) override { return {}; }
    void setWaitCursor(bool) override {}
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::prepareApplication();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "Aufruf: vindrella-screenshot BILD.png [REGATTA.r04]\n";
        return 2;
    }
    // A program folder of its own, so no settings of a real user change.
    QTemporaryDir programFolder;
    PrintingUi ui;
    app::MainWindow window(ui, programFolder.path(), QStringLiteral("vindrella"));
    window.resize(1100, 720);
    window.show();
    const bool opened =
        arguments.size() > 2 ? window.openFile(arguments.at(2)) : window.fileGroup().newGroup();
    if (!opened)
        return 1;
    window.statusLine()->showHint(window.action(QStringLiteral("ActFileSave"))->statusTip());
    QApplication::processEvents();
    const bool saved = window.grab().save(arguments.at(1));
    // The saved files stay as they were; only the working copies go.
    window.fileGroup().discard();
    return saved ? 0 : 1;
}
