/*
 * Writes one class's results.json by appending JSON text straight to a byte array. JsonText tracks
 * in fresh_ whether the next value needs a leading comma: open and key set it, and each value or
 * close clears it. So callers must write a key before each value inside an object and pair every
 * open with a close. classResultsJson writes the class fields, its race numbers, legend, date and
 * categories, then calls writeBoat for each boat in results order. writeBoat reads each race's
 * standing from Standings by race position and boat index. pointsValue is a separate helper that
 * turns points into a double through the same fixed-point text the lists print.
 */
#include "output/site/sitecontent.h"
#include "output/site/sitedata.h"
#include "output/site/sitelegend.h"
#include "output/site/sitestandings.h"
#include "output/table/resultscolumns.h"

#include "scoring/numbertexts.h"

#include <charconv>
#include <cmath>

namespace output {

namespace {

// JSON written straight into its text: a big class has tens of thousands of
// values, and building objects first costs more than all its pages. Keys
// keep the order they are written in.
class JsonText {
public:
    // The finished text, read by the caller after the last close; classResultsJson appends a final
    // newline and hands these bytes over unchanged.
    QByteArray bytes;

    // Writes "name": with the name copied unescaped, so only plain literal keys belong here.
    // Setting fresh_ keeps a comma from coming between the key and its value.
    JsonText& key(const char* name) {
        separate();
        bytes += '"';
        bytes += name;
        bytes += "\":";
        fresh_ = true;
        return *this;
    }
    JsonText& text(const QString& value) {
        separate();
        const QString t = value.trimmed();
        if (t.isEmpty()) {
            bytes += "null";
            return *this;
        }
        bytes += '"';
        // UTF-8 bytes of other characters never look like the ASCII ones.
        for (const char b : t.toUtf8()) {
            const auto u = static_cast<unsigned char>(b);
            if (b == '"' || b == '\\') {
                bytes += '\\';
                bytes += b;
            } else if (b == '\n') {
                bytes += "\\n";
            } else if (u < 0x20) {
                bytes += "\\u00";
                bytes += "0123456789abcdef"[u >> 4];
                bytes += "0123456789abcdef"[u & 15];
            } else {
                bytes += b;
            }
        }
        bytes += '"';
        return *this;
    }
    // std::to_chars without a format gives the shortest text that reads back to the same double,
    // so 7.0 prints as "7" and 0.5 as "0.5"; 32 bytes hold any such form.
    JsonText& number(double value) {
        separate();
        char digits[32];
        bytes.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
        return *this;
    }
    JsonText& whole(int value) { return number(double(value)); }
    // A decimal as the lists print it ("23,0" or "23.0"), exactly those digits.
    JsonText& decimal(const QString& text) {
        separate();
        for (const QChar c : text)
            bytes += c == QLatin1Char(',') ? '.' : char(c.unicode());
        return *this;
    }
    // Ranks and standings of zero or less mean none, so they are written as null; for example 0
    // gives null and 3 gives 3.
    JsonText& orNull(int value) {
        if (value > 0)
            return whole(value);
        separate();
        bytes += "null";
        return *this;
    }
    JsonText& boolean(bool value) {
        separate();
        bytes += value ? "true" : "false";
        return *this;
    }
    // Calls separate before the bracket so a container that follows a sibling gets its comma. It
    // then sets fresh_ so the first element inside gets none.
    JsonText& open(char bracket) {
        separate();
        bytes += bracket;
        fresh_ = true;
        return *this;
    }
    // Writes no comma, because a closing bracket never follows one. Clearing fresh_ makes the next
    // sibling after this container take a comma.
    JsonText& close(char bracket) {
        bytes += bracket;
        fresh_ = false;
        return *this;
    }

private:
    // Puts a comma before every value except the first one after an open or a key.
    void separate() {
        if (!fresh_)
            bytes += ',';
        fresh_ = false;
    }
    // Starts true so the outermost open writes no leading comma.
    bool fresh_ = true;
};

// b is the boat's index in list.boats and is used only to look up standings. Crew members are
// numbered from 2, so member 2 is crew[0]. The loop stops at six, or at the crew size if that is
// smaller, and skips blank names, so the array holds only named crew. For example, crewSize 3
// reads crew[0] and crew[1].
void writeBoat(JsonText& json, const ResultsList& list, const ListBoat& boat,
               const Standings& standings, size_t b) {
    json.open('{');
    json.key("rank").orNull(boat.rank);
    json.key("country").text(boat.country);
    json.key("sailNumber").text(boat.sailNumber);
    json.key("boatName").text(boat.boatName);
    json.key("helmsman").text(boat.helmsman.name);
    json.key("club").text(boat.helmsman.club);
    json.key("crew").open('[');
    for (int member = 2; member <= std::min(list.crewSize, 6); ++member)
        if (!boat.crew[size_t(member - 2)].name.trimmed().isEmpty())
            json.text(boat.crew[size_t(member - 2)].name);
    json.close(']');
    json.key("races").open('[');
    // k is the race's position in list.races and race is its number; Standings is indexed by
    // position, race results by number.
    for (size_t k = 0; k < list.races.size(); ++k) {
        const int race = list.races[k];
        const ListRaceResult& r = boat.race(race);
        json.open('{');
        json.key("race").whole(race);
        json.key("place").orNull(r.rank);
        // The points go in as the lists print them, with a comma turned into a point, so the JSON
        // number has exactly the printed digits.
        json.key("points").decimal(scoring::pointsText(r.points));
        json.key("code").text(r.code);
        json.key("discarded").boolean(r.discarded);
        // The marker and the cell text are the ones the HTML pages show, e.g. "(DNF 23,0)" for a
        // discarded race.
        json.key("marker").text(raceMarker(r));
        json.key("text").text(raceCellText(r));
        json.key("standing").orNull(standings.after(k, b));
        json.close('}');
    }
    json.close(']');
    json.key("total").decimal(scoring::pointsText(boat.total));
    // This key is present only for lists that carry ranking-list points, so readers must treat it
    // as optional.
    if (list.rankingList)
        json.key("rankingListPoints").decimal(scoring::rankingListPointsText(boat.rankingListPoints));
    json.close('}');
}

} // namespace

// Formats the points with the given number of decimals and turns a comma into a point.
// std::from_chars then parses the text, so the double equals the rounded value as printed; for
// example, the text "12,3" gives 12.3. If parsing fails, the result stays 0.
double pointsValue(float points, int decimals) {
    const QByteArray text = scoring::fixedPointText(points, decimals).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value); // not strtod: the locale's decimal sign does not count
    return value;
}

