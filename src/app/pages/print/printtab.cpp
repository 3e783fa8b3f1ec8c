/*
 * Builds the print tab's widgets, forwards each user change to output::PrintModel and redraws
 * every widget from the model in showState whenever the model emits stateChanged. The showing_
 * flag is what keeps that loop closed: showState sets it while it fills the widgets, and every
 * handler that would fire on a programmatic change returns without calling the model while it is
 * set. Each control whose visibility and enabling the model decides is registered in controls_
 * under its output::Control, and its label in labels_, so showState can apply model_.shown() and
 * model_.enabled() to all of them in one loop. The output buttons run the ListWriter kept in
 * writers_ for their output, and the site buttons write or publish the results web site.
 */
#include "app/pages/print/printtab.h"

#include "app/dialogs/classselectiondialog.h"
#include "app/frame/tabaccesskeys.h"
#include "app/widgets/classnumberfield.h"
#include "app/widgets/enterastab.h"
#include "app/widgets/hint.h"
#include "app/widgets/radiogroups.h"
#include "entry/classselection.h"
#include "output/listwriter.h"
#include "output/results/headingtexts.h"
#include "output/site/sitecontent.h"
#include "store/classtable.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

using output::Control;
using output::Output;

namespace {

// Sets the object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The range is set before the value, so the value is checked against the given bounds and not
// against QSpinBox's default range of 0 to 99.
QSpinBox* spinBox(const char* name, int low, int high, int value) {
    auto* box = named(new QSpinBox, name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// Hint of the team-discards spin box, attached in createOptions.
const QString teamDiscardsHint = QStringLiteral(
    "Anzahl Team-Streicher. Pro Team werden die Boote mit den schlechtesten  Gesamtpunkten "
    "gestrichen und in der Teamwertung nicht berücksichtigt.");

} // namespace

// The writers are made before the layout and the first showState, because showState enables an
// output button only where writers_ holds a writer for it.
PrintTab::PrintTab(output::PrintModel& model, store::RegattaViews& views, QWidget* parent)
    : QWidget(parent), views_(views), model_(model) {
    setObjectName(QStringLiteral("TSheetDrucken"));
    // One writer per output from the shared factory; setWriter may later replace any of them.
    for (const output::OutputKind& output : output::outputs())
        writers_[output.output] = output::makeListWriter(output.output);

    auto* columns = new QHBoxLayout;
    columns->addWidget(createTypePanel());
    auto* middle = new QVBoxLayout;
    middle->addWidget(createClassRow());
    middle->addWidget(createOptions());
    middle->addStretch(1);
    columns->addLayout(middle, 1);
    columns->addWidget(createClassSettings(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(createButtons());

    // Every change of the model redraws the whole tab; no widget is updated on its own.
    connect(&model_, &output::PrintModel::stateChanged, this, &PrintTab::showState);
    EnterAsTab::install(this);
    tabToCheckedRadio(this);
    new TabAccessKeys(this);
    // First fill, so the widgets show the model before any stateChanged arrives.
    showState();
}

PrintTab::~PrintTab() = default;

// Calls showState so the output button follows the new writer: a null writer disables it, and
// runOutput then does nothing for that output.
void PrintTab::setWriter(Output output, std::unique_ptr<output::ListWriter> writer) {
    writers_[output] = std::move(writer);
    showState();
}

// Left panel: one radio button per list group and a stacked page per group holding that group's
// list types. showState shows page group - 1, so the groups from output::listGroups() must be
// numbered 1, 2, … in the order they are added here.
QWidget* PrintTab::createTypePanel() {
    auto* box = named(new QGroupBox, "PaRep");
    auto* layout = new QVBoxLayout(box);
    auto* groups = new QButtonGroup(this);
    panels_ = new QStackedWidget;
    for (const output::ListGroup& group : output::listGroups()) {
        auto* button = new QRadioButton(group.caption);
        button->setObjectName(group.button);
        setHint(button, output::listGroupHint);
        // The group number is the button id, which idToggled passes to selectGroup.
        groups->addButton(button, group.number);
        groupButtons_[group.number] = button;
        layout->addWidget(button);

        auto* panel = new QGroupBox(group.boxCaption);
        panel->setObjectName(group.panel);
        auto* types = new QVBoxLayout(panel);
        // Each page has its own exclusive group, so every page keeps one checked type; showState
        // checks the one model_.panelType() names for that group.
        auto* typeGroup = new QButtonGroup(panel);
        for (const output::ListTypeButton& type : output::listTypeButtons(group.number)) {
            auto* typeButton = new QRadioButton(type.caption);
            typeButton->setObjectName(type.button);
            // Keyed by object name, because showState finds the buttons again from
            // output::listTypeButtons() by that name.
            typeButtons_[type.button] = typeButton;
            typeGroup->addButton(typeButton);
            types->addWidget(typeButton);
            const int code = type.code;
            // toggled fires for the button switched off as well as the one switched on; only the
            // one switched on, and only outside showState, reaches the model. Switching from type
            // A to B thus gives one selectListType(B).
            connect(typeButton, &QRadioButton::toggled, this, [this, code](bool on) {
                if (on && !showing_)
                    model_.selectListType(code);
            });
        }
        types->addStretch(1);
        panels_->addWidget(panel);
    }
    connect(groups, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !showing_)
            model_.selectGroup(id);
    });
    layout->addWidget(panels_, 1);
    return box;
}

QWidget* PrintTab::createClassRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    classField_ = new ClassNumberField({QStringLiteral("EdDrKlNr"), QStringLiteral("EdDrKlName"),
                                        QStringLiteral("LBoxDrKlNr"), QStringLiteral("&Kl-Nr"),
                                        QStringLiteral("Klassen-Nr. eingeben (1 bis 15), \"M\" "
                                                       "für mehrere Klassen.|Doppelklick: Liste "
                                                       "der Klassen."),
                                        QStringLiteral("Klasse wählen.")});
    classField_->setMaxLength(0);
    // Typing in the field drops the class the model had accepted; a class counts again only once a
    // choice is applied through applyClass.
    connect(classField_, &ClassNumberField::typed, this, [this] {
        model_.clearClass();
        showState();
    });
    connect(classField_, &ClassNumberField::choiceApplied, this, &PrintTab::applyClass);
    layout->addWidget(classField_, 1);

    auto* raceLabel = new QLabel(QStringLiteral("&Wf-Nr"));
    race_ = named(new QLineEdit, "EdDrWfNr");
    race_->setMaxLength(3);
    // Room for four "M" plus 12 pixels of frame, for a race number of at most three characters.
    race_->setMaximumWidth(race_->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 12);
    raceLabel->setBuddy(race_);
    // editingFinished fires on Return and again when focus leaves, so only modified text is sent.
    // The flag is cleared first, because showState overwrites the field only while it is
    // unmodified, and the model's text must be able to replace the entry.
    connect(race_, &QLineEdit::editingFinished, this, [this] {
        if (race_->isModified()) {
            race_->setModified(false);
            model_.acceptRace(race_->text());
        }
    });
    // labels_ lets showState hide the label together with its widget.
    labels_[race_] = raceLabel;
    layout->addWidget(raceLabel);
    layout->addWidget(race_);

    auto* copiesLabel = new QLabel(QStringLiteral("Ko&pien"));
    copies_ = spinBox("SpinEdDrKop", 1, 99, 1);
    copiesLabel->setBuddy(copies_);
    // valueChanged also fires when showState calls setValue, hence the showing_ check.
    connect(copies_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!showing_)
            model_.setCopies(n);
    });
    labels_[copies_] = copiesLabel;
    layout->addWidget(copiesLabel);
    layout->addWidget(copies_);
    controls_[Control::EdDrWfNr] = race_;
    controls_[Control::SpinEdDrKop] = copies_;
    return row;
}

