#include "master/boatdatabase.h"

#include "master/serials.h"
#include "store/errorbox.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"

namespace master {

using store::Answer;
using store::Buttons;
using store::Icon;
using store::View;

namespace {
const QString typeField = QStringLiteral("Boot");
const QString activeField = QStringLiteral("Aktiv");

bool isActive(const QString& mark) {
    return mark.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
}
} // namespace

const QStringList& boatCategories() {
    static const QStringList categories = {QStringLiteral("Jolle/Jollenkreuzer"),
                                           QStringLiteral("Katamaran"),
                                           QStringLiteral("Offenes Kielboot"),
                                           QStringLiteral("Rennyacht"),
                                           QStringLiteral("Fun Boat"),
                                           QStringLiteral("Kielyacht")};
    return categories;
}

BoatDatabase::BoatDatabase(store::Ui& ui)
    : ui_(ui), file_(MasterKind::Boote, ui), viewRules_(ui), lookupRules_(ui) {
    file_.setRules(&viewRules_, &lookupRules_);
}

bool BoatDatabase::activate(store::RowId row) {
    View& bo = file_.lookupView();
    if (!file_.isOpen() || bo.isEditing())
        return false;
    store::ViewStateGuard guard(bo);
    bo.clearFilter();
    if (!bo.moveToRow(row))
        return false;
    if (isActive(bo.text(activeField)))
        return true;
    if (!bo.edit())
        return false;
    bo.setValue(activeField, QStringLiteral("x"));
    if (!bo.post()) {
        bo.cancel();
        return false;
    }
    return true;
}

Lookup BoatDatabase::yardstickOf(const QString& type, bool autoActivate) {
    View& bo = file_.lookupView();
    if (!file_.isOpen() || bo.isEditing() || type.trimmed().isEmpty())
        return Lookup::none();
    try {
        store::Step::set(store::StepBoatLookup);
        store::narrowBoatTypesOfName(bo, type);
        Lookup result;
        if (bo.count() > 1) {
            result = Lookup::several();
        } else if (bo.count() == 1) {
            bo.first();
            const store::RowId row = bo.currentRowId();
            QString found = bo.text(QStringLiteral("Ystick")).trimmed();
            if (found.isEmpty() && !bo.isNull(QStringLiteral("Yst")))
                found = QString::number(bo.integer(QStringLiteral("Yst")));
            result = Lookup::found(found);
            if (!isActive(bo.text(activeField))) {
                const QString question =
                    QStringLiteral("Der Boots-Typ   \"") + type +
                    QStringLiteral("\"  wurde in der Boote-Datei\rals  i n a k t i v e r  Eintrag "
                                   "gefunden!\rSoll dieser Bootstyp in den  a k t i v e n  "
                                   "Bestand übernommen werden ?");
                if (autoActivate ||
                    ui_.message(Icon::Confirmation, question, Buttons::YesNo) == Answer::Yes)
                    activate(row);
            }
        }
        bo.clearFilter();
        store::Step::reset();
        return result;
    } catch (const store::StoreError&) {
        try {
            bo.cancel();
            bo.clearFilter();
        } catch (const store::StoreError&) {
        }
        store::showGeneralError(ui_, store::StepBoatLookup);
        return Lookup::none();
    }
}

bool BoatDatabase::add(const QString& type, const QString& yardstick, const QString& ab,
                       const QString& definition, const QString& category, const QString& remark) {
    if (type.trimmed().isEmpty()) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Bitte einen Boots-Typ eingeben.\rOhne diese Angabe ist das "
                                   "Speichern nicht möglich!"),
                    Buttons::Ok);
        return false;
    }
    const QString digits = yardstick.trimmed();
    if (digits.isEmpty()) {
        ui_.message(Icon::Warning, yardstickMissingText, Buttons::Ok);
        return false;
    }
    bool numeric = false;
    const int value = digits.toInt(&numeric);
    if (!numeric) {
        ui_.message(Icon::Error,
                    QStringLiteral("Yardstick-Zahl nur als numerischen Wert eingeben!"),
                    Buttons::Ok);
        return false;
    }
    if (value < 10 || value > 999) {
        ui_.message(Icon::Error, yardstickRangeText, Buttons::Ok);
        return false;
    }
    if (!file_.isOpen())
        return false;
    const store::Table& table = *file_.table();
    const int yardstickIndex = table.layout().fieldIndex(QStringLiteral("Yst"));
    for (store::RowId id : recordsNamed(table, typeField, type)) {
        if (table.row(id)[yardstickIndex].toInt() == value) {
            ui_.message(Icon::Warning,
                        QStringLiteral("Der Bootstyp \"") + type +
                            QStringLiteral("\" mit dem Yardstick \"") + digits +
                            QStringLiteral("\"\rexistiert schon!\rEine Doppeleingabe ist nicht "
                                           "möglich."),
                        Buttons::Ok);
            return false;
        }
    }
    View& bo = file_.lookupView();
    try {
        if (!bo.insert())
            return false;
        bo.setValue(activeField, QStringLiteral("x"));
        bo.setValue(typeField, type);
        bo.setValue(QStringLiteral("Yst"), value);
        bo.setValue(QStringLiteral("AB"), ab.toUpper());
        bo.setValue(QStringLiteral("Def"), definition.toUpper());
        bo.setValue(QStringLiteral("Kategorie"), category);
        bo.setValue(QStringLiteral("Bemerkung"), remark);
        if (!bo.post()) {
            bo.cancel();
            return false;
        }
    } catch (const store::StoreError&) {
        bo.cancel();
        store::showGeneralError(ui_, store::Step::current());
        return false;
    }
    store::Step::reset();
    return true;
}

SearchList BoatDatabase::searchList(const QString& type, bool onlyActive) {
    if (!file_.isOpen())
        return {};
    const store::Table& table = *file_.table();
    const int active = table.layout().fieldIndex(activeField);
    return searchListOf(
        table, QStringLiteral("BootIndex"), type,
        {typeField, QStringLiteral("Ystick"), QStringLiteral("AB"), QStringLiteral("Def"),
         QStringLiteral("Kategorie"), QStringLiteral("Bemerkung")},
        [&](const store::Row& row) { return !onlyActive || isActive(row[active].toString()); });
}

} // namespace master
