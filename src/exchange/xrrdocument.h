#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace exchange {

// What a results file of World Sailing's exchange format (XRR) holds, as
// far as a regatta is made of it; every part with the line it stood on.
struct XrrPerson {
    QString family, given, nation;
};

struct XrrCrewMember {
    QString person;
    bool skipper = false;
};

struct XrrBoat {
    QString sailNumber, name;
    int line = 0;
};

struct XrrTeam {
    QString boat, nation, name;
    QList<XrrCrewMember> crew;
    int line = 0;
};

struct XrrRace {
    int number = 0;
    QString date, time; // xsd:date, xsd:time as written
    QString name, stage;
    int line = 0;
};

struct XrrRaceResult {
    QString race, team;
    double points = 0.0;
    int rank = 0; // RaceRank, 0 when not given
    bool discard = false;
    QString code; // ScoreCode as written, one of the format's codes
    int line = 0;
};

struct XrrSeriesResult {
    QString team;
    std::optional<double> net, total;
    int rank = 0;
    int line = 0;
};

struct XrrDivision {
    QString id, title;
    QList<XrrRaceResult> raceResults;
    QList<XrrSeriesResult> seriesResults;
    int line = 0;
};

struct XrrDocument {
    QString title; // the event's
    QHash<QString, XrrPerson> persons;
    QHash<QString, XrrBoat> boats;
    QHash<QString, XrrTeam> teams;
    QHash<QString, XrrRace> races;
    QList<XrrDivision> divisions;
};

// Reads a whole XRR file. A file that is no XML, is cut off, is no XRR
// file, or breaks the format where a regatta depends on it (a missing or
// malformed value, an unknown element or score code, an identifier given
// twice or naming nothing, a team twice in a division) is refused: false,
// and *error says why with the line and the element ("Zeile 12, <RaceResult>:
// ...").
bool readXrr(const QByteArray& bytes, XrrDocument& document, QString* error);

} // namespace exchange
