/*
 * Fills the start-time dialog's fifteen lines from the classes table and writes typed times back
 * into one race's slot of each class's StartZeit text. open must run first: it sets the race and
 * decides which lines are enabled. accept writes only to enabled lines, and does nothing when
 * there is no classes table or no race from 1 to 15.
 */
#include "entry/starttimes.h"

#include "scoring/times.h"
#include "store/classtable.h"
#include "store/filegroup.h"
#include "store/grouprules.h"

namespace entry {

namespace {

const QString zeroTime = QStringLiteral("00:00:00");
constexpr int slotLength = 8;

// Fifteen slots of "hh:mm:ss"; a shorter text counts as fifteen zero times.
QString fullStartTimes(const QString& stored) {
    // The full text is 120 characters. Any shorter text, even one holding some good slots, is
    // replaced as a whole by zero times before a slot is written.
    return stored.size() < 15 * slotLength ? zeroTime.repeated(15) : stored;
}

bool isTimed(const store::ClassSlot& slot) {
    // An empty kind or R or S means not timed; case and surrounding spaces are ignored, so " r "
    // counts as R.
    const QString kind = slot.ergArt.trimmed().toUpper();
    return slot.exists && slot.isPrimary() && !kind.isEmpty() && kind != QLatin1String("R") &&
           kind != QLatin1String("S");
}

} // namespace

StartTimes::StartTimes(store::FileGroup& group, store::GroupRules& rules)
    : group_(group), rules_(rules) {}

QString StartTimes::heading() const {
    return QStringLiteral("Startzeit oder Zeitversatz pro Klasse eingeben für Wettfahrt ") +
           QString::number(race_);
}

void StartTimes::open(int race) {
    race_ = race;
    const store::ClassTable& classes = rules_.classTable();
    const store::Table* klassen = group_.table(store::TableId::Klassen);
    for (int n = 1; n <= lineCount; ++n) {
        Line& line = lines_[n - 1];
        const store::ClassSlot& slot = classes[n];
        line.label = QString::number(n) + QStringLiteral("  ") + slot.name;
        line.enabled = klassen && isTimed(slot);
        line.time = zeroTime;
        // A timed class without a row in the table keeps the zero time, as disabled lines do.
        const store::RowId id = line.enabled ? klassen->findByKey({n}) : -1;
        if (id >= 0)
            line.time = scoring::classStartTime(
                klassen->row(id)
                    .at(klassen->layout().fieldIndex(QStringLiteral("StartZeit")))
                    .toString(),
                race);
    }
}

void StartTimes::accept(const QStringList& typed) {
    store::Table* klassen = group_.table(store::TableId::Klassen);
    if (!klassen || race_ < 1 || race_ > 15)
        return;
    // Marked changed before any row is written, even when no line is enabled.
    rules_.context().markChanged();
    const int field = klassen->layout().fieldIndex(QStringLiteral("StartZeit"));
    for (int n = 1; n <= lineCount; ++n) {
        // value gives an empty text for a missing entry, which the length check below then passes
        // over.
        const QString time = typed.value(n - 1);
        const store::RowId id = lines_[n - 1].enabled ? klassen->findByKey({n}) : -1;
        if (id < 0)
            continue;
        store::Row row = klassen->row(id);
        QString times = fullStartTimes(row.at(field).toString());
        // Only the length is checked here. For race 3 the typed text replaces characters 16 to 23,
        // since (3 - 1) * 8 = 16.
        if (time.size() == slotLength)
            times.replace((race_ - 1) * slotLength, slotLength, time);
        // The row is written even when the slot kept its time, so a short stored text is saved as
        // fifteen zero slots.
        row[field] = times;
        klassen->updateRow(id, row);
        // The line now shows what was stored for the race, not what was typed.
        lines_[n - 1].time = times.mid((race_ - 1) * slotLength, slotLength);
    }
    scoring::setNegativeTimeMessageArmed(true);
}

} // namespace entry
