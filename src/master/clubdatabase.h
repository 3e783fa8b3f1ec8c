#pragma once

#include "master/clubrules.h"
#include "master/lookup.h"
#include "master/masterfile.h"

namespace master {

// The club file with its rules and the lookups the entry form and the
// entry import use.
class ClubDatabase {
public:
    explicit ClubDatabase(store::Ui& ui);
    ClubDatabase(const ClubDatabase&) = delete;
    ClubDatabase& operator=(const ClubDatabase&) = delete;

    MasterFile& file() { return file_; }
    const MasterFile& file() const { return file_; }
    // Told when a post was refused as a duplicate (the tab leaves multi-select).
    void onDuplicateRefused(std::function<void()> f);

    // The federation number of the club with this abbreviation; when several
    // clubs share it, the one whose remark begins with "#", else Several.
    // None for a closed file or an empty abbreviation.
    Lookup numberOf(const QString& abbreviation);
    // The name of the club with this abbreviation and number, or empty.
    QString nameOf(const QString& abbreviation, const QString& number);
    // Whether a club has this abbreviation, whatever its number.
    bool isKnown(const QString& abbreviation);
    // The abbreviation of the first club with this federation number, or empty.
    QString abbreviationOf(const QString& number);

    // The new-club dialog's save: adds the club through "Cl". False when the
    // abbreviation is empty or the club exists (the user was told).
    bool add(const QString& abbreviation, const QString& number, const QString& name,
             const QString& remark);

    // "Segelclub suchen ...": club, number, name and remark of every club,
    // starting at the first whose key follows the abbreviation.
    SearchList searchList(const QString& abbreviation);

private:
    store::Ui& ui_;
    MasterFile file_;
    ClubRules viewRules_;
    ClubRules lookupRules_;
};

} // namespace master
