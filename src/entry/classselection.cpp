#include "entry/classselection.h"

#include "store/classtable.h"

#include <QStringList>

namespace entry {

ClassSelection::ClassSelection(store::ClassTable& classes, Purpose purpose, bool primaryOnly)
    : classes_(classes), purpose_(purpose) {
    const bool primaries = purpose == Purpose::Results || primaryOnly;
    for (int n = 1; n <= boxCount; ++n) {
        const store::ClassSlot& slot = classes[n];
        Box& box = boxes_[n - 1];
        box.text = QString::number(n) + QStringLiteral("  ") + slot.name;
        box.enabled = slot.exists && (!primaries || slot.isPrimary());
        box.checked = flag(n);
    }
}

QString ClassSelection::caption() {
    return QStringLiteral("Auswahl von Klassen");
}

QString ClassSelection::heading() const {
    switch (purpose_) {
    case Purpose::Results:
        return QStringLiteral("Ergebnisse für Klassen . .");
    case Purpose::Print:
        return QStringLiteral("Drucklisten / Dateiausgaben für Klassen . .");
    case Purpose::Protocol:
        break;
    }
    return QStringLiteral("Wf-Protokoll für Klassen . .");
}

QString ClassSelection::boxHint() const {
    switch (purpose_) {
    case Purpose::Results:
        return QStringLiteral("Klassen auswählen, für die in dieser Wettfahrt Ergebnisse "
                              "eingegeben werden sollen.");
    case Purpose::Print:
        return QStringLiteral("Klassen auswählen, die gedruckt oder die in Dateien gespeichert "
                              "werden sollen.");
    case Purpose::Protocol:
        break;
    }
    return QStringLiteral("Klassen auswählen, für die ein Wf-Protokoll eingegeben werden sollen.");
}

QString ClassSelection::okHint() {
    return QStringLiteral("Diese Klassen-Auswahl übernehmen.");
}

QString ClassSelection::cancelHint() {
    return QStringLiteral("Die Änderungen in der Klassen-Auswahl verwerfen.");
}

bool& ClassSelection::flag(int classNumber) const {
    store::ClassSlot& slot = classes_[classNumber];
    switch (purpose_) {
    case Purpose::Results:
        return slot.chosenForResults;
    case Purpose::Print:
        return slot.chosenForPrint;
    case Purpose::Protocol:
        break;
    }
    return slot.chosenForProtocol;
}

void ClassSelection::setChecked(int classNumber, bool checked) {
    if (classNumber >= 1 && classNumber <= boxCount)
        boxes_[classNumber - 1].checked = checked;
}

QString ClassSelection::accept() {
    QStringList chosen;
    for (int n = 1; n <= boxCount; ++n) {
        // A disabled box chooses nothing, whatever it showed.
        const bool on = boxes_[n - 1].checked && boxes_[n - 1].enabled;
        flag(n) = on;
        if (on)
            chosen << QString::number(n);
    }
    return chosen.join(QStringLiteral(", "));
}

int ClassSelection::firstChosen() const {
    for (int n = 1; n <= boxCount; ++n)
        if (flag(n))
            return n;
    return 0;
}

bool ClassSelection::groupClassChosen() const {
    for (int n = 1; n <= boxCount; ++n)
        if (flag(n) && classes_[n].groupScored)
            return true;
    return false;
}

} // namespace entry
