/*
 * Builds the page header of the race-committee sheets on top of the admin page header.
 * buildAdminPageHeader gives the title and one or two class-name lines. Under them, a row of
 * fields to be filled in by hand is spread evenly across the body width. addHandField draws each
 * field as its label and an underline, plus the text after the gap when the label has one.
 */
#include "output/sheets/sheetheader.h"

#include "output/admin/adminpageheader.h"
#include "output/admin/classnamelines.h"
#include "output/engine/reportfont.h"

#include "store/classtable.h"

#include <QRegularExpression>

namespace output {

void addHandField(Band& band, const QString& name, const QRectF& room, const QString& label,
                  const FontSpec& font) {
    // A label with a gap ("Start der Wettfahrt:      Uhr") is written in
    // the gap; any other after the label.
    static const QRegularExpression gap(QStringLiteral(" {3,}"));
    const QRegularExpressionMatch match = gap.match(label);
    const QString before = match.hasMatch() ? label.left(match.capturedStart()) : label;
    const double labelWidth = textWidth(before, font) + 4;
    // The underline sits 3 units above the bottom of the room and starts 4 units past the measured
    // label text.
    const double lineY = room.bottom() - 3;
    if (!match.hasMatch()) {
        band.addText(name, QRectF(room.left(), room.top(), labelWidth, room.height()), label, font);
        band.addLine(name + QStringLiteral("Line"), QPointF(room.left() + labelWidth, lineY),
                     QPointF(room.right() - 8, lineY), 0.5);
        return;
    }
    const QString after = label.mid(match.capturedEnd());
    const double afterWidth = textWidth(after, font) + 4;
    band.addText(name, QRectF(room.left(), room.top(), labelWidth, room.height()), before, font);
    // With a text after the gap, the line stops 12 units plus that text's width short of the right
    // edge. This leaves 4 units before the text, which itself ends 8 units short of the edge.
    band.addLine(name + QStringLiteral("Line"), QPointF(room.left() + labelWidth, lineY),
                 QPointF(room.right() - 12 - afterWidth, lineY), 0.5);
    band.addText(name + QStringLiteral("After"),
                 QRectF(room.right() - 8 - afterWidth, room.top(), afterWidth, room.height()),
                 after, font);
}

double buildSheetHeader(Report& report, const SheetHeader& header) {
    const double width = report.bodyWidth();
    // A second class-name line counts only when it exists and is not empty; it also selects the
    // taller header height.
    const bool twoLines = header.classNames.size() > 1 && !header.classNames[1].isEmpty();
    AdminPageHeader page;
    page.title = header.title;
    page.lines = {{QStringLiteral("Classes1"), header.classNames.value(0)}};
    if (twoLines)
        page.lines << AdminHeaderLine{QStringLiteral("Classes2"), header.classNames[1]};
    page.timestamp = header.timestamp;
    page.pageWord = header.pageWord;
    // The hand fields start 2 units under the height the admin header took.
    const double row = buildAdminPageHeader(report, page) + 2;
    Band& h = report.pageHeader;
    h.height = twoLines ? header.heightTwoLines : header.height;
    const FontSpec fieldFont{10, false, false};
    const int count = int(header.fields.size());
    for (int i = 0; i < count; ++i) {
        // Each field gets an equal slot 20 high; four fields across a width of 600 are 150 wide
        // each. With no fields the loop does not run.
        const double slot = width / count;
        addHandField(h, QStringLiteral("Field%1").arg(i + 1), QRectF(i * slot, row, slot, 20),
                     header.fields[i], fieldFont);
    }
    return h.height;
}

// Numbers that are not class numbers are skipped; the names keep the order of the chosen list.
QStringList chosenClassNameLines(const store::ClassTable& classes, const QList<int>& chosen) {
    QStringList names;
    for (int n : chosen) {
        if (store::ClassTable::isClassNumber(n))
            names << classes[n].name.trimmed();
    }
    return classNameLines(names);
}

} // namespace output
