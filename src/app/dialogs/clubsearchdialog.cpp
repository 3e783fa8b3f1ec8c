/*
 * Looks up a sailing club in the club file and adds it when it is missing. ClubSearchDialog gives
 * the shared SearchListDialog the master::ClubDatabase search list for the typed abbreviation. A
 * picked line or a newly saved club fills club_ and number_ and accepts. NewClubDialog shows the
 * abbreviation read-only and saves through ClubDatabase::add, closing only when add succeeds.
 * Every cancel of it tells the user that nothing was saved.
 */
#include "app/dialogs/clubsearchdialog.h"

#include "app/widgets/dialogplace.h"
#include "app/widgets/searchlist.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

// The list columns are abbreviation, DSV number, name and remark; pick() reads the first two by
// position, so this order must hold.
ClubSearchDialog::ClubSearchDialog(master::ClubDatabase& clubs, store::Ui& ui, QWidget* parent)
    : SearchListDialog({QStringLiteral("DlgClSuche"),
                        QStringLiteral("Segelclub suchen ..."),
                        {QStringLiteral("Club"), QStringLiteral("DSV-Nr"),
                         QStringLiteral("Club-Name"), QStringLiteral("Bemerkung")},
                        QStringLiteral("LBoxClubs"),
                        QStringLiteral("Neuer Club"),
                        QStringLiteral("BtnNeuerClub")},
                       parent),
      clubs_(clubs), ui_(ui) {}

// Earlier answers are cleared first so a cancelled search never returns the previous club; typed_
// is kept so "Neuer Club" can preset it.
bool ClubSearchDialog::choose(const QString& abbreviation) {
    typed_ = abbreviation;
    club_.clear();
    number_.clear();
    return run(clubs_.searchList(abbreviation));
}

void ClubSearchDialog::pick(const QStringList& line) {
    // value() yields an empty text rather than failing when a line has fewer fields.
    club_ = line.value(0);
    number_ = line.value(1);
    accept();
}

void ClubSearchDialog::newRecord() {
    NewClubDialog dialog(clubs_, ui_, this);
    // When the new club is not saved, the search list stays open for another pick.
    if (!dialog.add(typed_))
        return;
    club_ = dialog.club();
    number_ = dialog.number();
    accept();
}

NewClubDialog::NewClubDialog(master::ClubDatabase& clubs, store::Ui& ui, QWidget* parent)
    : QDialog(parent), clubs_(clubs), ui_(ui) {
    setObjectName(QStringLiteral("DialogClub"));
    setWindowTitle(QStringLiteral("  Neuen Segelclub speichern..."));
    auto* form = new QFormLayout;
    club_ = addFormField(form, QStringLiteral("EdClub"), QStringLiteral("&Club-Abkürz."), 8);
    // The abbreviation comes from the search and cannot be edited here; add() cuts it to the
    // field's 8 characters.
    club_->setReadOnly(true);
    number_ = addFormField(form, QStringLiteral("EdDSVNr"), QStringLiteral("&DSV-Nr."), 5);
    keepUpperCase(number_);
    name_ = addFormField(form, QStringLiteral("EdClubName"), QStringLiteral("Club-&Name"), 65);
    remark_ = addFormField(form, QStringLiteral("EdBemerkung"), QStringLiteral("&Bemerkung"), 50);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const auto [save, cancel] = addSaveAndCancel(layout, QStringLiteral("&Abbrechen"));
    keepDialogPlace(this, objectName(), false);
    connect(save, &QPushButton::clicked, this, &NewClubDialog::save);
    connect(cancel, &QPushButton::clicked, this, &NewClubDialog::reject);
}

bool NewClubDialog::add(const QString& abbreviation) {
    club_->setText(abbreviation.left(8));
    number_->setFocus();
    return exec() == QDialog::Accepted;
}

QString NewClubDialog::club() const {
    return club_->text();
}

QString NewClubDialog::number() const {
    return number_->text();
}

void NewClubDialog::save() {
    // When the database refuses the record, the dialog stays open so the fields can be corrected.
    if (clubs_.add(club_->text(), number_->text(), name_->text(), remark_->text()))
        accept();
}

void NewClubDialog::reject() {
    ui_.message(store::Icon::Information,
                QStringLiteral("Der Club  \"") + club_->text() +
                    QStringLiteral("\"  wurde  n i c h t  gespeichert!"),
                store::Buttons::Ok);
    QDialog::reject();
}

} // namespace app
