#pragma once

#include "store/table.h"

#include <QString>

namespace store {

// The edition of the racing rules a class is scored by. Program is the
// scoring this program has always done; a class stored without the option
// reads as it. Unknown is an edition written by a newer version.
enum class RulesEdition { Program, Rrs2021, Rrs2025, Unknown };

// The class option "Wettfahrtregeln": the edition, the percentage of the
// Z-flag and scoring penalties and whether non-finishers score by the boats
// that came to the starting area (rule A5.3).
struct RacingRules {
    RulesEdition edition = RulesEdition::Program;
    QString editionText; // as stored; names an unknown edition
    int penaltyPercent = DefaultPenaltyPercent;
    bool a53 = false;

    static constexpr int DefaultPenaltyPercent = 20;
    static constexpr int MinPenaltyPercent = 1;
    static constexpr int MaxPenaltyPercent = 100;

    bool byEdition() const {
        return edition == RulesEdition::Rrs2021 || edition == RulesEdition::Rrs2025;
    }
    bool operator==(const RacingRules&) const = default;
};

// The column of the class table that holds the option. Files without it
// read as the program's rules; it is added to a file only when a class is
// set to an edition.
inline const QString racingRulesColumn = QStringLiteral("Wettfahrtregeln");

// The stored text: "" for the program's rules, else edition, percentage
// and A5.3 joined by ";" ("2025;20;0").
RacingRules parseRacingRules(const QString& stored);
QString racingRulesText(const RacingRules& rules);

// "2021" and "2025" as typed on the command line; anything else Unknown.
RulesEdition editionOfYear(const QString& year);
// The captions of the option's values, in the order of the pick list.
QString editionCaption(RulesEdition edition);
QStringList editionCaptions();
// "WR 2025–2028, ZFP/SCP 20 %, A5.3"; an unknown edition by its stored name.
QString rulesDescription(const RacingRules& rules);
// The legend line naming the edition of a class ("Gewertet nach WR
// 2025–2028, ZFP/SCP 20 %", in English "Scored under RRS ..."); empty for
// the program's rules.
QString editionLegend(const RacingRules& rules, bool english = false);

bool validPenaltyPercent(int percent);
// "Die Strafe in Prozent muss zwischen 1 und 100 liegen."
QString penaltyPercentRange();

// Writes the option of the class record id. The column is added to the
// file first when it lacks it and the rules are not the program's; with
// the program's rules and no column nothing is written at all. Throws
// StoreError when the file cannot be written.
void writeRacingRules(Table& klassen, RowId id, const RacingRules& rules);
// The option of a class record (the program's rules without the column).
RacingRules readRacingRules(const Table& klassen, const Row& row);

} // namespace store
