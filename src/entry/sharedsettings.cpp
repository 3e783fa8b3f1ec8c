/*
 * Keeps the current factor. Every set, including the one load makes from the settings file, emits
 * currentFactorChanged, even when the value did not change.
 */
#include "entry/sharedsettings.h"

#include "store/inifile.h"
#include "store/settings.h"

namespace entry {

void SharedSettings::load(const QString& settingsFile) {
    setCurrentFactor(store::readStromFaktor(store::IniFile(settingsFile)));
}

void SharedSettings::setCurrentFactor(const QString& factor) {
    currentFactor_ = factor;
    Q_EMIT currentFactorChanged(factor);
}

} // namespace entry
