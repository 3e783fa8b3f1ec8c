#include "output/engine/reportgraphics.h"

#include "output/engine/report.h"

#include "store/ui.h"
#include "store/view.h"

#include <QDir>
#include <QFileInfo>

namespace output {

ReportGraphics loadReportGraphics(store::View& regatta, const QString& logoFolder,
                                  const QString& footerFile, store::Ui& ui) {
    ReportGraphics graphics;
    if (!regatta.isOpen() || regatta.isEmpty())
        return graphics;
    regatta.first();
    if (regatta.boolean(QStringLiteral("Grafik"))) {
        const QString packed = regatta.text(QStringLiteral("GrafikName"));
        const QString name = packed.section(QLatin1Char(';'), 0, 0).remove(QLatin1Char(','));
        if (!name.trimmed().isEmpty()) {
            const QString base = QDir(logoFolder).filePath(name.trimmed());
            for (const char* extension : {".bmp", ".png", ".jpg", ""}) {
                if (graphics.logo.load(base + QLatin1String(extension)))
                    break;
            }
        }
        const int shape = regatta.text(QStringLiteral("GrafikForm")).trimmed().toInt();
        graphics.logoShape = shape == 2   ? LogoShape::Horizontal
                             : shape == 3 ? LogoShape::Vertical
                                          : LogoShape::Square;
    }
    if (!regatta.boolean(QStringLiteral("ResB")) || footerFile.isEmpty())
        return graphics;
    if (!QFileInfo::exists(footerFile)) {
        ui.message(store::Icon::Information,
                   QStringLiteral("Die Werbegrafik für den unteren Seitenrand\r") + footerFile +
                       QStringLiteral("\r") + QStringLiteral("wurde nicht gefunden!") +
                       QStringLiteral("\r") +
                       QStringLiteral("Bitte wählen Sie unter \"Optionen > Listendruck\" eine "
                                      "Grafikdatei."),
                   store::Buttons::Ok);
        return graphics;
    }
    graphics.footer.load(footerFile);
    return graphics;
}

QSizeF logoSize(LogoShape shape) {
    switch (shape) {
    case LogoShape::Horizontal:
        return {90, 55};
    case LogoShape::Vertical:
        return {74, 90};
    case LogoShape::Square:
        break;
    }
    return {74, 74};
}

void addFooterGraphic(Report& report, const QImage& footer) {
    Band& band = report.pageFooter;
    band.enabled = !footer.isNull();
    band.height = band.enabled ? 50 : 0;
    if (band.enabled)
        band.addImage(QStringLiteral("Footer"), QRectF(0, 2, report.bodyWidth(), 48), footer);
}

} // namespace output
