/*
 * Implements the "list" command, which writes a list the way the "Drucken" tab would. runList
 * checks the options and opens the group through PrintSession: inspection only, a scratch working
 * folder, and a PrintModel loaded with two program settings. ListUi answers every writer's save
 * dialog with the command's target. Type 15 goes to writeReceipts; other types are applied to the
 * model by choose, and then a ListWriter runs for the chosen output. With "-" as the target, files
 * are written into a scratch subfolder and then copied to standard output. PrintSession's
 * destructor discards the group, so no choice is kept.
 */
#include "cli/listcommand.h"

#include "cli/clubtable.h"
#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/scratchfolder.h"
#include "entry/session.h"
#include "master/clubnames.h"
#include "output/admin/receiptreport.h"
#include "output/engine/pdfoutput.h"
#include "output/listsettings.h"
#include "output/listwriter.h"
#include "output/outputs.h"
#include "output/printmodel.h"
#include "scoring/teamresult.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/messageparts.h"
#include "store/regattaviews.h"
#include "store/settings.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace cli {

namespace {

using output::Output;

// Command name used in usage errors and the group-file argument check.
const QString listName = QStringLiteral("list");

// Parsed options. The optionals tell "not given" apart from a value, so choose leaves model
// settings at the tab's own values unless an option sets them. target is the file, folder or "-"
// that follows the single output option.
struct ListOptions {
    QString file;
    std::optional<int> type;
    QStringList classes;
    std::optional<Output> output;
    QString target;
    QString race;
    std::optional<int> status;
    std::optional<int> blankLines, columns, boats;
    std::optional<int> teamDiscards;
    bool english = false;
    bool yes = false;
};

// The file dialogs of the writers, answered by the command's target: the
// file itself, or in a folder the name the dialog proposes.
class ListUi : public ConsoleUi {
public:
    ListUi(QTextStream& err, bool yes, QString target)
        : ConsoleUi(err, yes), target_(std::move(target)) {}
    // If the target is an existing folder, the dialog's proposed name is joined to it: target
    // "out" and proposal "Erg_Opti A.txt" give out/Erg_Opti A.txt. Otherwise every dialog gets the
    // target file itself. For that reason, readOptions demands a folder when several classes would
    // produce several files.
    QString saveFileName(const store::FileDialog& dialog) override {
        if (QFileInfo(target_).isDir())
            return QDir(target_).absoluteFilePath(dialog.fileName);
        return QFileInfo(target_).absoluteFilePath();
    }
    // Standard output: the files are written into the folder first.
    void writeInto(const QString& folder) { target_ = folder; }

private:
    // Set from the output option at construction. writeInto replaces it with the scratch folder
    // when the target is "-".
    QString target_;
};

// Validator for --type: a number from 1 to 999 that output::isListType accepts.
QString typeCheck(const QString& value) {
    int number = 0;
    if (readNumber(value, 1, 999, number) && output::isListType(number))
        return QString();
    return QStringLiteral("\"%1\" ist kein Listentyp (etwa 12, 131, 235, 245).").arg(value);
}

// The outputs a list can be written to from here, as options: --pdf, ...
QList<output::OutputKind> fileOutputs() {
    // Only kinds with a non-empty option name become command options. They keep the order of
    // output::outputs(), which sets their order in the help text and the messages.
    QList<output::OutputKind> files;
    for (const output::OutputKind& output : output::outputs())
        if (!output.option.isEmpty())
            files << output;
    return files;
}

// "--pdf, --text oder --html", each option with what follows it.
QString listOfOptions(const QList<output::OutputKind>& kinds, const QString& after,
                      const QString& lastJoin) {
    QStringList options;
    for (const output::OutputKind& kind : kinds)
        options << QStringLiteral("--") + kind.option + after;
    // The last option is split off so it can be joined with lastJoin. Three kinds give "--pdf,
    // --text oder --html", and a single kind gives just "--pdf". It needs at least one kind.
    const QString last = options.takeLast();
    return options.isEmpty() ? last : options.join(QStringLiteral(", ")) + lastJoin + last;
}

// The options as given; an error message (German) when they are not usable.
QString readOptions(const Arguments& given, ListOptions& options) {
    options.file = given.positional.value(0);
    if (given.has(QStringLiteral("type")))
        options.type = given.number(QStringLiteral("type"));
    // Empty pieces are dropped, so "1,,3" gives two classes. The pieces are not checked as numbers
    // here; choose does that.
    options.classes =
        given.value(QStringLiteral("class")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    options.race = given.value(QStringLiteral("race"));
    // Each present numeric option is stored through its pointer into options, and absent ones stay
    // empty. The ranges were already enforced by the validators in listCommand.
    for (const auto& [name, target] :
         {std::pair{QStringLiteral("status"), &options.status},
          std::pair{QStringLiteral("blank-lines"), &options.blankLines},
          std::pair{QStringLiteral("columns"), &options.columns},
          std::pair{QStringLiteral("boats"), &options.boats},
          std::pair{QStringLiteral("team-discards"), &options.teamDiscards}})
        if (given.has(name))
            *target = given.number(name);
    const QList<output::OutputKind> files = fileOutputs();
    QStringList outputs;
    for (const output::OutputKind& file : files)
        outputs << file.option;
    // count over all output options, so naming two outputs is a usage error. The loop below
    // therefore sets output and target at most once.
    if (given.count(outputs) > 1)
        return QStringLiteral("Bitte nur eine Ausgabe wählen: %1.")
            .arg(listOfOptions(files, QString(), QStringLiteral(" oder ")));
    for (const output::OutputKind& file : files) {
        if (given.has(file.option)) {
            options.output = file.output;
            options.target = given.value(file.option);
        }
    }
    options.english = given.has(QStringLiteral("english"));
    options.yes = given.has(QStringLiteral("yes"));
    if (!options.type)
        return QStringLiteral("Der Listentyp fehlt: --type T.");
    if (options.classes.isEmpty())
        return QStringLiteral("Die Klasse fehlt: --class N.");
    if (!options.output)
        return QStringLiteral("Die Ausgabe fehlt: %1.")
            .arg(listOfOptions(files, QStringLiteral(" DATEI"), QStringLiteral(" oder ")));
    // "-" is only allowed for kinds marked text, and the message lists just those.
    if (isStandardOutput(options.target) && !output::outputKind(*options.output).text) {
        QList<output::OutputKind> texts;
        for (const output::OutputKind& file : files)
            if (file.text)
                texts << file;
        return QStringLiteral("\"-\" (die Standardausgabe) gibt es nur für %1.")
            .arg(listOfOptions(texts, QString(), QStringLiteral(" und ")));
    }
    // For several classes, a type not producedOnce writes one file per class. The target must then
    // be an existing folder or "-".
    if (options.classes.size() > 1 && !output::producedOnce(*options.type) &&
        !isStandardOutput(options.target) && !QFileInfo(options.target).isDir())
        return QStringLiteral("Für mehrere Klassen wird je Klasse eine Datei geschrieben: bitte "
                              "einen vorhandenen Ordner angeben.");
    return QString();
}

int refuse(Invocation& invocation, const QString& text) {
    invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << text << '\n';
    return Failed;
}

// Chooses type, classes, race and status on the model as a user would on
// the tab; false when the tab refused (its message was shown).
bool choose(output::PrintModel& model, const ListOptions& options, Invocation& invocation) {
    // readOptions has already made sure type is set.
    const int type = *options.type;
    // A type the tab disables is refused with the club-names message.
    if (!model.listTypeEnabled(type)) {
        refuse(invocation, QStringLiteral("Die Liste der Club-Namen gibt es nicht, solange unter "
                                          "Optionen die DSV-Nummern unterdrückt werden."));
        return false;
    }
    model.chooseListType(type);
    // A single class text goes to acceptClass exactly as typed on the tab. "M" returns
    // ChooseClasses, which needs the window, so the user gets a hint to list the classes instead.
    // Any other result besides Accepted fails with the tab's own message.
    if (options.classes.size() == 1) {
        const output::PrintModel::ClassResult result = model.acceptClass(options.classes.first());
        if (result == output::PrintModel::ClassResult::ChooseClasses)
            refuse(invocation, QStringLiteral("\"M\" wählt auf der Registerkarte mehrere Klassen "
                                              "im Fenster aus; hier bitte die Klassen selbst "
                                              "angeben, etwa --class 1,3,4."));
        if (result != output::PrintModel::ClassResult::Accepted)
            return false;
    } else {
        // Every class must be a number from 1 to 15. The first invalid one is handed to
        // acceptClass only so the tab's wording is shown. Then "M" opens the multi-class choice,
        // as on the tab, and chooseClasses takes the numbers.
        QList<int> classes;
        for (const QString& text : options.classes) {
            int number = 0;
            if (!readNumber(text, 1, 15, number)) {
                model.acceptClass(text); // shows the tab's message
                return false;
            }
            classes << number;
        }
        if (model.acceptClass(QStringLiteral("M")) !=
                output::PrintModel::ClassResult::ChooseClasses ||
            !model.chooseClasses(classes))
            return false;
    }
    // The race is only set when given; acceptRace shows its own message when it refuses.
    if (!options.race.isEmpty() && !model.acceptRace(options.race))
        return false;
    // These settings change the model only when their options were given.
    if (options.status)
        model.setResultStatus(*options.status);
    if (options.blankLines)
        model.setBlankLines(*options.blankLines);
    if (options.columns)
        model.setColumns(*options.columns);
    if (options.boats)
        model.setBoatCount(*options.boats);
    return true;
}

// Type 15: the receipts of every boat of the class, one page each, as one
// PDF file (the program prints them from the entries tab).
int writeReceipts(output::PrintModel& model, store::RegattaViews& views, const ListOptions& options,
                  store::Ui& ui, Invocation& invocation) {
    // Receipts are refused unless they are a PDF for exactly one class.
    if (*options.output != Output::Pdf)
        return refuse(invocation, QStringLiteral("Quittungen gibt es nur als PDF-Datei."));
    if (options.classes.size() != 1)
        return refuse(invocation, QStringLiteral("Quittungen bitte für eine Klasse."));
    // Choosing the entry list lets acceptClass check the class text. The accepted class is then
    // the first entry of selection().
    model.chooseListType(output::EntryList);
    if (model.acceptClass(options.classes.first()) != output::PrintModel::ClassResult::Accepted)
        return Failed;
    const int classNumber = model.selection().first();
    // Class table read from the klass view. receiptPages and the proposed file name take the class
    // name from it.
    store::ClassTable classes;
    classes.reload(views.klass);
    const QStringList keys = output::receiptKeysOfClass(views, classNumber);
    if (keys.isEmpty())
        return refuse(invocation,
                      QStringLiteral("Die Klasse %1 hat keine Boote.").arg(classNumber));
    // Pages built from each boat key, dated today.
    const output::PageModel pages = output::receiptPages(keys, output::programListSettings(),
                                                         classes, views, ui, QDate::currentDate());
    QString folder;
    // Proposed name "Quittungen_" plus the class name plus ".pdf". ListUi turns it into the target
    // file, or a file of that name inside the target folder.
    const QString file =
        output::savePdf(pages,
                        output::proposedFileName(QStringLiteral("Quittungen_"),
                                                 classes[classNumber].name, QStringLiteral(".pdf")),
                        ui, folder);
    if (file.isEmpty())
        return Failed;
    // The confirmation goes to standard output, since receipts cannot be written there.
    invocation.out << output::outputName(Output::Pdf)
                   << " geschrieben: " << QDir::toNativeSeparators(file) << '\n';
    return Success;
}

} // namespace

// The session lives on the heap, owned by PrintSession. model_ and the scratch folder are set up
// later by open().
PrintSession::PrintSession(store::Ui& ui) : session_(std::make_unique<entry::Session>(ui)) {}

// model_ is destroyed first because it was built from the group's views. Discarding only when open
// covers an open() that failed before the group was opened.
PrintSession::~PrintSession() {
    // Whatever the lists chose (a result status) is not kept: the group is
    // left as it was.
    model_.reset();
    if (session_->group().isOpen())
        session_->group().discard();
}

// Checks that the file exists and the scratch folder is valid, then opens the group for inspection
// with the scratch folder as its working folder. Only after that is model_ created, so model() is
// only usable after open() returned true.
bool PrintSession::open(const QString& file, Invocation& invocation) {
    if (!QFileInfo(file).isFile()) {
        refuse(invocation,
               store::missingFileText(
                   file, QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(file)));
        return false;
    }
    if (!scratch_.isValid()) {
        refuse(invocation, QStringLiteral("Es kann kein temporärer Ordner angelegt werden."));
        return false;
    }
    store::FileGroup& group = session_->group();
    group.setWorkingFolder(scratch_.path());
    // A list only reads the group, so it needs no lock: it can be made while
    // the program works on the group.
    if (!group.openFile(QFileInfo(file).absoluteFilePath(), store::FileGroup::Purpose::Inspect))
        return false;
    model_ = std::make_unique<output::PrintModel>(group.views(), session_->ui());
    // The model gets the two values that readStromFaktor and readQualiPKl take from the program
    // settings file.
    const store::IniFile settings(programSettingsFile());
    model_->setCurrentFactor(store::readStromFaktor(settings));
    model_->setQualificationClass(store::readQualiPKl(settings));
    return true;
}

store::RegattaViews& PrintSession::views() {
    return session_->group().views();
}

// Default for --team-discards when it is absent. With no settings file it is 0; otherwise the
// stored TeamStreicher value is clamped to 0..MaxTeamDiscards. With a maximum of 3, a stored 5
// gives 3 and a stored -1 gives 0.
int teamDiscardsSetting() {
    const QString file = programSettingsFile();
    if (file.isEmpty())
        return 0;
    const int stored = store::readSessionSettings(store::IniFile(file)).teamStreicher;
    return std::clamp(stored, 0, scoring::MaxTeamDiscards);
}

namespace {

// A folder of the command's own for the files that go to standard output;
// empty (told) when it cannot be made.
QString standardOutputFolder(const PrintSession& print, Invocation& invocation) {
    // Subfolder "stdout" of the scratch folder. mkpath also succeeds when the folder already
    // exists.
    const QString folder = QDir(print.scratchPath()).filePath(QStringLiteral("stdout"));
    if (QDir().mkpath(folder))
        return folder;
    refuse(invocation, QStringLiteral("Es kann kein temporärer Ordner angelegt werden."));
    return QString();
}

// Usage problems return 2 before anything is opened; a missing group file returns 1.
int runList(Invocation& invocation) {
    ListOptions options;
    const QString problem = readOptions(invocation.options, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, listName);
    if (!isGroupFileArgument(invocation, options.file, listName))
        return UsageError;
    // groupFileExists is the check used here for the group file before the session opens it.
    if (!store::groupFileExists(options.file)) {
        invocation.err
            << ConsoleUi::prefix(store::Icon::Error) << ' '
            << store::missingFileText(
                   options.file,
                   QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(options.file))
            << '\n';
        return Failed;
    }

    // ListUi starts with the command's target. For "-", it is pointed at the stdout folder once
    // the session is open.
    ListUi ui(invocation.err, options.yes, options.target);
    PrintSession print(ui);
    if (!print.open(options.file, invocation))
        return Failed;
    const bool toStandardOutput = isStandardOutput(options.target);
    if (toStandardOutput) {
        const QString folder = standardOutputFolder(print, invocation);
        if (folder.isEmpty())
            return Failed;
        ui.writeInto(folder);
    }
    output::PrintModel& model = print.model();
    // The club table is optional. If it opens, both lambdas hold the shared_ptr, so the table
    // lives as long as the model keeps them.
    if (std::shared_ptr<store::Table> clubs = openClubTable(invocation.err, print.scratchPath()))
        model.setClubNames(
            [clubs](const QString& club, const QString& dsv) {
                return master::clubNameIn(*clubs, club, dsv);
            },
            [clubs](const QString& club) { return master::hasClubIn(*clubs, club); });
    if (options.english)
        model.setLanguageOverride(output::ListLanguage::English);
    // enter() runs after the club names and language are set, so it sees the whole setup.
    model.enter();
    int status = Failed;
    // Receipts skip choose and the writer path entirely; see writeReceipts.
    if (*options.type == output::Receipt) {
        status = writeReceipts(model, print.views(), options, ui, invocation);
    } else if (choose(model, options, invocation)) {
        if (*options.type == output::TeamList)
            model.setTeamDiscards(options.teamDiscards.value_or(teamDiscardsSetting()));
        // Checked in order: the model must allow the output, a writer must exist for it, and only
        // then does the model run.
        if (!model.outputEnabled(*options.output)) {
            refuse(invocation, QStringLiteral("Der Listentyp %1 kann nicht als %2 ausgegeben "
                                              "werden.")
                                   .arg(*options.type)
                                   .arg(output::outputName(*options.output)));
        } else if (std::unique_ptr<output::ListWriter> writer =
                       output::makeListWriter(*options.output);
                   !writer) {
            refuse(invocation, QStringLiteral("Die Ausgabe als %1 ist noch nicht verfügbar.")
                                   .arg(output::outputName(*options.output)));
        } else {
            const output::PrintModel::RunResult result = model.run(*options.output, *writer);
            bool copied = true;
            // One written file per class or list. The copy is evaluated before "&& copied", so a
            // failed copy does not stop the later files, but it still makes the status Failed.
            for (const QString& file : writer->writtenFiles()) {
                if (toStandardOutput)
                    copied = copyToStandardOutput(file, invocation) && copied;
                else
                    invocation.out << output::outputName(*options.output)
                                   << " geschrieben: " << QDir::toNativeSeparators(file) << '\n';
            }
            // Success needs both a complete run and every copy to standard output to have
            // succeeded; anything else stays Failed.
            if (result.complete() && copied)
                status = Success;
        }
    }
    return status;
}

} // namespace

// Builds the option list, then adds one option per file output to it.
Command listCommand() {
    QList<Option> options = {
        {QStringLiteral("type"),
         QStringLiteral("T"),
         QStringLiteral("der Listentyp: 12 Meldeliste, 248 Urkunden-Daten, 131 Einzel-Wettfahrt, "
                        "233 (3 WF), 235 und 238 (4 WF), 245 (6 WF), 246 (15 WF), "
                        "249 Siegerehrung, 250 Presse, 11, 13, 14, 21 bis 26, 240 (nur gedruckt "
                        "bzw. als PDF), 15 Quittungen für alle Boote der Klasse (nur als PDF)"),
         {},
         typeCheck},
        {QStringLiteral("class"), QStringLiteral("N[,N]"),
         QStringLiteral("eine Klasse oder mehrere (wie \"M\" auf der Registerkarte)"),
         QStringLiteral("Nach --class fehlt die Klassen-Nr."),
         [](const QString& value) {
             return value.split(QLatin1Char(','), Qt::SkipEmptyParts).isEmpty()
                        ? QStringLiteral("Nach --class fehlt die Klassen-Nr.")
                        : QString();
         }},
        {QStringLiteral("race"), QStringLiteral("N"),
         QStringLiteral("die Wettfahrt der Einzel-Wettfahrt- und Zieleinlauf-Liste"),
         QStringLiteral("Nach --race fehlt die Wettfahrt-Nr.")},
        {QStringLiteral("status"),
         QStringLiteral("S"),
         QStringLiteral("Ergebnis-Status: 0 vorläufig, 1 Zwischen-, 2 End-Ergebnis"),
         {},
         numberFrom(0, 2, QStringLiteral("Der Ergebnis-Status muss 0, 1 oder 2 sein."))},
        {QStringLiteral("blank-lines"),
         QStringLiteral("N"),
         QStringLiteral("Leerzeilen am Ende der Check-Listen (11, 21, 23)"),
         {},
         numberFrom(0, 150,
                    QStringLiteral("Die Zahl der Leerzeilen muss zwischen 0 und 150 liegen."))},
        {QStringLiteral("columns"),
         QStringLiteral("N"),
         QStringLiteral("Spalten der Listen 21 bis 24: 0 Auto, 1, 2 oder 3"),
         {},
         numberFrom(0, 3, QStringLiteral("Die Spalten müssen 0 (Auto), 1, 2 oder 3 sein."))},
        {QStringLiteral("boats"),
         QStringLiteral("N"),
         QStringLiteral("Max. Anzahl Boote für Zieleinlauf (22, 24); ohne die Angabe die Zahl "
                        "der Meldungen der Klassen"),
         {},
         numberFrom(0, 500, QStringLiteral("Die Zahl der Boote muss zwischen 0 und 500 liegen."))},
        {QStringLiteral("team-discards"),
         QStringLiteral("D"),
         QStringLiteral("Streicher für die Teamwertung (240), 0 bis 3; ohne die Angabe die der "
                        "Einstellung \"TeamStreicher\""),
         {},
         numberFrom(0, scoring::MaxTeamDiscards,
                    QStringLiteral("Die Team-Streicher müssen 0 bis 3 sein."))},
        {QStringLiteral("english"), {}, QStringLiteral("Listenkopf in Englisch")},
        yesOption(QStringLiteral("eine vorhandene Datei überschreiben; die Frage nach zu vielen "
                                 "Wettfahrten für den Listentyp mit \"Ja\" beantworten")),
    };
    // An option for every output that leaves the program as a file, after
    // the class.
    qsizetype at = 2;
    QStringList outputs;
    // Output options are inserted from index 2, right after --type and --class, in the order of
    // fileOutputs(). The synopsis joins them with "|".
    for (const output::OutputKind& file : fileOutputs()) {
        options.insert(at++, {file.option, QStringLiteral("DATEI"), file.optionHelp,
                              QStringLiteral("Nach --%1 fehlt der Dateiname.").arg(file.option)});
        outputs << QStringLiteral("--") + file.option;
    }
    return {QStringLiteral("list"),
            QStringLiteral("DATEI.r04 --type T --class N %1 DATEI").arg(outputs.join(u'|')),
            QStringLiteral("gibt eine Liste aus wie die Registerkarte \"Drucken\""),
            QStringLiteral("Gibt eine Liste der Datei-Gruppe DATEI.r04 aus, wie die Registerkarte "
                           "\"Drucken\" sie ausgibt. Ergebnislisten werten die Klassen vorher im "
                           "Listen-Modus; in die Dateien der Gruppe wird nichts geschrieben."),
            options,
            QStringLiteral("Bei mehreren Klassen ist DATEI ein Ordner; jede Klasse bekommt dort "
                           "den vorgeschlagenen Namen (etwa Erg_Opti A.txt). \"-\" als DATEI "
                           "schreibt die Text- oder HTML-Datei auf die Standardausgabe (bei "
                           "mehreren Klassen nacheinander).\n\n"
                           "Meldungen erscheinen auf der Standardfehlerausgabe.\n"
                           "Rückgabewert: 0 geschrieben, 1 abgelehnt (mit der Meldung der "
                           "Registerkarte) oder die Datei konnte nicht geschrieben werden, "
                           "2 falscher Aufruf."),
            runList};
}

} // namespace cli
