/*
 * Builds the "Segler" tab. At the top sit the class field and the command buttons, in the middle
 * the grid over the presenter's view, and below it an input panel with the navigator, the mode
 * buttons and one control for each field of the entry. The tab holds no entry data: each control
 * names its field in a "field" property, and user changes reach the EntriesPresenter through
 * guarded. The presenter's changed, layoutChanged, modeChanged and focusRequested signals come
 * back to showState, showLayout, showMode and focusControl. While showState writes into the
 * controls, showing_ is set and guarded drops any command, so the tab's own writes are never taken
 * as input.
 */
#include "app/pages/entries/entriestab.h"

#include "app/pages/entries/addressdialog.h"
#include "app/widgets/classnumberfield.h"
#include "app/widgets/focuslater.h"
#include "app/widgets/gridbinding.h"
#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"
#include "app/widgets/modebutton.h"
#include "app/widgets/navigator.h"
#include "app/widgets/viewmodel.h"
#include "entry/entriespresenter.h"
#include "store/numbers.h"
#include "store/view.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using Command = entry::EntriesPresenter::Command;
using entry::EntryMode;

namespace {

// The hint shown for the yacht name field.
const QString yachtHint = QStringLiteral(
    "Yacht-Namen eingeben (max. 16 Stellen). Eine Segel-Nr. muss zusätzlich eingegeben werden. "
    "Über \"Optionen\" kann dieses Feld ausgeblendet werden.");

// The crew rows: the person's field prefix and the row's caption.
const QList<std::pair<QString, QString>> crewRows = {
    {"Vsch", "Vorschoter  ==>"}, {"Vsch2", "3. Crew  ==>"}, {"Crew4", "4. Crew  ==>"},
    {"Crew5", "5. Crew  ==>"},   {"Crew6", "6. Crew  ==>"},
};

// Shows a check mark for a true flag and an empty cell otherwise; used for the three check-in
// style columns.
QString markOf(const QVariant& flag) {
    return flag.toBool() ? QStringLiteral("\u2714") : QString();
}

// A null fee shows as an empty cell rather than as a zero amount; any other fee goes through
// store::formatNumber.
QString feeText(const QVariant& fee) {
    return fee.isNull() ? QString() : store::formatNumber(fee.toDouble(), 5, 2);
}

// A pixel width for a number of characters: the advance of "x" times the count, plus 14 pixels.
// For example, with a 7-pixel "x", 6 characters give 56 pixels.
int charWidth(const QWidget* widget, int characters) {
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('x')) * characters + 14;
}

// The grid's columns, the entry panel's captions in its order; the crew
// members 4 to 6 live in a table of their own and are edited in the panel.
QList<ViewModel::Column> gridColumns(bool classEditable) {
    // Plain text columns are editable unless the third argument says otherwise.
    auto text = [](const char* field, const char* caption, bool editable = true) {
        return ViewModel::Column{QLatin1String(field), QString::fromUtf8(caption), editable};
    };
    // Flag columns are read-only in the grid and shown centred through markOf.
    auto flag = [](const char* field, const char* caption) {
        return ViewModel::Column{QLatin1String(field), QString::fromUtf8(caption), false, markOf,
                                 Qt::AlignCenter};
    };
    QList<ViewModel::Column> columns = {
        text("LNr", "Nr", false),      text("Nat", "Land"),
        text("SNr", "Segel-Nr"),       text("YachtName", "Name der Yacht"),
        text("Sonstiges", "Rumpf-Nr"), text("StmName", "St´mann-Name"),
        text("StmVName", "Vorname"),   text("StmJG", "JG"),
        text("StmJGL", "Geb.-Dat"),    text("StmClub", "Club"),
        text("StmDSV", "DSV"),         text("VschName", "Vorsch-Name"),
        text("VschVName", "Vorname"),  text("VschJG", "JG"),
        text("VschJGL", "Geb.-Dat"),   text("VschClub", "Club"),
        text("VschDSV", "DSV"),        text("Vsch2Name", "3. Crew-Name"),
        text("Vsch2VName", "Vorname"), text("Vsch2JG", "JG"),
        text("Vsch2JGL", "Geb.-Dat"),  text("Vsch2Club", "Club"),
        text("Vsch2DSV", "DSV"),       text("Boot", "Boots-Typ"),
        text("Ystck", "Yst", false),   text("YstckK", "YK"),
        text("YKGrund", "YK-Grund"),
    };
    // The four rating columns are read-only. "ILC" gets the caption "TMF"; the others show their
    // field name.
    for (const char* field : {"ILC", "GPH", "PLT", "PLD"})
        columns << ViewModel::Column{QLatin1String(field),
                                     QLatin1String(field) == QLatin1String("ILC")
                                         ? QStringLiteral("TMF")
                                         : QLatin1String(field),
                                     false};
    // The primary class column is editable only when classEditable is set; updateColumns rebuilds
    // the list when that changes.
    columns << text("QualRg", "Quali") << text("PKl", "P", classEditable);
    // The caption drops the field's second character, so "SK1" is shown as "S1".
    for (const char* field : {"SK1", "SK2", "SK3", "SK4", "SK5"})
        columns << ViewModel::Column{QLatin1String(field),
                                     QLatin1String(field).mid(0, 1) + QLatin1String(field).mid(2),
                                     true};
    // The entry fee is read-only, right-aligned and formatted by feeText.
    columns << text("Tage", "Team")
            << ViewModel::Column{"StGeld", "St-geld", false, feeText, Qt::AlignRight}
            << text("ZArt", "Z-Art") << flag("MeldeKarte", "M-Kart") << flag("SegelAnw", "S-Anw")
            << flag("CheckIn", "Ch-In");
    return columns;
}

} // namespace

