/*
 * Checks and normalises the text of a protocol's time field ("hh:mm") and date field ("TT.MM.JJ")
 * in place. Both checks first accept a value made only of blanks and mask separators, clearing it.
 * They then check the length and the digit positions, and last the value ranges. Every refusal
 * goes through refuse, which shows a warning quoting the value as typed, clears the value and
 * returns false.
 */
#include "store/protocolfields.h"

#include "store/ui.h"

namespace store {

namespace {

// Positions are counted from 1. The caller must make sure the value is long enough, which both
// checks do by testing its size first.
bool digitsAt(const QString& value, std::initializer_list<int> positions) {
    for (int p : positions)
        if (value.at(p - 1) < u'0' || value.at(p - 1) > u'9')
            return false;
    return true;
}

// Nothing but blanks and the separators of an input mask.
bool isEmptyMask(const QString& value) {
    for (QChar c : value)
        if (c != u' ' && c != u':' && c != u'.' && c != u'/')
            return false;
    return true;
}

// The position is counted from 1, e.g. "07.03.25" at position 4 reads "03", which gives 3.
int twoDigitValue(const QString& value, int position) {
    return value.mid(position - 1, 2).toInt();
}

bool refuse(QString& value, Ui& ui, const QString& text) {
    ui.message(Icon::Warning, text, Buttons::Ok);
    value.clear();
    return false;
}

} // namespace

bool checkProtocolTime(QString& value, Ui& ui) {
    if (isEmptyMask(value)) {
        value.clear();
        return true;
    }
    const QString head = QStringLiteral("Der eingegebene Wert \"") + value +
                         QStringLiteral("\" stellt keine ") + QStringLiteral("gültige Zeit dar!") +
                         "\r";
    // "7:30" fails on its size of 4 and "07:3x" on the digit at position 5. The separator at
    // position 3 is not checked, so "07x30" passes.
    if (value.size() != 5 || !digitsAt(value, {1, 2, 4, 5}))
        return refuse(value, ui,
                      head + QStringLiteral("Bitte Stunden und Minuten zweistellig eingegeben!"));
    const QChar h1 = value.at(0), h2 = value.at(1), m1 = value.at(3);
    // The range is checked on single characters: "24:00" is refused because h1 is '2' and h2 is
    // above '3', and "19:75" because m1 is '7'.
    if (h1 >= u'3' || (h1 == u'2' && h2 > u'3') || m1 >= u'6')
        return refuse(
            value, ui,
            head + QStringLiteral("Bitte Stunden 00 bis 23 und Minuten 00 bis 59 eingeben!"));
    return true;
}

bool checkProtocolDate(QString& value, Ui& ui) {
    if (isEmptyMask(value)) {
        value.clear();
        return true;
    }
    const QString head = QStringLiteral("Der eingegebene Wert \"") + value +
                         QStringLiteral("\" ist kein ") + QStringLiteral("gültiges Datum!") + "\r";
    if (value.size() != 8 || !digitsAt(value, {1, 2, 4, 5, 7, 8}))
        return refuse(
            value, ui,
            head + QStringLiteral("Bitte Tag, Monat und Jahr jeweils zweistellig eingegeben!"));
    const int day = twoDigitValue(value, 1), month = twoDigitValue(value, 4);
    // The year passes as any two digits, and the day is not checked against the month, so
    // "31.02.25" is accepted.
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return refuse(value, ui,
                      head + QStringLiteral("Gültiges Format:  Tag = 01-31, Monat = 01-12 und "
                                            "Jahr = 00-99!"));
    return true;
}

} // namespace store
