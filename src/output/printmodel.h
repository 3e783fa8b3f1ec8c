#pragma once

#include "output/classprintsettings.h"
#include "output/listtype.h"
#include "output/listvocabulary.h"
#include "output/listwriter.h"
#include "output/printoptions.h"
#include "scoring/classscoring.h"
#include "store/classtable.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace output {

struct SiteRequest;

// The option controls of the print tab, by their names.
enum class Control {
    EdDrWfNr,          // race number (25, 131)
    SpinEdDrKop,       // copies
    SpinEdDrLeerZ,     // blank lines (11, 21, 23)
    CbDrSpalt,         // columns (21 to 24)
    CbDrSeg,           // sailors to print (11, 12)
    SpinEdDrBoote,     // boats of the finish sheet (22, 24)
    GrBoxDr2,          // entry-list columns (12)
    RbDrClubName,      //   "Segelclub-Namen oder ..."
    RbDrBoot,          //   "Bootstyp, Klassen-Zuordnung"
    RbDrYstK,          //   "Grund für Yardstick-Korrektur"
    RbDrORC,           //   "ORC Club mit Faktoren"
    GrBoxDr3,          // boats of the prize-giving and press lists (249, 250)
    SpinEdDrAnzahl,    //   the N of "Die ersten ... Boote"
    CbDrSiegEhr,       // "Ohne Club-Abkürz. u. DSV-Nr." (249)
    CbDrPresse,        // "Wohnort des Steuermannes" (250)
    SpinEdTeamStreich, // team discards (240)
    CbDrErg,           // result status
    GrBoxDrEnde,       // "Drucken am Ende der Liste ..."
    CbDrWind,          //   "Wind- und Bahn-Daten"
    CbDrWfZeit,        //   "Wettfahrt-Zeiten"
    CbDrRegHinweis,    //   "Hinweis zur Regatta"
    MemoDrHinweis,     // notes of the class (131, 233 to 246)
};

// One box of the class-choice dialog that "M" opens.
struct ClassChoice {
    int number = 0;
    QString label; // number, two blanks, name
    bool checked = false;
    bool enabled = false;
};

// The print tab ("Drucken") as a model: the list type chosen on the group
// panels, the classes the list is made for (one class, or several through
// "M"), the per-list options, the per-class print settings kept in
// `Klassen`, and the output run that prepares each class and hands it to a
// ListWriter. The tab's widgets show this state and forward the user's
// input; `vindrella-cli list` drives the same model.
class PrintModel : public QObject {
    Q_OBJECT
public:
    enum class Focus { ClassNumber, Race, Copies };
    enum class ClassResult {
        Accepted,      // one class, or the re-checked selection of "M"
        ChooseClasses, // "M" typed: show classChoices() and call chooseClasses()
        Refused        // a message was shown; the field is cleared
    };
    // What an output run did.
    struct RunResult {
        bool refused = false; // a check before the run failed (message shown)
        int produced = 0;     // lists produced
        int skipped = 0;      // classes passed over (message shown or cancelled)
        bool failed = false;  // the general error box ended the run
        bool complete() const { return !refused && !failed && skipped == 0 && produced > 0; }
    };

    static inline const QString classChoiceHeading =
        QStringLiteral("Drucklisten / Dateiausgaben für Klassen . .");
    static inline const QString classChoiceHint =
        QStringLiteral("Klassen auswählen, die gedruckt oder die in Dateien gespeichert werden "
                       "sollen.");
    static inline const QString severalClassesName = QStringLiteral(" >> Mehrere Klassen <<");

    PrintModel(store::RegattaViews& views, store::Ui& ui, QObject* parent = nullptr);
    // The dialogs of the window the lists are made for.
    store::Ui& ui() const { return ui_; }

    // The "StromFaktor" of the settings, for the scoring in list mode.
    void setCurrentFactor(const QString& factor) { currentFactor_ = factor; }
    // The "QualiPKl" of the settings: the qualification class of a final.
    void setQualificationClass(int classNumber) { qualificationClass_ = classNumber; }
    // Headings in this language instead of the regatta's option (the
    // command line's --english).
    void setLanguageOverride(std::optional<ListLanguage> language) { language_ = language; }
    scoring::ClassScoring& scoring() { return scoring_; }
    // The club database's lookup of full club names, for the entry list,
    // and whether it knows an abbreviation at all, for the club list.
    void setClubNames(std::function<QString(const QString&, const QString&)> lookup,
                      std::function<bool(const QString&)> known = {}) {
        clubName_ = std::move(lookup);
        clubKnown_ = std::move(known);
    }

    // Entering the tab (and a confirmed options dialog): the regatta's
    // options are read again and the list type chosen anew.
    void enter();