QWidget* PrintTab::createOptions() {
    auto* box = new QWidget;
    auto* form = new QFormLayout(box);
    // Makes the label the widget's buddy, so the '&' letter of the caption focuses the widget, and
    // registers label and control for showState.
    auto addRow = [&](const QString& caption, QWidget* widget, Control control) {
        auto* label = new QLabel(caption);
        // A combo box would otherwise be known by its current item.
        widget->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        label->setBuddy(widget);
        labels_[widget] = label;
        controls_[control] = widget;
        form->addRow(label, widget);
    };
    blankLines_ = spinBox("SpinEdDrLeerZ", 0, 150, 0);
    connect(blankLines_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!showing_)
            model_.setBlankLines(n);
    });
    addRow(QStringLiteral("&Leerzeilen"), blankLines_, Control::SpinEdDrLeerZ);
    columns_ = named(new QComboBox, "CbDrSpalt");
    columns_->addItems(
        {QStringLiteral("Auto"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Index 0 is "Auto", 1 to 3 a fixed number of columns; the index goes to the model as it is,
    // and showState sets o.columns back as the index.
    connect(columns_, &QComboBox::currentIndexChanged, this, [this](int n) {
        if (!showing_)
            model_.setColumns(n);
    });
    addRow(QStringLiteral("&Spalten"), columns_, Control::CbDrSpalt);
    sailors_ = named(new QComboBox, "CbDrSeg");
    sailors_->addItems({QStringLiteral("Alle"), QStringLiteral("Nur mit Check-In"),
                        QStringLiteral("Nur ohne Check-In")});
    // activated fires only on a user's choice, never on setCurrentIndex, so this handler needs no
    // showing_ check.
    connect(sailors_, &QComboBox::activated, this, [this](int n) { model_.setSailors(n); });
    addRow(QStringLiteral("Segler dr&ucken"), sailors_, Control::CbDrSeg);
    boats_ = spinBox("SpinEdDrBoote", 0, 500, 0);
    connect(boats_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!showing_)
            model_.setBoatCount(n);
    });
    addRow(QStringLiteral("Max. Anzahl Boote für Zieleinlauf"), boats_, Control::SpinEdDrBoote);
    teamDiscards_ = spinBox("SpinEdTeamStreich", 0, 3, 0);
    connect(teamDiscards_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!showing_)
            model_.setTeamDiscards(n);
    });
    addRow(QStringLiteral("Streicher für Teamwertung"), teamDiscards_, Control::SpinEdTeamStreich);
    setHint(teamDiscards_, teamDiscardsHint);

    entryColumns_ = named(new QGroupBox(QStringLiteral("Drucken von ...")), "GrBoxDr2");
    auto* entryLayout = new QVBoxLayout(entryColumns_);
    // Each choice with its object name and caption. entryControls below must list the Control of
    // each choice in the same order, since both are walked with the one index i.
    const std::pair<output::EntryColumns, std::pair<const char*, const char*>> entryChoices[] = {
        {output::EntryColumns::ClubNames, {"RbDrClubName", "Segelclub-Namen oder ..."}},
        {output::EntryColumns::BoatType, {"RbDrBoot", "Bootstyp, Klassen-Zuordnung"}},
        {output::EntryColumns::YardstickReason, {"RbDrYstK", "Grund für Yardstick-Korrektur"}},
        {output::EntryColumns::OrcFactors, {"RbDrORC", "ORC Club mit Faktoren"}}};
    const Control entryControls[] = {Control::RbDrClubName, Control::RbDrBoot, Control::RbDrYstK,
                                     Control::RbDrORC};
    int i = 0;
    for (const auto& [choice, texts] : entryChoices) {
        auto* button = new QRadioButton(QString::fromUtf8(texts.second));
        button->setObjectName(QString::fromLatin1(texts.first));
        entryLayout->addWidget(button);
        entryColumnButtons_[choice] = button;
        controls_[entryControls[i++]] = button;
        // Copied into a plain variable, because a structured binding cannot be captured by a
        // lambda before C++20.
        const output::EntryColumns chosen = choice;
        connect(button, &QRadioButton::toggled, this, [this, chosen](bool on) {
            if (on && !showing_)
                model_.setEntryColumns(chosen);
        });
    }
    controls_[Control::GrBoxDr2] = entryColumns_;
    form->addRow(entryColumns_);

    prizeScope_ = named(new QGroupBox(QStringLiteral("Drucken ...")), "GrBoxDr3");
    auto* prizeLayout = new QVBoxLayout(prizeScope_);
    const std::pair<output::PrizeScope, std::pair<const char*, const char*>> prizeChoices[] = {
        {output::PrizeScope::AllBoats, {"RBtnDrAlleBoote", "Alle Boote der Klasse"}},
        {output::PrizeScope::FirstThird, {"RBtnDrErstesDrittel", "Das erste Drittel der Boote"}},
        {output::PrizeScope::FirstBoats, {"RBtnDrErsteBoote", "Die ersten"}}};
    // Made before the loop so the "Die ersten" row can hold it; showState sets its maximum from
    // model_.prizeCountMaximum().
    prizeCount_ = spinBox("SpinEdDrAnzahl", 1, 500, 1);
    // It has no buddy label, so it is given a name of its own.
    prizeCount_->setAccessibleName(QStringLiteral("Anzahl Boote"));
    connect(prizeCount_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!showing_)
            model_.setPrizeCount(n);
    });
    for (const auto& [choice, texts] : prizeChoices) {
        auto* button = new QRadioButton(QString::fromUtf8(texts.second));
        button->setObjectName(QString::fromLatin1(texts.first));
        prizeButtons_[choice] = button;
        const output::PrizeScope chosen = choice;
        connect(button, &QRadioButton::toggled, this, [this, chosen](bool on) {
            if (on && !showing_)
                model_.setPrizeScope(chosen);
        });
        // Laid out in one row so it reads "Die ersten [n] Boote".
        if (choice == output::PrizeScope::FirstBoats) {
            auto* row = new QHBoxLayout;
            row->addWidget(button);
            row->addWidget(prizeCount_);
            row->addWidget(new QLabel(QStringLiteral("Boote")));
            row->addStretch(1);
            prizeLayout->addLayout(row);
        } else {
            prizeLayout->addWidget(button);
        }
    }
    // The prize radio buttons are not registered themselves; they are shown and enabled with their
    // group box.
    controls_[Control::GrBoxDr3] = prizeScope_;
    controls_[Control::SpinEdDrAnzahl] = prizeCount_;
    form->addRow(prizeScope_);

    withoutClub_ =
        named(new QCheckBox(QStringLiteral("Ohne Club-Abkürz. u. DSV-Nr.")), "CbDrSiegEhr");
    connect(withoutClub_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            model_.setWithoutClub(on);
    });
    homeTown_ = named(new QCheckBox(QStringLiteral("Wohnort des Steuermannes")), "CbDrPresse");
    connect(homeTown_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            model_.setHomeTown(on);
    });
    controls_[Control::CbDrSiegEhr] = withoutClub_;
    controls_[Control::CbDrPresse] = homeTown_;
    form->addRow(withoutClub_);
    form->addRow(homeTown_);
    return box;
}