EntriesTab::EntriesTab(entry::EntriesPresenter& presenter, store::Ui& ui,
                       const QList<QAction*>& toolActions, QWidget* parent)
    : QWidget(parent), presenter_(presenter), ui_(ui) {
    setObjectName(QStringLiteral("SeglerTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildClassPanel(toolActions));
    buildGrid();
    layout->addWidget(grid_, 1);
    layout->addWidget(buildInputPanel());
    // The navigator's keys work in the grid too: Einfg there starts an entry.
    navigator_->setKeyScope(grid_);
    // Wiring comes after every control exists, and the first show comes after the wiring.
    // showLayout and showMode each end in showState as well.
    connectPanel();
    showLayout();
    showMode();
    showState();
}

EntriesTab::~EntriesTab() = default;

// --- building --------------------------------------------------------------------

QToolButton* EntriesTab::toolButton(QAction* action) {
    auto* button = new QToolButton;
    // The button is named "Btn" plus the action's name, so "ActSegEdit" becomes "BtnActSegEdit".
    button->setObjectName(QStringLiteral("Btn") + action->objectName());
    button->setDefaultAction(action);
    // The mode buttons among them: toggled by a screen reader, they switch
    // the mode too, and Tab reaches them (Space presses). The commands are
    // in the menu and keep the keyboard in the fields.
    const QList<std::pair<QString, EntryMode>> modes = {
        {"ActSegSearch", EntryMode::Search},
        {"ActSegEdit", EntryMode::Edit},
        {"ActSegSingleSel", EntryMode::SingleSelection},
        {"ActSegMultiSel", EntryMode::MultiSelection}};
    button->setFocusPolicy(Qt::NoFocus);
    // Only the four mode actions get a mode check and Tab focus; every other button keeps NoFocus.
    for (const auto& [name, mode] : modes)
        if (action->objectName() == name) {
            connectModeButton(button, action,
                              [this, mode = mode] { return presenter_.mode() == mode; });
            button->setFocusPolicy(Qt::TabFocus);
        }
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

QWidget* EntriesTab::buildClassPanel(const QList<QAction*>& toolActions) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelSeKlasse"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The class field takes, in order: its number field name, name field name, list name, label
    // caption, hint and list hint.
    classField_ = new ClassNumberField(
        {QStringLiteral("Ed2KlNr"), QStringLiteral("Ed2KlName"), QStringLiteral("LBoxKlNr"),
         QStringLiteral("&KlNr"),
         QStringLiteral("Klassen-Nr. oder \"A\" für alle Klassen.  Doppelklick = Auswahlliste."),
         QStringLiteral("Klassen-Nr. oder \"A\" für alle Klassen auswählen. ")});
    classField_->field()->setAccessibleName(QStringLiteral("KlNr"));
    classField_->setApplyKeys({.tab = true});
    nameLabel_ = new QLabel(QStringLiteral("Klassen-Name"));
    nameLabel_->setObjectName(QStringLiteral("Lbl2KlName"));
    nameLabel_->setBuddy(classField_->nameField());
    setHint(classField_->nameField(),
            QStringLiteral("Hier wird der Name der gewählten Klasse angezeigt."));
    row->addWidget(classField_, 3);
    row->addWidget(nameLabel_);
    auto* heading = new QLabel(QStringLiteral("Segler-Eingabe"));
    heading->setObjectName(QStringLiteral("LblSeglerEingabe"));
    QFont bold = heading->font();
    bold.setBold(true);
    // The heading is set bold and 1.2 times the normal point size.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    row->addWidget(heading, 2);
    // The modes go beside the navigator, the commands up here.
    toolActions_ = toolActions.mid(0, 4);
    for (QAction* action : toolActions.mid(4))
        if (action)
            row->addWidget(toolButton(action));
    return panel;
}

// Each field goes into fields_ and gets this tab as its event filter, so focus-out and
// double-click reach leaveField and doubleClicked.
QLineEdit* EntriesTab::addField(const QString& field, int maxLength, const QString& hint) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("Ed") + field);
    edit->setProperty("field", field);
    edit->setMaxLength(maxLength);
    // shown is the length clamped to 2..14. The field is at least min(shown, 6) characters wide
    // and at most shown+1. For example, SNr with 10 allows 6 to 11 characters, and JG with 2
    // allows 2 to 3.
    const int shown = std::min(std::max(maxLength, 2), 14);
    edit->setMinimumWidth(charWidth(edit, std::min(shown, 6)));
    edit->setMaximumWidth(charWidth(edit, shown + 1));
    if (!hint.isEmpty())
        setHint(edit, hint);
    edit->installEventFilter(this);
    fields_ << edit;
    return edit;
}

