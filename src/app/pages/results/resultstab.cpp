/*
 * Builds and runs the results-entry tab: a class and race header, a grid of the boats of the
 * chosen class or classes, a row of result fields with post and cancel, and two pop-up lists, one
 * for result codes and one for boats that share a searched sail number. Each user action goes
 * through guarded() to the ResultsPresenter, which holds the state; the tab then reads the
 * presenter back in showState(), showGrid() and showPanel() to set text, visibility and enabled
 * flags. The presenter's changed signal also runs showState, and its focusRequested signal moves
 * the focus by object name once the current event has finished. Sail-number searches go through a
 * SailNumberSearch owned by the tab, and its outcome decides between opening the match list and
 * moving on to the next field. While showState writes the controls, showing_ is set and guarded()
 * drops every command, so the refresh does not feed back into the presenter.
 */
#include "app/pages/results/resultstab.h"

#include "app/widgets/classnumberfield.h"
#include "app/widgets/fieldlabel.h"
#include "app/widgets/focuslater.h"
#include "app/widgets/gridbinding.h"
#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"
#include "app/widgets/modebutton.h"
#include "app/widgets/navigator.h"
#include "app/widgets/viewmodel.h"
#include "entry/resultspresenter.h"
#include "entry/sailnumbersearch.h"
#include "store/view.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using Mode = entry::ResultsPresenter::Mode;

namespace {

// Qt input mask shared by the start and stop time fields: three two-digit groups split by colons,
// with unfilled places shown as underscores.
const QString timeMask = QStringLiteral("99:99:99;_");

// Column list for the grid model. Only the yacht column's field and caption and the points caption
// come from the presenter. showGrid rebuilds the list only when one of those changes. The field
// names here must match the ones that fieldOf and showGrid look up.
QList<ViewModel::Column> gridColumns(const entry::ResultsPresenter::Columns& columns) {
    return {
        {"Nat", "Land"},
        {"SNr", "Segel-Nr"},
        {columns.yachtField, columns.yachtCaption},
        {"PKl", "Kl-Nr", false, {}, Qt::AlignRight},
        {"GesegRg", "Rang", false, {}, Qt::AlignRight},
        {"StartZt", "Startzeit"},
        {"GestopZt", "Ziel Zeit"},
        {"GesegZt", "Geseg-Zeit"},
        {"DNF", "DNF.."},
        {"WiedGutPk", columns.pointsCaption, false, {}, Qt::AlignRight},
        {"StmName", "St´mann-Name"},
        {"StmVName", "Vorname"},
        {"Boot", "Bootstyp"},
    };
}

} // namespace

