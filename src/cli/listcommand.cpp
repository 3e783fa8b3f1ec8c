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
#include "output/printmodel.h"
#include "scoring/teamresult.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/inifile.h"
#include "store/inifolder.h"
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

const QString listCommand = QStringLiteral("list");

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
    QString saveFileName(const store::FileDialog& dialog) override {
        if (QFileInfo(target_).isDir())
            return QDir(target_).absoluteFilePath(dialog.fileName);
        return QFileInfo(target_).absoluteFilePath();
    }

private:
    QString target_;
};

bool readInteger(const QString& text, int low, int high, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

// Reads the options; an error message (German) when they are not usable.
QString parseOptions(const QStringList& arguments, ListOptions& options) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments[i + 1] : QString();
        auto output = [&](Output kind) -> QString {
            if (!hasValue)
                return QStringLiteral("Nach %1 fehlt der Dateiname.").arg(a);
            if (options.output)
                return QStringLiteral("Bitte nur eine Ausgabe wählen: --pdf, --text oder --html.");
            options.output = kind;
            options.target = value;
            ++i;
            return QString();
        };
        int number = 0;
        if (a == QLatin1String("--type")) {
            if (!hasValue || !readInteger(value, 1, 999, number) || !output::isListType(number))
                return QStringLiteral("\"%1\" ist kein Listentyp (etwa 12, 131, 235, 245).")
                    .arg(value);
            options.type = number;
            ++i;
        } else if (a == QLatin1String("--class")) {
            options.classes = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (!hasValue || options.classes.isEmpty())
                return QStringLiteral("Nach --class fehlt die Klassen-Nr.");
            ++i;
        } else if (a == QLatin1String("--race")) {
            if (!hasValue)
                return QStringLiteral("Nach --race fehlt die Wettfahrt-Nr.");
            options.race = value;
            ++i;
        } else if (a == QLatin1String("--status")) {
            if (!hasValue || !readInteger(value, 0, 2, number))
                return QStringLiteral("Der Ergebnis-Status muss 0, 1 oder 2 sein.");
            options.status = number;
            ++i;
        } else if (a == QLatin1String("--blank-lines")) {
            if (!hasValue || !readInteger(value, 0, 150, number))
                return QStringLiteral("Die Zahl der Leerzeilen muss zwischen 0 und 150 liegen.");
            options.blankLines = number;
            ++i;
        } else if (a == QLatin1String("--columns")) {
            if (!hasValue || !readInteger(value, 0, 3, number))
                return QStringLiteral("Die Spalten müssen 0 (Auto), 1, 2 oder 3 sein.");
            options.columns = number;
            ++i;
        } else if (a == QLatin1String("--boats")) {
            if (!hasValue || !readInteger(value, 0, 500, number))
                return QStringLiteral("Die Zahl der Boote muss zwischen 0 und 500 liegen.");
            options.boats = number;
            ++i;
        } else if (a == QLatin1String("--team-discards")) {
            if (!hasValue || !readInteger(value, 0, scoring::MaxTeamDiscards, number))
                return QStringLiteral("Die Team-Streicher müssen 0 bis 3 sein.");
            options.teamDiscards = number;
            ++i;
        } else if (a == QLatin1String("--pdf")) {
            const QString problem = output(Output::Pdf);
            if (!problem.isEmpty())
                return problem;
        } else if (a == QLatin1String("--text")) {
            const QString problem = output(Output::Text);
            if (!problem.isEmpty())
                return problem;
        } else if (a == QLatin1String("--html")) {
            const QString problem = output(Output::Html);
            if (!problem.isEmpty())
                return problem;
        } else if (a == QLatin1String("--english")) {
            options.english = true;
        } else if (a == QLatin1String("--yes") || a == QLatin1String("-y")) {
            options.yes = true;
        } else if (const QString refused =
                       takeFileArgument(a, options.file, QStringLiteral("list"));
                   !refused.isEmpty()) {
            return refused;
        }
    }
    if (options.file.isEmpty())
        return QStringLiteral("\"list\" erwartet 1 Argument(e), nicht 0.");
    if (!options.type)
        return QStringLiteral("Der Listentyp fehlt: --type T.");
    if (options.classes.isEmpty())
        return QStringLiteral("Die Klasse fehlt: --class N.");
    if (!options.output)
        return QStringLiteral("Die Ausgabe fehlt: --pdf DATEI, --text DATEI oder --html DATEI.");
    if (options.classes.size() > 1 && !output::producedOnce(*options.type) &&
        !QFileInfo(options.target).isDir())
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
    const int type = *options.type;
    if (!model.listTypeEnabled(type)) {
        refuse(invocation, QStringLiteral("Die Liste der Club-Namen gibt es nicht, solange unter "
                                          "Optionen die DSV-Nummern unterdrückt werden."));
        return false;
    }
    model.chooseListType(type);
    if (options.classes.size() == 1) {
        const output::PrintModel::ClassResult result = model.acceptClass(options.classes.first());
        if (result == output::PrintModel::ClassResult::ChooseClasses)
            refuse(invocation, QStringLiteral("\"M\" wählt auf der Registerkarte mehrere Klassen "
                                              "im Fenster aus; hier bitte die Klassen selbst "
                                              "angeben, etwa --class 1,3,4."));
        if (result != output::PrintModel::ClassResult::Accepted)
            return false;
    } else {
        QList<int> classes;
        for (const QString& text : options.classes) {
            int number = 0;
            if (!readInteger(text, 1, 15, number)) {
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
    if (!options.race.isEmpty() && !model.acceptRace(options.race))
        return false;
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
    if (*options.output != Output::Pdf)
        return refuse(invocation, QStringLiteral("Quittungen gibt es nur als PDF-Datei."));
    if (options.classes.size() != 1)
        return refuse(invocation, QStringLiteral("Quittungen bitte für eine Klasse."));
    model.chooseListType(output::EntryList);
    if (model.acceptClass(options.classes.first()) != output::PrintModel::ClassResult::Accepted)
        return Failed;
    const int classNumber = model.selection().first();
    store::ClassTable classes;
    classes.reload(views.klass);
    const QStringList keys = output::receiptKeysOfClass(views, classNumber);
    if (keys.isEmpty())
        return refuse(invocation,
                      QStringLiteral("Die Klasse %1 hat keine Boote.").arg(classNumber));
    const output::PageModel pages = output::receiptPages(keys, output::programListSettings(),
                                                         classes, views, ui, QDate::currentDate());
    QString folder;
    const QString file =
        output::savePdf(pages,
                        output::proposedFileName(QStringLiteral("Quittungen_"),
                                                 classes[classNumber].name, QStringLiteral(".pdf")),
                        ui, folder);
    if (file.isEmpty())
        return Failed;
    invocation.out << output::outputName(Output::Pdf)
                   << " geschrieben: " << QDir::toNativeSeparators(file) << '\n';
    return Success;
}

} // namespace

QString listDescription() {
    return QStringLiteral(
        "Gibt eine Liste der Datei-Gruppe DATEI.r04 aus, wie die Registerkarte \"Drucken\"\n"
        "sie ausgibt. Ergebnislisten werten die Klassen vorher im Listen-Modus; in die\n"
        "Dateien der Gruppe wird nichts geschrieben.\n\n"
        "  --type T         der Listentyp: 12 Meldeliste, 248 Urkunden-Daten,\n"
        "                   131 Einzel-Wettfahrt, 233 (3 WF), 235 und 238 (4 WF),\n"
        "                   245 (6 WF), 246 (15 WF), 249 Siegerehrung, 250 Presse,\n"
        "                   11, 13, 14, 21 bis 26, 240 (nur gedruckt bzw. als PDF),\n"
        "                   15 Quittungen für alle Boote der Klasse (nur als PDF)\n"
        "  --class N[,N]    eine Klasse oder mehrere (wie \"M\" auf der Registerkarte)\n"
        "  --pdf DATEI      als PDF-Datei\n"
        "  --text DATEI     als Text-Datei (Tabulator-getrennt, Windows-1252)\n"
        "  --html DATEI     als HTML-Datei\n"
        "                   Bei mehreren Klassen ist DATEI ein Ordner; jede Klasse\n"
        "                   bekommt dort den vorgeschlagenen Namen (etwa Erg_Opti A.txt).\n"
        "  --race N         die Wettfahrt der Einzel-Wettfahrt- und Zieleinlauf-Liste\n"
        "  --status S       Ergebnis-Status: 0 vorläufig, 1 Zwischen-, 2 End-Ergebnis\n"
        "  --blank-lines N  Leerzeilen am Ende der Check-Listen (11, 21, 23)\n"
        "  --columns N      Spalten der Listen 21 bis 24: 0 Auto, 1, 2 oder 3\n"
        "  --boats N        Max. Anzahl Boote für Zieleinlauf (22, 24); ohne die Angabe\n"
        "                   die Zahl der Meldungen der Klassen\n"
        "  --team-discards D\n"
        "                   Streicher für die Teamwertung (240), 0 bis 3; ohne die\n"
        "                   Angabe die der Einstellung \"TeamStreicher\"\n"
        "  --english        Listenkopf in Englisch\n"
        "  --yes            eine vorhandene Datei überschreiben; die Frage nach zu\n"
        "                   vielen Wettfahrten für den Listentyp mit \"Ja\" beantworten\n\n"
        "Meldungen erscheinen auf der Standardfehlerausgabe.\n"
        "Rückgabewert: 0 geschrieben, 1 abgelehnt (mit der Meldung der Registerkarte)\n"
        "oder die Datei konnte nicht geschrieben werden, 2 falscher Aufruf.");
}

PrintSession::PrintSession(store::Ui& ui) : session_(std::make_unique<entry::Session>(ui)) {}

PrintSession::~PrintSession() {
    // Whatever the lists chose (a result status) is not kept: the group is
    // left as it was.
    model_.reset();
    if (session_->group().isOpen())
        session_->group().discard();
}

bool PrintSession::open(const QString& file, Invocation& invocation) {
    if (!QFileInfo(file).isFile()) {
        refuse(invocation, QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(file));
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
    const store::IniFile settings(programSettingsFile());
    model_->setCurrentFactor(store::readStromFaktor(settings));
    model_->setQualificationClass(store::readQualiPKl(settings));
    return true;
}

store::RegattaViews& PrintSession::views() {
    return session_->group().views();
}

int teamDiscardsSetting() {
    const QString file = programSettingsFile();
    if (file.isEmpty())
        return 0;
    const int stored = store::readSessionSettings(store::IniFile(file)).teamStreicher;
    return std::clamp(stored, 0, scoring::MaxTeamDiscards);
}

int runList(Invocation& invocation) {
    ListOptions options;
    const QString problem = parseOptions(invocation.arguments, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, listCommand);
    if (!isGroupFileArgument(invocation, options.file, listCommand))
        return UsageError;
    if (!store::groupFileExists(options.file)) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' '
                       << QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(options.file)
                       << '\n';
        return Failed;
    }

    ListUi ui(invocation.err, options.yes, options.target);
    PrintSession print(ui);
    if (!print.open(options.file, invocation))
        return Failed;
    output::PrintModel& model = print.model();
    if (std::shared_ptr<store::Table> clubs = openClubTable(invocation.err, print.scratchPath()))
        model.setClubNames(
            [clubs](const QString& club, const QString& dsv) {
                return master::clubNameIn(*clubs, club, dsv);
            },
            [clubs](const QString& club) { return master::hasClubIn(*clubs, club); });
    if (options.english)
        model.setLanguageOverride(output::ListLanguage::English);
    model.enter();
    int status = Failed;
    if (*options.type == output::Receipt) {
        status = writeReceipts(model, print.views(), options, ui, invocation);
    } else if (choose(model, options, invocation)) {
        if (*options.type == output::TeamList)
            model.setTeamDiscards(options.teamDiscards.value_or(teamDiscardsSetting()));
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
            for (const QString& file : writer->writtenFiles())
                invocation.out << output::outputName(*options.output)
                               << " geschrieben: " << QDir::toNativeSeparators(file) << '\n';
            if (result.complete())
                status = Success;
        }
    }
    return status;
}

} // namespace cli
