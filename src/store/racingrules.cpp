/*
 * Converts the class option between RacingRules and its stored text "edition;percent;A5.3", and
 * derives captions, descriptions and legend lines from it. Parsing and writing the text match for
 * the known editions. An Unknown edition keeps its stored name, so writing it back preserves that
 * name. writeRacingRules and readRacingRules move the text in and out of the class table's column,
 * adding the column only when the rules need it.
 */
#include "racingrules.h"

#include <QStringList>

namespace store {

RulesEdition editionOfYear(const QString& year) {
    const QString t = year.trimmed();
    if (t == QLatin1String("2021"))
        return RulesEdition::Rrs2021;
    if (t == QLatin1String("2025"))
        return RulesEdition::Rrs2025;
    return RulesEdition::Unknown;
}

RacingRules parseRacingRules(const QString& stored) {
    RacingRules rules;
    // For example, "2025;15;1" gives Rrs2025 with 15 % and A5.3, while "2025" alone keeps the
    // default 20 % without A5.3. A blank first part returns the program's rules.
    const QStringList parts = stored.split(QLatin1Char(';'));
    const QString edition = parts.value(0).trimmed();
    if (edition.isEmpty())
        return rules;
    rules.editionText = edition;
    rules.edition = editionOfYear(edition);
    if (parts.size() > 1) {
        bool ok = false;
        const int percent = parts[1].trimmed().toInt(&ok);
        // An unreadable percentage is kept as 0, which the run refuses.
        rules.penaltyPercent = ok ? percent : 0;
    }
    // Only exactly "1" sets A5.3; anything else, or a missing part, leaves it off.
    rules.a53 = parts.value(2).trimmed() == QLatin1String("1");
    return rules;
}

QString racingRulesText(const RacingRules& rules) {
    QString year;
    switch (rules.edition) {
    case RulesEdition::Program:
        // The program's rules give empty text, which parses back to the program's rules.
        return {};
    case RulesEdition::Rrs2021:
        year = QStringLiteral("2021");
        break;
    case RulesEdition::Rrs2025:
        year = QStringLiteral("2025");
        break;
    case RulesEdition::Unknown:
        // An unknown edition is written back under its stored name, e.g. "2029" stays "2029".
        year = rules.editionText;
        break;
    }
    return year + QLatin1Char(';') + QString::number(rules.penaltyPercent) + QLatin1Char(';') +
           QLatin1Char(rules.a53 ? '1' : '0');
}

QString editionCaption(RulesEdition edition) {
    switch (edition) {
    case RulesEdition::Program:
        return QStringLiteral("Programm-Standard");
    case RulesEdition::Rrs2021:
        return QStringLiteral("WR 2021–2024");
    case RulesEdition::Rrs2025:
        return QStringLiteral("WR 2025–2028");
    case RulesEdition::Unknown:
        break;
    }
    return QStringLiteral("unbekannt");
}

QStringList editionCaptions() {
    return {editionCaption(RulesEdition::Program), editionCaption(RulesEdition::Rrs2021),
            editionCaption(RulesEdition::Rrs2025)};
}

QString rulesDescription(const RacingRules& rules) {
    if (rules.edition == RulesEdition::Unknown)
        return QStringLiteral("\"%1\" (unbekannt)").arg(rules.editionText);
    // The program's rules get their caption alone, with no percentage or A5.3.
    if (!rules.byEdition())
        return editionCaption(rules.edition);
    QString text = editionCaption(rules.edition) + QStringLiteral(", ZFP/SCP ") +
                   QString::number(rules.penaltyPercent) + QStringLiteral(" %");
    if (rules.a53)
        text += QStringLiteral(", A5.3");
    return text;
}

QString editionLegend(const RacingRules& rules, bool english) {
    if (!rules.byEdition())
        return {};
    if (english)
        return QStringLiteral("Scored under RRS ") + rulesDescription(rules).mid(3);
    return QStringLiteral("Gewertet nach ") + rulesDescription(rules);
}

bool validPenaltyPercent(int percent) {
    return percent >= RacingRules::MinPenaltyPercent && percent <= RacingRules::MaxPenaltyPercent;
}

QString penaltyPercentRange() {
    return QStringLiteral("Die Strafe in Prozent muss zwischen %1 und %2 liegen.")
        .arg(RacingRules::MinPenaltyPercent)
        .arg(RacingRules::MaxPenaltyPercent);
}

void writeRacingRules(Table& klassen, RowId id, const RacingRules& rules) {
    int field = klassen.layout().fieldIndex(racingRulesColumn);
    // Without the column, the program's rules write nothing. Other rules add the column and then
    // look its index up again.
    if (field < 0) {
        if (rules.edition == RulesEdition::Program)
            return;
        klassen.addField({racingRulesColumn, FieldType::Text, 0, {}});
        field = klassen.layout().fieldIndex(racingRulesColumn);
    }
    klassen.updateFields(id, {{field, racingRulesText(rules)}});
}

RacingRules readRacingRules(const Table& klassen, const Row& row) {
    const int field = klassen.layout().fieldIndex(racingRulesColumn);
    // A row shorter than the layout reads as the program's rules, just as a file without the
    // column does.
    if (field < 0 || field >= row.size())
        return {};
    return parseRacingRules(row.at(field).toString());
}

} // namespace store
