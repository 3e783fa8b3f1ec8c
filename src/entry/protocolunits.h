#pragma once

#include <QString>

namespace entry {

// The units a race protocol's wind and course are typed in, as the options
// of the regatta choose them ("Wind": 1 m/s, 2 Beaufort, else knots;
// "Bahn": 1 km, else nautical miles). Every unit is stored, so a wind or
// course typed in one is converted at once into the others.
enum class WindUnit { MetresPerSecond, Beaufort, Knots };
enum class CourseUnit { Kilometres, NauticalMiles };

WindUnit windUnitOf(const QString& windOption);
CourseUnit courseUnitOf(const QString& courseOption);

// The protocol fields of a unit: "WindSt", "WindStaerke", "WindStKn";
// "BahnL", "BahnLaenge".
QString windField(WindUnit unit);
QString courseField(CourseUnit unit);

// A wind in all three units.
struct WindTexts {
    QString beaufort;
    QString metresPerSecond;
    QString knots;
    QString& operator[](WindUnit unit);
};

// A wind typed in one unit, read as one value or a range ("4", "4-5",
// "W 4"), in all three units: the typed text as it is, the others
// converted ("7-9" for a range whose ends differ). A text without digits
// gives empty conversions.
WindTexts convertWind(const QString& typed, WindUnit unit);

// A course length in both units, each with two decimals.
struct CourseTexts {
    QString nauticalMiles;
    QString kilometres;
};
CourseTexts convertCourse(double length, CourseUnit unit);

} // namespace entry