    // List type (group radio buttons and the type buttons of their panels).
    int group() const { return group_; }
    void selectGroup(int group);
    int listType() const { return listType_; }
    // The type selected on a group's panel.
    int panelType(int group) const;
    bool listTypeEnabled(int code) const;
    // A type button of the shown panel was clicked. 15 shows how receipts
    // are printed and chooses the entry list; a disabled type is refused.
    bool selectListType(int code);
    // Chooses the group of a type and the type (the command line's --type).
    bool chooseListType(int code);
    QStringList description() const { return listDescription_; }

    // Class field EdDrKlNr, left after an edit (or re-checked after a change
    // of the list type, typedByUser false).
    bool classFieldEnabled() const;
    bool classFieldEdited() const { return classFieldEdited_; }
    void setClassFieldEdited() { classFieldEdited_ = true; }
    ClassResult acceptClass(const QString& typed, bool typedByUser = true);
    // The boxes of the class-choice dialog, and its OK (cancel: clearClass).
    QList<ClassChoice> classChoices() const;
    bool chooseClasses(const QList<int>& classes);
    // The field was emptied or changed: names, notes and options cleared.
    void clearClass();
    // The pick list (double click on the class field): tab-separated number
    // and name of each class the list type may be run for.
    QStringList pickList() const;
    QString classNumberText() const { return classNumberText_; }
    QString className() const { return className_; }
    const QList<int>& selection() const { return selection_; }
    bool classAccepted() const { return classAccepted_; }

    // Race field EdDrWfNr, left after an edit.
    bool acceptRace(const QString& typed);
    int race() const { return race_; }
    QString raceText() const { return race_ > 0 ? QString::number(race_) : QString(); }

    // Options.
    const PrintOptions& options() const { return options_; }
    void setCopies(int copies);
    void setBlankLines(int lines);
    void setColumns(int columns);
    // "Nur mit/ohne Check-In" needs the check-in marks of the options.
    void setSailors(int sailors);
    void setBoatCount(int boats);
    bool setEntryColumns(EntryColumns columns);
    void setPrizeScope(PrizeScope scope);
    void setPrizeCount(int count);
    int prizeCountMaximum() const { return prizeCountMaximum_; }
    void setWithoutClub(bool on);
    void setHomeTown(bool on);
    void setTeamDiscards(int discards);
    bool shown(Control control) const;
    bool enabled(Control control) const;

    // Per-class print settings, written at once into every selected class.
    int resultStatus() const { return classSettings_.resultStatus; }
    void setResultStatus(int status);
    int endOfList() const { return classSettings_.endOfList; }
    void setEndOfList(int bits);
    // MemoDrHinweis with "Übernehmen" and "Abbrechen".
    QString noteText() const { return noteText_; }
    void editNote(const QString& text);
    bool noteButtonsEnabled() const { return noteModified_; }
    void saveNote();
    void discardNote();

    // The output buttons.
    bool outputEnabled(Output output) const;
    // Runs an output for the print selection; see RunResult.
    RunResult run(Output output, ListWriter& writer);

    // "Ergebnis-Webseite erstellen…": the results web site written into a
    // folder, every class scored in list mode as its lists are. The files
    // written; empty when nothing was (the user was told why).
    QStringList writeSite(const QString& folder, const SiteRequest& request);

    Focus focus() const { return focus_; }

Q_SIGNALS:
    void stateChanged();

private:
    void readRegattaOptions();
    void applyListType();
    void setOutputsByTable();
    void enableOptions();
    void loadClassSettings(int classNumber);
    void acceptSelection();
    bool refuseClass(const QString& text, bool clearName);
    bool checkBeforeRun(Output output);
    void produceClass(Output output, ListWriter& writer, int classNumber, RunResult& result);
    ListJob makeJob(Output output) const;
    int classEntryCount(int classNumber) const { return classes_[classNumber].entryCount; }

    store::RegattaViews& views_;
    store::Ui& ui_;
    scoring::ClassScoring scoring_;
    store::ClassTable classes_;
    QString currentFactor_;
    int qualificationClass_ = 0;
    std::optional<ListLanguage> language_;
    std::function<QString(const QString&, const QString&)> clubName_;
    std::function<bool(const QString&)> clubKnown_;

    // Regatta options read on entering the tab.
    bool dsvSuppressed_ = false;
    bool checkInMarks_ = false;
    bool individualYardstick_ = false;

    int group_ = initialListGroup;
    std::array<int, 5> panelType_{0, 12, 21, 235, 245};
    int listType_ = 0;
    QStringList listDescription_;

    QString classNumberText_;
    QString className_;
    QList<int> selection_;
    bool classAccepted_ = false;
    bool classFieldEdited_ = false;
    int race_ = 0;

    PrintOptions options_;
    int prizeCountMaximum_ = 1;
    bool optionsEnabled_ = false;
    ClassPrintSettings classSettings_;
    int noteClass_ = 0;
    QString noteText_;
    bool noteModified_ = false;
    QList<bool> outputs_; // by Output, in the order of outputs()

    Focus focus_ = Focus::ClassNumber;
};

} // namespace output