// A field with its caption above it; the pair is shown or hidden together.
QWidget* EntriesTab::cell(const QString& field, QWidget* control, const QString& caption) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("Cell") + field);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    // The control is read out by its caption with the leading spaces trimmed.
    control->setAccessibleName(caption.trimmed());
    layout->addWidget(label);
    layout->addWidget(control);
    // cells_ is keyed by field name and drives showLayout. The yacht caption is kept on its own
    // because showLayout rewrites its text.
    cells_.insert(field, box);
    if (field == QLatin1String("YachtName"))
        yachtLabel_ = label;
    return box;
}

QWidget* EntriesTab::buildInputPanel() {
    panel_ = new QGroupBox;
    panel_->setObjectName(QStringLiteral("PanelSeEingabe"));
    auto* layout = new QVBoxLayout(panel_);
    layout->setSpacing(4);
    navigator_ = new Navigator(QStringLiteral("NavSe"));
    navigator_->setButtonsShown(Navigator::allButtons);
    navigator_->setKeyScope(panel_);
    // The modes and commands of "Bearbeiten" beside the navigator.
    auto* tools = new QHBoxLayout;
    tools->addWidget(navigator_);
    for (QAction* action : toolActions_)
        if (action)
            tools->addWidget(toolButton(action));
    tools->addStretch(1);
    layout->addLayout(tools);

    // The persons: the helmsman's row with the captions, the crew below.
    auto* persons = new QGridLayout;
    persons->setHorizontalSpacing(4);
    persons->setVerticalSpacing(2);
    // Widgets sit at the bottom of their grid cell, so fields line up even under captions of
    // different heights.
    auto place = [persons](int row, int column, QWidget* widget) {
        persons->addWidget(widget, row, column, Qt::AlignBottom);
    };
    place(0, 0, cell("Nat", addField("Nat", 3), QStringLiteral("Land")));
    place(0, 1,
          cell("SNr", addField("SNr", 10, "Segel-Nr alpha/numerisch bis max. 10 Stellen."),
               QStringLiteral("Segel-Nr")));
    place(
        0, 2,
        cell("YachtName", addField("YachtName", 16, yachtHint), QStringLiteral(" Name der Yacht")));
    // Places six fields for one person, from column 3 onward. The helmsman's row gets a captioned
    // cell for each field. A crew row gets bare fields, with an accessible name built from the row
    // caption minus its last five characters plus the part. For example, "Vorschoter  ==>" with
    // "VName" reads "Vorschoter Vorname".
    auto personFields = [&](int row, const QString& person, bool captions) {
        const QList<std::tuple<QString, int, QString>> parts = {
            {"Name", 20, " St´mann-Name"}, {"VName", 15, " Vorname"}, {"JG", 2, "JG"},
            {"JGL", 8, "Geb.-Dat"},        {"Club", 8, " Club"},      {"DSV", 5, " DSV"}};
        int column = 3;
        for (const auto& [part, width, caption] : parts) {
            const QString field = person + part;
            QLineEdit* edit = addField(field, width);
            if (part == QLatin1String("JGL"))
                edit->setInputMask(QStringLiteral("00.00.00; "));
            if (captions) {
                place(row, column++, cell(field, edit, caption));
                continue;
            }
            edit->setAccessibleName(
                crewRows[row - 1].second.chopped(5) + u' ' +
                (part == QLatin1String("Name") ? part : QString(caption).trimmed()));
            auto* box = new QWidget;
            auto* boxLayout = new QVBoxLayout(box);
            boxLayout->setContentsMargins(0, 0, 0, 0);
            boxLayout->addWidget(edit);
            cells_.insert(field, box);
            // Crew row 1 (Vorschoter) is filed under person 2, and so on up to person 6. These are
            // the same keys the labels get below and that showLayout compares with crewSize.
            crewRows_[row + 1] << box;
            place(row, column++, box);
        }
    };
    personFields(0, QStringLiteral("Stm"), true);
    for (int i = 0; i < crewRows.size(); ++i) {
        auto* label = new QLabel(crewRows[i].second);
        label->setObjectName(QStringLiteral("Lbl") + crewRows[i].first);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The crew label spans columns 0 to 2, under Land, Segel-Nr and the yacht name.
        persons->addWidget(label, i + 1, 0, 1, 3);
        crewRows_[i + 2] << label;
        personFields(i + 1, crewRows[i].first, false);
    }
    // Column 9, after the six person columns 3 to 8, takes the spare width and keeps the fields to
    // the left.
    persons->setColumnStretch(9, 1);
    layout->addLayout(persons);

    // The boat, the classes and the office.
    auto* boat = new QHBoxLayout;
    boat->setSpacing(4);
    auto add = [boat, this](const QString& field, int width, const QString& caption,
                            const QString& hint = {}) {
        QLineEdit* edit = addField(field, width, hint);
        boat->addWidget(cell(field, edit, caption), 0, Qt::AlignBottom);
        return edit;
    };
    add("Boot", 30, " Boots-Typ");
    // The yardstick comes from the boat type, so its field is read-only; the hint sends the user
    // to the boats file.
    add("Ystck", 3, "Yst",
        "Yardstick-Zahl des Boot-Typs. Dies Feld ist für Eingaben gesperrt. Yardstick über "
        "Boote-Pflege ändern.")
        ->setReadOnly(true);
    add("YstckK", 2, "YK");
    add("YKGrund", 16, " YK-Grund");
    add("ILC", 6, "TMF");
    add("GPH", 5, "GPH");
    add("PLT", 5, "PLT");
    add("PLD", 5, "PLD");
    add("QualRg", 3, "Quali");
    add("PKl", 2, "P");
    // Five secondary class fields, SK1 to SK5, captioned S1 to S5.
    for (int n = 1; n <= 5; ++n)
        add(QStringLiteral("SK%1").arg(n), 2, QStringLiteral("S%1").arg(n));
    add("Tage", 1, "Team");
    add("StGeld", 6, " St-geld");
    paymentKind_ = new QComboBox;
    paymentKind_->setObjectName(QStringLiteral("ComboZArt"));
    // The empty first item stands for "no payment kind"; showState falls back to it when the
    // entry's text is not in the list.
    paymentKind_->addItems({QString(), "B", "S", "U", "F"});
    setHint(paymentKind_, QStringLiteral("Zahlungsart für Startgeld.  \"B\" = Bar; \"S\" = "
                                         "Scheck; \"U\" = Überweisung; \"F\" = vom Startgeld "
                                         "befreit."));
    boat->addWidget(cell("ZArt", paymentKind_, " Z-Art"), 0, Qt::AlignBottom);
    const QList<std::tuple<QString, QString, QString>> flags = {
        {"MeldeKarte", "M-Kart",
         "Liegt die Meldekarte mit allen Daten vor?  Über \"Optionen\" kann dieses Feld "
         "ausgeblendet werden.  "},
        {"SegelAnw", "S-Anw",
         "Hat der Segler die Segel-Anweisung erhalten?  Über \"Optionen\" kann dieses Feld "
         "ausgeblendet werden."},
        {"CheckIn", "Ch-In",
         "Ist der Check-In des Seglers im Regatta-Büro erledigt?  Über \"Optionen\" kann dieses "
         "Feld ausgeblendet werden."}};
    // The flags go into flags_ and not into fields_, so the event filter leaves them alone; their
    // changes travel through toggled instead.
    for (const auto& [field, caption, hint] : flags) {
        auto* box = new QCheckBox;
        box->setObjectName(QStringLiteral("ChB") + field);
        box->setProperty("field", field);
        setHint(box, hint);
        flags_ << box;
        boat->addWidget(cell(field, box, caption), 0, Qt::AlignBottom);
    }
    boat->addStretch(1);
    layout->addLayout(boat);
    return panel_;
}

