#include "regattafixture.h"

#include "store/keys.h"

using namespace store;

RegattaFixture::RegattaFixture() {
    insert(TableId::Regatta, {{"RegName", "Testregatta"}, {"Sprache", "Deutsch"}});
}

void RegattaFixture::insert(TableId id, const QVariantMap& fields) {
    Table& t = table(id);
    Row row(t.layout().fieldCount());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const int index = t.layout().fieldIndex(it.key());
        if (index < 0)
            qFatal("no field %s", qPrintable(it.key()));
        row[index] = it.value();
    }
    t.insertRow(row);
}

void RegattaFixture::addClass(int n, const QVariantMap& fields) {
    QVariantMap all = {{"KlNr", n},
                       {"KlName", QStringLiteral("Klasse %1").arg(n)},
                       {"Wert_Art", "K"},
                       {"W_Art", "Klassen-Wertung"},
                       {"Erg_Art", "R"},
                       {"E_Art", "Rangplatz"},
                       {"Pkt_System", "LPS"},
                       {"Kl_Art", "P"},
                       {"Msch_St", "1"},
                       {"PrimWert", true},
                       {"Anz_Strei", 0},
                       {"Gewert_Wf", QString(15, QLatin1Char('0'))},
                       {"StartZeit", QStringLiteral("00:00:00").repeated(15)}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        all[it.key()] = it.value();
    insert(TableId::Klassen, all);
}

QString RegattaFixture::addBoat(const QString& sailNumber, int pkl, const QVariantMap& fields,
                                const QStringList& secondary) {
    const QString key = composeSSNr(sailNumber, "GER", pkl);
    QVariantMap all = {{"SSNr", key},
                       {"SNr", sailNumber},
                       {"Nat", "GER"},
                       {"StmName", QStringLiteral("Segler ") + sailNumber}};
    if (pkl > 0)
        all["PKl"] = QString::number(pkl);
    for (int i = 0; i < secondary.size(); ++i)
        all[QStringLiteral("SK%1").arg(i + 1)] = secondary[i];
    for (auto it = fields.begin(); it != fields.end(); ++it)
        all[it.key()] = it.value();
    insert(TableId::Segler, all);
    return key;
}

void RegattaFixture::addRace(const QString& key, int race, const QVariantMap& fields) {
    QVariantMap all = {{"SSNr", key},
                       {"Wfx", race},
                       {"Wf", race},
                       {"SNr", sailNumberOfKey(key)},
                       {"Nat", countryOfKey(key)}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        all[it.key()] = it.value();
    insert(TableId::Ergeb, all);
}

void RegattaFixture::addProtocol(int classNumber, int race, const QString& status,
                                 const QVariantMap& fields) {
    QVariantMap all = {{"KlWf", composeKlWf(classNumber, QString::number(race), status, 1)},
                       {"KlNr", QString::number(classNumber)},
                       {"WfNr", QString::number(race)},
                       {"WfArt", status}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        all[it.key()] = it.value();
    insert(TableId::Wf, all);
}

void RegattaFixture::set(TableId id, const QVariantList& key, const QVariantMap& fields) {
    Table& t = table(id);
    const RowId row = t.findByKey(key);
    if (row < 0)
        qFatal("no record to change");
    Row values = t.row(row);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        values[t.layout().fieldIndex(it.key())] = it.value();
    t.updateRow(row, values);
}

QVariant RegattaFixture::value(TableId id, const QVariantList& key, const QString& field) {
    Table& t = table(id);
    const RowId row = t.findByKey(key);
    const int index = t.layout().fieldIndex(field);
    if (row < 0 || index < 0)
        return QVariant();
    return t.row(row).at(index);
}

bool RegattaFixture::contains(TableId id, const QVariantList& key) {
    return table(id).findByKey(key) >= 0;
}

QStringList RegattaFixture::snapshot() {
    QStringList lines;
    for (TableId id : groupTables()) {
        table(id).forEachRow([&](RowId, const Row& row) {
            QStringList values;
            for (const QVariant& v : row)
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            lines << table(id).layout().name() + QLatin1Char(':') + values.join(QLatin1Char('|'));
        });
    }
    return lines;
}
