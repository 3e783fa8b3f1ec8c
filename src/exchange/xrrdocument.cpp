/*
 * Parses an XRR results file into an XrrDocument in one forward pass with QXmlStreamReader, and
 * refuses it at the first problem. Reader walks the elements top down, with one read method per
 * element kind, each filling the document's hashes and lists as it goes. Any violation throws a
 * Refusal, which readXrr catches. After the last element, checkReferences resolves boat references
 * and checks that each identifier names something read. readXrr clears the document on entry and
 * on every failure, so a caller gets either a complete document or an empty one.
 */
#include "exchange/xrrdocument.h"

#include "exchange/xrrcodes.h"

#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

namespace exchange {

namespace {

// A refusal, with the place it was found.
struct Refusal {
    QString text;
};

// element_ holds the name of the element last entered by nextChild; every refusal names it,
// together with the stream's current line.
class Reader {
public:
    Reader(const QByteArray& bytes, XrrDocument& document) : xml_(bytes), doc_(document) {}

    void read();
    const QXmlStreamReader& xml() const { return xml_; }
    const QString& element() const { return element_; }

private:
    int line() const { return int(xml_.lineNumber()); }
    // Throws rather than returns, so the whole parse unwinds to readXrr at the first fault.
    [[noreturn]] void refuse(const QString& text) const {
        throw Refusal{QStringLiteral("Zeile %1, <%2>: %3").arg(line()).arg(element_, text)};
    }
    // Missing and blank attributes both give an empty, trimmed string, so optional values need no
    // separate presence check.
    QString attribute(const char* name) const {
        return xml_.attributes().value(QLatin1String(name)).toString().trimmed();
    }
    // Tells an absent attribute from one that is present but blank or only spaces, and refuses
    // each with its own message.
    QString required(const char* name) const {
        if (!xml_.attributes().hasAttribute(QLatin1String(name)))
            refuse(QStringLiteral("Das Attribut %1 fehlt.").arg(QLatin1String(name)));
        const QString value = attribute(name);
        if (value.isEmpty())
            refuse(QStringLiteral("Das Attribut %1 ist leer.").arg(QLatin1String(name)));
        return value;
    }
    double decimal(const char* name, bool needed) const;
    int positive(const char* name, bool needed) const;
    bool boolean(const char* name) const;

    bool nextChild();
    void unknown() const {
        refuse(QStringLiteral("Dieses Element gehört nicht in eine XRR-Datei an dieser Stelle."));
    }
    void skipElement();
    void readPerson();
    void readBoat();
    void readTeam();
    void readEvent();
    void readRace();
    void readDivision();
    void checkReferences() const;