void EntriesTab::buildGrid() {
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("cxGridSe"));
    // The model reads the presenter's view directly, so the grid and the panel show the same
    // records.
    model_ = new ViewModel(presenter_.view(), ui_, grid_);
    // The primary class column starts read-only; updateColumns makes it editable once the
    // presenter shows all classes.
    model_->setColumns(gridColumns(false));
    model_->setHeaderClickHandler([this](const QString& field) { presenter_.sortBy(field); });
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const store::TableLayout& fields = presenter_.view().layout();
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString& field = model_->columns()[column].field;
        const int width = fields.field(fields.fieldIndex(field)).width;
        // Names are read whole ("Müller-Lüdenscheidt"); other texts show
        // their start.
        const int widest = field.endsWith(QLatin1String("Name")) ? 20 : 12;
        // The width is the larger of the header length and the field's stored width, clamped to 3
        // and then to 20 for names or 12 otherwise. For example, "Land" (4) over a width of 3
        // gives 4, and "Segel-Nr" (8) over a width of 10 gives 10.
        const int characters = std::clamp(
            std::max(int(model_->headerData(column, Qt::Horizontal).toString().size()), width), 3,
            widest);
        grid_->setColumnWidth(column, charWidth(grid_, characters));
    }
    // A header click sorts the model, unless showState is running.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { model_->sort(column); }); });
    grid_->setAccessibleName(QStringLiteral("Segler"));
    setHint(grid_, QStringLiteral("Hier werden die eingebenen Segler-Daten angezeigt. Die Daten "
                                  "können auch im Datengitter editiert werden."));
}