// The build order matters: the upper panel creates classField_ and race_, the lower panel fills
// resultFields_, and connectTab needs all of these. showState runs last so that the first display
// already reflects the presenter.
ResultsTab::ResultsTab(entry::ResultsPresenter& presenter, const store::ClassTable& classes,
                       store::Ui& ui, const Actions& actions, QWidget* parent)
    : QWidget(parent), presenter_(presenter), ui_(ui),
      finder_(std::make_unique<entry::SailNumberSearch>(presenter, classes, ui)) {
    setObjectName(QStringLiteral("ErgebnisseTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildUpperPanel());
    buildGrid();
    layout->addWidget(grid_, 1);
    layout->addWidget(buildLowerPanel(actions));
    buildCodeList();
    buildMatchList();
    connectTab();
    showState();
}

// Both pop-up lists are created without a parent, so Qt's parent-child cleanup does not reach them
// and they are deleted here.
ResultsTab::~ResultsTab() {
    delete codeList_;
    delete matchList_;
}

// --- building --------------------------------------------------------------------

QWidget* ResultsTab::buildUpperPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelEOben"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The class field takes the object names of its number field, name field and list, its label
    // text with its shortcut, and two hint texts.
    classField_ = new ClassNumberField(
        {QStringLiteral("EdEKlNr"), QStringLiteral("EdEKlName"), QStringLiteral("LBoxEKlNr"),
         QStringLiteral("&Kl-Nr"),
         QStringLiteral("Klassennummer oder \"M\" für gemischte Ergebniseingabe mehrerer "
                        "Klassen.  Doppelklick = Auswahlliste."),
         QStringLiteral("Klassen-Nr. oder \"M\" für gemischte Ergebnis-Eingabe mehrerer Klassen "
                        "auswählen. ")});
    classField_->field()->setAccessibleName(QStringLiteral("Kl-Nr"));
    // The presenter moves on to the race field once the class is chosen.
    classField_->setApplyKeys({.tab = true, .tabMovesOn = false});
    row->addWidget(classField_, 3);
    race_ = new QLineEdit;
    race_->setObjectName(QStringLiteral("EdEWfNr"));
    race_->setMaxLength(3);
    race_->setAlignment(Qt::AlignRight);
    // Three characters at most, but the field is sized for four digits to leave some room.
    race_->setMaximumWidth(digitsWidth(race_, 4));
    setHint(race_, QStringLiteral("Wettfahrt, für die Ergebnisse eingegeben werden sollen."));
    raceLabel_ = labelFor(race_, QStringLiteral("&Wf-Nr"));
    row->addSpacing(12);
    row->addWidget(raceLabel_);
    row->addWidget(race_);
    auto* heading = new QLabel(QStringLiteral("Ergebnis-Eingabe"));
    heading->setObjectName(QStringLiteral("LblErgEingabe"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    row->addWidget(heading, 3);
    return panel;
}

// The grid only shows and selects rows; values are typed in the panel fields below it, which is
// why editing in the cells is switched off.
void ResultsTab::buildGrid() {
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("cxGridE"));
    model_ = new ViewModel(presenter_.view(), ui_, grid_);
    // The yacht field and points caption are cached so that showGrid can tell when the presenter's
    // columns have changed and the model needs new columns.
    yachtField_ = presenter_.columns().yachtField;
    pointsCaption_ = presenter_.columns().pointsCaption;
    model_->setColumns(gridColumns(presenter_.columns()));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // Rows are six pixels taller than the font's line height.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->setAccessibleName(QStringLiteral("Segler der gewählten Klasse(n)"));
    setHint(grid_, QStringLiteral("Segler der gewählten Klasse(n) mit ihren Ergebnissen.  Klick "
                                  "auf Spaltenkopf = Sortierung.  Doppelklick auf eine Zeile = "
                                  "Auswahlliste für DNF, DNS usw."));
}

// Creates one result or search field. Its width covers at least four digits; for example, the
// three-character rank field gets a four-digit width. The tab filters its events, and eventFilter
// uses them for Enter and Tab handling.
QLineEdit* ResultsTab::addField(const QString& name, int maxLength, const QString& hint) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(digitsWidth(edit, std::max(maxLength, 4)));
    if (!hint.isEmpty())
        setHint(edit, hint);
    // Enter in a result field posts the boat (see eventFilter), it does not
    // only move on.
    edit->setProperty("enterPassesThrough", true);
    edit->installEventFilter(this);
    return edit;
}

// Puts a caption above its control in a tight vertical box; the lower panel is built from these
// boxes.
QWidget* ResultsTab::column(QLabel* label, QWidget* control) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(control);
    return box;
}

