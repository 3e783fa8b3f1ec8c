/*
 * Maps program settings between an IniFile and plain structs: window positions, dialog folders,
 * HTML font sizes, club and web-site values, and the Regatta record options a new group takes
 * over. Readers and writers come in pairs that share the same section and key constants, so what
 * one side writes, the other reads back. The options list in the anonymous namespace drives both
 * directions: optionValue turns a stored key into a field value by its Kind, and writeOption turns
 * a field value back into a key. Window-position and font-size texts are parsed leniently, keeping
 * the current or default value wherever the text is missing or malformed.
 */
#include "store/settings.h"

#include "store/inifile.h"

#include <QFileInfo>

namespace store {

// Built on first call; this order is the order in which session settings read and write the
// Fenster keys.
const QStringList& windowKeys() {
    static const QStringList keys = {"FormA",      "SeglerWahlZE", "DlgMehrKl",  "DialogClub",
                                     "DlgClSuche", "DialogBoot",   "DlgBoSuche", "DialogStmAdr",
                                     "DlgStaCol",  "DlgStaSeCol",  "DlgGrup",    "DlgStartZt",
                                     "Option",     "MeldeImp",     "Kaenguruh"};
    return keys;
}

// As with windowKeys, the list is built once, and its order drives the Verzeichnis loops.
const QStringList& folderKeys() {
    static const QStringList keys = {
        "DatenLesen",     "DatenSpeichern", "TextDatei",   "HtmlDatei",      "CSVImportDatei",
        "CSVExportDatei", "MeldeCSVDatei",  "StammLesen",  "StammSpeichern", "StammLoeschen",
        "StammExport",    "BackupInput",    "BackupOutput"};
    return keys;
}

// ---- window positions

QString windowPositionText(const WindowPosition& p) {
    // The state is written as its enum number. For example, left 10, top 20, 800 by 600, maximised
    // gives "10,20,800,600,2".
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(p.left)
        .arg(p.top)
        .arg(p.width)
        .arg(p.height)
        .arg(static_cast<int>(p.state));
}

WindowPosition applyWindowPosition(const WindowPosition& current, const QString& text,
                                   bool sizeable) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Returns the integer at that part, trimmed of spaces, or the fallback when the part is
    // missing or is not a whole number.
    auto number = [&parts](int index, int fallback) {
        bool ok = false;
        const int value = index < parts.size() ? parts[index].trimmed().toInt(&ok) : 0;
        return ok ? value : fallback;
    };
    // The result starts as a copy of current, so every part left unparsed keeps its present value.
    WindowPosition result = current;
    result.left = number(0, current.left);
    result.top = number(1, current.top);
    // A window without a sizeable border takes only its position; width, height and state are
    // never read.
    if (!sizeable)
        return result;
    // A size of nothing or less would leave the window unusable.
    const int width = number(2, current.width);
    const int height = number(3, current.height);
    // Zero and negative values still parse, so they are rejected here. For example, "10,10,0,300"
    // keeps the current width and takes height 300.
    if (width > 0)
        result.width = width;
    if (height > 0)
        result.height = height;
    // The fallback of -1 makes a missing state fail the range test. Only 0 to 2, the three
    // WindowState values, are taken; "5" keeps the current state.
    const int state = number(4, -1);
    if (state >= 0 && state <= 2)
        result.state = static_cast<WindowState>(state);
    return result;
}

// ---- HTML font sizes

QString fontSizesFromSettings(const QString& stored) {
    // Text shorter than nine characters, including empty text, is replaced whole by the defaults;
    // longer text is kept as it is. For example, "1234" becomes "111111111".
    return stored.size() < fontSizeCount ? defaultFontSizes : stored;
}

int fontSize(const QString& fontSizes, int item) {
    // The range is checked against the text's own length, so a longer stored string still answers
    // items beyond nine.
    if (item < 1 || item > fontSizes.size())
        return 1;
    const int digit = fontSizes[item - 1].digitValue();
    // digitValue is -1 for a non-digit, and 0 also falls back to 1. For example, with "102111111",
    // item 2 gives 1 and item 3 gives 2.
    return digit >= 1 ? digit : 1;
}

void setFontSize(QString& fontSizes, int item, int size) {
    // Size 0 is stored, although fontSize later reads a stored '0' back as 1.
    if (item < 1 || item > fontSizeCount || size < 0 || size > 9)
        return;
    // The text is normalised first, so it holds at least nine characters and item - 1 is within
    // range. For example, empty text with item 3 and size 4 becomes "114111111".
    fontSizes = fontSizesFromSettings(fontSizes);
    fontSizes[item - 1] = QChar(u'0' + size);
}