QList<QWidget*> EntriesTab::classControls() const {
    return {classField_->label(), classField_->field()};
}

QList<QWidget*> EntriesTab::nameControls() const {
    return {nameLabel_, classField_->nameField()};
}

QList<QWidget*> EntriesTab::panelControls() const {
    return {panel_, grid_};
}

// --- wiring ----------------------------------------------------------------------

void EntriesTab::guarded(const std::function<void()>& command) {
    // Commands run only while showState is not writing into the controls; otherwise they are
    // dropped.
    if (!showing_)
        runGuarded(ui_, command);
}

QString EntriesTab::fieldOf(const QObject* control) const {
    const QString field = control->property("field").toString();
    // The yacht name control may stand for another field, as the presenter decides; every other
    // control sends its own field name.
    return field == QLatin1String("YachtName") ? presenter_.yachtField() : field;
}

void EntriesTab::connectPanel() {
    entry::EntriesPresenter& p = presenter_;
    connect(&p, &entry::EntriesPresenter::changed, this, &EntriesTab::showState);
    connect(&p, &entry::EntriesPresenter::layoutChanged, this, &EntriesTab::showLayout);
    connect(&p, &entry::EntriesPresenter::modeChanged, this, &EntriesTab::showMode);
    connect(&p, &entry::EntriesPresenter::focusRequested, this, &EntriesTab::focusControl);
    connect(&p, &entry::EntriesPresenter::addressRequested, this, &EntriesTab::showAddressDialog);
    connectClassField(classField_, presenter_,
                      [this](const std::function<void()>& command) { guarded(command); });
    // The class list lines are set once, here.
    classField_->setListLines(presenter_.classListLines());
    classField_->field()->installEventFilter(this);
    connect(navigator_, &Navigator::triggered, this, [this](Navigator::Button button) {
        // A navigator button is passed to the presenter as the Command of the same value.
        guarded([&] { presenter_.run(Command(button)); });
    });
    for (QLineEdit* field : fields_)
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            guarded([&] { presenter_.typeField(fieldOf(field), text); });
        });
    // The state change, not the click: a screen reader toggles the box.
    for (QCheckBox* box : flags_)
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (!showing_)
                guarded([&] { presenter_.setFlag(box->property("field").toString(), on); });
        });
    connect(paymentKind_, &QComboBox::activated, this, [this] {
        guarded([&] { presenter_.choosePaymentKind(paymentKind_->currentText()); });
    });
    // A grid row chosen by the user selects that row in the presenter. In multi-selection mode the
    // grid does not follow the current record, so the user's selection stays.
    gridBinding_ = new GridBinding(
        grid_, model_,
        {.chooseRow =
             [this](int row) {
                 presenter_.selectRow(row);
                 return true;
             },
         .followsRecord = [this] { return presenter_.mode() != EntryMode::MultiSelection; },
         .guard = [this](const std::function<void()>& step) { guarded(step); }});
    // Only in multi-selection mode: the selected row numbers go to the presenter, sorted
    // ascending.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (presenter_.mode() != EntryMode::MultiSelection)
            return;
        QList<int> rows;
        for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        guarded([&] { presenter_.setSelectedRows(rows); });
    });
    // A club or boat-type cell that was changed runs its lookup when the
    // cell is left.
    connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        const QModelIndex index = grid_->currentIndex();
        if (index.isValid())
            guarded([&] { presenter_.cellChanged(model_->columns()[index.column()].field); });
    });
    connect(grid_, &QTableView::doubleClicked, this, &EntriesTab::gridDoubleClicked);
    // What the grid changes (a cell edited, a row posted) shows in the panel
    // and the navigator once the change is done.
    auto later = [this] {
        if (stateScheduled_)
            return;
        stateScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            stateScheduled_ = false;
            showState();
        });
    };
    connect(model_, &QAbstractItemModel::dataChanged, this, later);
    connect(model_, &QAbstractItemModel::modelReset, this, later);
    connect(model_, &QAbstractItemModel::rowsInserted, this, later);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, later);
}