// Lays out the lower panel: the entry fields, the class-start display, the navigator and the
// DNC/DNA buttons in one row, and the command tool buttons in a second row.
QWidget* ResultsTab::buildLowerPanel(const Actions& actions) {
    panel_ = new QWidget;
    panel_->setObjectName(QStringLiteral("PanelEUnten"));
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* fields = new QHBoxLayout;
    fields->setSpacing(8);

    search_ = addField("EdESNr", 10,
                       "Segelnummer eingeben, die gesucht werden soll. Doppelte Segelnummern "
                       "werden in einer Auswahlliste gezeigt.");
    // Overrides the width set by addField, so the ten-character search field is only eight digits
    // wide.
    search_->setFixedWidth(digitsWidth(search_, 8));
    searchLabel_ = labelFor(search_, "S&uche S-Nr");
    fields->addWidget(column(searchLabel_, search_));
    rank_ = addField("EdERang", 3, "Gesegelter Rang des Seglers.");
    rankColumn_ = column(labelFor(rank_, "&Rang"), rank_);
    fields->addWidget(rankColumn_);
    start_ = addField("EdEIndStartZt", 8, "Individuelle Startzeit des Seglers.");
    start_->setInputMask(timeMask);
    startColumn_ = column(labelFor(start_, "&Startzeit"), start_);
    fields->addWidget(startColumn_);
    stop_ = addField("EdEGestZt", 8,
                     "Zielzeit des Seglers. Die gesegelte Zeit wird mittels \"Startzeit\" bzw. "
                     "\"Zeitversatz\" automatisch ermittelt.");
    stop_->setInputMask(timeMask);
    stopColumn_ = column(labelFor(stop_, "&Ziel-Zeit"), stop_);
    fields->addWidget(stopColumn_);
    code_ = addField("EdEDNF", 3,
                     "Besonderheiten des Segelverlaufs.  Entsprechendes Kennzeichen eingeben.  "
                     "Doppelklick = Auswahlliste.");
    fields->addWidget(column(labelFor(code_, "&DNF.."), code_));
    points_ = addField("EdEWiedGut", 5,
                       "Wiedergutmachungs-Punkte (RDG), Punkte für Wertungsstrafe (SCP) oder "
                       "Punkte für Discretionary Penalty (DPL) eingeben.");
    pointsLabel_ = labelFor(points_, QStringLiteral("W´&GutPkt"));
    fields->addWidget(column(pointsLabel_, points_));
    zfp_ = new QSpinBox;
    zfp_->setObjectName(QStringLiteral("SpinEdEAnzZFP"));
    // The spin box never shows zero; showPanel clamps the presenter's count up to 1 to fit this
    // range.
    zfp_->setRange(1, 5);
    setHint(zfp_, QStringLiteral("Anzahl der ZFP-Strafen des Seglers in dieser Wettfahrt."));
    zfpColumn_ = column(labelFor(zfp_, "Anzahl ZFP"), zfp_);
    fields->addWidget(zfpColumn_);

    // Read-only displays that the focus never reaches. They show the class start time and the
    // class number that showPanel fills in.
    auto shownOnly = [](const char* name, int digits) {
        auto* field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(name));
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setFixedWidth(digitsWidth(field, digits));
        return field;
    };
    classStart_ = shownOnly("EdEStartZt", 8);
    classNumber_ = shownOnly("EdEKl", 2);
    classNumber_->setAccessibleName(QStringLiteral("Klasse"));
    classStartLabel_ = labelFor(classStart_, QStringLiteral("Startzeit"));
    auto* startOfClass = new QWidget;
    auto* startRow = new QHBoxLayout(startOfClass);
    startRow->setContentsMargins(0, 0, 0, 0);
    startRow->addWidget(classStart_);
    startRow->addWidget(new QLabel(QStringLiteral("der")));
    startRow->addWidget(new QLabel(QStringLiteral("Klasse")));
    startRow->addWidget(classNumber_);
    classStartColumn_ = column(classStartLabel_, startOfClass);
    fields->addWidget(classStartColumn_);

    navigator_ = new Navigator(QStringLiteral("NavE"));
    navigator_->setButtonsShown({Navigator::Post, Navigator::Cancel});
    navigator_->setKeyScope(panel_);
    fields->addWidget(column(new QLabel, navigator_), 0);
    fields->addStretch(1);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(6);
    // Turns a menu action into a tool button. The button copies the action's text and tracks its
    // enabled state. A null action leaves an empty button that has no connections.
    auto toolButton = [commands](QAction* action, const char* name, bool checkable) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(action ? action->text() : QString());
        button->setAccessibleName(action ? action->text() : QString());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setCheckable(checkable);
        // Tab reaches the two mode buttons (Space presses); the commands
        // are in the menu.
        button->setFocusPolicy(checkable ? Qt::TabFocus : Qt::NoFocus);
        if (action) {
            button->setEnabled(action->isEnabled());
            // Only plain command buttons trigger their action on a click. The checkable mode
            // buttons are wired by connectModeButton instead.
            if (!checkable)
                QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
            QObject::connect(action, &QAction::changed, button,
                             [button, action] { button->setEnabled(action->isEnabled()); });
        }
        commands->addWidget(button);
        return button;
    };
    byList_ = toolButton(actions.byList, "TBtnErgSegListe", true);
    byFinish_ = toolButton(actions.byFinish, "TBtnErgZE", true);
    // Each mode button is passed with a test for whether its mode is the presenter's current one.
    connectModeButton(byList_, actions.byList,
                      [this] { return presenter_.mode() == Mode::EntryList; });
    connectModeButton(byFinish_, actions.byFinish,
                      [this] { return presenter_.mode() == Mode::FinishingOrder; });
    toolButton(actions.deleteLast, "TBtnErgLeDelete", false);
    toolButton(actions.deleteAll, "TBtnErgAllDelete", false);
    toolButton(actions.startTimes, "TBtnErgZtVersatz", false);
    commands->addStretch(1);
    dnc_ = new QPushButton(QStringLiteral("DNC"));
    dnc_->setObjectName(QStringLiteral("BtnEDNC"));
    setHint(dnc_, QStringLiteral("\"DNC\" wird allen Booten automatisch zugeordnet, die in der "
                                 "gewählten Wettfahrt noch kein Ergebnis haben."));
    dna_ = new QPushButton(QStringLiteral("DNA"));
    dna_->setObjectName(QStringLiteral("BtnEDNA"));
    setHint(dna_, QStringLiteral("\"DNA\" wird allen Booten, die noch kein Ergebnis haben, "
                                 "zugeordnet. \"DNA\" wird bei \"Längerer WF-Serie\" verwendet."));
    // Auto-default is turned off so that Enter in a field never clicks DNC or DNA; Enter is
    // handled in eventFilter.
    for (QPushButton* button : {dnc_, dna_}) {
        button->setAutoDefault(false);
        fields->addWidget(column(new QLabel, button));
    }
    layout->addLayout(fields);
    layout->addLayout(commands);
    // The five fields whose typed text goes to the presenter. connectTab, eventFilter and
    // showPanel all iterate this list.
    resultFields_ = {rank_, start_, stop_, code_, points_};
    return panel_;
}

