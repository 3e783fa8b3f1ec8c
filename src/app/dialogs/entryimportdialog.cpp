/*
 * Shows the state of an exchange::EntryImportPresenter for importing entries from a CSV file and
 * passes the user's changes back to it. choose() resets the answer, fills every widget through
 * showPresenter(), runs the dialog modally and reports which button ended it. showFile() redraws
 * the file name, header-row box, preview grid and column combo. showMap() rebuilds the item list.
 * showItemColumn() and itemColumnChosen() keep the combo and the current map line in step with the
 * presenter's column for that item. The presenter holds the state, and the widgets are redrawn
 * from it.
 */
#include "app/dialogs/entryimportdialog.h"

#include "app/widgets/dialogplace.h"
#include "exchange/entryimportpresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

// The most columns offered when no file shows how many it has.
constexpr int anyColumns = 99;

} // namespace

EntryImportDialog::EntryImportDialog(exchange::EntryImportPresenter& presenter, QWidget* parent)
    : QDialog(parent), presenter_(presenter), explanation_(new QPlainTextEdit),
      file_(new QLineEdit),
      headerRow_(new QCheckBox(QStringLiteral("&Erste Zeile enthält Spaltennamen"))),
      preview_(new QTableWidget), map_(new QTreeWidget), column_(new QComboBox),
      check_(new QCheckBox(QStringLiteral("&Plausibilitätsprüfung beim Import "))),
      start_(new QPushButton(QStringLiteral("&Weiter"))),
      saveMap_(new QPushButton(QStringLiteral("Zuordnung s&peichern"))),
      editMap_(new QPushButton(QStringLiteral("&Ini-Datei"))) {
    setObjectName(QStringLiteral("TMeldeImp"));
    setWindowTitle(QStringLiteral("Meldedaten aus CSV-Datei importieren . . ."));

    explanation_->setObjectName(QStringLiteral("MemoMeldeImp"));
    explanation_->setAccessibleName(QStringLiteral("Erklärung"));
    explanation_->setReadOnly(true);
    explanation_->setTabChangesFocus(true);
    // Limited to five text lines so the explanation leaves the height to the preview and the map.
    explanation_->setMaximumHeight(explanation_->fontMetrics().lineSpacing() * 5);

    check_->setObjectName(QStringLiteral("cbPlausiMeldeImp"));
    start_->setObjectName(QStringLiteral("BtnWeiter"));
    // As default button, Weiter is pressed by Enter anywhere in the dialog.
    start_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"));
    cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    saveMap_->setObjectName(QStringLiteral("BtnMeldeImpSpeichern"));
    saveMap_->setToolTip(QStringLiteral("Die gewählten Spalten in die Ini-Datei schreiben"));
    editMap_->setObjectName(QStringLiteral("BtnIniDatei"));
    editMap_->setToolTip(QStringLiteral("Die Spaltenzuordnung im Text-Editor bearbeiten"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(editMap_);
    buttons->addWidget(saveMap_);
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation_);
    layout->addWidget(createFilePanel(), 2);
    // Extra height is shared 2 to 3 between preview and map.
    layout->addWidget(createMapPanel(), 3);
    layout->addWidget(check_);
    layout->addLayout(buttons);
    resize(820, 640);

    // Weiter and Ini-Datei both close with accept(); choice_ tells choose() which one it was,
    // while Abbrechen and Esc leave it at Cancelled.
    connect(start_, &QPushButton::clicked, this, [this] {
        choice_ = Start;
        accept();
    });
    connect(editMap_, &QPushButton::clicked, this, [this] {
        choice_ = EditMap;
        accept();
    });
    connect(saveMap_, &QPushButton::clicked, this, [this] {
        // The button is greyed only when saving succeeded; after a failure it stays enabled for
        // another try.
        if (presenter_.saveMap())
            saveMap_->setEnabled(false);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    keepDialogPlace(this, QStringLiteral("MeldeImp"), true);
}

QWidget* EntryImportDialog::createFilePanel() {
    auto* panel = new QWidget;
    auto* fileLabel = new QLabel(QStringLiteral("CSV-&Datei"));
    file_->setObjectName(QStringLiteral("EdMeldeImpDatei"));
    file_->setReadOnly(true);
    fileLabel->setBuddy(file_);
    auto* choose = new QPushButton(QStringLiteral("A&uswählen..."));
    choose->setObjectName(QStringLiteral("BtnMeldeImpDatei"));
    choose->setToolTip(QStringLiteral("Die CSV-Datei wählen; ihre ersten Zeilen werden gezeigt"));
    connect(choose, &QPushButton::clicked, this, &EntryImportDialog::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(choose);

    headerRow_->setObjectName(QStringLiteral("ChBoxMeldeImpSpaltennamen"));
    connect(headerRow_, &QCheckBox::toggled, this, [this](bool on) {
        // Skips the reload when the box already matches the presenter, e.g. after showFile() set
        // it under its signal blocker.
        if (on == presenter_.headerRow())
            return;
        // A header row changes which line counts as data and how columns are captioned, so the
        // preview is rebuilt.
        presenter_.setHeaderRow(on);
        showFile();
    });

    preview_->setObjectName(QStringLiteral("GridMeldeImpVorschau"));
    preview_->setAccessibleName(QStringLiteral("Erste Zeilen der CSV-Datei"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of walking its cells.
    preview_->setTabKeyNavigation(false);
    preview_->verticalHeader()->setVisible(false);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fileRow);
    layout->addWidget(headerRow_);
    layout->addWidget(preview_, 1);
    return panel;
}

QWidget* EntryImportDialog::createMapPanel() {
    auto* panel = new QWidget;
    map_->setObjectName(QStringLiteral("LBoxMeldeImp"));
    map_->setAccessibleName(QStringLiteral("Feldfolge und Feldname"));
    map_->setHeaderLabels({QStringLiteral("Feldfolge"), QStringLiteral("Feldname"),
                           QStringLiteral("Spalte der CSV-Datei")});
    map_->setRootIsDecorated(false);
    map_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    map_->setColumnWidth(1, map_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 18);
    map_->setMinimumHeight(map_->fontMetrics().lineSpacing() * 8);
    connect(map_, &QTreeWidget::currentItemChanged, this, &EntryImportDialog::showItemColumn);

    column_->setObjectName(QStringLiteral("CbMeldeImpSpalte"));
    auto* columnLabel = new QLabel(QStringLiteral("&Spalte für das gewählte Feld"));
    columnLabel->setBuddy(column_);
    column_->setAccessibleName(QStringLiteral("Spalte für das gewählte Feld"));
    // activated fires only on a user's choice, not when showItemColumn() sets the index, so
    // showing an item never writes to the presenter.
    connect(column_, &QComboBox::activated, this, &EntryImportDialog::itemColumnChosen);
    auto* columnRow = new QHBoxLayout;
    columnRow->addWidget(columnLabel);
    columnRow->addWidget(column_, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(map_, 1);
    layout->addLayout(columnRow);
    return panel;
}

void EntryImportDialog::showPresenter() {
    explanation_->setPlainText(presenter_.explanation());
    check_->setChecked(presenter_.plausibility());
    editMap_->setEnabled(presenter_.canEditMap());
    showFile();
    showMap();
    start_->setFocus();
}

void EntryImportDialog::chooseFile() {
    if (presenter_.chooseFile())
        showFile();
}

// The file's first lines, a column each, headed by its number and the name
// the header row gives it; the header row itself is not repeated.
void EntryImportDialog::showFile() {
    file_->setText(QDir::toNativeSeparators(presenter_.csvFile()));
    {
        // The blocker stops the toggled handler from pushing the same value back; the box stays
        // disabled until a file is chosen.
        const QSignalBlocker blocker(headerRow_);
        headerRow_->setChecked(presenter_.headerRow());
        headerRow_->setEnabled(!presenter_.csvFile().isEmpty());
    }
    QList<QStringList> lines = presenter_.previewLines();
    // With a header row the first line only names the columns, which the headings already show, so
    // it is dropped.
    if (presenter_.headerRow() && !lines.isEmpty())
        lines.removeFirst();
    const int columns = presenter_.columnCount();
    preview_->clear();
    preview_->setColumnCount(columns);
    preview_->setRowCount(int(lines.size()));
    QStringList headings;
    for (int c = 1; c <= columns; ++c)
        headings << presenter_.columnCaption(c);
    preview_->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size(); ++c)
            preview_->setItem(r, c, new QTableWidgetItem(lines[r][c].simplified()));
    preview_->resizeColumnsToContents();

    column_->clear();
    // Entry 0 means the item has no column; every other entry carries its column number as data,
    // which showItemColumn() looks up with findData().
    column_->addItem(QStringLiteral("(keine Spalte)"), 0);
    // With no file, 99 columns are offered; either way the range grows to the highest column
    // already mapped, e.g. an 8-column file and a map using column 12 offer 1 to 12.
    int offered = presenter_.csvFile().isEmpty() ? anyColumns : columns;
    for (const exchange::MappedItem& m : presenter_.map().items)
        offered = std::max(offered, m.column);
    for (int c = 1; c <= offered; ++c)
        column_->addItem(presenter_.columnCaption(c), c);
    // The names of the map's columns follow the file.
    for (int i = 0; i < map_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* line = map_->topLevelItem(i);
        // Column 0 counts as unmapped, and captions stay blank while no file is chosen.
        const int c = presenter_.column(line->data(0, Qt::UserRole).toInt());
        line->setText(2, c > 0 && !presenter_.csvFile().isEmpty() ? presenter_.columnCaption(c)
                                                                  : QString());
    }
    // The combo is set again for the current line, since clear() above dropped its selection.
    showItemColumn();
}

// Every item: the mapped ones by column first, then the others.
void EntryImportDialog::showMap() {
    map_->clear();
    const QList<exchange::ImportItem>& items = exchange::importItems();
    QList<int> order;
    for (const exchange::MappedItem& m : presenter_.map().items)
        order << m.item;
    for (int i = 0; i < items.size(); ++i)
        if (!order.contains(i))
            order << i;
    for (int item : order) {
        const int c = presenter_.column(item);
        auto* line = new QTreeWidgetItem(
            map_,
            {c > 0 ? QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')) : QString(),
             items[item].key,
             c > 0 && !presenter_.csvFile().isEmpty() ? presenter_.columnCaption(c) : QString()});
        // The item's index is kept in the line because the display order differs from
        // importItems().
        line->setData(0, Qt::UserRole, item);
        line->setTextAlignment(0, Qt::AlignCenter);
    }
    // Selecting the first line sends currentItemChanged, which sets the combo for it.
    if (map_->topLevelItemCount() > 0)
        map_->setCurrentItem(map_->topLevelItem(0));
    // Saving needs both a map the presenter lets the user edit and an unsaved change.
    saveMap_->setEnabled(presenter_.canEditMap() && presenter_.mapChanged());
    column_->setEnabled(presenter_.canEditMap());
}

void EntryImportDialog::showItemColumn() {
    QTreeWidgetItem* line = map_->currentItem();
    // Without a current line the combo shows "(keine Spalte)"; a column missing from the combo
    // also falls back to entry 0.
    const int c = line ? presenter_.column(line->data(0, Qt::UserRole).toInt()) : 0;
    const int index = column_->findData(c);
    column_->setCurrentIndex(index >= 0 ? index : 0);
}

void EntryImportDialog::itemColumnChosen(int index) {
    QTreeWidgetItem* line = map_->currentItem();
    // Nothing is written when no line is selected or the map may not be edited.
    if (!line || !presenter_.canEditMap())
        return;
    const int c = column_->itemData(index).toInt();
    presenter_.setColumn(line->data(0, Qt::UserRole).toInt(), c);
    line->setText(0, c > 0 ? QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')) : QString());
    line->setText(2, c > 0 && !presenter_.csvFile().isEmpty() ? presenter_.columnCaption(c)
                                                              : QString());
    // canEditMap() was already checked above, so only an unsaved change decides here.
    saveMap_->setEnabled(presenter_.mapChanged());
}

EntryImportDialog::Choice EntryImportDialog::choose() {
    choice_ = Cancelled;
    showPresenter();
    exec();
    // The plausibility box is taken over however the dialog ended, cancel included.
    presenter_.setPlausibility(check_->isChecked());
    return choice_;
}

} // namespace app