    QXmlStreamReader xml_;
    XrrDocument& doc_;
    QString element_;
};

// An optional decimal that is absent or blank yields 0.0; callers that must tell absent from zero
// check the attribute first, as the series points do.
double Reader::decimal(const char* name, bool needed) const {
    const QString text = needed ? required(name) : attribute(name);
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A text containing a comma is refused outright, so no decimal comma is ever read as a number.
    if (!ok || text.contains(QLatin1Char(',')))
        refuse(QStringLiteral("%1=\"%2\" ist keine Zahl.").arg(QLatin1String(name), text));
    return value;
}

// An absent or blank optional value gives 0, which therefore means "not given"; a given value must
// parse as an int and be at least 1, so "0" and "-2" are refused.
int Reader::positive(const char* name, bool needed) const {
    const QString text = needed ? required(name) : attribute(name);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        refuse(QStringLiteral("%1=\"%2\" ist keine ganze Zahl größer als 0.")
                   .arg(QLatin1String(name), text));
    return value;
}

// Only the exact texts empty, false, 0, true and 1 are accepted; "True" or "yes" is refused.
bool Reader::boolean(const char* name) const {
    const QString text = attribute(name);
    if (text.isEmpty() || text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    refuse(QStringLiteral("%1=\"%2\" ist weder true noch false.").arg(QLatin1String(name), text));
}

// The next child element of the current one; false at its end.
bool Reader::nextChild() {
    // readNextStartElement skips text and comments and returns false at the end tag of the current
    // element, leaving element_ at the last child's name.
    const bool found = xml_.readNextStartElement();
    if (found)
        element_ = xml_.name().toString();
    return found;
}

void Reader::skipElement() {
    xml_.skipCurrentElement();
}

// An XML error at the very start returns without throwing; readXrr then reports it from the
// stream's own error state.
void Reader::read() {
    if (!nextChild()) {
        if (xml_.hasError())
            return;
        element_ = QStringLiteral("?");
        refuse(QStringLiteral("Die Datei enthält kein XML-Element."));
    }
    if (element_ != QLatin1String("SailingXRR"))
        refuse(QStringLiteral("Das ist keine XRR-Datei: ihr äußerstes Element muss SailingXRR "
                              "heißen."));
    // Top-level elements may come in any order and number; references are checked only afterwards,
    // so a team may name a boat defined further down.
    while (nextChild()) {
        if (element_ == QLatin1String("Person"))
            readPerson();
        else if (element_ == QLatin1String("Boat"))
            readBoat();
        else if (element_ == QLatin1String("Team"))
            readTeam();
        else if (element_ == QLatin1String("Event"))
            readEvent();
        else
            unknown();
    }
    // After a stream error the loop has stopped early, and checking references against a partial
    // document would blame the wrong cause.
    if (!xml_.hasError())
        checkReferences();
}

void Reader::readPerson() {
    const QString id = required("PersonID");
    if (doc_.persons.contains(id))
        refuse(QStringLiteral("Die Person %1 steht zweimal in der Datei.").arg(id));
    // Brace initialization reads the attributes left to right; FamilyName is required, while the
    // given name and NOC may be empty.
    doc_.persons.insert(id, {required("FamilyName"), attribute("GivenName"), attribute("NOC")});
    skipElement();
}

void Reader::readBoat() {
    const QString id = required("BoatID");
    if (doc_.boats.contains(id))
        refuse(QStringLiteral("Das Boot %1 steht zweimal in der Datei.").arg(id));
    doc_.boats.insert(id, {required("SailNumber"), attribute("BoatName"), line()});
    skipElement();
}

void Reader::readTeam() {
    const QString id = required("TeamID");
    if (doc_.teams.contains(id))
        refuse(QStringLiteral("Das Team %1 steht zweimal in der Datei.").arg(id));
    // BoatID is optional here; checkReferences checks it only when present.
    XrrTeam team{attribute("BoatID"), attribute("NOC"), attribute("TeamName"), {}, line()};
    // Each child must be a Crew element with Position S (the skipper flag) or C; crew members keep
    // their file order.
    while (nextChild()) {
        if (element_ != QLatin1String("Crew"))
            unknown();
        const QString position = required("Position");
        if (position != QLatin1String("S") && position != QLatin1String("C"))
            refuse(QStringLiteral("Position=\"%1\" ist weder S noch C.").arg(position));
        team.crew.append({required("PersonID"), position == QLatin1String("S")});
        skipElement();
    }
    doc_.teams.insert(id, team);
}

void Reader::readEvent() {
    const QString type = attribute("Type");
    if (!type.isEmpty() && type != QLatin1String("Regatta"))
        refuse(QStringLiteral("Nur Ergebnisse einer Regatta lassen sich einlesen, nicht einer "
                              "Serie von Regatten (Type=\"%1\").")
                   .arg(type));
    // With several Event elements, the first non-empty title wins, while the races and divisions
    // of all of them are collected together.
    if (doc_.title.isEmpty())
        doc_.title = attribute("Title");
    // No skipElement afterwards: this loop itself consumes the children up to the Event end tag.
    while (nextChild()) {
        if (element_ == QLatin1String("Race"))
            readRace();
        else if (element_ == QLatin1String("Division"))
            readDivision();
        else
            unknown();
    }
}

void Reader::readRace() {
    const QString id = required("RaceID");
    if (doc_.races.contains(id))
        refuse(QStringLiteral("Die Wettfahrt %1 steht zweimal in der Datei.").arg(id));
    bool ok = false;
    // Unlike positive(), any integer is accepted here, including 0 and negative numbers.
    const int number = required("RaceNumber").toInt(&ok);
    if (!ok)
        refuse(
            QStringLiteral("RaceNumber=\"%1\" ist keine ganze Zahl.").arg(attribute("RaceNumber")));
    doc_.races.insert(id, {number, attribute("RaceStartDate"), attribute("RaceStartTime"),
                           attribute("RaceName"), attribute("Stage"), line()});
    skipElement();
}

void Reader::readDivision() {
    const QString type = attribute("Type");
    if (!type.isEmpty() && type != QLatin1String("FleetRace"))
        refuse(QStringLiteral("Nur Flottenrennen lassen sich einlesen, nicht %1.").arg(type));
    XrrDivision division{required("DivisionID"), required("Title"), {}, {}, line()};
    // Both sets are per division, so the same team may have results in another division.
    QSet<QString> ranked;
    QSet<QString> raced;
    while (nextChild()) {
        if (element_ == QLatin1String("SeriesResult")) {
            // Rank is required and must be at least 1; NetPoints and TotalPoints stay empty
            // optionals when absent, so a missing total is not taken for 0.
            XrrSeriesResult series{required("TeamID"), {}, {}, positive("Rank", true), line()};
            if (!attribute("NetPoints").isEmpty())
                series.net = decimal("NetPoints", false);
            if (!attribute("TotalPoints").isEmpty())
                series.total = decimal("TotalPoints", false);
            if (ranked.contains(series.team))
                refuse(QStringLiteral("Das Team %1 hat zwei Gesamtergebnisse in dieser Division.")
                           .arg(series.team));
            ranked.insert(series.team);
            division.seriesResults.append(series);
        } else if (element_ == QLatin1String("RaceResult")) {
            XrrRaceResult result;
            result.race = required("RaceID");
            result.team = attribute("TeamID");
            if (result.team.isEmpty()) {
                // A result may name the boat instead: its team is found later.
                result.team = QStringLiteral("\x01") + required("BoatID");
            }
            result.points = decimal("RacePoints", true);
            result.rank = positive("RaceRank", false);
            result.discard = boolean("Discard");
            // Uppercased before the check, so "dnf" is stored as "DNF"; the refusal quotes the
            // code as written.
            result.code = attribute("ScoreCode").toUpper();
            result.line = line();
            if (!result.code.isEmpty() && !isXrrScoreCode(result.code))
                refuse(QStringLiteral("Der Code \"%1\" ist kein Code des XRR-Formats.")
                           .arg(attribute("ScoreCode")));
            // A newline joins race and team into one key, so "R1" and "T3" give "R1", newline,
            // "T3"; a second result for that pair in this division is refused.
            const QString pair = result.race + QLatin1Char('\n') + result.team;
            if (raced.contains(pair))
                refuse(QStringLiteral("Das Boot hat in der Wettfahrt %1 zwei Ergebnisse.")
                           .arg(result.race));
            raced.insert(pair);
            division.raceResults.append(result);
        } else {
            unknown();
        }
        skipElement();
    }
    doc_.divisions.append(division);
}

// Every identifier names something of the file.
void Reader::checkReferences() const {
    // Builds the message from each element's stored line, since the stream is at the end of the
    // file by now.
    auto fail = [](int line, const char* element, const QString& text) {
        throw Refusal{
            QStringLiteral("Zeile %1, <%2>: %3").arg(line).arg(QLatin1String(element), text)};
    };
    QHash<QString, QString> teamOfBoat;
    for (auto it = doc_.teams.begin(); it != doc_.teams.end(); ++it) {
        const XrrTeam& team = it.value();
        if (!team.boat.isEmpty() && !doc_.boats.contains(team.boat))
            fail(team.line, "Team",
                 QStringLiteral("Das Boot %1 steht nicht in der Datei.").arg(team.boat));
        for (const XrrCrewMember& member : team.crew)
            if (!doc_.persons.contains(member.person))
                fail(team.line, "Team",
                     QStringLiteral("Die Person %1 steht nicht in der Datei.").arg(member.person));
        // Maps each named boat to its team, to resolve boat-referenced results below.
        teamOfBoat.insert(team.boat, it.key());
    }
    for (XrrDivision& division : doc_.divisions) {
        for (XrrRaceResult& result : division.raceResults) {
            // A result with BoatID "B7", where team "T3" has BoatID "B7", ends up with team "T3";
            // a boat that no team names is refused.
            if (result.team.startsWith(QLatin1Char('\x01'))) {
                const QString boat = result.team.mid(1);
                if (!teamOfBoat.contains(boat))
                    fail(result.line, "RaceResult",
                         QStringLiteral("Zum Boot %1 gehört kein Team.").arg(boat));
                result.team = teamOfBoat.value(boat);
            }
            if (!doc_.teams.contains(result.team))
                fail(result.line, "RaceResult",
                     QStringLiteral("Das Team %1 steht nicht in der Datei.").arg(result.team));
            if (!doc_.races.contains(result.race))
                fail(result.line, "RaceResult",
                     QStringLiteral("Die Wettfahrt %1 steht nicht in der Datei.").arg(result.race));
        }
        for (const XrrSeriesResult& series : division.seriesResults)
            if (!doc_.teams.contains(series.team))
                fail(series.line, "SeriesResult",
                     QStringLiteral("Das Team %1 steht nicht in der Datei.").arg(series.team));
    }
}

// Qt's reasons are English: what they mean for the user, in German.
QString xmlErrorText(const QXmlStreamReader& xml) {
    // Truncated and malformed files get their own German wording; any other error keeps Qt's text
    // in parentheses.
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("Die Datei endet mitten im XML-Dokument (abgeschnitten?).");
    case QXmlStreamReader::NotWellFormedError:
        return QStringLiteral("Die Datei ist kein wohlgeformtes XML (%1).").arg(xml.errorString());
    default:
        return QStringLiteral("Die Datei ist kein gültiges XML (%1).").arg(xml.errorString());
    }
}

} // namespace

// error must point to a string, since it is written on every failure without a null check.
bool readXrr(const QByteArray& bytes, XrrDocument& document, QString* error) {
    document = XrrDocument();
    Reader reader(bytes, document);
    try {
        reader.read();
    } catch (const Refusal& refusal) {
        *error = refusal.text;
        document = XrrDocument();
        return false;
    }
    // Stream errors do not throw; they end the loops early and are reported here, with "?" when no
    // element had been entered yet.
    if (reader.xml().hasError()) {
        *error = QStringLiteral("Zeile %1, <%2>: %3")
                     .arg(reader.xml().lineNumber())
                     .arg(reader.element().isEmpty() ? QStringLiteral("?") : reader.element(),
                          xmlErrorText(reader.xml()));
        document = XrrDocument();
        return false;
    }
    return true;
}

} // namespace exchange
