/*
 * Builds a modal form of seven line edits for the helmsman's address fields of the entry in front.
 * Each edit carries its store field name in the "field" property. Every keystroke is passed on at
 * once with typeField, so the presenter holds the pending values, and OK or Abbrechen then only
 * asks it to accept or cancel them. Every presenter call goes through runGuarded with the
 * store::Ui.
 */
#include "app/pages/entries/addressdialog.h"

#include "app/widgets/enterastab.h"
#include "app/widgets/guarded.h"
#include "entry/entriespresenter.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// One row of the form: the store field name, the caption with its "&" mnemonic, and the most
// characters the field takes.
struct AddressField {
    const char* field;
    const char* caption;
    int width;
};

constexpr AddressField addressFields[] = {
    {"StmName", "&Name :", 20},       {"StmVName", "&Vorname :", 15},
    {"StmStrasse", "&Strasse :", 30}, {"StmPLZOrt", "PLZ - &Ort :", 30},
    {"StmTel", "&Telefon :", 16},     {"StmEMail", "&E-Mail :", 35},
    {"Sonstiges", "Sonstiges:", 12},
};

} // namespace

AddressDialog::AddressDialog(entry::EntriesPresenter& presenter, store::Ui& ui, QWidget* parent)
    : QDialog(parent), presenter_(presenter), ui_(ui) {
    setObjectName(QStringLiteral("DlgAdresse"));
    setWindowTitle(QStringLiteral("Steuerman/frau Adressen-Eingabe"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Steuermann/frau"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    for (const AddressField& each : addressFields) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("Ed") + QLatin1String(each.field));
        field->setProperty("field", QLatin1String(each.field));
        field->setMaxLength(each.width);
        // The width is the advance of "x" times the field's length, but never less than 20 of
        // them; for example "Sonstiges" with 12 still gets 20 x-widths, and "StmEMail" gets 35.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('x')) *
                               std::max(each.width, 20));
        auto* label = new QLabel(QString::fromUtf8(each.caption));
        label->setBuddy(field);
        field->setAccessibleName(
            QString::fromUtf8(each.caption).remove(u'&').remove(u':').trimmed());
        form->addRow(label, field);
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            runGuarded(ui_,
                       [&] { presenter_.typeField(field->property("field").toString(), text); });
        });
        fields_ << field;
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnAdrOk"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnAdrAbbrechen"));
    // Neither button is a default button, so Enter does not close the dialog and EnterAsTab can
    // use it to move to the next field.
    for (QPushButton* button : {ok, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &AddressDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AddressDialog::reject);
    layout->addWidget(buttons);
    EnterAsTab::install(this);
}

// Fills every field from the presenter and puts each cursor at the start, so the beginning of a
// long text shows. It focuses the first field, then blocks in exec until OK or Abbrechen.
void AddressDialog::edit() {
    for (QLineEdit* field : fields_) {
        field->setText(presenter_.text(field->property("field").toString()));
        field->setCursorPosition(0);
    }
    fields_.front()->setFocus();
    exec();
}

void AddressDialog::accept() {
    runGuarded(ui_, [&] { presenter_.acceptAddress(); });
    // The presenter accepts the address first; only then does the dialog close.
    QDialog::accept();
}

void AddressDialog::reject() {
    runGuarded(ui_, [&] { presenter_.cancelAddress(); });
    QDialog::reject();
}

} // namespace app