// Only the tab's own line edits are handled; the event is always passed on, never consumed.
bool EntriesTab::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && fields_.contains(field)) {
        if (event->type() == QEvent::FocusOut)
            leaveField(field);
        else if (event->type() == QEvent::MouseButtonDblClick)
            doubleClicked(field);
    }
    return QWidget::eventFilter(watched, event);
}

void EntriesTab::leaveField(QLineEdit* field) {
    // An unchanged field sends nothing. The flag is cleared before the call, so a second focus-out
    // does not send the same text again.
    if (!field->isModified())
        return;
    field->setModified(false);
    guarded([&] { presenter_.leaveField(fieldOf(field), field->text()); });
}

void EntriesTab::doubleClicked(QLineEdit* field) {
    const QString name = fieldOf(field);
    // The field's name is read before the check, but a disabled field ignores the double-click.
    if (!field->isEnabled())
        return;
    guarded([&] {
        // Club fields open the club search, Boot opens the boat search, the helmsman's names open
        // the address dialog, and PKl or SK1..SK5 open the class list.
        if (name.endsWith(QLatin1String("Club")))
            presenter_.searchClub(name);
        else if (name == QLatin1String("Boot"))
            presenter_.searchBoat();
        else if (name == QLatin1String("StmName") || name == QLatin1String("StmVName"))
            showAddressDialog();
        else if (name == QLatin1String("PKl") || name.startsWith(QLatin1String("SK")))
            chooseEntryClass(field);
    });
}

// The list of primary or secondary classes beside a class field of the
// entry; a pick writes the number and moves on.
void EntriesTab::chooseEntryClass(QLineEdit* field) {
    QMenu list(this);
    list.setObjectName(QStringLiteral("LBoxSeKlNr"));
    setHint(&list, QStringLiteral("Klassen-Nr. wählen für Zuordnung des Seglers zu einer primären "
                                  "oder sekundären Wertungsklasse."));
    // Primary classes for PKl, secondary classes for the SK fields.
    const QStringList lines =
        presenter_.entryClassListLines(field->property("field").toString() == "PKl");
    for (const QString& line : lines)
        list.addAction(QString(line).replace(u'\t', QStringLiteral("  ")).trimmed());
    QAction* picked = list.exec(field->mapToGlobal(QPoint(0, field->height())));
    // With no pick, the focus goes back to the field.
    if (!picked) {
        field->setFocus();
        return;
    }
    // The number is the text before the first space; for example, "3  Optimist" gives "3".
    const QString number = picked->text().section(QLatin1Char(' '), 0, 0);
    field->setText(number);
    // Not marked as modified, so the field's own focus-out does not send the number a second time.
    field->setModified(false);
    presenter_.typeField(fieldOf(field), number);
    // The focus moves to the next control only when the presenter accepts the field.
    if (presenter_.leaveField(fieldOf(field), number))
        field->nextInFocusChain()->setFocus();
}

