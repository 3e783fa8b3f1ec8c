#include "output/engine/pagemodel.h"

#include <algorithm>
#include <set>

namespace output {

const PageItem* Page::find(const QString& name) const {
    for (const PageItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

std::vector<const PageItem*> Page::findAll(const QString& name) const {
    std::vector<const PageItem*> found;
    for (const PageItem& item : items) {
        if (item.name == name)
            found.push_back(&item);
    }
    std::stable_sort(found.begin(), found.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top();
    });
    return found;
}

QStringList Page::texts() const {
    std::vector<const PageItem*> texts;
    for (const PageItem& item : items) {
        if (item.kind == ItemKind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        if (a->rect.top() != b->rect.top())
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList result;
    for (const PageItem* item : texts)
        result << item->text;
    return result;
}

std::vector<int> Page::records() const {
    std::set<int> found;
    for (const PageItem& item : items) {
        if (item.record >= 0)
            found.insert(item.record);
    }
    return {found.begin(), found.end()};
}

QSizeF PageSetup::paperUnits() const {
    QSizeF mm = QPageSize(size).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        mm.transpose();
    return mm * UnitsPerMm;
}

QPageLayout PageSetup::pageLayout() const {
    return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace output
