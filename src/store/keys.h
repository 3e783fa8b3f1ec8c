#pragma once

#include <QString>

namespace store {

// The 22-character entry key: "00", sail number right-aligned in 10, country
// padded with "#" to 3, "&&&", primary class as two digits ("00" for none),
// two-digit serial.
QString composeSSNr(const QString& sailNumber, const QString& country, int primaryClass,
                    int serial = 0);
// The entry key with its serial (last two characters) raised by one.
QString raiseSerial(const QString& key);
// Sail number and country as an entry key holds them: characters 3 to 12
// without blanks, characters 13 to 15 without "#".
QString sailNumberOfKey(const QString& key);
QString countryOfKey(const QString& key);

// The 6-character race protocol key: class and race as two digits each, the
// first letter of the race status, one digit.
QString composeKlWf(int classNumber, const QString& race, const QString& status, int digit);

// Club and boat-type keys: the name padded to 8 or 30, then a serial of two.
QString composeClubIndex(const QString& club, int serial);
QString composeBootIndex(const QString& boot, int serial);

// Sort key of a sail number in the sailor master file.
QString stammSortKey(const QString& sailNumber);

// Key of an entry taken over from the sailor master file, serial included.
QString masterEntryKey(const QString& sailNumber, const QString& country, int serial = 0);

// A class number typed as text (" 3", "12"); 0 when empty or no number.
int classNumber(const QString& text);
// Two digits with a leading zero, e.g. "03".
QString twoDigits(int number);

} // namespace store
