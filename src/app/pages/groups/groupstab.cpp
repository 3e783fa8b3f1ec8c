/*
 * Builds the tab for group formation: six buttons in a two-row grid above a table over the
 * presenter's view. Every user action runs through runGuarded with the tab's ui. The three
 * formation buttons open the wizard dialog through runWizard, and the other three call presenter
 * commands directly. The presenter's stateChanged signal drives refresh(). refresh() rebuilds the
 * model's columns only when they differ, hides the columns the presenter does not show, and
 * restores the current cell.
 */
#include "app/pages/groups/groupstab.h"

#include "app/pages/groups/groupwizarddialog.h"
#include "app/widgets/gridbinding.h"
#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"
#include "app/widgets/typedcell.h"
#include "app/widgets/viewmodel.h"
#include "entry/groupspresenter.h"
#include "store/view.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

GroupsTab::GroupsTab(entry::GroupsPresenter& presenter, store::Ui& ui, QWidget* parent)
    : QWidget(parent), presenter_(presenter), ui_(ui) {
    setObjectName(QStringLiteral("GruppenTab"));
    first_ =
        button("BtnAnfang", QStringLiteral("Gruppenbildung vor dem ersten Start"),
               QStringLiteral("Die Boote vor der ersten Wettfahrt auf die Gruppen verteilen."));
    regroup_ = button("BtnGrNeu", QStringLiteral("Neue Gruppen nach gesegelten Wettfahrten"),
                      QStringLiteral("Die Gruppen nach dem Gesamtergebnis neu bilden oder neue "
                                     "Gruppenpaare wählen."));
    final_ = button("BtnFinal", QStringLiteral("Gruppenbildung für Final-Wettfahrten"),
                    QStringLiteral("Die Boote nach dem Gesamtergebnis auf eine Gold- und eine "
                                   "Silbergruppe verteilen."));
    manualDone_ = button("BtnManualDone", QStringLiteral("Ende der Manuellen Gruppenbildung."),
                         QStringLiteral("Die manuelle Gruppeneinteilung abschließen."));
    randomize_ =
        button("BtnRandomizeQuali", QStringLiteral("Quali-Spalte mit Zufallszahlen füllen "),
               QStringLiteral("Die Spalte \"Quali\" mit den Zahlen 1 bis N in zufälliger "
                              "Reihenfolge füllen."));
    reset_ = button("BtnReset", QStringLiteral("Grundstellung:  Gruppen löschen"),
                    QStringLiteral("Alle bisherigen Gruppeneinteilungen löschen."));
    // buildGrid() must run before the layout adds grid_ and before refresh(), which needs grid_,
    // model_ and binding_.
    buildGrid();

    auto* buttons = new QGridLayout;
    buttons->addWidget(first_, 0, 0);
    buttons->addWidget(regroup_, 0, 1);
    buttons->addWidget(final_, 0, 2);
    buttons->addWidget(manualDone_, 1, 0);
    buttons->addWidget(randomize_, 1, 1);
    buttons->addWidget(reset_, 1, 2);
    // Column 3 is empty and takes all the stretch, so the buttons keep their widths at the left.
    buttons->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);

    using Start = entry::GroupWizard::Start;
    // No callback is passed, so runWizard runs each of these dialogs modally with exec().
    connect(first_, &QPushButton::clicked, this, [this] { runWizard(Start::First); });
    connect(regroup_, &QPushButton::clicked, this, [this] { runWizard(Start::Regroup); });
    connect(final_, &QPushButton::clicked, this, [this] { runWizard(Start::Final); });
    connect(manualDone_, &QPushButton::clicked, this,
            [this] { guarded([&] { presenter_.endManual(); }); });
    connect(randomize_, &QPushButton::clicked, this,
            [this] { guarded([&] { presenter_.randomizeQuali(); }); });
    connect(reset_, &QPushButton::clicked, this, [this] { guarded([&] { presenter_.reset(); }); });
    connect(&presenter_, &entry::GroupsPresenter::stateChanged, this, &GroupsTab::refresh);
    // This first refresh fills the columns and the button state before any change signal arrives.
    refresh();
}

GroupsTab::~GroupsTab() = default;

QPushButton* GroupsTab::button(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    // The whole caption with room to spare, whatever the style's margins.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 28);
    setHint(b, hint);
    return b;
}

