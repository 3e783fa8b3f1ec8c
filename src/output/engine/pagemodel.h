#pragma once

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <vector>

namespace output {

// Report units: 1/96 inch, the units in which band heights and label
// positions are given.
constexpr double UnitsPerInch = 96.0;
constexpr double UnitsPerMm = UnitsPerInch / 25.4;

struct FontSpec {
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum class ItemKind { Text, Line, Box, Image };

// One positioned thing on a page, in units from the top left corner of the
// paper. A line runs from rect's top left to its bottom right.
struct PageItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;
    QString text;
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    double penWidth = 1.0;
    QImage image;
    // Where it came from, for whoever inspects the pages.
    QString name;    // the element's name
    QString band;    // the band's name
    int record = -1; // the detail record it belongs to, -1 outside the detail
};

struct Page {
    std::vector<PageItem> items;

    // The first item of that element name, or nullptr.
    const PageItem* find(const QString& name) const;
    // Every item of that element name, top to bottom.
    std::vector<const PageItem*> findAll(const QString& name) const;
    // The texts of the page in reading order (top to bottom, left to right).
    QStringList texts() const;
    // The records whose detail items lie on this page.
    std::vector<int> records() const;
};

struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm; // left, top, right, bottom

    QSizeF paperUnits() const;
    QPageLayout pageLayout() const; // with no printer margins: items carry them
};

struct PageModel {
    PageSetup setup;
    QString title;
    std::vector<Page> pages;
};

} // namespace output
