#pragma once

#include "tablefixture.h"

#include <QStringList>
#include <QVariantMap>

// A regatta in working files for scoring tests: the regatta record, classes
// with the defaults a new class gets, boats, results and race protocols, all
// written straight into the tables.
class RegattaFixture : public TableFixture {
public:
    RegattaFixture();

    // Class n: "Klasse n", class scoring by places, low point, primary.
    void addClass(int n, const QVariantMap& fields = {});
    // A boat of primary class pkl (0: none) with sail number and country
    // "GER"; returns its key.
    QString addBoat(const QString& sailNumber, int pkl, const QVariantMap& fields = {},
                    const QStringList& secondary = {});
    void addRace(const QString& key, int race, const QVariantMap& fields);
    // A protocol of class and race; the key's suffix is the status's first
    // letter and "1".
    void addProtocol(int classNumber, int race, const QString& status,
                     const QVariantMap& fields = {});

    // Changes and reads a record found by its primary key.
    void set(store::TableId table, const QVariantList& key, const QVariantMap& fields);
    QVariant value(store::TableId table, const QVariantList& key, const QString& field);
    QString text(store::TableId table, const QVariantList& key, const QString& field) {
        return value(table, key, field).toString();
    }
    bool contains(store::TableId table, const QVariantList& key);

    // Every record of the six tables, one line each, to show that nothing
    // changed.
    QStringList snapshot();

private:
    void insert(store::TableId table, const QVariantMap& fields);
};
