#include "output/site/sitecontent.h"
#include "output/site/sitedata.h"
#include "output/table/resultscolumns.h"

#include <charconv>
#include <cmath>

namespace output {

namespace {

// JSON written straight into its text: a big class has tens of thousands of
// values, and building objects first costs more than all its pages. Keys
// keep the order they are written in.
class JsonText {
public:
    QByteArray bytes;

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
    JsonText& number(double value) {
        separate();
        char digits[32];
        bytes.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
        return *this;
    }
    JsonText& whole(int value) { return number(double(value)); }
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
    JsonText& open(char bracket) {
        separate();
        bytes += bracket;
        fresh_ = true;
        return *this;
    }
    JsonText& close(char bracket) {
        bytes += bracket;
        fresh_ = false;
        return *this;
    }

private:
    void separate() {
        if (!fresh_)
            bytes += ',';
        fresh_ = false;
    }
    bool fresh_ = true;
};

void writeBoat(JsonText& json, const ResultsList& list, const ListBoat& boat) {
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
    for (int race : list.races) {
        const ListRaceResult& r = boat.race(race);
        json.open('{');
        json.key("race").whole(race);
        json.key("place").orNull(r.rank);
        json.key("points").number(pointsValue(r.points));
        json.key("code").text(r.code);
        json.key("discarded").boolean(r.discarded);
        json.key("marker").text(raceMarker(r));
        json.close('}');
    }
    json.close(']');
    json.key("total").number(pointsValue(boat.total));
    if (list.rankingList)
        json.key("rankingListPoints").number(pointsValue(boat.rankingListPoints));
    json.close('}');
}

} // namespace

double pointsValue(float points) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, points).ptr;
    double value = 0;
    std::from_chars(text, end, value); // not strtod: the locale's decimal sign does not count
    return value;
}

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
    if (siteClass.scored)
        for (int race : siteClass.results.races)
            json.whole(race);
    json.close(']');
    json.key("legend").text(
        QString(siteClass.results.legend).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    json.key("boats").open('[');
    if (siteClass.scored)
        for (const ListBoat& boat : siteClass.results.boats)
            writeBoat(json, siteClass.results, boat);
    json.close(']').close('}');
    json.bytes += '\n';
    return {siteClass.folder + QStringLiteral("/results.json"), json.bytes};
}

} // namespace output
