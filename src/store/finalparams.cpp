#include "store/finalparams.h"

#include "store/classtable.h"
#include "store/regattarules.h"
#include "store/table.h"
#include "store/view.h"

namespace store {

namespace {

constexpr int digitCount = 20;

// The number in characters from..from + length - 1 (counted from 1).
int digitsAt(const QString& digits, int from, int length) {
    return digits.mid(from - 1, length).toInt();
}

double factorOf(int code) {
    switch (code) {
    case 1:
        return 1.0;
    case 2:
        return 1.5;
    default:
        return 2.0;
    }
}

QVariant fieldOf(const Table& table, const Row& row, const char* name) {
    const int index = table.layout().fieldIndex(QLatin1String(name));
    return index < 0 || index >= row.size() ? QVariant() : row.at(index);
}

} // namespace

void readFinalDigits(const QString& stored, FinalParams& params) {
    const QString digits = stored.size() < digitCount ? QString(digitCount, u'0') : stored;
    params.race = digitsAt(digits, 2, 2);
    params.factor = factorOf(digitsAt(digits, 4, 1));
    params.boats = digitsAt(digits, 5, 2);
    params.fleetGroups = digitsAt(digits, 7, 1);
    params.finalClass = digitsAt(digits, 8, 2);
    for (int group = 0; group < 3; ++group)
        params.fleetGroupClasses[group] = digitsAt(digits, 10 + 2 * group, 2);
    params.fleetSecondaryClass = digitsAt(digits, 16, 2);
    params.overallSecondaryClass = digitsAt(digits, 18, 2);
    params.fleetFinalNotHeld = digits.at(19) == u'1';
}

QString finalDigits(const FinalParams& params) {
    auto two = [](int value) {
        return QString::number(qBound(0, value, 99)).rightJustified(2, u'0');
    };
    const int factor = params.factor < 1.25 ? 1 : params.factor < 1.75 ? 2 : 3;
    QString digits = QStringLiteral("1") + two(params.race) + QString::number(factor) +
                     two(params.boats) + QString::number(qBound(0, params.fleetGroups, 9)) +
                     two(params.finalClass);
    for (const int classNumber : params.fleetGroupClasses)
        digits += two(classNumber);
    digits += two(params.fleetSecondaryClass) + two(params.overallSecondaryClass) +
              (params.fleetFinalNotHeld ? u'1' : u'0');
    return digits;
}

QString championshipRulesText(const FinalParams& params) {
    if (!params.tiesByFinalRace && !params.noFleetFinal)
        return QString();
    return QString(params.tiesByFinalRace ? u'1' : u'0') + (params.noFleetFinal ? u'1' : u'0');
}

void readChampionshipRules(const QString& text, FinalParams& params) {
    params.tiesByFinalRace = text.size() >= 1 && text.at(0) == u'1';
    params.noFleetFinal = text.size() >= 2 && text.at(1) == u'1';
}

bool writeFinalParams(View& regatta, const FinalParams& params) {
    if (!regatta.isOpen() || regatta.isEmpty())
        return false;
    if (!regatta.isEditing()) {
        regatta.first();
        if (!regatta.edit())
            return false;
    }
    regatta.setValue(QStringLiteral("ResB3"), params.planned);
    regatta.setValue(QStringLiteral("ResB4"), params.scored);
    regatta.setValue(QStringLiteral("ResA20"), finalDigits(params));
    const QString championship = championshipRulesText(params);
    regatta.setValue(QStringLiteral("ResA5"),
                     championship.isEmpty() ? QVariant() : QVariant(championship));
    auto* rules = dynamic_cast<RegattaRules*>(regatta.rules());
    const bool posted = rules ? rules->postByProgram(regatta) : regatta.post();
    if (!posted)
        regatta.cancel();
    return posted;
}

FinalParams readFinalParams(const Table& regatta, int qualificationClass) {
    FinalParams params;
    params.qualificationClass = qualificationClass;
    QString digits;
    QString rules;
    bool first = true;
    regatta.forEachRow([&](RowId, const Row& row) {
        if (!first)
            return;
        first = false;
        params.planned = fieldOf(regatta, row, "ResB3").toBool();
        params.scored = fieldOf(regatta, row, "ResB4").toBool();
        digits = fieldOf(regatta, row, "ResA20").toString();
        rules = fieldOf(regatta, row, "ResA5").toString();
    });
    readFinalDigits(digits, params);
    readChampionshipRules(rules, params);
    return params;
}

void assignFinalRoles(ClassTable& classes, const FinalParams& params) {
    auto give = [&classes](int number, FinalRole role) {
        ClassSlot& slot = classes[number];
        if (slot.exists && slot.finalSeries)
            slot.finalRole = role;
    };
    for (int n = 1; n < ClassTable::Slots; ++n)
        classes[n].finalRole = FinalRole::None;
    // The qualification class is a setting of the program, not of the
    // regatta: another regatta's class of that number has no final.
    if (params.planned)
        give(params.qualificationClass, FinalRole::Qualification);
    give(params.finalClass, FinalRole::Final);
    for (const int number : params.fleetGroupClasses)
        give(number, FinalRole::FleetFinalGroup);
    give(params.fleetSecondaryClass, FinalRole::FleetOverall);
    for (int n = 1; n < ClassTable::Slots; ++n)
        if (!classes[n].isPrimary())
            give(n, FinalRole::FleetOverall);
}

QString finalClassMarks(const QString& qualification, const QString& own, int finalRace) {
    constexpr int races = 15;
    const int qualifying = qBound(0, finalRace - 1, races);
    auto mark = [](const QString& marks, int i) { return i < marks.size() ? marks.at(i) : u'0'; };
    QString marks(races, u'0');
    for (int i = 0; i < races; ++i) {
        const QChar fromQualification = mark(qualification, i);
        marks[i] = i >= qualifying             ? mark(own, i)
                   : fromQualification == u'1' ? QChar(u'2')
                                               : fromQualification;
    }
    return marks;
}

void loadClassTable(ClassTable& classes, const View& klass, const View& regatta,
                    int qualificationClass) {
    classes.reload(klass);
    if (const Table* record = regatta.table())
        assignFinalRoles(classes, readFinalParams(*record, qualificationClass));
}

} // namespace store