void EntriesTab::gridDoubleClicked(const QModelIndex& index) {
    // Double-clicks work only in edit mode and only on a real cell.
    if (!index.isValid() || presenter_.mode() != EntryMode::Edit)
        return;
    const QString field = model_->columns()[index.column()].field;
    guarded([&] {
        presenter_.selectRow(index.row());
        if (field == QLatin1String("StmName") || field == QLatin1String("StmVName")) {
            // A pending edit is posted first. The dialog opens if the post succeeds or if nothing
            // was being edited, so a failed post keeps the user in the grid.
            if (presenter_.run(Command::Post) || !presenter_.isEditing())
                showAddressDialog();
        } else if (field.endsWith(QLatin1String("Club"))) {
            presenter_.searchClub(field);
        } else if (field == QLatin1String("Boot")) {
            presenter_.searchBoat();
        }
    });
}

void EntriesTab::showAddressDialog() {
    // The dialog opens only when the panel is enabled and there is at least one entry.
    if (!presenter_.isPanelEnabled() || !presenter_.hasEntries())
        return;
    AddressDialog dialog(presenter_, ui_, this);
    dialog.edit();
}

void EntriesTab::applyPendingClass() {
    classField_->applyIfModified();
}

// Asked for while the focus is leaving a field, so it is put back once the
// field has finished losing it.
void EntriesTab::focusControl(const QString& name, bool inGrid) {
    // The grid is focused once the event loop runs again. The row is the view's position while it
    // edits an existing record, and the last row otherwise. Nothing happens when the field has no
    // column or the grid has no rows.
    if (inGrid) {
        const int column = model_->columnOf(name);
        QTimer::singleShot(0, grid_, [this, column] {
            const int row = model_->rowCount() - 1;
            if (column < 0 || row < 0)
                return;
            grid_->setFocus(Qt::OtherFocusReason);
            grid_->setCurrentIndex(model_->index(
                presenter_.view().isEditing() && presenter_.view().state() == store::ViewState::Edit
                    ? presenter_.view().position()
                    : row,
                column));
        });
        return;
    }
    // Ed2KlNr is the class field. A name "EdX" with no such control may be a check box "ChBX", so
    // "EdCheckIn" finds "ChBCheckIn". "EdZArt" ends at the payment combo.
    QWidget* control =
        name == QLatin1String("Ed2KlNr") ? classField_->field() : findChild<QWidget*>(name);
    if (!control && name.startsWith(QLatin1String("Ed")))
        control = findChild<QWidget*>(QStringLiteral("ChB") + name.mid(2));
    if (!control && name == QLatin1String("EdZArt"))
        control = paymentKind_;
    if (!control)
        return;
    focusLater(control);
}

void EntriesTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The presenter gets the tab's new width after each resize, unless showState is running.
    guarded([&] { presenter_.setAvailableWidth(width()); });
}

// --- showing ---------------------------------------------------------------------

void EntriesTab::updateColumns() {
    const bool classEditable = presenter_.showsAllClasses();
    // The columns are rebuilt only when the editable flag of PKl differs from what the presenter
    // now needs.
    if (model_->columns().at(model_->columnOf(QStringLiteral("PKl"))).editable != classEditable)
        model_->setColumns(gridColumns(classEditable));
}

