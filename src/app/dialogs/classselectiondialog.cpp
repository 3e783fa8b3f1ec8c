/*
 * Builds the fifteen class boxes once, then on each choose() loads their texts, ticks and enabled
 * states from an entry::ClassSelection and runs the dialog modally. On OK it writes every tick
 * back by class number before letting the selection build its answer. The selection owns the texts
 * and rules, and the dialog only mirrors them. choose() therefore needs a selection whose boxes()
 * holds at least as many entries as boxes_.
 */
#include "app/dialogs/classselectiondialog.h"

#include "app/widgets/enterastab.h"
#include "app/widgets/hint.h"
#include "entry/classselection.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

ClassSelectionDialog::ClassSelectionDialog(QWidget* parent)
    : QDialog(parent), heading_(new QLabel) {
    setObjectName(QStringLiteral("FormKlAuswahl"));
    setWindowTitle(entry::ClassSelection::caption());
    auto* layout = new QVBoxLayout(this);
    heading_->setObjectName(QStringLiteral("LblKlAuswahl"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    layout->addWidget(heading_);
    // Object names count from 1 (ChBoxKl1 onward) to match class numbers, while boxes_ is indexed
    // from 0; box(n) depends on the same offset.
    for (int n = 1; n <= int(boxes_.size()); ++n) {
        auto* box = new QCheckBox;
        box->setObjectName(QStringLiteral("ChBoxKl%1").arg(n));
        layout->addWidget(box);
        boxes_[n - 1] = box;
    }
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    setHint(ok, entry::ClassSelection::okHint());
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    setHint(cancel, entry::ClassSelection::cancelHint());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Enter moves to the next box; on a button it presses the button.
    EnterAsTab::install(this);
}

QString ClassSelectionDialog::choose(entry::ClassSelection& selection) {
    heading_->setText(selection.heading());
    for (int n = 1; n <= int(boxes_.size()); ++n) {
        // Box n of the dialog shows entry n-1 of the selection, so the two lists must keep the
        // same class order.
        const entry::ClassSelection::Box& each = selection.boxes()[n - 1];
        QCheckBox* box = boxes_[n - 1];
        box->setText(each.text);
        box->setAccessibleName(each.text);
        box->setChecked(each.checked);
        box->setEnabled(each.enabled);
        setHint(box, selection.boxHint());
    }
    // Focus goes to the first enabled box in class order; if every box is disabled, focus stays
    // where exec() puts it.
    for (QCheckBox* box : boxes_)
        if (box->isEnabled()) {
            box->setFocus();
            break;
        }
    // Cancel or Esc returns a null text and leaves the selection's ticks unchanged.
    if (exec() != QDialog::Accepted)
        return QString();
    for (int n = 1; n <= int(boxes_.size()); ++n)
        selection.setChecked(n, boxes_[n - 1]->isChecked());
    const QString chosen = selection.accept();
    // A null answer from accept() becomes an empty but non-null text, so callers can tell an
    // accepted choice from a cancel with isNull().
    return chosen.isNull() ? QStringLiteral("") : chosen;
}

} // namespace app
