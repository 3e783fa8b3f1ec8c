/*
 * Builds the common frame of the search dialogs and the small pieces that the new-record dialogs
 * share. The constructor lays out the list, an area for options and a button box, then wires a
 * picked line to pick() and the "new" button to newRecord(); both are left to the subclass. run()
 * fills the list and blocks in exec() until one of those two calls accept() or the dialog is
 * rejected. The free helpers each add one field or one pair of buttons to a layout that the caller
 * owns.
 */
#include "app/dialogs/searchlistdialog.h"

#include "app/widgets/dialogplace.h"
#include "app/widgets/searchlist.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

SearchListDialog::SearchListDialog(const Frame& frame, QWidget* parent) : QDialog(parent) {
    setObjectName(frame.name);
    setWindowTitle(frame.title);
    // Created without a parent; the layout below reparents it to the dialog.
    list_ = new SearchListWidget(frame.headers, frame.listName);
    options_ = new QVBoxLayout;
    auto* buttons = new QDialogButtonBox;
    QPushButton* add = buttons->addButton(frame.newCaption, QDialogButtonBox::ActionRole);
    add->setObjectName(frame.newName);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("BtnSchliessen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(options_);
    layout->addWidget(buttons);
    resize(680, 440);
    // frame.name is used both as the object name and as the key under which the dialog's place is
    // kept.
    keepDialogPlace(this, frame.name, true);
    connect(list_, &SearchListWidget::picked, this, [this] {
        // A pick while no line is current yields an empty list and is dropped, so pick() always
        // gets a line.
        if (const QStringList line = list_->currentLine(); !line.isEmpty())
            pick(line);
    });
    connect(add, &QPushButton::clicked, this, [this] { newRecord(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SearchListDialog::addOption(QWidget* option) {
    options_->addWidget(option);
}

bool SearchListDialog::run(const master::SearchList& lines) {
    list_->show(lines);
    list_->setFocus();
    // True only when pick() or newRecord() called accept(); Esc and "Schließen" go through
    // reject() and give false.
    return exec() == QDialog::Accepted;
}

QLineEdit* addFormField(QFormLayout* form, const QString& name, const QString& caption,
                        int maxLength) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    // With Tab as the focus reason, the next field takes focus as if the user had pressed Tab.
    QObject::connect(field, &QLineEdit::returnPressed, field,
                     [field] { field->nextInFocusChain()->setFocus(Qt::TabFocusReason); });
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    form->addRow(label, field);
    return field;
}

void keepUpperCase(QLineEdit* field) {
    // textEdited fires only for the user's own typing and not for setText, so this handler does
    // not set itself off again. The cursor is saved first because setText moves it to the end.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const int cursor = field->cursorPosition();
        field->setText(text.toUpper());
        field->setCursorPosition(cursor);
    });
}

std::pair<QPushButton*, QPushButton*> addSaveAndCancel(QVBoxLayout* layout,
                                                       const QString& cancelCaption) {
    auto* buttons = new QDialogButtonBox;
    QPushButton* save =
        buttons->addButton(QStringLiteral("&Speichern"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("BtnSpeichern"));
    // With autoDefault off, Enter in a field never presses Save or Cancel.
    save->setAutoDefault(false);
    QPushButton* cancel = buttons->addButton(cancelCaption, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    cancel->setAutoDefault(false);
    layout->addWidget(buttons);
    return {save, cancel};
}

} // namespace app
