#include "output/engine/report.h"

#include "output/engine/reportfont.h"

#include <algorithm>

namespace output {

namespace {

// One printed band: its items relative to the band's top left corner.
struct Printed {
    std::vector<PageItem> items;
    double height = 0;
};

PageItem itemOf(const Element& element, const Band& band, const PrintContext& context) {
    PageItem item;
    item.kind = element.kind;
    item.rect = element.rect;
    item.text = element.text;
    item.font = element.font;
    item.alignment = element.alignment;
    item.wordWrap = element.wordWrap;
    item.penWidth = element.penWidth;
    item.image = element.image;
    item.name = element.name;
    item.band = band.name;
    item.record = context.record;
    return item;
}

double visibleBottom(const Band& band) {
    double bottom = 0;
    for (const Element& element : band.elements) {
        if (element.visible)
            bottom = std::max(bottom, element.rect.bottom());
    }
    return bottom;
}

bool printBand(Band& band, const PrintContext& context, Printed& printed) {
    if (band.beforePrint && !band.beforePrint(band, context))
        return false;
    printed.height = band.shrink ? std::min(band.height, visibleBottom(band)) : band.height;
    for (const Element& element : band.elements) {
        if (!element.visible)
            continue;
        PageItem item = itemOf(element, band, context);
        if (element.kind == ItemKind::Text && element.wordWrap) {
            const double needed = wrappedHeight(element.text, element.font, element.rect.width());
            item.rect.setHeight(std::max(element.rect.height(), needed));
            printed.height = std::max(printed.height, element.rect.top() + needed);
        } else if (element.kind == ItemKind::Text) {
            fitText(item.text, item.font, item.rect.width());
        }
        printed.items.push_back(std::move(item));
    }
    return true;
}

// The band, its passes and its children, in print order.
void printChain(Band& band, PrintContext context, std::vector<Printed>& out) {
    if (!band.enabled)
        return;
    for (int pass = 1; pass <= band.repeat; ++pass) {
        context.pass = pass;
        Printed printed;
        if (printBand(band, context, printed))
            out.push_back(std::move(printed));
    }
    context.pass = 0;
    for (Band& child : band.children)
        printChain(child, context, out);
}

double heightOf(const std::vector<Printed>& chain) {
    double height = 0;
    for (const Printed& printed : chain)
        height += printed.height;
    return height;
}

void recaptionBand(Band& band, const std::function<QString(int)>& entryText) {
    for (Element& element : band.elements) {
        if (element.number >= 101 && element.number <= 219)
            element.text = entryText(element.number - 101);
    }
    for (Band& child : band.children)
        recaptionBand(child, entryText);
}

// Places printed bands on the pages of a model.
class Pager {
public:
    Pager(Report& report, PageModel& model) : report_(report), model_(model) {
        const QSizeF paper = report.page.paperUnits();
        const QMarginsF& margins = report.page.marginsMm;
        left_ = margins.left() * UnitsPerMm;
        top_ = margins.top() * UnitsPerMm;
        footerTop_ = paper.height() - margins.bottom() * UnitsPerMm;
        if (report.pageFooter.enabled)
            footerTop_ -= report.pageFooter.height;
    }

    void startPage() {
        model_.pages.emplace_back();
        y_ = top_;
        hasBody_ = false;
        PrintContext context;
        context.page = pageNumber();
        std::vector<Printed> header;
        printChain(report_.pageHeader, context, header);
        column_ = 0;
        place(header);
        columnTop_ = y_;
        startColumn();
    }

    // The column header at the top of the current column.
    void startColumn() {
        PrintContext context;
        context.page = pageNumber();
        std::vector<Printed> header;
        printChain(report_.columnHeader, context, header);
        place(header);
    }

    void finishPage() {
        PrintContext context;
        context.page = pageNumber();
        std::vector<Printed> footer;
        printChain(report_.pageFooter, context, footer);
        y_ = footerTop_;
        column_ = 0;
        place(footer);
    }

    // Body bands that go together: on a new page when they do not fit the
    // rest of this one (unless the page holds no body yet).
    void placeBody(std::vector<Printed>& bands) {
        if (hasBody_ && y_ + heightOf(bands) > footerTop_ + 0.01) {
            if (column_ + 1 < std::max(1, report_.columns)) {
                ++column_;
                y_ = columnTop_;
                startColumn();
            } else {
                finishPage();
                startPage();
            }
        }
        place(bands);
        hasBody_ = true;
    }

    int pageNumber() const { return int(model_.pages.size()); }

private:
    void place(std::vector<Printed>& bands) {
        Page& page = model_.pages.back();
        const double x = left_ + column_ * (report_.columnWidth() + report_.columnGap);
        for (Printed& printed : bands) {
            for (PageItem& item : printed.items) {
                item.rect.translate(x, y_);
                page.items.push_back(std::move(item));
            }
            y_ += printed.height;
        }
    }

    Report& report_;
    PageModel& model_;
    double left_ = 0;
    double top_ = 0;
    double footerTop_ = 0;
    double y_ = 0;
    double columnTop_ = 0; // below the page header
    int column_ = 0;
    bool hasBody_ = false;
};

} // namespace

double Report::bodyWidth() const {
    return page.paperUnits().width() -
           (page.marginsMm.left() + page.marginsMm.right()) * UnitsPerMm;
}

double Report::columnWidth() const {
    const int n = std::max(1, columns);
    return (bodyWidth() - (n - 1) * columnGap) / n;
}

void Report::recaption(const std::function<QString(int entry)>& entryText) {
    for (Band* band : {&pageHeader, &columnHeader, &detail, &summary, &pageFooter})
        recaptionBand(*band, entryText);
}

PageModel Report::layout() {
    PageModel model;
    model.setup = page;
    model.title = title;
    Pager pager(*this, model);
    pager.startPage();
    for (int record = 0; record < recordCount; ++record) {
        PrintContext context;
        context.page = pager.pageNumber();
        context.record = record;
        std::vector<Printed> bands;
        printChain(detail, context, bands);
        pager.placeBody(bands);
    }
    PrintContext context;
    context.page = pager.pageNumber();
    std::vector<Printed> summaryBands;
    printChain(summary, context, summaryBands);
    for (Printed& printed : summaryBands) {
        std::vector<Printed> one;
        one.push_back(std::move(printed));
        pager.placeBody(one);
    }
    pager.finishPage();
    return model;
}

} // namespace output
