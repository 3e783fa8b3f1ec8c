#include "output/engine/pagepainter.h"

#include "output/engine/reportfont.h"

#include "store/safewriter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace output {

namespace {

QRectF scaled(const QRectF& rect, double scale) {
    return QRectF(rect.topLeft() * scale, rect.size() * scale);
}

void paintImage(QPainter& painter, const PageItem& item, double scale) {
    if (item.image.isNull())
        return;
    const QRectF target = scaled(item.rect, scale);
    QSizeF size = item.image.size();
    size.scale(target.size(), Qt::KeepAspectRatio);
    QRectF placed(QPointF(), size);
    placed.moveCenter(target.center());
    painter.drawImage(placed, item.image);
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case ItemKind::Text: {
            painter.setFont(reportFont(item.font));
            painter.setPen(Qt::black);
            int flags = int(item.alignment) | Qt::TextDontClip;
            if (item.wordWrap)
                flags |= Qt::TextWordWrap;
            painter.drawText(scaled(item.rect, scale), flags, item.text);
            break;
        }
        case ItemKind::Line:
            painter.setPen(QPen(Qt::black, item.penWidth * scale));
            painter.drawLine(item.rect.topLeft() * scale, item.rect.bottomRight() * scale);
            break;
        case ItemKind::Box:
            painter.setPen(QPen(Qt::black, item.penWidth * scale));
            painter.drawRect(scaled(item.rect, scale));
            break;
        case ItemKind::Image:
            paintImage(painter, item, scale);
            break;
        }
    }
    painter.restore();
}

bool paintPages(QPagedPaintDevice& device, const PageModel& model) {
    device.setPageLayout(model.setup.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = device.logicalDpiX() / UnitsPerInch;
    for (size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        paintPage(painter, model.pages[i], scale);
    }
    return painter.end();
}

bool writePdf(const QString& fileName, const PageModel& model, QString* error) {
    store::SafeWriter file(fileName);
    if (!file.begin()) {
        if (error)
            *error = file.reason();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(model.title);
        writer.setCreator(QStringLiteral("Vindrella"));
        if (!paintPages(writer, model))
            file.fail(QStringLiteral("PDF kann nicht erzeugt werden"));
    }
    if (!file.commit()) {
        if (error)
            *error = file.reason();
        return false;
    }
    return true;
}

} // namespace output
