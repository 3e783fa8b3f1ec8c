#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace store {
class ClassTable;
class Table;
} // namespace store

namespace exchange {

// What an imported value becomes before it is stored.
struct ItemValue {
    QVariant value;    // null: stored empty
    QString yearField; // a birth date also fills the person's birth year
    QString year;
    QString log; // a doubt for the import log, or empty
};

// The rules each imported value passes, by the entry field it fills. The
// value comes cut to the item's width.
class ItemRules {
public:
    struct Settings {
        bool plausibility = true;   // the check of the import dialog
        bool dsvSuppressed = false; // the regatta option that hides DSV numbers
    };

    // clubsByNumber: the club abbreviation of each federation number (upper
    // case); null when there is no club file to look in.
    ItemRules(Settings settings, const store::ClassTable& classes,
              const QHash<QString, QString>* clubsByNumber)
        : settings_(settings), classes_(classes), clubsByNumber_(clubsByNumber) {}

    // country: the entry's country code; club: the person's club as stored
    // so far (for DSV numbers).
    ItemValue apply(const QString& field, const QString& value, const QString& country = {},
                    const QString& club = {}) const;

    // A class number as the import reads it: "1" to "9", or two characters
    // "10" to "15" or "01" to "09"; 0 otherwise.
    static int classNumber(const QString& text);
    // Whether n is a class that exists and is primary.
    bool isPrimaryClass(int n) const;

private:
    ItemValue federationNumber(const QString& value, const QString& country,
                               const QString& club) const;

    Settings settings_;
    const store::ClassTable& classes_;
    const QHash<QString, QString>* clubsByNumber_;
};

// The club abbreviation of every federation number of a club table, the
// number in upper case; the first club in key order where several share one.
QHash<QString, QString> clubsByNumber(const store::Table& clubs);

} // namespace exchange
