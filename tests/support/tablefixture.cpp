#include "tablefixture.h"

#include "store/keys.h"

using namespace store;

TableFixture::TableFixture() {
    for (TableId id : groupTables()) {
        const TableLayout& layout = tableLayout(id);
        const QString path = dir_.filePath(QStringLiteral("Test") + layout.letter() + ".db");
        QString error;
        if (!Table::create(path, layout, &error))
            qFatal("cannot create %s: %s", qPrintable(path), qPrintable(error));
        tables_[id] = Table::open(path, id, &error);
        tables_[id]->ensureKeys();
        for (View* view : views.viewsOf(id)) {
            view->bind(tables_[id].get());
            view->open();
        }
    }
}

TableFixture::~TableFixture() {
    for (View* view : views.all())
        view->bind(nullptr);
}

void TableFixture::addEntry(const QString& key, const QString& pkl, const QStringList& secondary,
                            const QString& sailNumber, const QString& country) {
    Table& t = table(TableId::Segler);
    const TableLayout& l = t.layout();
    Row r(l.fieldCount());
    r[l.fieldIndex("SSNr")] = key;
    r[l.fieldIndex("PKl")] = pkl;
    for (int i = 0; i < secondary.size() && i < 5; ++i)
        r[l.fieldIndex(QStringLiteral("SK%1").arg(i + 1))] = secondary[i];
    r[l.fieldIndex("SNr")] = sailNumber.isEmpty() ? sailNumberOfKey(key) : sailNumber;
    r[l.fieldIndex("Nat")] = country.isEmpty() ? countryOfKey(key) : country;
    t.insertRow(r);
}

void TableFixture::addResult(const QString& key, int race, const QString& rank) {
    Table& t = table(TableId::Ergeb);
    const TableLayout& l = t.layout();
    Row r(l.fieldCount());
    r[l.fieldIndex("SSNr")] = key;
    r[l.fieldIndex("Wfx")] = race;
    r[l.fieldIndex("Wf")] = race;
    r[l.fieldIndex("SNr")] = sailNumberOfKey(key);
    r[l.fieldIndex("Nat")] = countryOfKey(key);
    r[l.fieldIndex("GesegRang")] = rank;
    t.insertRow(r);
}
