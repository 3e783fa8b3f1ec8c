#pragma once

#include "output/engine/pagemodel.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace output {

// A label, line, frame or picture of a band, placed relative to the band's
// top left corner (x from the left margin).
struct Element {
    ItemKind kind = ItemKind::Text;
    QString name;
    QRectF rect;
    QString text;
    // Heading labels numbered 101 to 219 take their caption from the list
    // vocabulary (entry = number - 101) when the report is re-captioned.
    int number = 0;
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    bool wordWrap = false; // the band grows to hold the wrapped text
    double penWidth = 1.0;
    QImage image;
};

// Where the report run stands when a band is about to print.
struct PrintContext {
    int page = 0;    // 1, 2, ...
    int record = -1; // the detail record, -1 outside the detail
    int pass = 0;    // the band's pass, 1 ... repeat (0 outside a band)
};

class Band {
public:
    explicit Band(QString name = {}, double height = 0) : name(std::move(name)), height(height) {}

    QString name;
    double height = 0;
    bool enabled = true; // a disabled band never prints, nor do its children
    // Shrinks to the lowest visible element when that is above the height.
    bool shrink = false;
    int repeat = 1; // a loop band prints this many passes
    // Runs before each print: may change texts, hide elements and set the
    // height; returning false leaves this print out.
    std::function<bool(Band&, const PrintContext&)> beforePrint;
    std::vector<Element> elements;
    // Printed after this band, in order, each with its own children.
    std::vector<Band> children;

    Element& addText(const QString& name, const QRectF& rect, const QString& text = {},
                     const FontSpec& font = {},
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    Element& addLine(const QString& name, const QPointF& from, const QPointF& to,
                     double penWidth = 1.0);
    Element& addBox(const QString& name, const QRectF& rect, double penWidth = 1.0);
    Element& addImage(const QString& name, const QRectF& rect, const QImage& image);
    Band& addChild(const QString& name, double height);

    Element* find(const QString& name);
    Band* findChild(const QString& name); // searched in the whole subtree
    void setText(const QString& name, const QString& text);
    void setVisible(const QString& name, bool visible);
    void moveBy(const QString& name, double dx);
};

} // namespace output
