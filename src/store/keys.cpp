/*
 * Builds and takes apart fixed-width text keys by padding or cutting each part to its width. For
 * example, composeSSNr("123", "GER", 3, 1) gives "00" + "       123" + "GER" + "&&&" + "03" +
 * "01", 22 characters.
 */
#include "store/keys.h"

namespace store {

namespace {
// With truncation on, a longer text keeps its first characters, so "12345678901" becomes
// "1234567890".
QString rightAligned(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char(' '), true);
}
// "D" becomes "D##", and "GERX" becomes "GER".
QString countryPart(const QString& country) {
    return country.leftJustified(3, QLatin1Char('#'), true);
}
} // namespace

// Cut to two characters: 123 gives "12", and -5 gives "-5".
QString twoDigits(int number) {
    return QString::number(number).rightJustified(2, QLatin1Char('0'), true);
}

QString composeSSNr(const QString& sailNumber, const QString& country, int primaryClass,
                    int serial) {
    return QStringLiteral("00") + rightAligned(sailNumber, 10) + countryPart(country) +
           QStringLiteral("&&&") + twoDigits(primaryClass) + twoDigits(serial);
}

QString raiseSerial(const QString& key) {
    // Non-digit ends read as 0 and become "01"; a serial of 99 gives "100", which is cut to "10".
    const int serial = key.right(2).toInt();
    return key.left(key.size() - 2) + twoDigits(serial + 1);
}

QString sailNumberOfKey(const QString& key) {
    // All blanks are removed, those inside the sail number included.
    return key.mid(2, 10).remove(QLatin1Char(' '));
}

QString countryOfKey(const QString& key) {
    return key.mid(12, 3).remove(QLatin1Char('#'));
}

QString composeKlWf(int classNumber, const QString& race, const QString& status, int digit) {
    const QString r = race.trimmed();
    // A one-character race gets a leading zero ("3" becomes "03"); a longer race is kept whole; an
    // empty status adds nothing.
    return twoDigits(classNumber) + (r.size() == 1 ? QLatin1Char('0') + r : r) + status.left(1) +
           QString::number(digit);
}

QString composeClubIndex(const QString& club, int serial) {
    return club.leftJustified(8, QLatin1Char(' '), true) + twoDigits(serial);
}

QString composeBootIndex(const QString& boot, int serial) {
    return boot.leftJustified(30, QLatin1Char(' '), true) + twoDigits(serial);
}

QString stammSortKey(const QString& sailNumber) {
    return rightAligned(sailNumber, 10);
}

QString masterEntryKey(const QString& sailNumber, const QString& country, int serial) {
    return QStringLiteral("00") + rightAligned(sailNumber, 10) + countryPart(country) +
           QStringLiteral("&&&") + QStringLiteral("00") + twoDigits(serial);
}

int classNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace store
