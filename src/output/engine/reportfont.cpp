#include "output/engine/reportfont.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <algorithm>

namespace output {

namespace {

// Measures as a device of 96 dots per inch: one dot is one report unit.
const QPaintDevice& unitDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(UnitsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Lists measure thousands of cells in a handful of fonts.
const QFontMetricsF& metrics(const FontSpec& spec) {
    static QHash<QString, QFontMetricsF> cache;
    const QString key =
        QStringLiteral("%1/%2/%3").arg(spec.pointSize).arg(spec.bold).arg(spec.italic);
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, QFontMetricsF(reportFont(spec), &unitDevice()));
    return *found;
}

} // namespace

QString reportFontFamily() {
    return QStringLiteral("Liberation Sans");
}

QFont reportFont(const FontSpec& spec) {
    QFont font(reportFontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    // Unhinted glyphs keep their widths at every resolution, so what fits
    // on the screen fits on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double textWidth(const QString& text, const FontSpec& spec) {
    return metrics(spec).horizontalAdvance(text);
}

double lineHeight(const FontSpec& spec) {
    return metrics(spec).height();
}

QString elidedText(const QString& text, const FontSpec& spec, double width) {
    return metrics(spec).elidedText(text, Qt::ElideRight, width);
}

namespace {

double widestLine(const QStringList& lines, const FontSpec& font) {
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, textWidth(line, font));
    return widest;
}

} // namespace

void fitText(QString& text, FontSpec& font, double width) {
    if (width <= 0 || text.isEmpty())
        return;
    QStringList lines = text.split(QLatin1Char('\n'));
    const double smallest = std::min(font.pointSize, SmallestPointSize);
    while (font.pointSize > smallest && widestLine(lines, font) > width)
        font.pointSize = std::max(smallest, font.pointSize - 0.5);
    if (widestLine(lines, font) <= width)
        return;
    for (QString& line : lines)
        line = elidedText(line, font, width);
    text = lines.join(QLatin1Char('\n'));
}

std::pair<QString, QString> breakText(const QString& text, const FontSpec& font, double width) {
    FontSpec smallest = font;
    smallest.pointSize = std::min(font.pointSize, SmallestPointSize);
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    if (width <= 0 || words.size() < 2 || textWidth(text, smallest) <= width)
        return {text, {}};
    qsizetype first = 1;
    while (first + 1 < words.size() &&
           textWidth(words.mid(0, first + 1).join(QLatin1Char(' ')), smallest) <= width)
        ++first;
    return {words.mid(0, first).join(QLatin1Char(' ')), words.mid(first).join(QLatin1Char(' '))};
}

double wrappedHeight(const QString& text, const FontSpec& spec, double width) {
    return metrics(spec).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

} // namespace output
