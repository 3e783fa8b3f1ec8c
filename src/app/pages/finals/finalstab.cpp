/*
 * Builds the finals tab: the championship's current result in a grid on the left and a panel of
 * spin boxes, check boxes and buttons for the final's parameters on the right. Every edit, click
 * and typed cell goes to the FinalsPresenter inside guarded(). The presenter's stateChanged runs
 * refresh(), which writes values, enabled states, check marks and hidden columns back with signals
 * blocked, so that showing the state never comes back as a new request. After a field is left and
 * after each refresh, takeFocus moves the focus to the field the presenter asks for.
 */
#include "app/pages/finals/finalstab.h"

#include "app/widgets/fieldlabel.h"
#include "app/widgets/focuslater.h"
#include "app/widgets/gridbinding.h"
#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"
#include "app/widgets/typedcell.h"
#include "app/widgets/viewmodel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

using Field = entry::FinalsPresenter::Field;

namespace {

// One row of the panel: the presenter's field, the object name of its spin box, and its caption
// and hint, read as UTF-8.
struct FieldText {
    Field field;
    const char* name;
    const char* caption;
    const char* hint;
};

// The fields of the panel in their order, with the captions and hints of
// the program.
const FieldText fieldTexts[] = {
    {Field::Race, "SpinEdFinalWF", "Wettfahrt-Nr. für das Finale",
     "Die Wettfahrtnummer für das Finale eingeben."},
    {Field::Boats, "SpinEdFinalBoote", "Boote für das Finale",
     "Die Anzahl der punktbesten Boote fürs Finale wählen. Die MO-F schreibt 10 Boote für das "
     "Finale vor !"},
    {Field::FinalClass, "SpinEdFinalPKl", "Primärklassen-Nr. für das Finale",
     "Die Nummer der Primärklasse für das Finale der 10 punktbesten Boote eingeben."},
    {Field::FleetGroups, "SpinEdFlottGrup", "Anzahl Gruppen für das Flottenfinale",
     "Die Anzahl der geplanten Startgruppen für das Flottenfinale wählen."},
    {Field::FleetGroup1, "SpinEdFlott1PKl", "Primärklassen-Nr. für Flotten-Gruppe 1",
     "Die Nummer der Primärklasse für das Flottenfinale eingeben."},
    {Field::FleetGroup2, "SpinEdFlott2PKl", "Primärklassen-Nr. für Flotten-Gruppe 2",
     "Die Nummer der Primärklasse für die Startgruppe 2 des Flottenfinales eingeben."},
    {Field::FleetGroup3, "SpinEdFlott3PKl", "Primärklassen-Nr. für Flotten-Gruppe 3",
     "Die Nummer der Primärklasse für die Startgruppe 3 des Flottenfinales eingeben."},
    {Field::FleetSecondary, "SpinEdFlottenSKl", "Sekundärklassen-Nr. für Flotten-Gesamtergebnis",
     "Die Nummer der Sekundärklasse für das Gesamtergebnis des Flottenfinales eingeben."},
    {Field::OverallSecondary, "SpinEdGesamtSKl", "Sekundärklassen-Nr. für Gesamtergebnis",
     "Die Nummer der Sekundärklasse für das Gesamtergebnis von Finale und Flottenfinale "
     "eingeben."},
};

// autoDefault makes a focused button click on Enter or Return.
QPushButton* button(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    setHint(b, hint);
    return b;
}

QCheckBox* checkBox(const char* name, const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    setHint(box, hint);
    return box;
}

} // namespace