// ---- start and exit

SessionSettings readSessionSettings(const IniFile& ini) {
    SessionSettings s;
    // Only keys present in the file get a map entry, so a window never stored keeps its own
    // position, and the writer skips it in turn.
    for (const QString& key : windowKeys() + QStringList{importLogWindowKey}) {
        if (ini.hasKey(ini::Fenster, key))
            s.windowPositions[key] = ini.readString(ini::Fenster, key);
    }
    // Every folder key gets an entry, whatever readString returns for an absent key.
    for (const QString& key : folderKeys())
        s.folders[key] = ini.readString(ini::Verzeichnis, key);
    s.clubFile = ini.readString(ini::Verzeichnis, clubFileKey);
    s.boatFile = ini.readString(ini::Verzeichnis, boatFileKey);
    s.fontSizes = fontSizesFromSettings(ini.readString(ini::Html, "FontGroesse"));
    // Absent values read as -1, the same default SessionSettings holds.
    s.siegerehrung = ini.readInt(ini::Drucken, "Siegerehrung", -1);
    s.teamStreicher = ini.readInt(ini::Drucken, "TeamStreicher", -1);
    return s;
}

void writeSessionSettings(IniFile& ini, const SessionSettings& s) {
    // Map entries whose keys are not in the list are never written.
    for (const QString& key : windowKeys() + QStringList{importLogWindowKey}) {
        if (s.windowPositions.contains(key))
            ini.writeString(ini::Fenster, key, s.windowPositions.value(key));
    }
    for (const QString& key : folderKeys())
        ini.writeString(ini::Verzeichnis, key, s.folders.value(key));
    ini.writeString(ini::Verzeichnis, clubFileKey, s.clubFile);
    ini.writeString(ini::Verzeichnis, boatFileKey, s.boatFile);
    // Normalised again, so a short font text in the struct reaches the file as the nine defaults.
    ini.writeString(ini::Html, "FontGroesse", fontSizesFromSettings(s.fontSizes));
    ini.writeInt(ini::Drucken, "Siegerehrung", s.siegerehrung);
    ini.writeInt(ini::Drucken, "TeamStreicher", s.teamStreicher);
}

// ---- single values

OrganisingClub readOrganisingClub(const IniFile& ini) {
    // The brace order follows the member order of OrganisingClub, so the six reads must stay in
    // this sequence.
    return {ini.readString(ini::Club, "Abkuerzung"), ini.readString(ini::Club, "Name"),
            ini.readString(ini::Club, "Strasse"),    ini.readString(ini::Club, "Ort"),
            ini.readString(ini::Club, "Tel"),        ini.readString(ini::Club, "Revier")};
}

void writeOrganisingClub(IniFile& ini, const OrganisingClub& club) {
    ini.writeString(ini::Club, "Abkuerzung", club.abkuerzung);
    ini.writeString(ini::Club, "Name", club.name);
    ini.writeString(ini::Club, "Strasse", club.strasse);
    ini.writeString(ini::Club, "Ort", club.ort);
    ini.writeString(ini::Club, "Tel", club.tel);
    ini.writeString(ini::Club, "Revier", club.revier);
}

WebSiteSettings readWebSiteSettings(const IniFile& ini) {
    // Trimmed both here and on writing, so surrounding spaces never survive a round trip.
    return {ini.readString(ini::Html, "WebTitel").trimmed(),
            ini.readString(ini::Html, "WebLink").trimmed(),
            ini.readString(ini::Html, "WebAdresse").trimmed()};
}

void writeWebSiteSettings(IniFile& ini, const WebSiteSettings& site) {
    ini.writeString(ini::Html, "WebTitel", site.titel.trimmed());
    ini.writeString(ini::Html, "WebLink", site.link.trimmed());
    ini.writeString(ini::Html, "WebAdresse", site.adresse.trimmed());
}

bool readImmerYstick(const IniFile& ini) {
    return ini.readBool(ini::Daten, "ImmerYstick");
}
void writeImmerYstick(IniFile& ini, bool value) {
    ini.writeBool(ini::Daten, "ImmerYstick", value);
}

QString readStromFaktor(const IniFile& ini) {
    return ini.readString(ini::Daten, "StromFaktor");
}
void writeStromFaktor(IniFile& ini, const QString& factor) {
    ini.writeString(ini::Daten, "StromFaktor", factor);
}

