#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace store {

class IniFile;

// The sections and keys of the main settings file. Every function here
// changes the IniFile in memory only; the caller saves it.
namespace ini {
inline const QString Fenster = QStringLiteral("Fenster");
inline const QString Verzeichnis = QStringLiteral("Verzeichnis");
inline const QString Html = QStringLiteral("HTML");
inline const QString Drucken = QStringLiteral("Drucken");
inline const QString Daten = QStringLiteral("Daten");
inline const QString Club = QStringLiteral("Club");
inline const QString Kaenguruh = QStringLiteral("Kaenguruh");
inline const QString MoFinale = QStringLiteral("MO-Finale");
} // namespace ini

// "Fenster": the work form and the dialogs whose positions are kept.
const QStringList& windowKeys();
// The dialog of the import error log, kept like the others.
inline const QString importLogWindowKey = QStringLiteral("MeldeImpProt");

// "Verzeichnis": the initial folders of the file dialogs, in file order.
const QStringList& folderKeys();
inline const QString clubFileKey = QStringLiteral("ClubLesen");
inline const QString boatFileKey = QStringLiteral("BootLesen");

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

struct WindowPosition {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    WindowState state = WindowState::Normal;
    bool operator==(const WindowPosition&) const = default;
};

// Left "," Top "," Width "," Height "," State.
QString windowPositionText(const WindowPosition& position);
// The stored position applied to a window at `current`: Left and Top always,
// Width, Height and State only for a window with a sizeable border. Parts
// that are missing or not numbers leave the current value.
WindowPosition applyWindowPosition(const WindowPosition& current, const QString& text,
                                   bool sizeable);

// "HTML", "FontGroesse": one font-size digit per head item of the HTML pages.
inline constexpr int fontSizeCount = 9;
inline const QString defaultFontSizes = QStringLiteral("111111111");
QString fontSizesFromSettings(const QString& stored);
// The digit of head item n (1 to 9); 1 where the text holds no digit there.
int fontSize(const QString& fontSizes, int item);
// Puts a one-digit size into position n; other sizes leave the text alone.
void setFontSize(QString& fontSizes, int item, int size);

// What is read at start and written at exit.
struct SessionSettings {
    QMap<QString, QString> windowPositions; // by key of windowKeys()
    QMap<QString, QString> folders;         // by key of folderKeys()
    QString clubFile;
    QString boatFile;
    QString fontSizes = defaultFontSizes;
    int siegerehrung = -1; // prize-giving list scope: 1 or -1 all, 2 first third, 3 first n
    int teamStreicher = -1;
};
SessionSettings readSessionSettings(const IniFile& ini);
void writeSessionSettings(IniFile& ini, const SessionSettings& settings);

// "Club": the organising club, printed on the result lists.
struct OrganisingClub {
    QString abkuerzung, name, strasse, ort, tel, revier;
    bool operator==(const OrganisingClub&) const = default;
};
OrganisingClub readOrganisingClub(const IniFile& ini);
void writeOrganisingClub(IniFile& ini, const OrganisingClub& club);

// "HTML": the results web site's title ("WebTitel"; empty: the regatta's
// name), a link back to the club's own page ("WebLink") and the address the
// site will be published at ("WebAdresse").
struct WebSiteSettings {
    QString titel, link, adresse;
    bool operator==(const WebSiteSettings&) const = default;
};
WebSiteSettings readWebSiteSettings(const IniFile& ini);
void writeWebSiteSettings(IniFile& ini, const WebSiteSettings& site);

// "Daten", "ImmerYstick": look the yardstick up for every boat type typed.
bool readImmerYstick(const IniFile& ini);
void writeImmerYstick(IniFile& ini, bool value);

// "Daten", "StromFaktor", e.g. "0,85"; also written when the factor field
// of the work form is left.
QString readStromFaktor(const IniFile& ini);
void writeStromFaktor(IniFile& ini, const QString& factor);
// "Drucken", "GrafikDir": the folder of the logo graphic.
QString readGrafikDir(const IniFile& ini);
void writeGrafikDir(IniFile& ini, const QString& folder);

// "Kaenguruh": the working values of the kangaroo start dialog.
struct KangarooSettings {
    QString wfDauer;
    int wfNr = 0;
    int tagWfDauer = 0;
    bool operator==(const KangarooSettings&) const = default;
};
KangarooSettings readKangarooSettings(const IniFile& ini);
void writeKangarooSettings(IniFile& ini, const KangarooSettings& settings);

// "MO-Finale", "QualiPKl": primary class of the qualification series.
int readQualiPKl(const IniFile& ini);
void writeQualiPKl(IniFile& ini, int classNumber);

// What opening a group reads.
struct OpenGroupSettings {
    int qualiPKl = 0;
    QString stromFaktor;
    QString grafikDir;
};
OpenGroupSettings readOpenGroupSettings(const IniFile& ini);

// A field of the Regatta record with its value: bool for boolean fields,
// int for KombiWert, double for the margins, QString for text fields.
using FieldValue = std::pair<QString, QVariant>;

// The Regatta record's options as a new group takes them over from the
// settings, in field order of the mapping. `currentSprache` is the record's
// language; it stays unless empty, then it becomes "Deutsch".
QList<FieldValue> regattaOptionsFromSettings(const IniFile& ini,
                                             const QString& currentSprache = QString());

// What a new group (and Cancel of the options dialog) sets besides the record.
struct NewGroupSettings {
    QList<FieldValue> regattaOptions;
    QString stromFaktor;
    QString grafikDir;
    QString footerGrafik; // empty when the file named in the settings does not exist
};
NewGroupSettings newGroupSettings(const IniFile& ini, const QString& currentSprache = QString());

// OK of the options dialog: the Regatta record's options become the defaults
// of new groups. Fields not among `values` leave their keys alone.
void writeRegattaDefaults(IniFile& ini, const QList<FieldValue>& values);

} // namespace store
