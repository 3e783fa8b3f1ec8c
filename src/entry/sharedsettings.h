#pragma once

#include <QObject>
#include <QString>

namespace entry {

// The settings several tabs work with, read once when a group opens and
// handed on from whichever place changes them: the current factor
// ("StromFaktor"), set on the protocol tab or in the options dialog and
// weighed with by the scoring, results and print tabs.
class SharedSettings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the settings file; every value is handed on.
    void load(const QString& settingsFile);

    const QString& currentFactor() const { return currentFactor_; }
    void setCurrentFactor(const QString& factor);

Q_SIGNALS:
    void currentFactorChanged(const QString& factor);

private:
    QString currentFactor_;
};

} // namespace entry