QString readGrafikDir(const IniFile& ini) {
    return ini.readString(ini::Drucken, "GrafikDir");
}
void writeGrafikDir(IniFile& ini, const QString& folder) {
    ini.writeString(ini::Drucken, "GrafikDir", folder);
}

KangarooSettings readKangarooSettings(const IniFile& ini) {
    // Braced in member order: wfDauer, wfNr, tagWfDauer. Both numbers default to 0 when absent.
    return {ini.readString(ini::Kaenguruh, "WfDauer"), ini.readInt(ini::Kaenguruh, "WfNr", 0),
            ini.readInt(ini::Kaenguruh, "TagWfDauer", 0)};
}

void writeKangarooSettings(IniFile& ini, const KangarooSettings& s) {
    ini.writeString(ini::Kaenguruh, "WfDauer", s.wfDauer);
    ini.writeInt(ini::Kaenguruh, "WfNr", s.wfNr);
    ini.writeInt(ini::Kaenguruh, "TagWfDauer", s.tagWfDauer);
}

int readQualiPKl(const IniFile& ini) {
    return ini.readInt(ini::MoFinale, "QualiPKl", 0);
}
void writeQualiPKl(IniFile& ini, int classNumber) {
    ini.writeInt(ini::MoFinale, "QualiPKl", classNumber);
}

OpenGroupSettings readOpenGroupSettings(const IniFile& ini) {
    // Built from the single-value readers, so each of the three keys is defined in one place.
    return {readQualiPKl(ini), readStromFaktor(ini), readGrafikDir(ini)};
}

// ---- regatta options

namespace {

enum class Kind {
    Bool,   // "1"/"0"
    Count,  // a whole number from 0 to `max`; anything else counts as 0
    Choice, // 1 to `max`, stored in the record as text; anything else is empty
    // Read and written through readFloat and writeFloat; an absent key reads as 0.
    Float,
};

struct Option {
    const char* field;
    // Held by reference to one of the ini constants, which live for the whole program.
    const QString& section;
    const char* key;
    Kind kind;
    int max = 0;
};

// In the order in which a new group takes them over.
const QList<Option>& options() {
    // Each entry ties a Regatta record field to one section and key; ResB, ResB1 and ResB2 carry
    // Footer, VeranstDatum and Revier. Record fields absent from this list, such as RegName, are
    // never taken from the settings.
    static const QList<Option> list = {
        {"Land", ini::Daten, "Land", Kind::Bool},
        {"YachtNa_SNr", ini::Daten, "YachtName", Kind::Bool},
        {"YNameListe", ini::Daten, "NurYachtNameAufListe", Kind::Bool},
        {"JGLang", ini::Daten, "Geburtsdatum", Kind::Bool},
        {"IndYstK", ini::Daten, "IndivYstKorrektur", Kind::Bool},
        {"DSV", ini::Daten, "KeineDSVNr", Kind::Bool},
        {"CheckIn", ini::Daten, "CheckIn", Kind::Bool},
        {"MeldeKarte", ini::Daten, "MeldeKarte", Kind::Bool},
        {"SegelAnw", ini::Daten, "SegelAnweisung", Kind::Bool},
        {"KombiWert", ini::Daten, "SekWert", Kind::Count, 5},
        {"Schiedsrichter", ini::Daten, "Schiedsrichter", Kind::Bool},
        {"Wind", ini::Daten, "Wind", Kind::Choice, 3},
        {"Bahn", ini::Daten, "Bahn", Kind::Choice, 2},
        {"MarginsErweit", ini::Drucken, "Listenränder", Kind::Bool},
        {"TopMargin", ini::Drucken, "Rand_Oben", Kind::Float},
        {"BottomMargin", ini::Drucken, "Rand_Unten", Kind::Float},
        {"Grafik", ini::Drucken, "Logo", Kind::Bool},
        {"GrafikForm", ini::Drucken, "LogoForm", Kind::Choice, 3},
        {"ResB", ini::Drucken, "Footer", Kind::Bool},
        {"NamenStrukt", ini::Drucken, "NamensStruktur", Kind::Choice, 3},
        {"NamenNeben", ini::Drucken, "NamenInReihe", Kind::Bool},
        {"HTM_KopfErweit", ini::Html, "Erweit_Kopf", Kind::Bool},
        {"HTM_Club", ini::Html, "VeranstClub", Kind::Bool},
        {"HTM_Veranst", ini::Html, "VeranstName", Kind::Bool},
        {"HTM_ErgKl", ini::Html, "WertKlasse", Kind::Bool},
        {"ResB1", ini::Html, "VeranstDatum", Kind::Bool},
        {"HTM_PktSyst", ini::Html, "PktSyst", Kind::Bool},
        {"HTM_WertArt", ini::Html, "WertArt", Kind::Bool},
        {"HTM_WFLTR", ini::Html, "WFLtr", Kind::Bool},
        {"HTM_Jury", ini::Html, "Jury", Kind::Bool},
        {"ResB2", ini::Html, "Revier", Kind::Bool},
    };
    return list;
}

QVariant optionValue(const IniFile& ini, const Option& o) {
    switch (o.kind) {
    case Kind::Bool:
        return ini.readBool(o.section, o.key);
    case Kind::Count: {
        const int n = ini.readInt(o.section, o.key, 0);
        // Values outside 0 to max read as 0. For example, with max 5, a stored SekWert of 7 gives
        // KombiWert 0, and 3 gives 3.
        return n >= 0 && n <= o.max ? n : 0;
    }
    case Kind::Choice: {
        // -1, the default, stands for "not chosen yet"; the record then
        // stays empty and each reader applies its own fallback.
        const int n = ini.readInt(o.section, o.key, -1);
        // For Wind, with max 3, a stored 2 gives "2", while 0 or 4 gives an empty string.
        return n >= 1 && n <= o.max ? QString::number(n) : QString();
    }
    case Kind::Float:
        return ini.readFloat(o.section, o.key, 0);
    }
    // Reached only for a value outside the four Kind enumerators, and it gives an invalid
    // QVariant.
    return {};
}

void writeOption(IniFile& ini, const Option& o, const QVariant& value) {
    switch (o.kind) {
    case Kind::Bool:
        ini.writeBool(o.section, o.key, value.toBool());
        return;
    case Kind::Count:
        // Counts are written unchecked; the next optionValue turns an out-of-range number into 0.
        ini.writeInt(o.section, o.key, value.toInt());
        return;
    case Kind::Choice: {
        bool ok = false;
        const int n = value.toString().trimmed().toInt(&ok);
        // Empty, unparsable or out-of-range text is stored as -1, so the next read gives an empty
        // choice again. For example, Bahn " 2 " stores 2, while "3" stores -1.
        ini.writeInt(o.section, o.key, ok && n >= 1 && n <= o.max ? n : -1);
        return;
    }
    case Kind::Float:
        ini.writeFloat(o.section, o.key, value.toDouble());
        return;
    }
}

} // namespace

