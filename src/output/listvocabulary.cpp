#include "output/listvocabulary.h"

#include "scoring/resultcode.h"
#include "store/view.h"

namespace output {

ListLanguage listLanguage(store::View& regatta) {
    if (!regatta.isOpen() || regatta.isEmpty())
        return ListLanguage::German;
    regatta.first();
    return regatta.text(QStringLiteral("Sprache")).trimmed() == QLatin1String("Englisch")
               ? ListLanguage::English
               : ListLanguage::German;
}

ListVocabulary::ListVocabulary() {
    static const char* const texts[Size][2] = {
        {"Ges", ""},
        {"Pl", "Pos"},
        {"Land", "Ctry"},
        {"Segel-Nr.", "Sail No"},
        {"Wettfahrt", "Race"},
        {"Yachtname", "Boat Name"},
        {"Steuermann/frau", "Helmsman"},
        {"Steuermann", "Helmsman"},
        {"Vorschoter", "Crew"},
        {"Vorname", "First Name"},
        {"JG", "YB"},
        {"Geburts-", "Birth"},
        {"Datum: ", "Date: "},
        {"1. Wettf.", "Race 1"},
        {"2. Wettf.", "Race 2"},
        {"3. Wettf.", "Race 3"},
        {"4. Wettf.", "Race 4"},
        {"Wf", "R"},
        {"Geseg.", "Elapsed"},
        {"Berechn.", "Correct."},
        {"Platz", "Place"},
        {"Rang", "Pos"},
        {"Pkt", "Pts"},
        {"Ges Pk", "Tot Pts"},
        {"Wf-Ltr: ", "Race Mgr: "},
        {"Punktsystem: ", "Scoring System: "},
        {"Wertung: ", "Scoring: "},
        {"Vorläufiges Zwischenergebnis:  ", "Preliminary Results:  "},
        {"Zwischenergebnis:  ", "Preliminary Results:  "},
        {"Ergebnis:  ", "Results:  "},
        {"Klassen-Wertung", "Class Scoring"},
        {"Yardstick-Wertung", "Yardstick"},
        {"Yardstick/Strom-Wertung", "Yardstick/River"},
        {"ORC Club  Zeit/Zeit", "ORC Club Time-on-Time"},
        {"ORC Club  Zeit/Distanz", "ORC Club Time-on-Distance"},
        {"Gruppen-Wertung", "Group Scoring"},
        {"Wertung / RL-F: ", "Scoring / RL-F: "},
        {"Ges", "Total"},
        {"Seite: ", "Page: "},
        {"Wettfahrtdatum", "Racing date"},
        {"Wettfahrtstart", "Race starting time"},
        {"Zieleinlauf des Ersten", "Finishing time of the winner"},
        {"Wettfahrtende", "Race finishing time"},
        {"Windrichtung", "Wind direction"},
        {"Windstärke (Bft)", "Wind forse (Bft)"},
        {"Bahnlänge (sm)", "Course length (nm)"},
        {"Mittl. Geschwindigkeit (kn)", "Average speed (kn)"},
        {"Stromstärke (km/h)", "Stromstärke (km/h)"},
        {"Hinweis:", "Remarks:"},
        {"Revier:", "Racing Area:"},
        {"", ""}, // 50 to 53: the legend, from the code table
        {"w = Wiedergutmachung", ""},
        {"", ""},
        {"", ""},
        {"Stand:  ", "Produced:  "},
        {"Steuermann/Vorsch.", "Helmsman/Crew"},
        {"Steuermann/Crew", "Helmsman/Crew"},
        {"Bootstyp", "Boat Type"},
        {"RL-Pkt", "RL-Pts"},
        {"Segel_Nr", "Sail_No"},
        {"Ergebnis Wettfahrt ", "Results Race "},
        {" sm", " nm"},
        {"Punkte pro Wettfahrt", "Points per Race"},
        {"W 1", "R 1"},
        {"W 2", "R 2"},
        {"W 3", "R 3"},
        {"W 4", "R 4"},
        {"W 5", "R 5"},
        {"W 6", "R 6"},
        {"W 7", "R 7"},
        {"W 8", "R 8"},
        {"W 9", "R 9"},
        {"W 10", "R 10"},
        {"W 11", "R 11"},
        {"W 12", "R 12"},
        {"Punkte für DNC, DNS, DNF, DSQ..", "Points for DNC, DNS, DNF, DSQ.."},
        {"Punkte für DNA (nicht angereist)", "Points for DNA"},
        {"Veranstalter:", "Organizer:"},
        {"Segler", "Sailor"},
        {"Stm-Club", "Club"},
        {"1. Wettfahrt", "Race 1"},
        {"2. Wettfahrt", "Race 2"},
        {"3. Wettfahrt", "Race 3"},
        {"4. Wettfahrt", "Race 4"},
        {"Zeit", "Time"},
        {"Ges.", "Elap."},
        {"Ber.", "Corr."},
        {"Meldeliste:  ", "Entry List:  "},
        {"Gruppe", "Group"},
        {"Geburts-", "Birth"},
        {"Datum", "Date"},
        {"Segel-Club", "Sailing Club"},
        {"Klassen", "Classes"},
        {"Lfd ", ""},
        {"Nr", "No"},
        {"Veranstaltung: ", "Event: "},
        {"Klasse: ", "Class: "},
        {"W", "R"},
        {"Gesegelt", "Elapsed"},
        {"Berechnet", "Corrected"},
        {"Ges.Pkt", "Tot.Pts"},
        {"3.Mann/Frau", "Crew"},
        {"Schiedsr: ", "Jury: "},
        {"Stm-", ""},
        {"Känguruh-Start", "Kangaroo Start"},
        {"Finale", "Final"},
        {"Punkte", "Points"},
        {"Heimatort", "Home Town"},
        {"Auslaufen", "Check-Out"},
        {"Rückkehr", "Check-In"},
        {"Unterschrift Steuermann/frau", "Helmsman`s Signature"},
        {"Bahn:", "Course:"},
        {"Boote Check-Out / Check-In", "Boat Check-Out / Check-In"},
        {"Wettfahrt:", "Race:"},
        {"Gesegelt", "Sailed"},
        {"W´gutm./Strafe", "Redress/Penalty"},
        {"Berech.Rang", "Corrected.Pos."},
        {"Gesamtpunkte pro Boot und Team", "Team Results"},
        {"Team-Ergebnis:  ", "Team Results:  "},
    };
    for (int n = 0; n < Size; ++n)
        entries_[n] = {QString::fromUtf8(texts[n][0]), QString::fromUtf8(texts[n][1])};
    using scoring::legendLine;
    using scoring::ResultCode;
    entries_[50] = {scoring::discardLegendLine(false), scoring::discardLegendLine(true)};
    // The heading of redress is shorter in German than the legend's line.
    entries_[51].english = legendLine(ResultCode::RDG, true);
    entries_[52] = {legendLine(ResultCode::SCP, false), legendLine(ResultCode::SCP, true)};
    entries_[53] = {legendLine(ResultCode::ZFP, false), legendLine(ResultCode::ZFP, true)};
}

ListVocabulary ListVocabulary::forRegatta(store::View& regatta) {
    ListVocabulary vocabulary;
    if (regatta.isOpen() && !regatta.isEmpty()) {
        regatta.first();
        vocabulary.setUnits(regatta.text(QStringLiteral("Wind")).trimmed().toInt(),
                            regatta.text(QStringLiteral("Bahn")).trimmed().toInt());
    } else {
        vocabulary.setUnits(0, 0);
    }
    return vocabulary;
}

void ListVocabulary::setUnits(int windUnit, int courseUnit) {
    switch (windUnit) {
    case 1:
        entries_[44] = {QStringLiteral("Windstärke (m/s)"), QStringLiteral("Wind force (m/s)")};
        break;
    case 2:
        entries_[44] = {QStringLiteral("Windstärke (Bft)"), QStringLiteral("Wind force (Bft)")};
        break;
    default:
        entries_[44] = {QStringLiteral("Windstärke (Kn)"), QStringLiteral("Wind force (Kn)")};
        break;
    }
    if (courseUnit == 1)
        entries_[45] = {QStringLiteral("Bahnlänge (km)"), QStringLiteral("Course length (km)")};
    else
        entries_[45] = {QStringLiteral("Bahnlänge (sm)"), QStringLiteral("Course length (nm)")};
}

QString ListVocabulary::text(ListLanguage language, int entry) const {
    if (entry < 0 || entry >= Size)
        return QString();
    const Entry& e = entries_[entry];
    return language == ListLanguage::English ? e.english : e.german;
}

} // namespace output