QWidget* PrintTab::createClassSettings() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* statusRow = new QHBoxLayout;
    auto* statusLabel = new QLabel(QStringLiteral("&Ergebnis-Status"));
    status_ = named(new QComboBox, "CbDrErg");
    status_->addItems(output::resultStatusItems());
    statusLabel->setBuddy(status_);
    status_->setAccessibleName(QStringLiteral("Ergebnis-Status"));
    labels_[status_] = statusLabel;
    // activated, like the sailors box, so showState's setCurrentIndex sends nothing back.
    connect(status_, &QComboBox::activated, this, [this](int n) { model_.setResultStatus(n); });
    statusRow->addWidget(statusLabel);
    statusRow->addWidget(status_, 1);
    layout->addLayout(statusRow);
    controls_[Control::CbDrErg] = status_;

    endOfList_ =
        named(new QGroupBox(QStringLiteral("Drucken am Ende der Liste ...")), "GrBoxDrEnde");
    auto* endLayout = new QVBoxLayout(endOfList_);
    wind_ = named(new QCheckBox(QStringLiteral("Wind- und Bahn-Daten")), "CbDrWind");
    raceTimes_ = named(new QCheckBox(QStringLiteral("Wettfahrt-Zeiten")), "CbDrWfZeit");
    notes_ = named(new QCheckBox(QStringLiteral("Hinweis zur Regatta")), "CbDrRegHinweis");
    for (QCheckBox* check : {wind_, raceTimes_, notes_}) {
        endLayout->addWidget(check);
        // toggled, not clicked: a screen reader's toggle action does not click.
        connect(check, &QCheckBox::toggled, this, [this] {
            if (showing_)
                return;
            // The three boxes share one handler that rebuilds the whole mask from all three
            // states. With wind and notes ticked the model gets Wind | Notes, whichever box was
            // clicked.
            model_.setEndOfList((wind_->isChecked() ? output::EndOfList::Wind : 0) |
                                (raceTimes_->isChecked() ? output::EndOfList::RaceTimes : 0) |
                                (notes_->isChecked() ? output::EndOfList::Notes : 0));
        });
    }
    controls_[Control::GrBoxDrEnde] = endOfList_;
    controls_[Control::CbDrWind] = wind_;
    controls_[Control::CbDrWfZeit] = raceTimes_;
    controls_[Control::CbDrRegHinweis] = notes_;
    layout->addWidget(endOfList_);

    notePanel_ = named(new QGroupBox, "PaDrHinweis");
    auto* noteLayout = new QVBoxLayout(notePanel_);
    auto* noteLabel = new QLabel(QStringLiteral("Hinweis für die Ergebnisliste dieser Klasse ..."));
    note_ = named(new QPlainTextEdit, "MemoDrHinweis");
    note_->setTabChangesFocus(true);
    noteLabel->setBuddy(note_);
    labels_[note_] = noteLabel;
    // Each keystroke goes to the model as an edit; it is kept or dropped only by the two buttons
    // below, whose enabled state comes from model_.noteButtonsEnabled().
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            model_.editNote(note_->toPlainText());
    });
    noteSave_ = named(new QPushButton(QStringLiteral("Übernehmen")), "BtnDrHwSpei");
    noteCancel_ = named(new QPushButton(QStringLiteral("Abbrechen")), "BtnDrHwAbr");
    connect(noteSave_, &QPushButton::clicked, &model_, &output::PrintModel::saveNote);
    connect(noteCancel_, &QPushButton::clicked, &model_, &output::PrintModel::discardNote);
    auto* noteButtons = new QHBoxLayout;
    noteButtons->addStretch(1);
    noteButtons->addWidget(noteSave_);
    noteButtons->addWidget(noteCancel_);
    noteLayout->addWidget(noteLabel);
    noteLayout->addWidget(note_, 1);
    noteLayout->addLayout(noteButtons);
    // The panel, not the edit, is registered, so the model shows or hides label, text and buttons
    // together; showState always keeps this panel enabled.
    controls_[Control::MemoDrHinweis] = notePanel_;
    layout->addWidget(notePanel_, 1);

    auto* descriptionBox = new QGroupBox(QStringLiteral(" Bescheibung ..."));
    auto* descriptionLayout = new QVBoxLayout(descriptionBox);
    description_ = named(new QPlainTextEdit, "Description");
    // Read-only and out of the tab order; showState fills it with the model's description, one
    // line per entry.
    description_->setReadOnly(true);
    description_->setAccessibleName(QStringLiteral("Bescheibung"));
    description_->setFocusPolicy(Qt::NoFocus);
    descriptionLayout->addWidget(description_);
    layout->addWidget(descriptionBox, 1);
    return box;
}

