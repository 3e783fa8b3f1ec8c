#include "app/dialogs/boatsearchdialog.h"

#include "app/widgets/dialogplace.h"
#include "app/widgets/searchlist.h"
#include "master/boatrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace app {

namespace {

QCheckBox* checkedBox(const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

} // namespace

BoatSearchDialog::BoatSearchDialog(master::BoatDatabase& boats, store::Ui& ui, QWidget* parent)
    : SearchListDialog(
          {QStringLiteral("DlgBoSuche"),
           QStringLiteral("Bootstyp suchen ..."),
           {QStringLiteral("Bootstyp"), QStringLiteral("Yst"), QStringLiteral("A/B"),
            QStringLiteral("Definition"), QStringLiteral("Kategorie"), QStringLiteral("Bemerkung")},
           QStringLiteral("LBoxBoote"),
           QStringLiteral("Neuer Bootstyp"),
           QStringLiteral("BtnNeuerBootstyp")},
          parent),
      boats_(boats), ui_(ui) {
    onlyActive_ = checkedBox(QStringLiteral("ChBoxNurAktive"),
                             QStringLiteral("Nur aktivierte (x) Boote zeigen?"));
    activate_ = checkedBox(QStringLiteral("ChBoxAktivieren"),
                           QStringLiteral("Gewählte Boote automatisch aktivieren (x)?"));
    addOption(onlyActive_);
    addOption(activate_);
    connect(onlyActive_, &QCheckBox::toggled, this, &BoatSearchDialog::reload);
}

bool BoatSearchDialog::choose(const QString& type) {
    typed_ = type;
    type_.clear();
    yardstick_.clear();
    return run(boats_.searchList(typed_, onlyActive_->isChecked()));
}

void BoatSearchDialog::reload() {
    list()->show(boats_.searchList(typed_, onlyActive_->isChecked()));
}

void BoatSearchDialog::pick(const QStringList& line) {
    type_ = line.value(0);
    yardstick_ = line.value(1);
    if (activate_->isChecked())
        boats_.activate(list()->currentRecord());
    accept();
}

void BoatSearchDialog::newRecord() {
    NewBoatDialog dialog(boats_, ui_, this);
    if (!dialog.add(typed_))
        return;
    type_ = dialog.type();
    yardstick_ = dialog.yardstick();
    accept();
}

NewBoatDialog::NewBoatDialog(master::BoatDatabase& boats, store::Ui& ui, QWidget* parent)
    : QDialog(parent), boats_(boats), ui_(ui) {
    setObjectName(QStringLiteral("DialogBoot"));
    setWindowTitle(QStringLiteral("  Neuen Boots-Typ speichern..."));
    auto* form = new QFormLayout;
    type_ = addFormField(form, QStringLiteral("EdBoot"), QStringLiteral("Boots-&Typ"), 30);
    type_->setReadOnly(true);
    yardstick_ = addFormField(form, QStringLiteral("EdYst"), QStringLiteral("&Yardst."), 3);
    yardstick_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), yardstick_));
    ab_ = addFormField(form, QStringLiteral("EdAB"), QStringLiteral("&A/B"), 1);
    ab_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ABab]?")), ab_));
    keepUpperCase(ab_);
    definition_ = addFormField(form, QStringLiteral("EdDef"), QStringLiteral("&Definition"), 10);
    keepUpperCase(definition_);
    category_ = new QComboBox;
    category_->setObjectName(QStringLiteral("CbKategorie"));
    category_->setEditable(true);
    category_->addItems(master::boatCategories());
    category_->setCurrentIndex(-1);
    category_->lineEdit()->setMaxLength(20);
    auto* categoryLabel = new QLabel(QStringLiteral("Boots-&Kategorie"));
    categoryLabel->setBuddy(category_);
    form->addRow(categoryLabel, category_);
    remark_ = addFormField(form, QStringLiteral("EdBemerkung"), QStringLiteral("Be&merkung"), 50);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const auto [save, cancel] = addSaveAndCancel(layout, QStringLiteral("A&bbrechen"));
    keepDialogPlace(this, objectName(), false);
    connect(yardstick_, &QLineEdit::editingFinished, this, &NewBoatDialog::checkYardstick);
    connect(yardstick_, &QLineEdit::textEdited, this, [this] { reported_.clear(); });
    connect(save, &QPushButton::clicked, this, &NewBoatDialog::save);
    connect(cancel, &QPushButton::clicked, this, &NewBoatDialog::reject);
}

bool NewBoatDialog::add(const QString& type) {
    type_->setText(type.left(30));
    yardstick_->setFocus();
    return exec() == QDialog::Accepted;
}

QString NewBoatDialog::type() const {
    return type_->text();
}

QString NewBoatDialog::yardstick() const {
    return yardstick_->text().trimmed();
}

// Checked when the field is left: a wrong number is said at once.
bool NewBoatDialog::checkYardstick() {
    const QString text = yardstick();
    if (text.isEmpty())
        return true;
    bool numeric = false;
    const int value = text.toInt(&numeric);
    if (text == reported_)
        return false;
    if (!numeric) {
        reported_ = text;
        ui_.message(store::Icon::Error,
                    QStringLiteral("Yardstick-Zahl nur als numerischen Wert eingeben!"),
                    store::Buttons::Ok);
        return false;
    }
    if (value < 10 || value > 999) {
        reported_ = text;
        ui_.message(store::Icon::Error, master::yardstickRangeText, store::Buttons::Ok);
        return false;
    }
    return true;
}

void NewBoatDialog::save() {
    // A yardstick just reported when its field was left is not reported twice.
    if (!yardstick().isEmpty() && yardstick() == reported_)
        return;
    if (boats_.add(type(), yardstick(), ab_->text(), definition_->text(), category_->currentText(),
                   remark_->text()))
        accept();
}

void NewBoatDialog::reject() {
    ui_.message(store::Icon::Information,
                QStringLiteral("Der Boots-Typ  \"") + type() +
                    QStringLiteral("\"  wurde  n i c h t  gespeichert!"),
                store::Buttons::Ok);
    QDialog::reject();
}

} // namespace app