// The code list opens beside the code column as a pop-up of its own and
// goes away when it loses the focus.
void ResultsTab::buildCodeList() {
    codeList_ = new QListWidget;
    codeList_->setObjectName(QStringLiteral("LBoxEDNF"));
    codeList_->setWindowFlags(Qt::Popup);
    codeList_->setAccessibleName(QStringLiteral("Auswahlliste"));
    codeList_->setProperty("enterPassesThrough", true);
    setHint(codeList_, QStringLiteral("Entsprechendes Kennzeichen auswählen."));
    codeList_->hide();
    codeList_->installEventFilter(this);
    auto choose = [this](QListWidgetItem* item) {
        if (!item)
            return;
        // The list rows were filled from presenter_.codeList() in the same order, so a row index
        // selects the matching presenter line. An index out of range gives an empty string.
        const QString line = presenter_.codeList().value(codeList_->row(item));
        codeList_->hide();
        // The popup took the focus along; the code field gets it back.
        code_->setFocus();
        guarded([&] { presenter_.chooseCode(line); });
    };
    connect(codeList_, &QListWidget::itemClicked, this, choose);
    connect(codeList_, &QListWidget::itemActivated, this, choose);
}

// The boats that carry a searched sail number. Enter or a left click
// picks one, the arrow keys only move; Esc records nothing.
void ResultsTab::buildMatchList() {
    matchList_ = new QListWidget;
    matchList_->setObjectName(QStringLiteral("LBoxSuchSNr"));
    matchList_->setWindowFlags(Qt::Popup);
    matchList_->setAccessibleName(QStringLiteral("Den gesuchten Segler wählen"));
    matchList_->setProperty("enterPassesThrough", true);
    setHint(matchList_, QStringLiteral("Den gesuchten Segler wählen. Dies kann mit Mausklick "
                                       "oder mit Pfeil- und Entertaste geschehen."));
    matchList_->hide();
    matchList_->installEventFilter(this);
    auto pick = [this](QListWidgetItem* item) {
        // Ignores activations that arrive while the list is hidden, for example after Esc.
        if (!item || !matchList_->isVisible())
            return;
        const int line = matchList_->row(item);
        // Stays 0 if guarded() skips the search, and searched() then treats it as that outcome.
        int outcome = 0;
        guarded([&] { outcome = int(finder_->pick(line)); });
        matchList_->hide();
        searched(outcome);
    };
    connect(matchList_, &QListWidget::itemClicked, this, pick);
    connect(matchList_, &QListWidget::itemActivated, this, pick);
}

// The accessors hand out groups of the tab's widgets, so a caller can treat each group as a unit.
QList<QWidget*> ResultsTab::classControls() const {
    return {classField_->label(), classField_->field()};
}

QList<QWidget*> ResultsTab::raceControls() const {
    return {classField_->nameField(), raceLabel_, race_};
}