QWidget* PrintTab::createButtons() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    // A button for every output, in the order of the list of outputs.
    for (const output::OutputKind& output : output::outputs()) {
        auto* button = new QPushButton(output.caption);
        button->setObjectName(output.button);
        outputButtons_[output.output] = button;
        const Output chosen = output.output;
        // The output is captured by value, so each button runs its own output.
        connect(button, &QPushButton::clicked, this, [this, chosen] { runOutput(chosen); });
        layout->addWidget(button);
    }
    // Every class at once, beside the lists of one: its key is the only
    // free letter of the caption ("&Wf-Nr" and "&Spalten" have the others).
    auto* site = named(new QPushButton(QStringLiteral("Webse&ite…")), "BtnDrWeb");
    setHint(site, QStringLiteral("Ergebnis-Webseite|Die Ergebnisse, Meldelisten und Wettfahrten "
                                 "aller Klassen als Webseite in einen Ordner schreiben."));
    // Same path as the menu command: makeSite.
    connect(site, &QPushButton::clicked, this, &PrintTab::makeSite);
    layout->addSpacing(12);
    layout->addWidget(site);
    auto* publish = named(new QPushButton(QStringLiteral("Veröffentlichen…")), "BtnDrVeroeff");
    setHint(publish, QStringLiteral("Ergebnisse veröffentlichen|Die Ergebnis-Webseite auf den "
                                    "Server des Clubs laden: nur, was sich geändert hat."));
    // Without a publish hook the button does nothing.
    connect(publish, &QPushButton::clicked, this, [this] {
        if (siteHooks_.publish)
            siteHooks_.publish();
    });
    layout->addWidget(publish);
    return row;
}

