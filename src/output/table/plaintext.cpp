/*
 * Maps text onto characters code page 1252 can hold, keeping them where possible. It takes a fixed
 * letter table for letters such as "ł", then the base letter of a canonical decomposition, then
 * "?". PlainTextFields wraps this to remember which texts changed, and cp1252Lines encodes the
 * finished lines.
 */
#include "output/table/plaintext.h"

#include "store/cp1252.h"

#include <QHash>

namespace output {

namespace {

// Letters whose plain form is not their decomposition.
QChar plainLetter(QChar c) {
    // These letters have no canonical decomposition, so NFD would leave them unchanged and they
    // would otherwise end as "?".
    static const QHash<char16_t, char16_t> letters = {
        {u'ł', u'l'}, {u'Ł', u'L'}, {u'đ', u'd'}, {u'Đ', u'D'}, {u'ħ', u'h'}, {u'Ħ', u'H'},
        {u'ı', u'i'}, {u'ŧ', u't'}, {u'Ŧ', u'T'}, {u'ŋ', u'n'}, {u'Ŋ', u'N'}, {u'ĸ', u'k'},
        {u'ŀ', u'l'}, {u'Ŀ', u'L'}, {u'ș', u's'}, {u'Ș', u'S'}, {u'ț', u't'}, {u'Ț', u'T'}};
    const auto it = letters.constFind(c.unicode());
    return it == letters.constEnd() ? QChar() : QChar(*it);
}

} // namespace

QString plainCp1252(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        // A character beyond the basic plane used two units, so the second one is skipped.
        if (c > 0xFFFF)
            ++i;
        if (store::cp1252::toByte(c)) {
            plain += QChar(char16_t(c));
            continue;
        }
        // Characters beyond the basic plane skip the table and the decomposition and always end as
        // "?".
        const QChar letter = c <= 0xFFFF ? plainLetter(QChar(char16_t(c))) : QChar();
        if (!letter.isNull()) {
            plain += letter;
            continue;
        }
        // A letter with marks: its base letter, if the code page has it.
        const QString decomposed =
            c <= 0xFFFF ? QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_D)
                        : QString();
        // The first decomposed unit must differ from the character itself. "Č" decomposes to "C"
        // plus a combining caron and gives "C", while a character with no decomposition yields
        // itself and falls to "?".
        if (!decomposed.isEmpty() && decomposed.at(0).unicode() != c &&
            store::cp1252::toByte(decomposed.at(0).unicode()))
            plain += decomposed.at(0);
        else
            plain += QLatin1Char('?');
    }
    return plain;
}

QString PlainTextFields::operator()(const QString& text) {
    const QString plain = plainCp1252(text);
    // Each changed original text is recorded once, in the order first met; unchanged texts are
    // never recorded.
    if (plain != text && !changed_.contains(text))
        changed_ << text;
    return plain;
}

QByteArray cp1252Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += store::cp1252::encode(line).bytes;
        // The last line also gets CR LF; an empty list gives an empty byte array.
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace output
