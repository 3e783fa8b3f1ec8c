#include "output/site/sitecontent.h"
#include "output/site/sitedata.h"
#include "output/table/resultscolumns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>

namespace output {

namespace {

QJsonValue textOrNull(const QString& text) {
    return text.trimmed().isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text.trimmed());
}

QJsonObject boatJson(const ResultsList& list, const ListBoat& boat) {
    QJsonArray crew;
    for (int member = 2; member <= std::min(list.crewSize, 6); ++member)
        if (!boat.crew[size_t(member - 2)].name.trimmed().isEmpty())
            crew.append(boat.crew[size_t(member - 2)].name.trimmed());
    QJsonArray races;
    for (int race : list.races) {
        const ListRaceResult& r = boat.race(race);
        races.append(QJsonObject{{"race", race},
                                 {"place", r.rank > 0 ? QJsonValue(r.rank) : QJsonValue()},
                                 {"points", pointsValue(std::fabs(r.points))},
                                 {"code", textOrNull(r.code)},
                                 {"discarded", r.points < 0},
                                 {"marker", textOrNull(raceMarker(r))}});
    }
    QJsonObject json{{"rank", boat.rank > 0 ? QJsonValue(boat.rank) : QJsonValue()},
                     {"country", textOrNull(boat.country)},
                     {"sailNumber", textOrNull(boat.sailNumber)},
                     {"boatName", textOrNull(boat.boatName)},
                     {"helmsman", textOrNull(boat.helmsman.name)},
                     {"club", textOrNull(boat.helmsman.club)},
                     {"crew", crew},
                     {"races", races},
                     {"total", pointsValue(boat.total)}};
    if (list.rankingList)
        json.insert("rankingListPoints", pointsValue(boat.rankingListPoints));
    return json;
}

} // namespace

double pointsValue(float points) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, points).ptr;
    double value = 0;
    std::from_chars(text, end, value); // not strtod: the locale's decimal sign does not count
    return value;
}

SiteFile classResultsJson(const SiteContent& site, const SiteClass& klasse) {
    QJsonArray races, boats;
    if (klasse.scored) {
        for (int race : klasse.results.races)
            races.append(race);
        for (const ListBoat& boat : klasse.results.boats)
            boats.append(boatJson(klasse.results, boat));
    }
    const QJsonObject root{
        {"class", klasse.number},
        {"name", klasse.name},
        {"resultStatus", klasse.status},
        {"status", siteStatusText(klasse.status, site.language == ListLanguage::English)},
        {"scored", klasse.scored},
        {"entries", int(klasse.entryList.rows.size())},
        {"discards", klasse.discards},
        {"races", races},
        {"legend", klasse.scored ? QJsonValue(QString(klasse.results.legend)
                                                  .replace(QLatin1Char('\r'), QLatin1Char('\n')))
                                 : QJsonValue()},
        {"boats", boats}};
    return {klasse.folder + QStringLiteral("/results.json"),
            QJsonDocument(root).toJson(QJsonDocument::Indented)};
}

} // namespace output
