#include "master/clubrules.h"

#include "master/serials.h"
#include "store/errorbox.h"
#include "store/keys.h"
#include "store/stepnumbers.h"

namespace master {

using store::Buttons;
using store::Icon;

void ClubRules::afterEdit(store::View& view) {
    oldClub_ = view.text(QStringLiteral("Club")).toUpper();
    oldNumber_ = view.text(QStringLiteral("DSVNr"));
}

void ClubRules::newRecord(store::View&) {
    oldClub_ = QStringLiteral("XXXX");
    oldNumber_.clear();
}

bool ClubRules::beforePost(store::View& view) {
    const bool isNew = view.state() == store::ViewState::Insert;
    const QString club = view.text(QStringLiteral("Club"));
    if (!isNew && club.toUpper() == oldClub_ && view.text(QStringLiteral("DSVNr")) == oldNumber_)
        return true;
    store::Step::set(store::StepClubKeyCheck);
    if (club.trimmed().isEmpty()) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Bitte eine Club-Abkürzung eingeben!\rDies Feld darf nicht "
                                   "leer bleiben!"),
                    Buttons::Ok);
        return false;
    }
    const QString number = view.text(QStringLiteral("DSVNr")).toUpper();
    view.setValue(QStringLiteral("DSVNr"), number);
    const store::Table& table = *view.table();
    const auto others =
        recordsNamed(table, QStringLiteral("Club"), club, isNew ? -1 : view.currentRowId());
    const int numberField = table.layout().fieldIndex(QStringLiteral("DSVNr"));
    for (store::RowId id : others) {
        if (table.row(id)[numberField].toString().toUpper() == number) {
            ui_.message(Icon::Warning,
                        QStringLiteral("Die Clubabkürzung \"") + club +
                            QStringLiteral("\" mit der DSV-Nr \"") + number +
                            QStringLiteral("\"\rexistiert bereits!\rEine doppelte Speicherung ist  "
                                           "n i c h t  möglich."),
                        Buttons::Ok);
            if (duplicateRefused)
                duplicateRefused();
            return false;
        }
    }
    const int serial = firstFreeSerial(table, others, QStringLiteral("ClubIndex"));
    view.setValue(QStringLiteral("ClubIndex"), store::composeClubIndex(club, serial));
    return true;
}

} // namespace master
