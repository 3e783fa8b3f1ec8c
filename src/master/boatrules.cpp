#include "master/boatrules.h"

#include "master/serials.h"
#include "store/errorbox.h"
#include "store/keys.h"
#include "store/stepnumbers.h"

namespace master {

using store::Buttons;
using store::Icon;

const QString yardstickRangeText =
    QStringLiteral("Bitte die Yardstickzahl als zwei- oder dreistelligen Wert eingeben!");
const QString yardstickMissingText = QStringLiteral(
    "Bitte eine Yardstickzahl eingeben.\rOhne diese Angabe macht das Speichern keinen Sinn!");

void BoatRules::afterEdit(store::View& view) {
    oldType_ = view.text(QStringLiteral("Boot")).toUpper();
    oldYardstick_ = view.value(QStringLiteral("Yst"));
}

void BoatRules::newRecord(store::View&) {
    oldType_ = QStringLiteral("xxxxxx");
    oldYardstick_.clear();
}

bool BoatRules::beforePost(store::View& view) {
    const QString active = view.text(QStringLiteral("Aktiv")).trimmed();
    if (!active.isEmpty() && active.compare(QLatin1String("x"), Qt::CaseInsensitive) != 0) {
        ui_.message(Icon::Error,
                    QStringLiteral("Bitte ein \"x\" eingeben, um diesen Bootstyp zu aktivieren\r"
                                   "oder Leereingabe, um diesen Bootstyp zu deaktivieren!"),
                    Buttons::Ok);
        return false;
    }
    const bool isNew = view.state() == store::ViewState::Insert;
    const QVariant yardstick = view.value(QStringLiteral("Yst"));
    const bool changed = view.text(QStringLiteral("Boot")).toUpper() != oldType_ ||
                         yardstick != oldYardstick_ || yardstick.isNull() != oldYardstick_.isNull();
    if ((isNew || changed) && !checkTypeAndYardstick(view))
        return false;
    if (!yardstick.isNull())
        view.setValue(QStringLiteral("Ystick"), QString::number(yardstick.toInt()));
    return true;
}

bool BoatRules::checkTypeAndYardstick(store::View& view) {
    store::Step::set(store::StepBoatCheck);
    const QString type = view.text(QStringLiteral("Boot"));
    if (type.trimmed().isEmpty()) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Bitte einen Bootstyp eingeben!\rDies Feld darf nicht leer "
                                   "bleiben!"),
                    Buttons::Ok);
        return false;
    }
    if (view.isNull(QStringLiteral("Yst"))) {
        ui_.message(Icon::Warning, yardstickMissingText, Buttons::Ok);
        return false;
    }
    const int yardstick = view.integer(QStringLiteral("Yst"));
    if (yardstick < 10 || yardstick >= 1000) {
        ui_.message(Icon::Error, yardstickRangeText, Buttons::Ok);
        return false;
    }
    const store::Table& table = *view.table();
    const bool isNew = view.state() == store::ViewState::Insert;
    const auto others =
        recordsNamed(table, QStringLiteral("Boot"), type, isNew ? -1 : view.currentRowId());
    const int serial = firstFreeSerial(table, others, QStringLiteral("BootIndex"));
    view.setValue(QStringLiteral("BootIndex"), store::composeBootIndex(type, serial));
    return true;
}

} // namespace master
