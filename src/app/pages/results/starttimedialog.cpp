/*
 * Builds a modal dialog of fifteen masked time fields, each with a buddy label, and lets edit()
 * copy a StartTimes object into them and back. The constructor lays the fields out once; edit()
 * then fills each row's label, text and enabled state from the matching line, focuses the first
 * enabled field and runs the dialog. Only when it is accepted does it hand every field's masked
 * text, in row order, to times.accept(); a cancel leaves times unchanged.
 */
#include "app/pages/results/starttimedialog.h"

#include "app/widgets/dialogplace.h"
#include "app/widgets/enterastab.h"
#include "app/widgets/fieldlabel.h"
#include "app/widgets/hint.h"
#include "entry/starttimes.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

StartTimeDialog::StartTimeDialog(QWidget* parent) : QDialog(parent), heading_(new QLabel) {
    setObjectName(QStringLiteral("DlgStartZt"));
    setWindowTitle(QStringLiteral(" Startzeit"));
    auto* layout = new QVBoxLayout(this);
    heading_->setObjectName(QStringLiteral("LblStartZt"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    setHint(heading_, QStringLiteral("Startuhrzeit oder bei Stoppuhr den Zeitversatz eingeben. "
                                     "Zeitversatz ist die Differenz in Minuten zwischen dem Start "
                                     "der Stoppuhr und dem Startschuss der Klasse."));
    layout->addWidget(heading_);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Rows fill column by column: n = 1 to 5 go to rows 0 to 4 of grid column 0, n = 6 starts row
    // 0 of column 2, and n = 15 ends in row 4 of column 4. Each label sits in the column to the
    // right of its field.
    for (int n = 1; n <= 15; ++n) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("EdStartZt%1").arg(n));
        // Digits only, with underscores standing for the blanks that are not yet typed.
        field->setInputMask(QStringLiteral("99:99:99;_"));
        // Just wide enough for the eight characters of a time, plus 18 pixels for the frame and
        // margins.
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) +
                             18);
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("LblStartZt%1").arg(n));
        label->setBuddy(field);
        // Ten 'M' widths, so the longest class label should fit without moving the columns.
        label->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 10);
        const int row = (n - 1) % 5;
        const int column = (n - 1) / 5 * 2;
        grid->addWidget(field, row, column);
        grid->addWidget(label, row, column + 1);
        fields_[n - 1] = field;
        labels_[n - 1] = label;
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    setHint(ok, QStringLiteral("Eingegebene Werte übernehmen."));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    setHint(cancel, QStringLiteral("Eingegebene Werte und Änderungen verwerfen."));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    EnterAsTab::install(this);
    keepDialogPlace(this, QStringLiteral("DlgStartZt"), false);
}

bool StartTimeDialog::edit(entry::StartTimes& times) {
    heading_->setText(times.heading());
    QLineEdit* first = nullptr;
    for (int n = 1; n <= 15; ++n) {
        const entry::StartTimes::Line& line = times.lines()[n - 1];
        QLineEdit* field = fields_[n - 1];
        labels_[n - 1]->setText(line.label);
        field->setAccessibleName(line.label);
        field->setText(line.time);
        field->setEnabled(line.enabled);
        labels_[n - 1]->setEnabled(line.enabled);
        // When no line is enabled, first stays null and no field takes the focus.
        if (line.enabled && !first)
            first = field;
    }
    if (first) {
        first->setFocus();
        first->selectAll();
    }
    if (exec() != QDialog::Accepted)
        return false;
    QStringList typed;
    // Disabled fields are read too, so typed always has fifteen entries, one for each line in
    // order.
    for (QLineEdit* field : fields_)
        typed << maskedTime(field);
    times.accept(typed);
    return true;
}

} // namespace app
