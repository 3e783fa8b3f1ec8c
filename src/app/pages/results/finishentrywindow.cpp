#include "app/pages/results/finishentrywindow.h"

#include "app/widgets/dialogplace.h"
#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"
#include "app/widgets/viewmodel.h"
#include "entry/resultspresenter.h"
#include "store/view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

FinishEntryWindow::FinishEntryWindow(entry::ResultsPresenter& presenter, store::Ui& ui,
                                     QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      presenter_(presenter), ui_(ui) {
    setObjectName(QStringLiteral("SeglerWahlZE"));
    setWindowTitle(QStringLiteral("Seglerwahl für Zieleinlauf"));
    setModal(false);
    // The race officer keeps typing sail numbers in the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(312, 566);
    setMaximumWidth(380);
    setMinimumHeight(200);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* text = new QLabel(QStringLiteral("Segler in Reihenfolge des Ziel- Durchgangs anklicken. "
                                           "Rang wird dann automatisch zugeordnet."));
    text->setWordWrap(true);
    layout->addWidget(text);

    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("tvGridZE"));
    model_ = new ViewModel(presenter.finishList(), ui, grid_);
    model_->setAwake(false);
    model_->setColumns({{"Nat", "Land"},
                        {"SNr", "Segel-Nr"},
                        {"YachtName", "  Yacht-Name"},
                        {"PKl", "KlNr", false, {}, Qt::AlignRight},
                        {"StmName", "  St`mann-Name"},
                        {"StmVName", "  Vorname"}});
    // A click on a row records; "Segel-Nr" in the header sorts.
    model_->setHeaderClickHandler([](const QString&) {});
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QString field = model_->columns().value(section).field;
        runGuarded(ui_, [&] { presenter_.finishHeaderClicked(field); });
    });
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionsMovable(false);
    grid_->horizontalHeader()->setSectionsClickable(true);
    // The first name takes what is left: the family name stays whole.
    grid_->horizontalHeader()->setSectionResizeMode(model_->columnOf(QStringLiteral("StmVName")),
                                                    QHeaderView::Stretch);
    grid_->setAccessibleName(QStringLiteral("Segler in Reihenfolge des Ziel-Durchgangs"));
    grid_->viewport()->installEventFilter(this);
    layout->addWidget(grid_, 1);

    end_ = new QPushButton(QStringLiteral("&Ende"));
    end_->setObjectName(QStringLiteral("BtnZEEnde"));
    end_->setFixedWidth(70);
    end_->setAutoDefault(false);
    end_->setFocusPolicy(Qt::NoFocus);
    setHint(end_, QStringLiteral("Beendet die Eingabe nach Ziel-Einlauf und kehrt zur Eingabe "
                                 "nach Segler-Liste zurück."));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(end_);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    connect(end_, &QPushButton::clicked, this, [this] { Q_EMIT ended(); });
    // The window never takes the keyboard: its "Ende" is Alt+E in the main
    // window while the window is there.
    if (parent) {
        endKey_ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), parent->window());
        endKey_->setContext(Qt::WindowShortcut);
        endKey_->setEnabled(false);
        connect(endKey_, &QShortcut::activated, end_, &QPushButton::click);
    }

    keepDialogPlace(this, QStringLiteral("SeglerWahlZE"), true);
}

void FinishEntryWindow::showState() {
    grid_->setEnabled(presenter_.finishList().isOpen() && !presenter_.finishList().isEmpty());
    // Country and yacht name only when the regatta uses them: the narrow
    // window gives their room to the names.
    const entry::ResultsPresenter::Columns& columns = presenter_.columns();
    grid_->setColumnHidden(model_->columnOf(QStringLiteral("Nat")), !columns.country);
    grid_->setColumnHidden(model_->columnOf(QStringLiteral("YachtName")),
                           !columns.yacht || columns.yachtField != QLatin1String("YachtName"));
}

// Only the left button records; every click is consumed, so no row is
// ever merely selected.
bool FinishEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                         event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
            index.isValid())
            runGuarded(ui_, [&] { presenter_.recordFinisher(index.row()); });
        showState();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Nothing here takes the keyboard: where a window manager activates the
// window anyway (on showing it or on a click), the main window gets the
// activation back, so the typing goes on in the search field.
void FinishEntryWindow::setVisible(bool visible) {
    model_->setAwake(visible);
    if (endKey_)
        endKey_->setEnabled(visible);
    QDialog::setVisible(visible);
}

void FinishEntryWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && parentWidget())
        QTimer::singleShot(0, parentWidget(), [this] {
            if (isVisible() && isActiveWindow())
                parentWidget()->window()->activateWindow();
        });
}

void FinishEntryWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Q_EMIT ended();
}

// Esc would close the dialog behind the presenter's back.
void FinishEntryWindow::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
}

} // namespace app