QList<FieldValue> regattaOptionsFromSettings(const IniFile& ini, const QString& currentSprache) {
    QList<FieldValue> values;
    for (const Option& o : options()) {
        // Field names are plain ASCII in the list, so Latin-1 decoding gives them unchanged.
        values.append({QString::fromLatin1(o.field), optionValue(ini, o)});
        // Sprache has no settings key, yet it is inserted right after Schiedsrichter. The list
        // therefore holds one more entry than options(), and a blank currentSprache such as "  "
        // becomes "Deutsch".
        if (qstrcmp(o.field, "Schiedsrichter") == 0) {
            const QString sprache = currentSprache.trimmed();
            values.append({QStringLiteral("Sprache"),
                           sprache.isEmpty() ? QStringLiteral("Deutsch") : sprache});
        }
    }
    return values;
}

NewGroupSettings newGroupSettings(const IniFile& ini, const QString& currentSprache) {
    NewGroupSettings s;
    s.regattaOptions = regattaOptionsFromSettings(ini, currentSprache);
    s.stromFaktor = readStromFaktor(ini);
    s.grafikDir = readGrafikDir(ini);
    const QString footer = ini.readString(ini::Drucken, "FooterGrafik");
    // isFile is false for a missing path and for a folder, so footerGrafik then stays empty.
    if (!footer.isEmpty() && QFileInfo(footer).isFile())
        s.footerGrafik = footer;
    return s;
}

void writeRegattaDefaults(IniFile& ini, const QList<FieldValue>& values) {
    // For each option, the first value whose field name matches without regard to case is written,
    // and later duplicates are ignored. Sprache and names not in options() are never written, and
    // keys of options without a value are left as they are.
    for (const Option& o : options()) {
        for (const FieldValue& value : values) {
            if (value.first.compare(QLatin1String(o.field), Qt::CaseInsensitive) == 0) {
                writeOption(ini, o, value.second);
                break;
            }
        }
    }
}

} // namespace store
