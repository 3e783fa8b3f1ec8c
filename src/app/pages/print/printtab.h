#pragma once

#include "output/printmodel.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace app {

class ClassNumberField;

// The tab "Drucken": the list group and type, the class (or several), the
// options of the list, the print settings of the class, the description of
// the list and the output buttons. Shows the state of output::PrintModel and
// forwards the user's input to it; the outputs are the same writers the
// command line uses. The main window owns the model, as it owns every
// tab's presenter.
class PrintTab : public QWidget {
    Q_OBJECT
public:
    PrintTab(output::PrintModel& model, store::RegattaViews& views, QWidget* parent = nullptr);
    ~PrintTab() override;

    output::PrintModel& model() { return model_; }
    // The writer of an output in place of the shared one (the preview and
    // the printer belong to the window).
    void setWriter(output::Output output, std::unique_ptr<output::ListWriter> writer);
    // Where the writers read their settings from before each run.
    void setListSettings(std::function<output::ListSettings()> source) {
        listSettings_ = std::move(source);
    }

    // A group was opened or closed: the tab starts over.
    void reset();

    // "Ergebnis-Webseite erstellen…" and the tab's button "Webseite…": asks
    // for the folder and writes the results web site of every class into
    // it; then offers to show it in the web browser.
    void makeSite();
    // The window's folder dialog (it keeps the last folder) and the time
    // the group's data are as of; without them a plain dialog and now.
    struct SiteHooks {
        std::function<QString()> chooseFolder;
        std::function<QDateTime()> dataTime;
        std::function<void(const QString& index)> showInBrowser;
        std::function<void()> publish; // "Veröffentlichen…"
    };
    void setSiteHooks(SiteHooks hooks) { siteHooks_ = std::move(hooks); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createTypePanel();
    QWidget* createClassRow();
    QWidget* createOptions();
    QWidget* createClassSettings();
    QWidget* createButtons();

    void applyClass(const QString& text);
    void chooseClasses();
    void runOutput(output::Output output);
    void showState();
    QWidget* control(output::Control control) const;

    store::RegattaViews& views_;
    output::PrintModel& model_;
    SiteHooks siteHooks_;
    std::map<output::Output, std::unique_ptr<output::ListWriter>> writers_;
    std::function<output::ListSettings()> listSettings_;
    bool showing_ = false; // showState() is filling the widgets

    std::map<int, QRadioButton*> groupButtons_;
    std::map<QString, QRadioButton*> typeButtons_; // by object name
    QStackedWidget* panels_ = nullptr;
    ClassNumberField* classField_ = nullptr;
    QLineEdit* race_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QSpinBox* blankLines_ = nullptr;
    QComboBox* columns_ = nullptr;
    QComboBox* sailors_ = nullptr;
    QSpinBox* boats_ = nullptr;
    QGroupBox* entryColumns_ = nullptr;
    std::map<output::EntryColumns, QRadioButton*> entryColumnButtons_;
    QGroupBox* prizeScope_ = nullptr;
    std::map<output::PrizeScope, QRadioButton*> prizeButtons_;
    QSpinBox* prizeCount_ = nullptr;
    QCheckBox* withoutClub_ = nullptr;
    QCheckBox* homeTown_ = nullptr;
    QSpinBox* teamDiscards_ = nullptr;
    QComboBox* status_ = nullptr;
    QGroupBox* endOfList_ = nullptr;
    QCheckBox* wind_ = nullptr;
    QCheckBox* raceTimes_ = nullptr;
    QCheckBox* notes_ = nullptr;
    QGroupBox* notePanel_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QPushButton* noteSave_ = nullptr;
    QPushButton* noteCancel_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    std::map<output::Output, QPushButton*> outputButtons_;
    std::map<output::Control, QWidget*> controls_;
    std::map<QWidget*, QLabel*> labels_;
};

} // namespace app