void GroupsTab::buildGrid() {
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("cxGridSeGr"));
    model_ = new ViewModel(presenter_.view(), ui_, grid_);
    // A header click hands the presenter the field name of the clicked column.
    model_->setHeaderClickHandler(
        [this](const QString& field) { presenter_.headerClicked(field); });
    grid_->setModel(model_);
    // Typed text reaches the presenter as row, field name and text, inside the guard, so
    // runGuarded deals with a command that fails.
    typeCellsIntoFields(grid_, model_, this,
                        [this](int row, const QString& field, const QString& text) {
                            guarded([&] { presenter_.typeCell(row, field, text); });
                        });
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(false);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setMinimumSectionSize(56);
    // Sorting on a section click also runs guarded; the sort indicator stays hidden.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { model_->sort(column); }); });
    grid_->setAccessibleName(QStringLiteral("Gruppen"));
    setHint(grid_, QStringLiteral("Alle Boote der Regatta mit Qualifikations-Rang, Rang und "
                                  "Gruppe.  Klick auf \"Segel-Nr\" = Sortierung."));
    // The binding asks the presenter through chooseRow and uses its answer. It runs its own steps
    // through the tab's guard.
    binding_ =
        new GridBinding(grid_, model_,
                        {.chooseRow = [this](int row) { return presenter_.chooseRow(row); },
                         .guard = [this](const std::function<void()>& step) { guarded(step); }});
}

QList<QWidget*> GroupsTab::controls() const {
    // The order of this list is the order of the members GroupsPage puts into the control group.
    return {first_, regroup_, final_, manualDone_, randomize_, reset_, grid_};
}

void GroupsTab::guarded(const std::function<void()>& command) {
    runGuarded(ui_, command);
}

void GroupsTab::runWizard(entry::GroupWizard::Start start,
                          const std::function<void(GroupWizardDialog&)>& shown) {
    // openWizard, the dialog and wizardClosed all run inside one guard. A null wizard means
    // nothing is shown and nothing is reported back.
    guarded([&] {
        std::unique_ptr<entry::GroupWizard> wizard = presenter_.openWizard(start);
        if (!wizard)
            return;
        GroupWizardDialog dialog(*wizard, this);
        // With a callback the dialog is only shown, not run modally. The callback can then act on
        // it, and the dialog is destroyed when this scope ends.
        if (shown) {
            dialog.show();
            shown(dialog);
        } else {
            dialog.exec();
        }
        // A wizard that is still open, for example after the window was closed, is cancelled
        // before the presenter hears of it.
        if (wizard->isOpen())
            wizard->cancel();
        presenter_.wizardClosed(*wizard);
    });
}

void GroupsTab::refresh() {
    QList<ViewModel::Column> columns;
    // Editability is asked of the presenter for each field of the static column list.
    for (const entry::GroupsPresenter::Column& c : entry::GroupsPresenter::columns())
        columns << ViewModel::Column{c.field, c.caption, presenter_.isEditable(c.field)};
    // The current cell is saved first, so it can be set back by row and column if setColumns drops
    // it.
    const QModelIndex current = grid_->currentIndex();
    // New columns are set only when the count differs or some column's editability changed.
    // Captions and fields are not compared, so an unchanged set leaves the model as it is.
    if (model_->columns().size() != columns.size() || [&] {
            for (int i = 0; i < columns.size(); ++i)
                if (model_->columns()[i].editable != columns[i].editable)
                    return true;
            return false;
        }())
        model_->setColumns(columns);
    // Hiding goes by position, which matches because the model holds this same list.
    for (int i = 0; i < columns.size(); ++i)
        grid_->setColumnHidden(i, !presenter_.isShown(columns[i].field));
    // The names take the room that is left.
    grid_->horizontalHeader()->setSectionResizeMode(model_->columnOf(QStringLiteral("StmName")),
                                                    QHeaderView::Stretch);
    if (current.isValid())
        grid_->setCurrentIndex(model_->index(current.row(), current.column()));
    manualDone_->setEnabled(presenter_.manualDoneEnabled());
    // showCurrentRow runs last, after the current index is restored.
    binding_->showCurrentRow();
}

} // namespace app
