#include "master/clubdatabase.h"

#include "master/clubnames.h"
#include "master/serials.h"
#include "store/errorbox.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"

namespace master {

using store::Buttons;
using store::Icon;
using store::View;

namespace {
const QString clubField = QStringLiteral("Club");
const QString numberField = QStringLiteral("DSVNr");
} // namespace

ClubDatabase::ClubDatabase(store::Ui& ui)
    : ui_(ui), file_(MasterKind::Clubs, ui), viewRules_(ui), lookupRules_(ui) {
    file_.setRules(&viewRules_, &lookupRules_);
}

void ClubDatabase::onDuplicateRefused(std::function<void()> f) {
    viewRules_.duplicateRefused = f;
    lookupRules_.duplicateRefused = std::move(f);
}

Lookup ClubDatabase::numberOf(const QString& abbreviation) {
    View& cl = file_.lookupView();
    if (!file_.isOpen() || cl.isEditing() || abbreviation.trimmed().isEmpty())
        return Lookup::none();
    try {
        store::Step::set(store::StepClubLookup);
        store::narrowClubsOfAbbreviation(cl, abbreviation);
        Lookup result;
        if (cl.count() == 1) {
            cl.first();
            result = Lookup::found(cl.text(numberField));
        } else if (cl.count() > 1) {
            int preferred = 0;
            QString number;
            for (bool ok = cl.first(); ok; ok = cl.next()) {
                if (cl.text(QStringLiteral("Bemerkung")).startsWith(QLatin1Char('#'))) {
                    ++preferred;
                    number = cl.text(numberField);
                }
            }
            result = preferred == 1 ? Lookup::found(number) : Lookup::several();
        }
        cl.clearFilter();
        store::Step::reset();
        return result;
    } catch (const store::StoreError&) {
        try {
            cl.clearFilter();
        } catch (const store::StoreError&) {
        }
        store::showGeneralError(ui_, store::StepClubLookup);
        return Lookup::none();
    }
}

QString ClubDatabase::nameOf(const QString& abbreviation, const QString& number) {
    return file_.isOpen() ? clubNameIn(*file_.table(), abbreviation, number) : QString();
}

bool ClubDatabase::isKnown(const QString& abbreviation) {
    return file_.isOpen() && hasClubIn(*file_.table(), abbreviation);
}

QString ClubDatabase::abbreviationOf(const QString& number) {
    if (!file_.isOpen() || number.trimmed().isEmpty())
        return {};
    const store::Table& table = *file_.table();
    for (store::RowId id : recordsNamed(table, numberField, number))
        return table.row(id)[table.layout().fieldIndex(clubField)].toString();
    return {};
}

bool ClubDatabase::add(const QString& abbreviation, const QString& number, const QString& name,
                       const QString& remark) {
    if (abbreviation.trimmed().isEmpty()) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Bitte eine Club-Abkürzung eingeben.\rOhne Angabe eines Clubs "
                                   "ist das Speichern nicht möglich!"),
                    Buttons::Ok);
        return false;
    }
    if (!file_.isOpen())
        return false;
    const store::Table& table = *file_.table();
    const QString upperNumber = number.toUpper();
    const int numberIndex = table.layout().fieldIndex(numberField);
    for (store::RowId id : recordsNamed(table, clubField, abbreviation)) {
        if (table.row(id)[numberIndex].toString().toUpper() == upperNumber) {
            ui_.message(Icon::Warning,
                        QStringLiteral("Die Clubabkürzung \"") + abbreviation +
                            QStringLiteral("\" mit der DSV-Nr \"") + upperNumber +
                            QStringLiteral("\" \rexistiert bereits!\rEine doppelte Speicherung "
                                           "ist  n i c h t  möglich."),
                        Buttons::Ok);
            return false;
        }
    }
    View& cl = file_.lookupView();
    try {
        store::Step::set(store::StepClubInsert);
        if (!cl.insert())
            return false;
        cl.setValue(clubField, abbreviation);
        cl.setValue(numberField, upperNumber);
        cl.setValue(QStringLiteral("ClubName"), name);
        cl.setValue(QStringLiteral("Bemerkung"), remark);
        if (!cl.post()) {
            cl.cancel();
            return false;
        }
    } catch (const store::StoreError&) {
        cl.cancel();
        store::showGeneralError(ui_, store::StepClubInsert);
        return false;
    }
    store::Step::reset();
    return true;
}

SearchList ClubDatabase::searchList(const QString& abbreviation) {
    if (!file_.isOpen())
        return {};
    return searchListOf(
        *file_.table(), QStringLiteral("ClubIndex"), abbreviation,
        {clubField, numberField, QStringLiteral("ClubName"), QStringLiteral("Bemerkung")});
}

} // namespace master