// The grid is built first because the panel's "Übernehmen" handler and refresh() use grid_, model_
// and binding_; the closing refresh() shows the presenter's state from the start.
FinalsTab::FinalsTab(entry::FinalsPresenter& presenter, store::Ui& ui, QWidget* parent)
    : QWidget(parent), presenter_(presenter), ui_(ui) {
    setObjectName(QStringLiteral("FinaleTab"));
    buildGrid();
    auto* heading = new QLabel(QStringLiteral("Meisterschaft mit Finale"));
    QFont font = heading->font();
    font.setBold(true);
    // The heading gets 1.3 times the default size, so a 9-point font becomes 11.7 points.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    auto* gridCaption = labelFor(grid_, QStringLiteral("Bisheriges Ergebnis der Meisterschaft "));

    auto* left = new QVBoxLayout;
    left->addWidget(gridCaption);
    left->addWidget(grid_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(buildPanel(), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    connect(&presenter_, &entry::FinalsPresenter::stateChanged, this, &FinalsTab::refresh);
    refresh();
}

FinalsTab::~FinalsTab() = default;

// Creates a field's spin box with the presenter's range for that field and room for four digits,
// and stores it in fields_ under the field. valueChanged fires on each step or keystroke and goes
// to setValue at once; editingFinished calls leave(), where the presenter checks the field.
QSpinBox* FinalsTab::spinBox(Field field, const char* name, const QString& hint) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    const entry::FinalsPresenter::FieldRange range = entry::FinalsPresenter::range(field);
    box->setRange(range.minimum, range.maximum);
    box->setMinimumWidth(digitsWidth(box, 4));
    setHint(box, hint);
    connect(box, &QSpinBox::valueChanged, this,
            [this, field](int value) { guarded([&] { presenter_.setValue(field, value); }); });
    connect(box, &QSpinBox::editingFinished, this, [this, field] { leave(field); });
    fields_[field] = box;
    return box;
}

QWidget* FinalsTab::buildPanel() {
    plan_ = checkBox("CbFinalParam",
                     QStringLiteral("Soll die nächste Wettfahrt als Finale gesegelt werden?"),
                     QStringLiteral("Nachdem alle Qualifikationswettfahrten gesegelt und gewertet "
                                    "wurden - hier klicken, um die Parameter fürs Finale zu "
                                    "setzen. "));
    fleetNotHeld_ = checkBox(
        "ChBoxFinalFlotte", QStringLiteral("Das Flottenfinale wurde  n i c h t  durchgeführt !"),
        QStringLiteral("Bitte aktivieren, wenn zwar ein gültiges Finale gesegelt wurde, das "
                       "Flottenfinale aber  n i c h t  durchgeführt wird."));
    // The state change, whether clicked, pressed or toggled by a screen
    // reader; the boxes the program sets to show the parameters are no
    // request (refresh() sets them quietly).
    connect(plan_, &QCheckBox::toggled, this,
            [this](bool checked) { guarded([&] { presenter_.clickPlan(checked); }); });
    connect(fleetNotHeld_, &QCheckBox::toggled, this,
            [this](bool checked) { guarded([&] { presenter_.clickFleetNotHeld(checked); }); });

    auto* info = new QGroupBox(QStringLiteral("  Informationen zum Finale  "));
    auto* form = new QGridLayout(info);
    int row = 0;
    // One grid row for each field in fieldTexts order, with the factor row right after Boats: Race
    // on row 0, Boats on 1, the factor on 2, FinalClass on 3, and so on down to row 9.
    for (const FieldText& text : fieldTexts) {
        QSpinBox* box = spinBox(text.field, text.name, QString::fromUtf8(text.hint));
        QLabel* label = labelFor(box, QString::fromUtf8(text.caption));
        labels_[text.field] = label;
        form->addWidget(label, row, 0);
        form->addWidget(box, row, 1);
        ++row;
        if (text.field == Field::Boats) {
            // The factor has its own spin box outside fields_, so refresh() sets it on its own.
            factor_ = new QDoubleSpinBox;
            factor_->setObjectName(QStringLiteral("SpinEdPktMulti"));
            // The German locale shows the decimal comma, so the three values run 1,0, 1,5 and 2,0,
            // matching the hint's "2,0".
            factor_->setLocale(QLocale(QLocale::German, QLocale::Germany));
            factor_->setDecimals(1);
            factor_->setRange(1.0, 2.0);
            factor_->setSingleStep(0.5);
            factor_->setMinimumWidth(digitsWidth(factor_, 4));
            setHint(factor_, QStringLiteral("Den Multiplikator für die Punkte der Finalwettfahrt "
                                            "wählen. Die MO-F schreibt 2,0 vor."));
            connect(factor_, &QDoubleSpinBox::valueChanged, this,
                    [this](double value) { guarded([&] { presenter_.setFactor(value); }); });
            form->addWidget(
                labelFor(factor_, QStringLiteral("Multiplikator für Punkte der Finalwettfahrt")),
                row, 0);
            form->addWidget(factor_, row, 1);
            ++row;
        }
    }
    // Column 0 takes the spare width, so the labels widen and the spin boxes stay narrow.
    form->setColumnStretch(0, 1);
    // The championship's own rules, beside the fleet final's fields.
    noFleet_ = checkBox("ChBoxKeinFlottenfinale",
                        QStringLiteral("Kein Flottenfinale: die übrigen Boote behalten ihr "
                                       "Ergebnis der Qualifikation"),
                        QStringLiteral("Ankreuzen, wenn kein Flottenfinale geplant ist: Die Boote "
                                       "außerhalb des Finales bleiben in der Qualifikationsklasse, "
                                       "behalten ihre Punkte und kommen nach den "
                                       "Finalteilnehmern."));
    ties_ = checkBox("ChBoxFinalGleichstand",
                     QStringLiteral("Punktgleichheit: zuerst die Finalwettfahrt"),
                     QStringLiteral("Ankreuzen, wenn bei Punktgleichheit nach dem Finale zuerst "
                                    "das bessere Ergebnis der Finalwettfahrt entscheidet, dann "
                                    "die Wettfahrtregeln (A8)."));
    connect(noFleet_, &QCheckBox::toggled, this,
            [this](bool checked) { guarded([&] { presenter_.setNoFleetFinal(checked); }); });
    connect(ties_, &QCheckBox::toggled, this,
            [this](bool checked) { guarded([&] { presenter_.setTiesByFinalRace(checked); }); });
    // Both boxes span the label and the spin box column, below the ten rows above: rows 10 and 11.
    form->addWidget(noFleet_, row++, 0, 1, 2);
    form->addWidget(ties_, row++, 0, 1, 2);

    takeOver_ = button("BtnFinalUebernehmen", QStringLiteral("Übernehmen"),
                       QStringLiteral("Die eingegebenen Parameter werden übernommen und die Boote "
                                      "für das Finale und Flottenfinale eingeteilt."));
    reset_ = button("BtnFinalAbbr", QStringLiteral("Zurücksetzen"),
                    QStringLiteral("Solange noch keine Finalwertung durchgeführt wurde, können "
                                   "hier die eingegebenen Parameter zurückgesetzt werden."));
    help_ = button("BtnFinalHilfe", QStringLiteral("Hilfe"),
                   QStringLiteral("Hinweise zur Meisterschaft mit Finale."));
    // The button goes off once the boats are dealt out: the focus must not
    // fall onto "Zurücksetzen", where the next Enter would undo the plan.
    connect(takeOver_, &QPushButton::clicked, this, [this] {
        guarded([&] {
            if (presenter_.takeOver())
                focusLater(grid_);
        });
    });
    connect(reset_, &QPushButton::clicked, this, [this] { guarded([&] { presenter_.reset(); }); });
    connect(help_, &QPushButton::clicked, this, [this] { guarded([&] { presenter_.help(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(takeOver_);
    buttons->addWidget(reset_);
    buttons->addWidget(help_);

    auto* panel = new QGroupBox(QStringLiteral("Finale der Meisterschaft"));
    panel->setObjectName(QStringLiteral("PanelFinale"));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(plan_);
    layout->addWidget(info);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(fleetNotHeld_);
    return panel;
}

// Builds the grid over a model of the presenter's view. Text typed into a cell goes to typeCell
// with the row and the column's field name. The columns come from the presenter's static list,
// each editable only where the presenter says so. The GridBinding uses the presenter to choose a
// row and runs its steps inside guarded().
void FinalsTab::buildGrid() {
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("cxGridSeMei"));
    model_ = new ViewModel(presenter_.view(), ui_, grid_);
    grid_->setModel(model_);
    typeCellsIntoFields(grid_, model_, this,
                        [this](int row, const QString& field, const QString& text) {
                            guarded([&] { presenter_.typeCell(row, field, text); });
                        });
    // Tab leaves the grid for the panel; the arrow keys walk the cells.
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    // Row height is the font's line height plus 8 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With ResizeToContents, no column gets narrower than 36 pixels.
    grid_->horizontalHeader()->setMinimumSectionSize(36);
    setHint(grid_, QStringLiteral("Alle Boote der Regatta nach ihrem Rang; \"P\" und \"S1\" ... "
                                  "können geändert werden."));
    QList<ViewModel::Column> columns;
    for (const entry::FinalsPresenter::Column& c : entry::FinalsPresenter::columns())
        columns << ViewModel::Column{c.field, c.caption, presenter_.isEditable(c.field)};
    model_->setColumns(columns);
    binding_ =
        new GridBinding(grid_, model_,
                        {.chooseRow = [this](int row) { return presenter_.chooseRow(row); },
                         .guard = [this](const std::function<void()>& step) { guarded(step); }});
}

// Lets the presenter check the field that was left, then moves the focus wherever the check asked
// for it.
void FinalsTab::leave(Field field) {
    // A message box of the check takes the focus: that is no second leave.
    if (leaving_)
        return;
    leaving_ = true;
    guarded([&] { presenter_.leaveField(field); });
    leaving_ = false;
    takeFocus();
}

// Field::None means no focus request. Otherwise the presenter is told the request was taken before
// the focus moves, and the presenter must name a field that has a spin box in fields_.
void FinalsTab::takeFocus() {
    const Field focus = presenter_.focus();
    if (focus == Field::None)
        return;
    presenter_.focusTaken();
    focusLater(fields_.at(focus));
}

void FinalsTab::guarded(const std::function<void()>& command) {
    runGuarded(ui_, command);
}

// Writes the presenter's whole state into the controls. Each QSignalBlocker stops valueChanged or
// toggled for the time its control is set, so these settings never reach setValue, setFactor or
// the click handlers.
void FinalsTab::refresh() {
    for (const auto& [field, box] : fields_) {
        const QSignalBlocker blocker(box);
        box->setValue(presenter_.value(field));
        // A disabled field also greys out its label.
        const bool enabled = presenter_.fieldEnabled(field);
        box->setEnabled(enabled);
        labels_.at(field)->setEnabled(enabled);
    }
    {
        const QSignalBlocker blocker(factor_);
        factor_->setValue(presenter_.factor());
    }
    // The four check boxes are set the same way, each blocked only for its own setChecked.
    for (const auto& [box, checked] :
         {std::pair{noFleet_, presenter_.noFleetFinal()},
          std::pair{ties_, presenter_.tiesByFinalRace()},
          std::pair{plan_, presenter_.planChecked()},
          std::pair{fleetNotHeld_, presenter_.fleetNotHeld()}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    fleetNotHeld_->setEnabled(presenter_.fleetNotHeldEnabled());
    takeOver_->setEnabled(presenter_.takeOverEnabled());
    // The presenter decides column by column which grid columns are shown.
    for (int i = 0; i < model_->columns().size(); ++i)
        grid_->setColumnHidden(i, !presenter_.isShown(model_->columns()[i].field));
    // The boat name column takes the spare width; the others keep the ResizeToContents set in
    // buildGrid.
    grid_->horizontalHeader()->setSectionResizeMode(model_->columnOf(QStringLiteral("StmName")),
                                                    QHeaderView::Stretch);
    binding_->showCurrentRow();
    // A focus request from the presenter is carried out after each state change, not only after
    // leaving a field.
    takeFocus();
}

} // namespace app