// A folder chosen through the hook or a plain directory dialog; an empty result, as on cancel,
// ends here with the focus back in the class field.
void PrintTab::makeSite() {
    const QString folder =
        siteHooks_.chooseFolder
            ? siteHooks_.chooseFolder()
            : QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner für die "
                                                                     "Ergebnis-Webseite"));
    if (folder.isEmpty()) {
        classField_->setFocus();
        return;
    }
    output::SiteRequest request;
    // The settings come from the same source the writers use before each run, or else from the
    // program's list settings.
    request.settings = listSettings_ ? listSettings_() : output::programListSettings();
    request.createdAt = QDateTime::currentDateTime();
    // Without a data-time hook the data count as of the moment the site is made.
    request.dataTime = siteHooks_.dataTime ? siteHooks_.dataTime() : request.createdAt;
    QStringList notScored;
    // The request points at this local list, which writeSite fills with the classes it could not
    // score yet; the request must not outlive this call.
    request.notScoredYet = &notScored;
    const QStringList files = model_.writeSite(folder, request);
    // The classes without results are named once here, not in a box each.
    const QString unscored =
        notScored.isEmpty()
            ? QString()
            : QStringLiteral("Noch keine Wertung: %1.\r").arg(notScored.join(QStringLiteral(", ")));
    // Asks only when some file was written, and "\r" separates the lines of the message. With 12
    // files and two unscored classes the text names the folder, "(12 Dateien)", then "Noch keine
    // Wertung: …" and the question.
    if (!files.isEmpty() &&
        model_.ui().message(
            store::Icon::Confirmation,
            QStringLiteral("Die Ergebnis-Webseite steht im Ordner \"%1\" (%2 Dateien).\r")
                    .arg(QDir::toNativeSeparators(folder))
                    .arg(files.size()) +
                unscored + QStringLiteral("\rJetzt im Web-Browser ansehen?"),
            store::Buttons::YesNo) == store::Answer::Yes) {
        // The site opens at index.html in the chosen folder, through the window's hook or else the
        // desktop's default handler for the file URL.
        const QString index = QDir(folder).filePath(QStringLiteral("index.html"));
        if (siteHooks_.showInBrowser)
            siteHooks_.showInBrowser(index);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(index));
    }
    classField_->setFocus();
}