QWidget* ResultsTab::grid() const {
    return grid_;
}

QList<QWidget*> ResultsTab::searchControls() const {
    return {searchLabel_, search_};
}

// --- wiring ----------------------------------------------------------------------

void ResultsTab::guarded(const std::function<void()>& command) {
    // Drops the command while showState is running. Otherwise runGuarded runs it with ui_.
    if (!showing_)
        runGuarded(ui_, command);
}

// Wires every control to the presenter. Presenter changes come back through showState, and focus
// requests come back through focusControl.
void ResultsTab::connectTab() {
    entry::ResultsPresenter& p = presenter_;
    connect(&p, &entry::ResultsPresenter::changed, this, &ResultsTab::showState);
    connect(&p, &entry::ResultsPresenter::focusRequested, this, &ResultsTab::focusControl);
    connect(classField_, &ClassNumberField::typed, this,
            [this] { guarded([&] { presenter_.typeClass(classField_->text()); }); });
    connect(classField_, &ClassNumberField::choiceApplied, this, &ResultsTab::applyClass);
    classField_->field()->installEventFilter(this);
    race_->installEventFilter(this);
    connect(race_, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded([&] { presenter_.typeRace(text); }); });
    // Each result field sends every keystroke to typed(), which picks the presenter method that
    // belongs to that field.
    for (QLineEdit* field : resultFields_)
        connect(field, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { typed(field, text); });
    // Refreshes the navigator even when the count change itself was dropped by the guard.
    connect(zfp_, &QSpinBox::valueChanged, this, [this](int count) {
        guarded([&] { presenter_.setZfpCount(count); });
        navigator_->setState(Navigator::stateOf(presenter_.view()));
    });
    // Post or Cancel, then a full redraw no matter what the presenter did.
    connect(navigator_, &Navigator::triggered, this, [this](Navigator::Button button) {
        guarded([&] {
            if (button == Navigator::Post)
                presenter_.post();
            else if (button == Navigator::Cancel)
                presenter_.cancel();
        });
        showState();
    });
    // DNC and DNA both go to assignToUnfinished, which receives the code as text.
    connect(dnc_, &QPushButton::clicked, this,
            [this] { guarded([&] { presenter_.assignToUnfinished(QStringLiteral("DNC")); }); });
    connect(dna_, &QPushButton::clicked, this,
            [this] { guarded([&] { presenter_.assignToUnfinished(QStringLiteral("DNA")); }); });
    // The binding gets three callbacks: choosing a grid row selects it in the presenter, the grid
    // follows the current record only once the presenter reports it is built, and each of its
    // steps runs through guarded().
    gridBinding_ =
        new GridBinding(grid_, model_,
                        {.chooseRow = [this](int row) { return presenter_.selectRow(row); },
                         .followsRecord = [this] { return presenter_.isBuilt(); },
                         .guard = [this](const std::function<void()>& step) { guarded(step); }});
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // value() returns an empty column for an unknown section, so the presenter then receives
        // an empty field name.
        const QString field = model_->columns().value(section).field;
        guarded([&] { presenter_.headerClicked(field); });
    });
    // A double-click on any row opens the code list, the same as a double-click on the code field.
    connect(grid_, &QTableView::doubleClicked, this, [this] { showCodeList(); });
    code_->installEventFilter(this);
}

// Passes one keystroke in a result field on to the presenter. The time fields send their masked
// text through maskedTime, and the others send the raw text.
void ResultsTab::typed(QLineEdit* field, const QString& text) {
    guarded([&] {
        if (field == rank_)
            presenter_.typeRank(text);
        else if (field == code_) {
            // Code letters are shown in capitals. For example, typing "d" puts "D" in the field,
            // and the cursor goes back to where it was, because setText would otherwise move it to
            // the end.
            if (text != text.toUpper()) {
                const int cursor = field->cursorPosition();
                field->setText(text.toUpper());
                field->setCursorPosition(cursor);
            }
            presenter_.typeCode(text);
        } else if (field == points_)
            presenter_.typePoints(text);
        else if (field == start_)
            presenter_.typeStartTime(maskedTime(start_));
        else if (field == stop_)
            presenter_.typeStoppedTime(maskedTime(stop_));
    });
    // Runs outside the guard, so the post and cancel buttons follow every keystroke.
    navigator_->setState(Navigator::stateOf(presenter_.view()));
}

