#include "scoring/kangaroo.h"

#include "scoring/rounding.h"
#include "store/classtable.h"
#include "store/filter.h"
#include "store/personname.h"
#include "store/view.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace scoring {

namespace {

// Two digits at a position of the typed text; a blank or a missing digit
// counts as 0.
int digitsAt(const QString& text, int position) {
    int value = 0;
    for (int i = position; i < position + 2; ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar(u' ');
        value = value * 10 + (c.isDigit() ? c.digitValue() : 0);
    }
    return value;
}

bool hasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A whole number, sign allowed, blanks around it allowed.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Within one yardstick: sail number right-aligned, so that "7" comes before
// "12"; then yacht name, boat type and helmsman as texts.
bool listedBefore(const KangarooLine& a, const KangarooLine& b) {
    if (a.yardstick != b.yardstick)
        return a.yardstick > b.yardstick;
    const auto key = [](const KangarooLine& l) {
        return std::make_tuple(l.sailNumber.rightJustified(10, u' '), l.yachtName, l.boatType,
                               l.helmsman);
    };
    return key(a) < key(b);
}

} // namespace

KangarooDuration checkKangarooDuration(const QString& typed) {
    KangarooDuration d;
    if (!hasDigit(typed))
        return d;
    const int hours = digitsAt(typed, 0);
    const int minutes = digitsAt(typed, 3);
    if (minutes >= 60) {
        d.check = KangarooDuration::Check::MinutesTooLarge;
        return d;
    }
    d.seconds = hours * 3600 + minutes * 60;
    if (d.seconds == 0)
        return d;
    d.check = KangarooDuration::Check::Valid;
    d.text =
        QStringLiteral("%1:%2").arg(hours, 2, 10, QChar(u'0')).arg(minutes, 2, 10, QChar(u'0'));
    return d;
}

int kangarooYardstick(const KangarooBoat& boat, bool individualCorrection) {
    const std::optional<int> yardstick = wholeNumber(boat.yardstick);
    if (!yardstick)
        return 0;
    int y = *yardstick;
    if (individualCorrection && !boat.correction.trimmed().isEmpty()) {
        // A correction that cannot be read would give a yardstick nobody
        // typed: the boat has none that can be used.
        const std::optional<int> correction = wholeNumber(boat.correction);
        if (!correction)
            return 0;
        y += *correction;
    }
    return std::max(y, 0);
}

KangarooList kangarooStartList(const std::vector<KangarooBoat>& boats, bool individualCorrection,
                               int durationSeconds) {
    KangarooList list;
    for (const KangarooBoat& boat : boats) {
        const int y = kangarooYardstick(boat, individualCorrection);
        if (y <= 0) {
            list.complete = false;
            continue;
        }
        list.lines.push_back(
            {y, TimeText(), boat.sailNumber, boat.yachtName, boat.boatType, boat.helmsman, false});
        list.maxYardstick = std::max(list.maxYardstick, y);
    }
    std::stable_sort(list.lines.begin(), list.lines.end(), listedBefore);
    const double ymax = list.maxYardstick;
    for (size_t i = 0; i < list.lines.size(); ++i) {
        KangarooLine& line = list.lines[i];
        const double delay = double(list.maxYardstick - line.yardstick) * durationSeconds / ymax;
        line.delay = toTimeText(roundHalfEven(delay));
        line.newGroup = i == 0 || line.yardstick != list.lines[i - 1].yardstick;
    }
    return list;
}

QString kangarooLineText(const KangarooLine& line, bool withYachtName) {
    QStringList fields{QStringLiteral("%1").arg(line.yardstick, 3, 10, QChar(u'0')), line.delay,
                       line.sailNumber};
    if (withYachtName)
        fields << line.yachtName;
    fields << line.boatType.left(21) << line.helmsman;
    return fields.join(u'\t');
}

int kangarooClass(const store::ClassTable& classes) {
    for (int n = 1; n < store::ClassTable::Slots; ++n)
        if (classes[n].exists && classes[n].kangaroo)
            return n;
    return 0;
}

std::vector<KangarooBoat> kangarooBoats(const store::View& entries, int classNumber,
                                        int nameStructure) {
    std::vector<KangarooBoat> boats;
    if (!entries.isOpen())
        return boats;
    store::OwnView own(entries, store::Filter::equal(QStringLiteral("PKl"), classNumber));
    for (bool more = own.first(); more; more = own.next()) {
        const auto text = [&own](const char* field) { return own.text(QLatin1String(field)); };
        boats.push_back({text("SNr").trimmed(), text("YachtName"), text("Boot"),
                         store::personName(text("StmName"), text("StmVName"), nameStructure),
                         text("Ystck"), text("YstckK")});
    }
    return boats;
}

} // namespace scoring
