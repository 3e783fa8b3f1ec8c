#include "scoring/groupforming.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace scoring {

std::vector<int> groupPrimaryClasses(const ClassSettings& classes) {
    std::vector<int> found;
    for (int k = 1; k <= MaxClasses && int(found.size()) < MaxGroups; ++k) {
        const store::ClassSlot& slot = classes[k];
        if (slot.exists && slot.isPrimary() && slot.groupScored)
            found.push_back(k);
    }
    return found;
}

int groupSecondaryClass(const ClassSettings& classes) {
    for (int k = 1; k <= MaxClasses; ++k) {
        const store::ClassSlot& slot = classes[k];
        if (slot.exists && !slot.isPrimary() && slot.groupScored)
            return k;
    }
    return 0;
}

std::vector<int> meanderGroups(int boats, int groups) {
    std::vector<int> result;
    if (groups < 1)
        return result;
    result.reserve(std::max(boats, 0));
    int group = 1;
    int step = 1;
    for (int b = 0; b < boats; ++b) {
        result.push_back(group);
        const int next = group + step;
        if (next > groups || next < 1)
            step = -step; // the last group (or the first) gets a second boat
        else
            group = next;
    }
    return result;
}

QChar groupLetter(int group) {
    static const QString letters = QStringLiteral("BGRY");
    return group >= 1 && group <= MaxGroups ? letters.at(group - 1) : QChar();
}

int pairedClass(QChar letter, int pairing, int lowerClass, int higherClass) {
    // Per pairing, the letters that sail in the lower-numbered class.
    static const QString inLower[] = {QStringLiteral("BG"), QStringLiteral("GY"),
                                      QStringLiteral("GR")};
    const int index = QStringLiteral("BGRY").indexOf(letter);
    if (index < 0 || letter.isNull() || pairing < 1 || pairing > 3)
        return 0;
    return inLower[pairing - 1].contains(letter) ? lowerClass : higherClass;
}

std::vector<int> goldSilverClasses(int boats, int goldBoats, int goldClass, int silverClass) {
    std::vector<int> result;
    for (int b = 0; b < boats; ++b)
        result.push_back(b < goldBoats ? goldClass : silverClass);
    return result;
}

std::vector<int> rankOrder(const std::vector<int>& ranks) {
    std::vector<int> order(ranks.size());
    std::iota(order.begin(), order.end(), 0);
    auto key = [&ranks](int i) {
        return ranks[i] > 0 ? qint64(ranks[i]) : std::numeric_limits<qint64>::max();
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

std::vector<int> randomRanks(int boats, const std::function<int(int)>& draw) {
    std::vector<int> ranks(std::max(boats, 0), 0);
    std::vector<int> remaining(ranks.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    for (int next = 1; !remaining.empty(); ++next) {
        const int n = int(remaining.size());
        const int drawn = std::clamp(draw(n), 0, n - 1);
        ranks[remaining[drawn]] = next;
        remaining.erase(remaining.begin() + drawn);
    }
    return ranks;
}

QString fixScoredRaces(const QString& marks) {
    QString fixed = marks;
    fixed.replace(QLatin1Char('1'), QLatin1Char('2'));
    return fixed;
}

bool racesSailedInGrouping(const std::vector<QString>& groupClassMarks) {
    return std::any_of(groupClassMarks.begin(), groupClassMarks.end(), [](const QString& marks) {
        return marks.contains(QLatin1Char('1')) || marks.contains(QLatin1Char('2'));
    });
}

} // namespace scoring
