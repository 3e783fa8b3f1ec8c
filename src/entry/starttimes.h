#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace store {
class FileGroup;
class GroupRules;
} // namespace store

namespace entry {

// The start-time dialog ("Startzeit / Zeitversatz eingeben"): for the race
// open on the results tab, the start clock time or the stopwatch offset of
// every timed primary class. Only the race's slot of each class's
// `StartZeit` changes; classes ranked by place, with individual starts,
// secondary or missing ones keep theirs.
class StartTimes {
public:
    struct Line {
        QString label; // "2  Jollen Yardstick"
        bool enabled = false;
        QString time; // "hh:mm:ss"
    };
    static constexpr int lineCount = 15;

    StartTimes(store::FileGroup& group, store::GroupRules& rules);

    // Reads the classes for a race (1 to 15).
    void open(int race);
    int race() const { return race_; }
    // "Startzeit oder Zeitversatz pro Klasse eingeben für Wettfahrt " + race.
    QString heading() const;
    const std::array<Line, lineCount>& lines() const { return lines_; }

    // "OK": the times typed into the enabled lines (one per class, in class
    // order) are stored; a text that is not 8 characters long leaves the
    // slot as it was. Marks the group changed.
    void accept(const QStringList& typed);

private:
    store::FileGroup& group_;
    store::GroupRules& rules_;
    int race_ = 0;
    std::array<Line, lineCount> lines_{};
};

} // namespace entry