// Clears the model's class and both text fields, then has the model start over as on entering the
// tab.
void PrintTab::reset() {
    model_.clearClass();
    classField_->setText(QString());
    race_->clear();
    model_.enter();
}

// Spontaneous show events come from the window system, as when a minimised window is restored;
// only a show by the application itself, such as switching to this tab, enters the model and puts
// the focus in the class field.
void PrintTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    model_.enter();
    classField_->setFocus();
}

// The model decides after each class entry where the focus goes next. It is read after the class
// dialog, since that choice can change it.
void PrintTab::applyClass(const QString& text) {
    const output::PrintModel::ClassResult result = model_.acceptClass(text);
    if (result == output::PrintModel::ClassResult::ChooseClasses)
        chooseClasses();
    if (model_.focus() == output::PrintModel::Focus::Race)
        race_->setFocus();
    else if (model_.focus() == output::PrintModel::Focus::Copies)
        copies_->setFocus();
    else
        classField_->setFocus();
}

// "M": the class selection, ticked as the print selection stands.
void PrintTab::chooseClasses() {
    // A fresh class table from the regatta's class view, ticked from the model's selection for
    // slots 1 up to Slots - 1; slot 0 is left as reload sets it.
    store::ClassTable classes;
    classes.reload(views_.klass);
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        classes[n].chosenForPrint = model_.selection().contains(n);
    // Whether only primary classes may be chosen depends on the current list type.
    entry::ClassSelection selection(classes, entry::ClassSelection::Purpose::Print,
                                    output::primaryClassesOnly(model_.listType()));
    ClassSelectionDialog dialog(this);
    const QString chosen = dialog.choose(selection);
    // A null result, as on cancel, drops the class; a non-null result is parsed even if empty.
    if (chosen.isNull()) {
        model_.clearClass();
        showState();
        return;
    }
    QList<int> numbers;
    // The dialog returns a comma list: "3, 5,,7" gives 3, 5 and 7, and a part that is no number
    // gives 0 by QString::toInt.
    for (const QString& part : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers << part.trimmed().toInt();
    model_.chooseClasses(numbers);
}

// The settings are fetched anew before each run, so a change made elsewhere applies to the next
// list. Without a writer nothing runs, yet the focus still returns to the class field.
void PrintTab::runOutput(Output output) {
    output::ListWriter* writer = writers_[output].get();
    if (writer) {
        if (listSettings_)
            writer->setSettings(listSettings_());
        model_.run(output, *writer);
    }
    classField_->setFocus();
}

// Null for a control that was never registered.
QWidget* PrintTab::control(Control control) const {
    const auto it = controls_.find(control);
    return it == controls_.end() ? nullptr : it->second;
}

void PrintTab::showState() {
    showing_ = true;
    const int group = model_.group();
    // A group number without a button leaves the group buttons as they are.
    if (auto it = groupButtons_.find(group); it != groupButtons_.end())
        it->second->setChecked(true);
    panels_->setCurrentIndex(group - 1);
    for (const output::ListTypeButton& type : output::listTypeButtons()) {
        QRadioButton* button = typeButtons_[type.button];
        button->setEnabled(model_.listTypeEnabled(type.code));
        // Each page checks the type the model keeps for its group, so a hidden page keeps its own
        // choice.
        if (type.code == model_.panelType(type.group))
            button->setChecked(true);
    }
    classField_->setEnabled(model_.classFieldEnabled());
    // Left alone while the user is editing, so a redraw in the middle of typing does not undo it.
    if (!classField_->isModified())
        classField_->setText(model_.classNumberText());
    classField_->setClassName(model_.className());
    classField_->setListLines(model_.pickList());
    if (!race_->isModified())
        race_->setText(model_.raceText());

    const output::PrintOptions& o = model_.options();
    copies_->setValue(o.copies);
    blankLines_->setValue(o.blankLines);
    columns_->setCurrentIndex(o.columns);
    sailors_->setCurrentIndex(o.sailors);
    boats_->setValue(o.boatCount);
    entryColumnButtons_[o.entryColumns]->setChecked(true);
    prizeButtons_[o.prizeScope]->setChecked(true);
    // The maximum is set before the value, so a value above the old maximum is not cut: with an
    // old maximum of 10, a new one of 20 and a value of 15, setting the value first would leave
    // 10.
    prizeCount_->setMaximum(model_.prizeCountMaximum());
    prizeCount_->setValue(o.prizeCount);
    withoutClub_->setChecked(o.withoutClub);
    homeTown_->setChecked(o.homeTown);
    teamDiscards_->setValue(o.teamDiscards);
    status_->setCurrentIndex(model_.resultStatus());
    // Each box shows its bit of the mask: Wind | Notes ticks wind and notes and clears race times.
    wind_->setChecked(model_.endOfList() & output::EndOfList::Wind);
    raceTimes_->setChecked(model_.endOfList() & output::EndOfList::RaceTimes);
    notes_->setChecked(model_.endOfList() & output::EndOfList::Notes);
    // Replaced only when it differs, so each redraw during typing leaves the text and its cursor
    // alone.
    if (note_->toPlainText() != model_.noteText())
        note_->setPlainText(model_.noteText());
    noteSave_->setEnabled(model_.noteButtonsEnabled());
    noteCancel_->setEnabled(model_.noteButtonsEnabled());
    description_->setPlainText(model_.description().join(QLatin1Char('\n')));

    // Visibility follows the model for every registered control and its label. The two option
    // group boxes, the end-of-list box and the note panel are always enabled, whatever
    // model_.enabled() says.
    for (const auto& [c, widget] : controls_) {
        widget->setVisible(model_.shown(c));
        widget->setEnabled(model_.enabled(c) || c == Control::GrBoxDr2 || c == Control::GrBoxDr3 ||
                           c == Control::GrBoxDrEnde || c == Control::MemoDrHinweis);
        if (auto label = labels_.find(widget); label != labels_.end())
            label->second->setVisible(model_.shown(c));
    }
    for (const auto& [output, button] : outputButtons_)
        button->setEnabled(model_.outputEnabled(output) && writers_[output] != nullptr);
    // Only from here on do the widgets' signals reach the model again.
    showing_ = false;
}

} // namespace app
