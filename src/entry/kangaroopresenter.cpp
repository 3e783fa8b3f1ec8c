/*
 * Backs the kangaroo-start dialog. open() finds the kangaroo class in the Klassen view, reads the
 * regatta options and the stored settings. Typing and leaving the duration go through
 * checkKangarooDuration, and any change to the duration or the race clears the computed list.
 * start() builds the list from the seSta view. close() writes the duration and race back to the
 * ini file. duration_, computed_ and list_ together decide startEnabled() and printEnabled().
 */
#include "entry/kangaroopresenter.h"

#include "entry/classnumber.h"
#include "store/classtable.h"
#include "store/inifile.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <algorithm>

namespace entry {

using store::Buttons;
using store::Icon;

const QString KangarooPresenter::noClassMessage = QStringLiteral(
    "Es wurde keine Klasse mit der Wertungsart \"Känguruh-Start\" gefunden!\rIn der Funktion "
    "\"Klassen\" definieren Sie bitte eine Klasse mit \"Känguruh-Start.");
const QString KangarooPresenter::minuteMessage =
    QStringLiteral("Ungültige Eingabe!\rDer Minutenwert darf 59 nicht übersteigen!");
const QString KangarooPresenter::zeroBoatNote = QStringLiteral(
    "Das Boot mit dem höchsten Yardstick startet zuerst. \rDies ist das sogenannte Nullboot.");
const QString KangarooPresenter::missingYardstickWarning =
    QStringLiteral("Mindestens ein Boot hat  k e i n e n  Yardstick!\r\rFür Boote ohne eingegebene "
                   "Yardstick-Zahl kann keine\rKänguruh-Startzeit berechnet werden.");

KangarooPresenter::KangarooPresenter(store::RegattaViews& views, store::Ui& ui,
                                     QString settingsFile, QObject* parent)
    : QObject(parent), views_(views), ui_(ui), settingsFile_(std::move(settingsFile)) {}

bool KangarooPresenter::open() {
    store::ClassTable classes;
    // When the view is closed, the class table stays empty.
    if (views_.klassen.isOpen())
        classes.reload(views_.klassen);
    classNumber_ = scoring::kangarooClass(classes);
    if (classNumber_ == 0) {
        ui_.message(Icon::Warning, noClassMessage, Buttons::Ok);
        return false;
    }
    className_ = classes[classNumber_].name;
    readRegattaOptions();
    settings_ = store::readKangarooSettings(store::IniFile(settingsFile_));
    // A duration that was edited by hand into something unusable is not
    // offered.
    const scoring::KangarooDuration stored = scoring::checkKangarooDuration(settings_.wfDauer);
    // An empty duration gives 0 seconds, which keeps "Startliste" disabled until a valid duration
    // is typed.
    duration_ = stored.check == scoring::KangarooDuration::Check::Valid ? stored.text : QString();
    durationTyped_ = false;
    // For example, a stored 0 becomes 1 and 20 becomes 15.
    race_ = std::clamp(settings_.wfNr, 1, 15);
    copies_ = 1;
    clearList();
    return true;
}

void KangarooPresenter::close() {
    store::IniFile ini(settingsFile_);
    store::KangarooSettings settings = settings_;
    // A duration still being typed is kept only when it is one.
    settings.wfDauer = scoring::checkKangarooDuration(duration_).text;
    settings.wfNr = race_;
    store::writeKangarooSettings(ini, settings);
    // A failed save only warns; the dialog still closes.
    if (!ini.save())
        ui_.message(Icon::Warning,
                    QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r") +
                        ini.errorString(),
                    Buttons::Ok);
}

void KangarooPresenter::readRegattaOptions() {
    store::View& regatta = views_.regatta;
    // Defaults are set first, so a closed or empty regatta view leaves them in place.
    individualCorrection_ = false;
    yachtName_ = false;
    nameStructure_ = 1;
    if (!regatta.isOpen() || regatta.isEmpty())
        return;
    regatta.first();
    individualCorrection_ = regatta.boolean(QStringLiteral("IndYstK"));
    yachtName_ = regatta.boolean(QStringLiteral("YachtNa_SNr"));
    const int structure = regatta.text(QStringLiteral("NamenStrukt")).trimmed().toInt();
    // Any other value, including text that toInt() reads as 0, falls back to structure 1.
    nameStructure_ = structure == 2 || structure == 3 ? structure : 1;
}

QString KangarooPresenter::classNumberText() const {
    return classNumber_ > 0 ? entry::classNumberText(classNumber_) : QString();
}

int KangarooPresenter::durationSeconds() const {
    const scoring::KangarooDuration d = scoring::checkKangarooDuration(duration_);
    return d.check == scoring::KangarooDuration::Check::Valid ? d.seconds : 0;
}

void KangarooPresenter::typeDuration(const QString& typed) {
    // Retyping the same text keeps the computed list.
    if (typed == duration_)
        return;
    duration_ = typed;
    durationTyped_ = true;
    clearList();
}

bool KangarooPresenter::leaveDuration() {
    // Leaving an untouched field neither rechecks nor emits.
    if (!durationTyped_)
        return true;
    durationTyped_ = false;
    const scoring::KangarooDuration d = scoring::checkKangarooDuration(duration_);
    if (d.check == scoring::KangarooDuration::Check::Valid) {
        // The checked text replaces what was typed.
        duration_ = d.text;
        emit changed();
        return true;
    }
    duration_.clear();
    emit changed();
    // Only a minute value that is too large is refused with a message. Other invalid input is
    // cleared silently and counts as accepted.
    if (d.check == scoring::KangarooDuration::Check::MinutesTooLarge) {
        ui_.message(Icon::Error, minuteMessage, Buttons::Ok);
        return false;
    }
    return true;
}

bool KangarooPresenter::setDuration(const QString& typed) {
    typeDuration(typed);
    // Forced so the check runs even when typeDuration() returned early because the text was
    // unchanged.
    durationTyped_ = true;
    return leaveDuration() && startEnabled();
}

void KangarooPresenter::setRace(int race) {
    // Clamping before comparing means setRace(20) while the race is already 15 leaves the list
    // alone.
    race = std::clamp(race, 1, 15);
    if (race == race_)
        return;
    race_ = race;
    clearList();
}

void KangarooPresenter::setCopies(int copies) {
    copies = std::clamp(copies, 1, 99);
    if (copies == copies_)
        return;
    copies_ = copies;
    emit changed();
}

void KangarooPresenter::clearList() {
    computed_ = false;
    list_ = {};
    emit changed();
}

void KangarooPresenter::start() {
    const int seconds = durationSeconds();
    // Does nothing without a class or a positive duration, matching startEnabled().
    if (classNumber_ == 0 || seconds <= 0)
        return;
    const std::vector<scoring::KangarooBoat> boats =
        scoring::kangarooBoats(views_.seSta, classNumber_, nameStructure_);
    list_ = scoring::kangarooStartList(boats, individualCorrection_, seconds);
    computed_ = true;
    emit changed();
    // complete also gates printEnabled(), so the warning case leaves printing disabled.
    if (list_.complete)
        ui_.message(Icon::Information, zeroBoatNote, Buttons::Ok);
    else
        ui_.message(Icon::Warning, missingYardstickWarning, Buttons::Ok);
}

QStringList KangarooPresenter::lineTexts() const {
    QStringList lines;
    for (const scoring::KangarooLine& line : list_.lines)
        lines << scoring::kangarooLineText(line, yachtName_);
    return lines;
}

} // namespace entry
