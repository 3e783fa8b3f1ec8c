#include "output/engine/band.h"

namespace output {

Element& Band::addText(const QString& name, const QRectF& rect, const QString& text,
                       const FontSpec& font, Qt::Alignment alignment) {
    Element element;
    element.name = name;
    element.rect = rect;
    element.text = text;
    element.font = font;
    element.alignment = alignment;
    elements.push_back(element);
    return elements.back();
}

Element& Band::addLine(const QString& name, const QPointF& from, const QPointF& to,
                       double penWidth) {
    Element element;
    element.kind = ItemKind::Line;
    element.name = name;
    element.rect = QRectF(from, to);
    element.penWidth = penWidth;
    elements.push_back(element);
    return elements.back();
}

Element& Band::addBox(const QString& name, const QRectF& rect, double penWidth) {
    Element element;
    element.kind = ItemKind::Box;
    element.name = name;
    element.rect = rect;
    element.penWidth = penWidth;
    elements.push_back(element);
    return elements.back();
}

Element& Band::addImage(const QString& name, const QRectF& rect, const QImage& image) {
    Element element;
    element.kind = ItemKind::Image;
    element.name = name;
    element.rect = rect;
    element.image = image;
    elements.push_back(element);
    return elements.back();
}

Band& Band::addChild(const QString& name, double height) {
    children.emplace_back(name, height);
    return children.back();
}

Element* Band::find(const QString& name) {
    for (Element& element : elements) {
        if (element.name == name)
            return &element;
    }
    return nullptr;
}

Band* Band::findChild(const QString& name) {
    for (Band& child : children) {
        if (child.name == name)
            return &child;
        if (Band* found = child.findChild(name))
            return found;
    }
    return nullptr;
}

void Band::setText(const QString& name, const QString& text) {
    Element* element = find(name);
    Q_ASSERT_X(element, "Band::setText", qPrintable(name));
    if (element)
        element->text = text;
}

void Band::setVisible(const QString& name, bool visible) {
    Element* element = find(name);
    Q_ASSERT_X(element, "Band::setVisible", qPrintable(name));
    if (element)
        element->visible = visible;
}

void Band::moveBy(const QString& name, double dx) {
    Element* element = find(name);
    Q_ASSERT_X(element, "Band::moveBy", qPrintable(name));
    if (element)
        element->rect.translate(dx, 0);
}

} // namespace output
