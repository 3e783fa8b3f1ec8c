#pragma once

#include "scoring/kangaroo.h"
#include "store/settings.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace store {
struct RegattaViews;
class Ui;
} // namespace store

namespace entry {

// The logic of the kangaroo start dialog ("Känguruh-Start"): the class
// whose boats start one after another, the planned race duration, the
// computed start list and when it may be printed. Nothing here writes to
// the regatta; the duration and the race number are kept in the settings
// (section "Kaenguruh").
class KangarooPresenter : public QObject {
    Q_OBJECT
public:
    static const QString noClassMessage;
    static const QString minuteMessage;
    static const QString zeroBoatNote;
    static const QString missingYardstickWarning;

    KangarooPresenter(store::RegattaViews& views, store::Ui& ui, QString settingsFile,
                      QObject* parent = nullptr);
    void setSettingsFile(const QString& file) { settingsFile_ = file; }
    const QString& settingsFile() const { return settingsFile_; }

    // Before the dialog shows: finds the kangaroo class and reads the
    // settings; the list is empty. False, after the warning, when the
    // regatta has no kangaroo class: the dialog does not open.
    bool open();
    // When the dialog closes: the duration and race go to the settings.
    void close();

    int classNumber() const { return classNumber_; }
    QString classNumberText() const;                 // EdUKlNr
    QString className() const { return className_; } // EdUKlName

    // EdUWfDauer: "hh:mm", or empty.
    QString duration() const { return duration_; }
    // Typing: a changed text clears the list; "Startliste" follows whether
    // the text is a valid duration.
    void typeDuration(const QString& typed);
    // Leaving the field: an empty text or 00:00 clears it; a minute value
    // of 60 or more is refused with its message and cleared, and the focus
    // stays. False when refused.
    bool leaveDuration();
    // What the command line passes for --duration: typed and left at once.
    bool setDuration(const QString& typed);

    // SpinUWfNr, 1 to 15: printed in the heading only, but a change clears
    // the list.
    int race() const { return race_; }
    void setRace(int race);
    // SpinUKopie, 1 to 99.
    int copies() const { return copies_; }
    void setCopies(int copies);
    // After printing the copy count returns to 1.
    void printed() { setCopies(1); }

    bool startEnabled() const { return durationSeconds() > 0; }
    // "Drucken" and "Vorschau": after a list in which every boat had a
    // yardstick.
    bool printEnabled() const { return computed_ && list_.complete; }

    // "Startliste": computes the list, then the note on the zero boat, or
    // the warning when boats were left out.
    void start();
    bool computed() const { return computed_; }
    const scoring::KangarooList& list() const { return list_; }
    // The lines of the list box (lbKaenguruh).
    QStringList lineTexts() const;
    // The option "Yacht-Name zusätzlich zur Segel-Nr.?" of the regatta.
    bool withYachtName() const { return yachtName_; }

Q_SIGNALS:
    // Fields, list or enabled states changed.
    void changed();

private:
    int durationSeconds() const;
    void clearList();
    void readRegattaOptions();

    store::RegattaViews& views_;
    store::Ui& ui_;
    QString settingsFile_;
    store::KangarooSettings settings_;
    int classNumber_ = 0;
    QString className_;
    QString duration_;
    bool durationTyped_ = false; // changed since it was last left
    int race_ = 1;
    int copies_ = 1;
    bool individualCorrection_ = false;
    bool yachtName_ = false;
    int nameStructure_ = 1;
    bool computed_ = false;
    scoring::KangarooList list_;
};

} // namespace entry
