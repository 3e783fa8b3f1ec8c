#pragma once

#include "scoring/workingset.h"

#include <QString>

#include <functional>
#include <vector>

namespace scoring {

// The pure rules of forming groups for group racing. Groups are numbered
// from 1; boats are given in the order they are assigned in.

constexpr int MaxGroups = 4;

// The group primary classes: kind "P" with group scoring, lowest-numbered
// first, at most four.
std::vector<int> groupPrimaryClasses(const ClassSettings& classes);
// The overall secondary class: the lowest-numbered class of kind "S" with
// group scoring, 0 when there is none.
int groupSecondaryClass(const ClassSettings& classes);

// The meander: 1, 2, ..., groups, groups, ..., 2, 1, 1, 2, ... for as many
// boats as given.
std::vector<int> meanderGroups(int boats, int groups);

// The letters of the fixed groups: group 1 to 4 is "B", "G", "R", "Y".
QChar groupLetter(int group);

// The primary class a letter sails in under a pairing (1 "B mit G - R mit
// Y", 2 "B mit R - G mit Y", 3 "B mit Y - G mit R"), the lower-numbered of
// the two group classes being P1. 0 for an unknown letter or pairing.
int pairedClass(QChar letter, int pairing, int lowerClass, int higherClass);

// The gold and silver groups: the first goldBoats boats sail in goldClass,
// the others in silverClass.
std::vector<int> goldSilverClasses(int boats, int goldBoats, int goldClass, int silverClass);

// The positions of the boats when they are taken in ascending order of
// their ranks: equal ranks keep the given order, and a rank of 0 (none)
// comes after every rank.
std::vector<int> rankOrder(const std::vector<int>& ranks);

// Qualification ranks 1 to boats in random order: while boats remain, one
// is drawn with equal chances (draw(n) gives 0 to n - 1) and gets the next
// number. The result holds the rank of each boat.
std::vector<int> randomRanks(int boats, const std::function<int(int)>& draw);

// The marks of a group primary class once the boats are regrouped: every
// race scored in the old grouping ("1") is fixed ("2").
QString fixScoredRaces(const QString& marks);

// Races have been sailed in the grouping once a group primary class has a
// race scored or fixed.
bool racesSailedInGrouping(const std::vector<QString>& groupClassMarks);

} // namespace scoring
