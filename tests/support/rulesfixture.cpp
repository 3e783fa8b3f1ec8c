#include "rulesfixture.h"

using namespace store;

RulesFixture::RulesFixture()
    : rules(views, ui, ChangedFlag{[this] { return changed; }, [this] { changed = true; }}) {
    rules.install();
    rules.setClassFormChecks(&form);
    rules.setEntryFormChecks(&form);
    rules.setResultFormChecks(&form);
    rules.setProtocolFormChecks(&form);
}

void RulesFixture::setRegatta(bool countryCodes, const QString& lastCountry) {
    Table& t = table(TableId::Regatta);
    const TableLayout& l = t.layout();
    Row r(l.fieldCount());
    r[l.fieldIndex("RegName")] = QStringLiteral("Testregatta");
    r[l.fieldIndex("Land")] = countryCodes;
    if (!lastCountry.isEmpty())
        r[l.fieldIndex("LastLK")] = lastCountry;
    for (RowId id : t.rowIds())
        t.removeRow(id);
    t.insertRow(r);
    views.regatta.first();
}

void RulesFixture::addClass(int number, const QString& klArt, const QString& ergArt,
                            bool groupScored) {
    Table& t = table(TableId::Klassen);
    const TableLayout& l = t.layout();
    Row r(l.fieldCount());
    r[l.fieldIndex("KlNr")] = number;
    r[l.fieldIndex("KlName")] = QStringLiteral("Klasse %1").arg(number);
    r[l.fieldIndex("W_Art")] = QStringLiteral("Klassen-Wertung");
    r[l.fieldIndex("Wert_Art")] = QStringLiteral("K");
    r[l.fieldIndex("Erg_Art")] = ergArt;
    r[l.fieldIndex("Kl_Art")] = klArt;
    r[l.fieldIndex("GR_Wert")] = groupScored;
    r[l.fieldIndex("Msch_St")] = QStringLiteral("2");
    t.insertRow(r);
    views.klassen.locate({"KlNr"}, {number}, false);
    rules.reloadClassTable();
}

QVariant RulesFixture::valueOf(TableId id, const QString& keyField, const QString& key,
                               const QString& field) {
    Table& t = table(id);
    const int k = t.layout().fieldIndex(keyField), f = t.layout().fieldIndex(field);
    for (RowId row : t.rowIds())
        if (t.row(row).value(k).toString().compare(key, Qt::CaseInsensitive) == 0)
            return t.row(row).value(f);
    return {};
}
