#include "output/admin/adminpageheader.h"

#include "output/engine/reportfont.h"

namespace output {

double buildAdminPageHeader(Report& report, const AdminPageHeader& header) {
    const double width = report.bodyWidth();
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    Band& h = report.pageHeader;
    const FontSpec small{9, false, false};
    h.addText(QStringLiteral("Timestamp"), QRectF(0, 0, width / 2, 14), header.timestamp, small);
    h.addText(QStringLiteral("Page"), QRectF(width / 2, 0, width / 2, 14), {}, small, right);
    h.addText(QStringLiteral("Title"), QRectF(0, 14, width, 26), header.title,
              FontSpec{16, true, false}, Qt::AlignCenter);
    double y = 40;
    for (const AdminHeaderLine& line : header.lines) {
        const double height = lineHeight(line.font) + 4;
        h.addText(line.name, QRectF(0, y, width, height), line.text, line.font, Qt::AlignCenter);
        y += height;
    }
    if (header.dateRow) {
        const FontSpec plain{10, false, false};
        y += 2;
        h.addText(QStringLiteral("Date"), QRectF(0, y, width / 2, 16), header.date, plain);
        h.addText(QStringLiteral("Organizer"), QRectF(width / 2, y, width / 2, 16),
                  header.organizer, plain, right);
        y += 16;
    }
    const QString pageWord = header.pageWord;
    h.beforePrint = [pageWord](Band& band, const PrintContext& context) {
        band.setText(QStringLiteral("Page"), pageWord + QString::number(context.page));
        return true;
    };
    return y;
}

} // namespace output
