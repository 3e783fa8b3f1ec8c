#pragma once

#include "store/regattaviews.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

// The six tables of a regatta as fresh working files in a temporary folder,
// with every named view bound and open: a group without the file group.
class TableFixture {
public:
    TableFixture();
    ~TableFixture();

    store::RegattaViews views;
    store::Table& table(store::TableId id) { return *tables_.at(id); }
    QString folder() const { return dir_.path(); }

    // Inserts an entry through the table, bypassing every rule.
    void addEntry(const QString& key, const QString& pkl, const QStringList& secondary = {},
                  const QString& sailNumber = {}, const QString& country = {});
    // Inserts a result record of an entry in a race.
    void addResult(const QString& key, int race, const QString& rank);

private:
    QTemporaryDir dir_;
    std::map<store::TableId, std::unique_ptr<store::Table>> tables_;
};