void EntriesTab::showLayout() {
    const entry::EntriesLayout& layout = presenter_.layout();
    // The yacht cell follows layout.yachtName; every other cell follows layout.shows for its
    // field.
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
        it.value()->setVisible(it.key() == QLatin1String("YachtName") ? layout.yachtName
                                                                      : layout.shows(it.key()));
    // Only the crew labels are switched here; the crew fields sit in cells_ and were set above.
    // With a crewSize of 3, the labels for Vorschoter and "3. Crew" show.
    for (int person = 2; person <= 6; ++person)
        for (QWidget* widget : crewRows_[person])
            if (qobject_cast<QLabel*>(widget))
                widget->setVisible(person <= layout.crewSize);
    if (yachtLabel_) {
        // When the yacht control edits "Sonstiges", it takes the layout's caption and a limit of
        // 12 characters; otherwise it keeps " Name der Yacht" and 16.
        yachtLabel_->setText(layout.yachtField == QLatin1String("Sonstiges")
                                 ? layout.yachtCaption
                                 : QStringLiteral(" Name der Yacht"));
        auto* yacht = findChild<QLineEdit*>(QStringLiteral("EdYachtName"));
        yacht->setMaxLength(layout.yachtField == QLatin1String("Sonstiges") ? 12 : 16);
        yacht->setAccessibleName(yachtLabel_->text().trimmed());
    }
    updateColumns();
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString field = model_->columns()[column].field;
        const bool boat = entry::EntriesLayout::boatFields.contains(field);
        // A column is hidden when the layout does not show its field, or when it is a boat field
        // and the layout has a second line.
        grid_->setColumnHidden(column, !layout.shows(field) || (boat && layout.secondLine));
    }
    showState();
}

void EntriesTab::showMode() {
    const EntryMode mode = presenter_.mode();
    const bool multi = mode == EntryMode::MultiSelection;
    // Multi-selection mode shows only the four moving buttons plus Post and Cancel.
    navigator_->setButtonsShown(multi ? Navigator::Buttons{Navigator::First, Navigator::Prior,
                                                           Navigator::Next, Navigator::Last,
                                                           Navigator::Post, Navigator::Cancel}
                                      : Navigator::allButtons);
    // Only edit mode lets the grid edit cells and select single cells; the other modes select
    // whole rows.
    grid_->setEditTriggers(mode == EntryMode::Edit ? QAbstractItemView::DoubleClicked |
                                                         QAbstractItemView::EditKeyPressed |
                                                         QAbstractItemView::AnyKeyPressed
                                                   : QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(mode == EntryMode::Edit ? QAbstractItemView::SelectItems
                                                        : QAbstractItemView::SelectRows);
    grid_->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::SingleSelection);
    // Entering multi-selection clears the grid selection; outside showState this runs the
    // selectionChanged handler, which sends an empty row list.
    if (multi)
        grid_->clearSelection();
    showState();
}

void EntriesTab::showState() {
    // showing_ stays true until this function returns, so the signals from setText, setChecked and
    // setCurrentIndex below are not sent back to the presenter.
    QScopedValueRollback<bool> quiet(showing_, true);
    const entry::EntriesPresenter& p = presenter_;
    // The class number is replaced unless the user is typing in that field.
    if (!classField_->isModified() || !classField_->field()->hasFocus())
        classField_->setText(p.classNumberText());
    classField_->setClassName(p.className());
    for (QLineEdit* field : fields_) {
        const QString name = fieldOf(field);
        field->setEnabled(p.isFieldEnabled(name));
        // The field being typed into keeps what the user sees.
        if (field->hasFocus() && field->isModified())
            continue;
        const QString text = p.text(name);
        if (field->text() != text) {
            field->setText(text);
            field->setCursorPosition(0);
        }
        // After the write the field counts as unchanged, so its next focus-out sends nothing.
        field->setModified(false);
    }
    for (QCheckBox* box : flags_) {
        const QString name = box->property("field").toString();
        box->setEnabled(p.isFieldEnabled(name));
        box->setChecked(p.isChecked(name));
    }
    paymentKind_->setEnabled(p.isFieldEnabled(QStringLiteral("ZArt")));
    // An unknown or empty payment kind gives -1 from findText, which falls back to the empty item
    // at 0.
    paymentKind_->setCurrentIndex(std::max(0, paymentKind_->findText(p.text("ZArt").trimmed())));

    Navigator::State state = Navigator::stateOf(p.view());
    state.enabled = p.isPanelEnabled();
    // In multi-selection mode, the navigator's editing state follows whether any entries are
    // selected.
    if (p.mode() == EntryMode::MultiSelection)
        state.editing = p.selectedCount() > 0;
    navigator_->setState(state);
    // When the presenter has no selection but the grid still shows one, the grid is cleared to
    // match.
    if (p.mode() == EntryMode::MultiSelection && p.selectedCount() == 0 &&
        grid_->selectionModel()->hasSelection())
        grid_->clearSelection();
    // Skipped while there is no binding yet.
    if (gridBinding_)
        gridBinding_->showCurrentRow();
}

} // namespace app
