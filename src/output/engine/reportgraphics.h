#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace store {
class Ui;
class View;
} // namespace store

namespace output {

class Report;

enum class LogoShape { Square = 1, Horizontal = 2, Vertical = 3 };

// The logo at the top of a list and the advertising graphic at its foot.
struct ReportGraphics {
    QImage logo; // null: none
    LogoShape logoShape = LogoShape::Square;
    QImage footer; // null: no footer
};

// Reads the regatta's graphic options: the logo (`Grafik`, `GrafikName` in
// the logo folder, `GrafikForm`) and, with `ResB`, the advertising graphic.
// A footer file that does not exist is told to the user; an unreadable
// graphic leaves its place empty.
ReportGraphics loadReportGraphics(store::View& regatta, const QString& logoFolder,
                                  const QString& footerFile, store::Ui& ui);

// The room a logo of that shape takes at the top left of the header.
QSizeF logoSize(LogoShape shape);

// The page footer: 50 units with the advertising graphic, none without.
void addFooterGraphic(Report& report, const QImage& footer);

} // namespace output
