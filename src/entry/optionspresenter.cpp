/*
 * Holds the options dialog's working copy. load() fills flags, KombiWert, choices, margins,
 * language and graphic names from the Regatta record, and the club, web site, current factor,
 * graphics folder and footer from the settings file, clamping every value into its range. Setters
 * change only this copy, and isEnabled() checks them against a table of dependencies so that a
 * disabled control cannot be altered. accept() writes the record first and the settings only after
 * a successful post, then compares recordValues() with the snapshot taken at load to report the
 * changed fields. A chosen graphic goes through takeGraphic's checks before it replaces the
 * current one.
 */
#include "entry/optionspresenter.h"

#include "store/errorbox.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/numbers.h"
#include "store/settings.h"
#include "store/ui.h"
#include "store/view.h"

#include <QDir>
#include <QFileInfo>

namespace entry {

using store::Buttons;
using store::Icon;

namespace {

// The check boxes of the list pages that the record keeps.
const QStringList listFlags = {"MarginsErweit", "Grafik", "ResB", "NamenNeben", "HTM_KopfErweit"};
// Kept in flags_ with the record's flags, but read from and written to the settings only;
// recordValues() leaves it out.
const QString immerYstick = QStringLiteral("ImmerYstick");

// The radio groups: their largest value and the value an empty or unknown
// field stands for.
struct ChoiceRange {
    const char* field;
    int max;
    int fallback;
};
// A value read outside 1..max becomes the fallback: a Wind of 0 or 7 becomes 3, and a GrafikForm
// of 5 becomes 1.
constexpr ChoiceRange choiceRanges[] = {
    {"Wind", 3, 3},        // empty: knots
    {"Bahn", 2, 2},        // empty: nautical miles
    {"GrafikForm", 3, 1},  // empty: square
    {"NamenStrukt", 3, 1}, // empty: first name first
};
// Linear search by name; returns null for a field that is no radio group, which setChoice treats
// as a refusal.
const ChoiceRange* choiceRange(const QString& field) {
    for (const ChoiceRange& range : choiceRanges) {
        if (field == QLatin1String(range.field))
            return &range;
    }
    return nullptr;
}

const QStringList marginFields = {"TopMargin", "BottomMargin"};
// Margins are in millimetres and are clamped to 0..60 both at load and on every set.
constexpr double maxMargin = 60;
// KombiWert is clamped to 0..5 at load and on set.
constexpr int maxKombiWert = 5;
// Font sizes are held within 1..4 whether read or set.
constexpr int maxFontSize = 4;
// The current factor's range; text that cannot be read counts as the lower end.
constexpr double minStromFaktor = 0.75;
constexpr double maxStromFaktor = 1.00;

// A control enabled only while another box is checked (or, for the two
// exclusive ones, not checked).
struct Dependency {
    const char* name;
    const char* on;
    bool whenChecked;
};
// isEnabled() lets the first entry whose name matches decide. YachtNa_SNr and ResB5 exclude each
// other: each is enabled only while the other is unchecked. Names not listed here are always
// enabled unless they are HTML head rows.
constexpr Dependency dependencies[] = {
    {"YNameListe", "YachtNa_SNr", true},
    {"ResB6", "ResB5", true},
    {"YachtNa_SNr", "ResB5", false},
    {"ResB5", "YachtNa_SNr", false},
    {"MeldeKarte", "CheckIn", true},
    {"SegelAnw", "CheckIn", true},
    {"TopMargin", "MarginsErweit", true},
    {"BottomMargin", "MarginsErweit", true},
    {"Logo", "Grafik", true},
    {"GrafikForm", "Grafik", true},
    {"Footer", "ResB", true},
    {"FontGroesse", "HTM_KopfErweit", true},
};

QString graphicFilter(const QString& caption) {
    QStringList patterns;
    for (const QString& suffix : store::graphicSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")|") +
           patterns.join(QLatin1Char(';'));
}

double stromFaktorValue(const QString& text) {
    bool ok = false;
    // A decimal comma is accepted: " 0,8 " reads as 0.8, "1,2" is clamped to 1.00, and unreadable
    // text gives 0.75.
    const double value = QString(text.trimmed()).replace(QLatin1Char(','), u'.').toDouble(&ok);
    return ok ? qBound(minStromFaktor, value, maxStromFaktor) : minStromFaktor;
}

} // namespace

OptionsPresenter::OptionsPresenter(store::View& regatta, store::Ui& ui, QString settingsFile,
                                   QObject* parent)
    : QObject(parent), regatta_(regatta), ui_(ui), settingsFile_(std::move(settingsFile)) {}

const QStringList& OptionsPresenter::dataFlags() {
    static const QStringList fields = {"Land",  "YachtNa_SNr",    "YNameListe", "ResB5",
                                       "ResB6", "Schiedsrichter", "IndYstK",    "JGLang",
                                       "DSV",   "CheckIn",        "MeldeKarte", "SegelAnw"};
    return fields;
}

const QStringList& OptionsPresenter::htmlRowFields() {
    static const QStringList fields = {"HTM_Club",  "HTM_Veranst", "HTM_ErgKl",
                                       "ResB1",     "HTM_PktSyst", "HTM_WertArt",
                                       "HTM_WFLTR", "HTM_Jury",    "ResB2"};
    return fields;
}

const QStringList& OptionsPresenter::clubKeys() {
    static const QStringList keys = {"Abkuerzung", "Name", "Strasse", "Ort", "Tel", "Revier"};
    return keys;
}

// ---- loading

void OptionsPresenter::load(const QString& fontSizes) {
    // loadedFontSizes_ keeps the value that writeSettings falls back to when the extended head is
    // unchecked at OK.
    fontSizes_ = store::fontSizesFromSettings(fontSizes);
    loadedFontSizes_ = fontSizes_;
    loadRecord();
    // Settings come after the record because the logo and footer paths are built from the graphic
    // names the record holds.
    loadSettings();
    // The preview needs both the Grafik flag from the record and the logo file from the settings,
    // so it follows both loads.
    updatePreview();
    // The snapshot is taken after clamping, so a value corrected only on load is not reported as
    // changed by accept().
    loaded_ = recordValues();
    Q_EMIT changed();
}

void OptionsPresenter::loadRecord() {
    store::View& r = regatta_;
    // While an edit is in progress the view is not moved and the edited values are read; otherwise
    // the first record is read.
    if (!r.isEditing())
        r.first();
    flags_.clear();
    for (const QString& field : dataFlags() + listFlags + htmlRowFields())
        flags_[field] = r.boolean(field);
    // A lists-only mark without its option means nothing; unchecking the
    // option clears it too.
    flags_["YNameListe"] = flags_["YNameListe"] && flags_["YachtNa_SNr"];
    flags_["ResB6"] = flags_["ResB6"] && flags_["ResB5"];

    // A KombiWert of 9 reads as 5, and one of -1 reads as 0.
    kombiWert_ = qBound(0, r.integer("KombiWert"), maxKombiWert);
    for (const ChoiceRange& range : choiceRanges) {
        const int value = store::toInteger(r.text(range.field));
        choices_[range.field] = value >= 1 && value <= range.max ? value : range.fallback;
    }
    for (const QString& field : marginFields)
        margins_[field] = qBound(0.0, r.number(field), maxMargin);
    // Case and surrounding spaces are ignored: " englisch " gives Englisch, and any other text
    // such as "Französisch" gives Deutsch.
    sprache_ =
        r.text("Sprache").trimmed().compare(QLatin1String("Englisch"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("Englisch")
            : QStringLiteral("Deutsch");
    names_ = store::unpackGraphicNames(r.text("GrafikName"));
}

void OptionsPresenter::loadSettings() {
    const store::IniFile ini(settingsFile_);
    const store::OrganisingClub club = store::readOrganisingClub(ini);
    const QStringList texts = {club.abkuerzung, club.name, club.strasse,
                               club.ort,        club.tel,  club.revier};
    // clubKeys() and texts share one order, so index i pairs each key with its field of the club
    // record.
    for (int i = 0; i < clubKeys().size(); ++i)
        club_[clubKeys()[i]] = texts[i];
    flags_[immerYstick] = store::readImmerYstick(ini);
    webSite_ = store::readWebSiteSettings(ini);
    // The trimmed text is kept twice so that accept() can tell whether the factor changed.
    stromFaktor_ = loadedStromFaktor_ = store::readStromFaktor(ini).trimmed();

    logoFolder_ = store::readGrafikDir(ini);
    logoFile_ = store::graphicFile(logoFolder_, names_.logo);
    // The footer graphic is the one the lists print: the file the settings
    // name, else the regatta's footer in the logo folder.
    const QString footer = ini.readString(store::ini::Drucken, "FooterGrafik");
    footerFile_ = !footer.isEmpty() ? footer : store::graphicFile(logoFolder_, names_.footer);
    // Only a footer taken through "Durchsuchen..." in this dialog is written back to the settings.
    footerChosen_ = false;
}

void OptionsPresenter::reportGraphicProblems() {
    const QString chooseHint =
        QStringLiteral("\rBitte wählen Sie unter \"Optionen > Listendruck\" eine Grafikdatei.");
    // The logo is checked only while its option is on; a missing file is reported in preference to
    // one that cannot be loaded.
    if (flag("Grafik")) {
        const QString shown = QDir::toNativeSeparators(logoFile_);
        if (!QFileInfo(logoFile_).isFile())
            ui_.message(Icon::Information,
                        QStringLiteral("Die Grafik für das Logo oben links\r") + shown +
                            QStringLiteral("\rwurde nicht gefunden!") + chooseHint,
                        Buttons::Ok);
        else if (!canLoad(logoFile_))
            ui_.message(Icon::Error,
                        QStringLiteral("Beim Laden der Grafik \"") + shown +
                            QStringLiteral("\"\rist ein Fehler aufgetreten!"),
                        Buttons::Ok);
    }
    // The footer is checked only for being present, not for loading.
    if (flag("ResB") && !QFileInfo(footerFile_).isFile())
        ui_.message(Icon::Information,
                    QStringLiteral("Die Werbegrafik für den unteren Seitenrand\r") +
                        QDir::toNativeSeparators(footerFile_) +
                        QStringLiteral("\rwurde nicht gefunden!") + chooseHint,
                    Buttons::Ok);
}

// ---- the controls

bool OptionsPresenter::isEnabled(const QString& name) const {
    // The nine head rows depend on the extended head alone, before the table is consulted.
    if (htmlRowFields().contains(name))
        return flag("HTM_KopfErweit");
    for (const Dependency& d : dependencies) {
        if (name != QLatin1String(d.name))
            continue;
        // A checked box of the exclusive pair stays free to be unchecked,
        // even should a record have both.
        if (!d.whenChecked && flag(name))
            return true;
        // ResB6 with ResB5 checked gives true; YachtNa_SNr with ResB5 checked and itself unchecked
        // gives false.
        return flag(QLatin1String(d.on)) == d.whenChecked;
    }
    return true;
}

void OptionsPresenter::setFlag(const QString& name, bool on) {
    // Unknown names, unchanged values and disabled boxes return without changed(); flags_ is
    // filled by load(), so setFlag does nothing before it.
    if (!flags_.contains(name) || flags_.value(name) == on || !isEnabled(name))
        return;
    flags_[name] = on;
    // Unchecking an option also clears its lists-only mark, keeping the rule loadRecord applies.
    if (!on && name == QLatin1String("YachtNa_SNr"))
        flags_["YNameListe"] = false;
    if (!on && name == QLatin1String("ResB5"))
        flags_["ResB6"] = false;
    // Only Grafik affects the preview, which needs that box checked.
    if (name == QLatin1String("Grafik"))
        updatePreview();
    Q_EMIT changed();
}

void OptionsPresenter::setClubText(const QString& key, const QString& text) {
    // Unknown keys are ignored. Like the number, margin, language and font setters, this emits no
    // changed(), because isEnabled() reads flags only.
    if (club_.contains(key))
        club_[key] = text;
}

void OptionsPresenter::setKombiWert(int value) {
    kombiWert_ = qBound(0, value, maxKombiWert);
}

void OptionsPresenter::setChoice(const QString& field, int value) {
    const ChoiceRange* range = choiceRange(field);
    // Out-of-range values are refused rather than clamped, unlike KombiWert and the margins; a
    // disabled group or the same value also returns without changed().
    if (!range || value < 1 || value > range->max || !isEnabled(field) ||
        choices_.value(field) == value)
        return;
    choices_[field] = value;
    Q_EMIT changed();
}

void OptionsPresenter::setMargin(const QString& field, double mm) {
    if (marginFields.contains(field) && isEnabled(field))
        margins_[field] = qBound(0.0, mm, maxMargin);
}

void OptionsPresenter::setSprache(const QString& sprache) {
    if (sprache == QLatin1String("Deutsch") || sprache == QLatin1String("Englisch"))
        sprache_ = sprache;
}

int OptionsPresenter::fontSize(int row) const {
    // A stored size outside 1..4 reads within range, so a stored 7 reads as 4.
    return qBound(1, store::fontSize(fontSizes_, row), maxFontSize);
}

void OptionsPresenter::setFontSize(int row, int size) {
    // Rows outside 1..fontSizeCount are ignored; sizes are clamped, and nothing changes while the
    // extended head is off.
    if (row >= 1 && row <= store::fontSizeCount && isEnabled("FontGroesse"))
        store::setFontSize(fontSizes_, row, qBound(1, size, maxFontSize));
}

double OptionsPresenter::stromFaktor() const {
    return stromFaktorValue(stromFaktor_);
}

void OptionsPresenter::setStromFaktor(double factor) {
    // Clamped before formatting, so 0.5 is stored as the text for 0.75.
    stromFaktor_ = store::formatNumber(qBound(minStromFaktor, factor, maxStromFaktor), 3, 2);
}

// ---- graphics

bool OptionsPresenter::chooseLogo() {
    if (!isEnabled("Logo"))
        return false;
    const QString file = ui_.openFileName({QStringLiteral("Öffnen Logo-Grafik"),
                                           graphicFilter(QStringLiteral("Logo oben links")),
                                           QString(), logoFolder_, QString()});
    // An empty file name takes nothing and returns false.
    return !file.isEmpty() && takeGraphic(Graphic::Logo, file);
}

bool OptionsPresenter::chooseFooter() {
    if (!isEnabled("Footer"))
        return false;
    // The dialog opens where the current footer lies, or in the logo folder when no footer is
    // named.
    const QString folder =
        footerFile_.isEmpty() ? logoFolder_ : QFileInfo(footerFile_).absolutePath();
    const QString file = ui_.openFileName(
        {QStringLiteral("Öffnen Werbebanner"),
         graphicFilter(QStringLiteral("Werbebanner für Fußzeile")), QString(), folder, QString()});
    return !file.isEmpty() && takeGraphic(Graphic::Footer, file);
}

// A graphic that is missing, has too long a name or cannot be loaded is
// refused with its message, and the one chosen before stays.
bool OptionsPresenter::takeGraphic(Graphic graphic, const QString& file) {
    // The checks run in order: file present, name length, suffix, loadable. The first one to fail
    // shows its message and returns false without touching the current graphic.
    const bool logo = graphic == Graphic::Logo;
    const QString shown = QDir::toNativeSeparators(file);
    const QFileInfo info(file);
    if (!info.isFile()) {
        ui_.message(Icon::Information,
                    (logo ? QStringLiteral("Die Grafik für das Logo oben links\r")
                          : QStringLiteral("Die Werbegrafik für den unteren Seitenrand\r")) +
                        shown + QStringLiteral("\rwurde nicht gefunden!"),
                    Buttons::Ok);
        return false;
    }
    const QString name = info.fileName();
    if (name.size() > store::maxGraphicFileNameLength) {
        ui_.message(Icon::Error,
                    (logo ? QStringLiteral("Der Dateiname der Logo-Datei \"")
                          : QStringLiteral("Der Dateiname der Werbegrafik \"")) +
                        name + QStringLiteral("\" ist zu lang!\rMaximal sind 18 Zeichen erlaubt."),
                    Buttons::Ok);
        return false;
    }
    if (!store::hasGraphicSuffix(file)) {
        ui_.message(Icon::Error,
                    QStringLiteral("Die Grafik \"") + name +
                        QStringLiteral("\" ist keine BMP-, PNG- oder JPEG-Datei!"),
                    Buttons::Ok);
        return false;
    }
    if (!canLoad(file)) {
        ui_.message(Icon::Error,
                    QStringLiteral("Beim Laden der Grafik \"") + shown +
                        QStringLiteral("\"\rist ein Fehler aufgetreten!"),
                    Buttons::Ok);
        return false;
    }
    if (logo) {
        // Taking a logo also moves the logo folder to the file's folder, which writeSettings
        // stores, and refreshes the preview.
        names_.logo = store::graphicStoredName(file);
        logoFile_ = file;
        logoFolder_ = store::folderPath(info.absolutePath());
        updatePreview();
    } else {
        names_.footer = store::graphicStoredName(file);
        footerFile_ = file;
        // Marks the footer to be written to the settings at OK.
        footerChosen_ = true;
    }
    Q_EMIT changed();
    return true;
}

bool OptionsPresenter::canLoad(const QString& file) const {
    // Without a check set, any readable file counts as loadable.
    return graphicCheck_ ? graphicCheck_(file) : QFileInfo(file).isReadable();
}

void OptionsPresenter::updatePreview() {
    // The preview is hidden unless the Grafik box is checked and the logo file exists and loads.
    const bool shown = flag("Grafik") && QFileInfo(logoFile_).isFile() && canLoad(logoFile_);
    preview_ = shown ? logoFile_ : QString();
}

QSize OptionsPresenter::logoPreviewSize() const {
    // Width by height per shape: 2 gives 90 by 55, 3 gives 74 by 90, and 1 or any other value
    // gives a square of 74.
    switch (choice("GrafikForm")) {
    case 2:
        return {90, 55};
    case 3:
        return {74, 90};
    default:
        return {74, 74};
    }
}

// ---- OK

QList<std::pair<QString, QVariant>> OptionsPresenter::recordValues() const {
    // The order is fixed because accept() compares this list with loaded_ by position; both are
    // built here from the same field lists.
    QList<std::pair<QString, QVariant>> values;
    for (const QString& field : dataFlags() + listFlags + htmlRowFields())
        values.append({field, flag(field)});
    values.append({QStringLiteral("KombiWert"), kombiWert_});
    for (const ChoiceRange& range : choiceRanges)
        values.append(
            {QString::fromLatin1(range.field), QString::number(choices_.value(range.field))});
    for (const QString& field : marginFields)
        values.append({field, margins_.value(field)});
    values.append({QStringLiteral("Sprache"), sprache_});
    values.append({QStringLiteral("GrafikName"), store::packGraphicNames(names_)});
    return values;
}

bool OptionsPresenter::accept() {
    // Nothing was shown, so nothing can be taken over.
    if (loaded_.isEmpty() || !writeRecord())
        return false;
    // The settings are written only after the record was posted.
    writeSettings();
    QStringList changedFields;
    const auto values = recordValues();
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Pairs are compared by position: switching Sprache from Deutsch to Englisch lists
        // "Sprache" and nothing else that stayed the same.
        if (values[i] != loaded_.value(i))
            changedFields << values[i].first;
    }
    // Compared with the text read at load, after writeSettings has reformatted a non-empty factor.
    if (stromFaktor_ != loadedStromFaktor_)
        Q_EMIT currentFactorChanged(stromFaktor_);
    Q_EMIT applied(changedFields);
    return true;
}

bool OptionsPresenter::writeRecord() {
    store::View& r = regatta_;
    // An edit begun elsewhere (the regatta header) is posted with the options.
    const bool started = !r.isEditing();
    try {
        // An empty table gets a new record, otherwise the first is put in edit; if that fails the
        // method returns at once.
        if (started && !(r.isEmpty() ? r.insert() : r.first() && r.edit()))
            return false;
        for (const auto& [field, value] : recordValues())
            r.setValue(field, value);
        // The program's post is used when one is set; a refused post falls through to cancel.
        if (post_ ? post_(r) : r.post())
            return true;
    } catch (const store::StoreError& error) {
        // A store error is shown, then only an edit begun here is cancelled; an edit begun
        // elsewhere stays open.
        ui_.message(Icon::Error, error.text(), Buttons::Ok);
    }
    if (started)
        r.cancel();
    return false;
}

void OptionsPresenter::writeSettings() {
    store::IniFile ini(settingsFile_);
    store::writeOrganisingClub(ini, {club_.value("Abkuerzung"), club_.value("Name"),
                                     club_.value("Strasse"), club_.value("Ort"), club_.value("Tel"),
                                     club_.value("Revier")});
    store::writeImmerYstick(ini, flag(immerYstick));
    store::writeWebSiteSettings(ini, webSite_);
    store::writeRegattaDefaults(ini, recordValues());
    // A non-empty factor is rewritten within its range before saving; an empty one is saved empty.
    if (!stromFaktor_.isEmpty())
        stromFaktor_ = store::formatNumber(stromFaktor(), 3, 2);
    store::writeStromFaktor(ini, stromFaktor_);
    // An empty logo folder leaves the stored graphics folder as it was.
    if (!logoFolder_.isEmpty())
        store::writeGrafikDir(ini, logoFolder_);
    // Without it a footer chosen here would be gone at the next start.
    if (footerChosen_)
        ini.writeString(store::ini::Drucken, "FooterGrafik", footerFile_);
    // The sizes count only with the extended head.
    if (flag("HTM_KopfErweit"))
        ini.writeString(store::ini::Html, "FontGroesse", fontSizes_);
    else
        fontSizes_ = loadedFontSizes_;
    // A failed save only warns; accept() still returns true, because the record is already posted.
    if (!ini.save())
        ui_.message(Icon::Warning,
                    QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r") +
                        ini.errorString(),
                    Buttons::Ok);
}

} // namespace entry