// If a leaving_ callback is set and returns true, the chosen class is not applied.
void ResultsTab::applyClass(const QString& text) {
    if (leaving_ && leaving_())
        return;
    guarded([&] { presenter_.pickClass(text); });
    showState();
}

// Maps a result field to its grid column name so that showPanel can ask the presenter for its
// text. Any field not listed above, which in practice is points_, maps to the points column.
QString ResultsTab::fieldOf(const QLineEdit* field) const {
    if (field == rank_)
        return QStringLiteral("GesegRg");
    if (field == start_)
        return QStringLiteral("StartZt");
    if (field == stop_)
        return QStringLiteral("GestopZt");
    if (field == code_)
        return QStringLiteral("DNF");
    return QStringLiteral("WiedGutPk");
}

// The code and match pop-ups are handled first and return early. The remaining checks can act on
// the same event: for example, a FocusIn on race_ may both notify the presenter and reach the
// final return.
bool ResultsTab::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == codeList_) {
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            codeList_->hide();
            code_->setFocus();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == matchList_) {
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            matchList_->hide();
            return true;
        }
        // However it goes away, a list without a pick records nothing.
        if (type == QEvent::Hide && finder_->matchLines().size() > 1) {
            // A Hide also follows a pick. The cancel runs only if the finder still reports several
            // match lines at that point.
            finder_->cancel();
            search_->clear();
            focusControl(QStringLiteral("EdESNr"));
        }
        return QWidget::eventFilter(watched, event);
    }
    // The event is consumed, so the line edit does not select a word on the double-click.
    if (type == QEvent::MouseButtonDblClick && watched == code_) {
        showCodeList();
        return true;
    }
    // The class list opens on a double-click with the classes as they are now.
    if (watched == classField_->field() && type == QEvent::MouseButtonDblClick)
        classField_->setListLines(presenter_.classList());
    // Focus taken by a pop-up, which is given PopupFocusReason in searched and showCodeList, does
    // not count as leaving the race.
    if (watched == race_ && type == QEvent::FocusOut && race_->isModified() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The modified flag is cleared first, so that a later FocusOut or key press does not run
        // leaveRace a second time for the same text.
        race_->setModified(false);
        if (!leaving_ || !leaving_())
            guarded([&] { presenter_.leaveRace(); });
        showState();
    }
    // The key is swallowed after leaveRace, so Tab or Enter here does not move the focus by
    // itself.
    if (watched == race_ && type == QEvent::KeyPress && race_->isModified()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            race_->setModified(false);
            guarded([&] { presenter_.leaveRace(); });
            showState();
            return true;
        }
    }
    // Entering the class or the race field by the user posts the boat in
    // front first (and runs a pending group re-scoring); the program's own
    // moves of the focus do not.
    if (type == QEvent::FocusIn && (watched == classField_->field() || watched == race_)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
            reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            guarded([&] {
                watched == race_ ? presenter_.enterRaceField() : presenter_.enterClassField();
            });
            showState();
        }
    }
    // A result typed after the search field was entered again belongs to
    // no search.
    if (watched == search_ && type == QEvent::FocusIn)
        presenter_.setCameFromSearch(false);
    auto* field = qobject_cast<QLineEdit*>(watched);
    // Shared key handling for the result fields and the search field.
    if (type == QEvent::KeyPress && field && (resultFields_.contains(field) || field == search_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Tab after typing a sail number starts the search instead of moving on. Tab in an empty
        // or unchanged search field moves on as usual.
        if (field == search_ && key->key() == Qt::Key_Tab && search_->isModified() &&
            !search_->text().trimmed().isEmpty()) {
            runSearch();
            return true;
        }
        // Keypad Enter carries the keypad modifier, which is masked out so that both Enter keys
        // count. Enter with Shift, Ctrl or Alt falls through.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (field == search_) {
                if (search_->text().trimmed().isEmpty())
                    focusNextChild();
                else
                    runSearch();
                return true;
            }
            // The field's text counts as handed over, so showPanel may overwrite it with the
            // presenter's value afterwards.
            field->setModified(false);
            guarded([&] { presenter_.enterPressed(field->objectName()); });
            showState();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Starts a search for the text in the search field. A dropped command leaves outcome at 0.
void ResultsTab::runSearch() {
    int outcome = 0;
    guarded([&] { outcome = int(finder_->search(search_->text())); });
    searched(outcome);
}

// After a search or a pick: the match list, or the field the next value
// goes into, the search field emptied.
void ResultsTab::searched(int outcome) {
    using Outcome = entry::SailNumberSearch::Outcome;
    // The presenter may have selected a boat, so the display is refreshed before the list opens or
    // the focus moves.
    showState();
    if (Outcome(outcome) == Outcome::Matches) {
        QApplication::beep();
        matchList_->clear();
        for (const QString& line : finder_->matchLines())
            matchList_->addItem(QString(line).replace(QLatin1Char('\t'), QStringLiteral("   ")));
        // With "M" in the class field (mixed classes), the list is made wider, presumably so the
        // lines of several classes fit.
        const bool several = presenter_.classText().trimmed() == QLatin1String("M");
        // The height covers at most eight rows. For example, three matches with a row height of 20
        // and a frame of 1 give 3*20+2+4 = 66 pixels.
        matchList_->resize(several ? 250 : 140,
                           std::min(8, matchList_->count()) * matchList_->sizeHintForRow(0) +
                               2 * matchList_->frameWidth() + 4);
        // The negative offset puts the list's bottom edge at the top of the search field.
        matchList_->move(search_->mapToGlobal(QPoint(0, -matchList_->height())));
        matchList_->show();
        matchList_->setFocus(Qt::PopupFocusReason);
        matchList_->setCurrentRow(0);
        return;
    }
    // A refused search beeps but otherwise ends like any outcome other than Matches: the field is
    // cleared and the focus goes where the finder says.
    if (Outcome(outcome) == Outcome::Refused)
        QApplication::beep();
    search_->clear();
    search_->setModified(false);
    // An empty name leaves the focus where it is.
    if (!finder_->focusAfter().isEmpty())
        focusControl(finder_->focusAfter());
}

// Asked for while the focus may still be moving, so it is set once the
// event that asked has finished.
void ResultsTab::focusControl(const QString& name) {
    // Keys typed ahead have already gone into the field that kept the
    // focus; selecting them now would let the next key replace them.
    focusLater(findChild<QWidget*>(name),
               {.unlessTypedAhead = true, .onlyWhenEnabled = true, .blocked = [this] {
                    // No focus move while the tab is hidden or while either pop-up holds the
                    // focus.
                    return !isVisible() || codeList_->isVisible() || matchList_->isVisible();
                }});
}

// Does nothing unless the presenter shows a record, because a code always belongs to a boat.
void ResultsTab::showCodeList() {
    if (!presenter_.recordShown())
        return;
    // Beside the code column, or below the code field when that is hidden.
    const int section = model_->columnOf(QStringLiteral("DNF"));
    // The default place is just below the code field.
    QPoint place = code_->mapToGlobal(QPoint(0, code_->height()));
    if (section >= 0 && !grid_->isColumnHidden(section)) {
        const int x = grid_->horizontalHeader()->sectionViewportPosition(section);
        place = grid_->viewport()->mapToGlobal(QPoint(x, 0));
    }
    // The list follows the boat's class: NSC and UFD under an edition of the
    // racing rules.
    codeList_->clear();
    for (const QString& line : presenter_.codeList())
        codeList_->addItem(QString(line).replace(QLatin1Char('\t'), QStringLiteral("   ")));
    // Unlike the match list, the height is not capped and fits every code. The width is the widest
    // line plus the frames and 24 pixels.
    codeList_->resize(codeList_->sizeHintForColumn(0) + 2 * codeList_->frameWidth() + 24,
                      codeList_->count() * codeList_->sizeHintForRow(0) +
                          2 * codeList_->frameWidth() + 4);
    codeList_->move(place);
    codeList_->show();
    codeList_->setFocus(Qt::PopupFocusReason);
    // The first code starts highlighted, so Enter picks it straight away.
    codeList_->setCurrentRow(0);
}

// --- showing ---------------------------------------------------------------------

void ResultsTab::showState() {
    // Sets showing_ for the whole refresh and restores it on return, so that signals raised by the
    // updates below are dropped by guarded().
    QScopedValueRollback<bool> quiet(showing_, true);
    const entry::ResultsPresenter& p = presenter_;
    // A class number the user is still typing is kept, and is only replaced when it is unchanged
    // or the field has lost the focus. The race field below follows the same rule.
    if (!classField_->isModified() || !classField_->field()->hasFocus())
        classField_->setText(p.classText());
    classField_->setClassName(p.className());
    if (!race_->isModified() || !race_->hasFocus())
        race_->setText(p.raceText());
    showGrid();
    showPanel();
}

void ResultsTab::showGrid() {
    const entry::ResultsPresenter::Columns& columns = presenter_.columns();
    // New columns are set only when the yacht field or the points caption changes, so ordinary
    // refreshes leave the model's columns alone.
    if (columns.yachtField != yachtField_ || columns.pointsCaption != pointsCaption_) {
        yachtField_ = columns.yachtField;
        pointsCaption_ = columns.pointsCaption;
        model_->setColumns(gridColumns(columns));
    }
    auto hide = [this](const char* field, bool hidden) {
        grid_->setColumnHidden(model_->columnOf(QString::fromLatin1(field)), hidden);
    };
    hide("Nat", !columns.country);
    // The yacht column is looked up by its current field name, which the presenter chooses.
    grid_->setColumnHidden(model_->columnOf(yachtField_), !columns.yacht);
    hide("GesegRg", !columns.rank);
    hide("StartZt", !columns.start);
    // One flag controls both the stopped-time and the sailed-time column.
    hide("GestopZt", !columns.times);
    hide("GesegZt", !columns.times);
    grid_->setEnabled(presenter_.gridEnabled());
    if (gridBinding_)
        gridBinding_->showCurrentRow();
}

void ResultsTab::showPanel() {
    const entry::ResultsPresenter& p = presenter_;
    const entry::ResultsPresenter::Panel& panel = p.panel();
    const entry::ResultsPresenter::Columns& columns = p.columns();
    // Whether a boat is loaded in the panel; this enables the code field and the navigator.
    const bool shown = p.recordShown();
    const bool byList = p.mode() == Mode::EntryList;
    rankColumn_->setVisible(p.rankShown());
    startColumn_->setVisible(columns.start);
    stopColumn_->setVisible(columns.times);
    // A field the user is typing in, which has the focus and has been modified, keeps its text.
    // Every other field takes the presenter's value.
    for (QLineEdit* field : resultFields_) {
        if (field->hasFocus() && field->isModified())
            continue;
        const QString text = p.fieldText(fieldOf(field));
        // Fields with an input mask are always given the text again, even when it appears to
        // match.
        if (field->text() != text || !field->inputMask().isEmpty())
            field->setText(text);
        // The next boat's value comes up selected, so what is typed next replaces it.
        if (field->hasFocus())
            field->selectAll();
        // Marks the field as up to date, so the next showPanel can overwrite it unless the user
        // types again.
        field->setModified(false);
    }
    rank_->setEnabled(panel.rankEnabled);
    start_->setEnabled(panel.startEnabled);
    stop_->setEnabled(panel.stopEnabled);
    code_->setEnabled(shown);
    points_->setEnabled(panel.pointsEnabled);
    pointsLabel_->setText(panel.pointsLabel);
    search_->setEnabled(p.searchEnabled());
    zfpColumn_->setVisible(panel.zfpShown);
    // A focused spin box is left alone. The blocker keeps valueChanged from sending the value back
    // to setZfpCount.
    if (panel.zfpShown && !zfp_->hasFocus()) {
        const QSignalBlocker still(zfp_);
        // The spin box range starts at 1, so a count of 0 is shown as 1.
        zfp_->setValue(std::max(1, p.zfpCount()));
    }
    classStartColumn_->setVisible(panel.classStartShown);
    classStartLabel_->setText(panel.classStartLabel);
    classStart_->setText(panel.classStartText);
    classNumber_->setText(panel.classNumber);
    // The navigator's buttons come from the presenter's view, but it is disabled as a whole while
    // no record is shown.
    Navigator::State state = Navigator::stateOf(p.view());
    state.enabled = shown;
    navigator_->setState(state);
    dnc_->setEnabled(p.codeButtonsEnabled());
    dna_->setEnabled(p.codeButtonsEnabled());
    // Exactly one mode button is checked: by-finish is checked whenever the mode is not the entry
    // list.
    byList_->setChecked(byList);
    byFinish_->setChecked(!byList);
}

} // namespace app