// The output always has the same keys in the same order. resultStatus is the raw number and status
// is its text in the site's language. entries counts the rows of the entry list, so it is filled
// in even before scoring. The file goes to the class folder as results.json.
SiteFile classResultsJson(const SiteContent& site, const SiteClass& siteClass) {
    JsonText json;
    json.open('{');
    json.key("class").whole(siteClass.number);
    json.key("name").text(siteClass.name);
    json.key("resultStatus").whole(siteClass.status);
    json.key("status").text(
        siteStatusText(siteClass.status, site.language == ListLanguage::English));
    json.key("scored").boolean(siteClass.scored);
    json.key("entries").whole(int(siteClass.entryList.rows.size()));
    json.key("discards").whole(siteClass.discards);
    json.key("races").open('[');
    // An unscored class still gets the races and boats keys, as empty arrays.
    if (siteClass.scored)
        for (int race : siteClass.results.races)
            json.whole(race);
    json.close(']');
    json.key("legend").text(
        QString(siteClass.results.legend).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    json.key("asOf").text(siteClass.asOf.isValid()
                              ? siteClass.asOf.toString(Qt::ISODate)
                              : QString());
    json.key("categories").open('[');
    for (const SiteCategory& category : siteClass.categories) {
        json.open('{');
        json.key("class").whole(category.number);
        json.key("name").text(category.name);
        json.key("boats").open('[');
        // Categories name their boats by index into results.boats, and each index is written here
        // as that boat's sail number.
        for (size_t b : category.boats)
            json.text(siteClass.results.boats[b].sailNumber);
        json.close(']').close('}');
    }
    json.close(']');
    json.key("boats").open('[');
    if (siteClass.scored) {
        const Standings& standings = siteClass.standings;
        for (size_t b = 0; b < siteClass.results.boats.size(); ++b)
            writeBoat(json, siteClass.results, siteClass.results.boats[b], standings, b);
    }
    json.close(']').close('}');
    json.bytes += '\n';
    return {siteClass.folder + QStringLiteral("/results.json"), json.bytes};
}

} // namespace output
