#pragma once

#include "output/engine/pagemodel.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <utility>

namespace output {

// The lists are set in Liberation Sans, which has the widths of Arial and is
// installed with the program's dependencies, so a list measures and breaks
// the same on every machine.
QString reportFontFamily();
QFont reportFont(const FontSpec& spec);

// Size of a text in report units.
double textWidth(const QString& text, const FontSpec& spec);
double lineHeight(const FontSpec& spec);
// The text cut with "…" to fit the width.
QString elidedText(const QString& text, const FontSpec& spec, double width);
// The one rule by which every printed text keeps to its box: a text wider
// than the box is set smaller, in half points down to 7 points (a font
// asked for smaller than that stays as it is), and what still does not fit
// is cut with "…", line by line. Nothing runs into the next column or off
// the paper.
constexpr double SmallestPointSize = 7;
void fitText(QString& text, FontSpec& font, double width);
// A name that fitText would cut goes on in the line below instead: the
// text broken at the last blank after which its first part still fits the
// width at the smallest size. The second part is empty when the text fits
// or has no blank to break at; it is fitted (and if need be cut) in turn.
std::pair<QString, QString> breakText(const QString& text, const FontSpec& font, double width);

// Height a text takes when wrapped to the given width.
double wrappedHeight(const QString& text, const FontSpec& spec, double width);

} // namespace output
