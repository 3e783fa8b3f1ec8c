/*
 * Builds the bands under a results list and its page footer. buildSummary fills the summary band
 * with the code legend. It then adds child bands for the race protocol figures, the class notes
 * and the product line, in that order. buildPageFooter places the advertising graphic and then the
 * web address with its QR code. The second step narrows the graphic's element, so the graphic must
 * be placed first.
 */
#include "output/results/resultsbands.h"
#include "store/version.h"

#include "output/engine/qrcode.h"
#include "output/engine/reportfont.h"
#include "output/engine/reportgraphics.h"

namespace output {

namespace {

// Shared fonts: small for the legend, figures and captions, plain and bold for texts and headings.
const FontSpec small{7, false, false};
const FontSpec plain{8, false, false};
const FontSpec bold{8, true, false};

const QString productLine = QStringLiteral("Vindrella   Version ") + store::productVersion();

// One row of the protocol table: the vocabulary entry of its label and a pointer to the
// ListRaceData field its cells show, so one loop prints every row.
struct RaceDataRow {
    int entry;
    QString ListRaceData::*value;
};

// Race times add date, start, first finish and end, and wind data adds direction, strength and
// course length. Average speed needs both. Current is added only when some other row exists and
// the class is scored as YardstickCurrent. With both options off there are no rows, and
// addRaceData prints nothing.
std::vector<RaceDataRow> raceDataRows(const ResultsList& list) {
    std::vector<RaceDataRow> rows;
    if (list.raceTimes) {
        rows.push_back({39, &ListRaceData::date});
        rows.push_back({40, &ListRaceData::start});
        rows.push_back({41, &ListRaceData::firstFinish});
        rows.push_back({42, &ListRaceData::end});
    }
    if (list.windData) {
        rows.push_back({43, &ListRaceData::windDirection});
        rows.push_back({44, &ListRaceData::windStrength});
        rows.push_back({45, &ListRaceData::courseLength});
    }
    if (list.raceTimes && list.windData)
        rows.push_back({46, &ListRaceData::averageSpeed});
    if (!rows.empty() && list.scoredAs == store::ScoringKind::YardstickCurrent)
        rows.push_back({47, &ListRaceData::current});
    return rows;
}

std::vector<int> printedRaces(const ResultsList& list) {
    if (list.listType == 131)
        return {list.singleRace};
    return list.races;
}

// One column per race: the figures of its protocol, row by row.
void addRaceData(Band& summary, const ResultsList& list, double width) {
    // The table needs at least one row and one race; otherwise no child band is added.
    const std::vector<RaceDataRow> rows = raceDataRows(list);
    const std::vector<int> races = printedRaces(list);
    if (rows.empty() || races.empty())
        return;
    Band& band = summary.addChild(QStringLiteral("RaceData"), 0);
    const double labelWidth = 170;
    const double step = 12;
    // Race columns share the width right of the 170-wide label column, each at most 70. Example:
    // width 540 and 10 races give (540 - 170) / 10 = 37.
    const double columnWidth = std::min(70.0, (width - labelWidth) / double(races.size()));
    band.addText(QStringLiteral("RaceDataHead"), QRectF(0, 2, labelWidth, step), list.heading(Heading::Race),
                 bold);
    for (size_t i = 0; i < races.size(); ++i) {
        const QString race = QString::number(races[i]);
        band.addText(QStringLiteral("RaceDataHead_") + race,
                     QRectF(labelWidth + double(i) * columnWidth, 2, columnWidth - 4, step),
                     list.heading(Heading::RacePrefix) + race, bold, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first figure row starts at 16, below the 2 top, the 12-high heading row and a 2 gap; the
    // rule runs one unit above it across every column.
    double y = 2 + step + 2;
    band.addLine(QStringLiteral("RaceDataRule"), {0, y - 1},
                 {labelWidth + double(races.size()) * columnWidth, y - 1}, 0.5);
    for (const RaceDataRow& row : rows) {
        const QString entry = QString::number(row.entry);
        band.addText(QStringLiteral("RaceData") + entry, QRectF(0, y, labelWidth, step),
                     list.heading(row.entry), small);
        for (size_t i = 0; i < races.size(); ++i) {
            // raceData is indexed by race number minus one, so column i shows the protocol of
            // races[i], not of the i-th race.
            const ListRaceData& data = list.raceData[size_t(races[i] - 1)];
            band.addText(QStringLiteral("RaceData%1_%2").arg(entry).arg(races[i]),
                         QRectF(labelWidth + double(i) * columnWidth, y, columnWidth - 4, step),
                         data.*row.value, small, Qt::AlignRight | Qt::AlignVCenter);
        }
        y += step;
    }
    // The band was added with height 0 and takes its height here, from the last row's bottom plus
    // 6.
    band.height = y + 6;
}

// 17 mm: a phone reads it from a notice board at arm's length.
constexpr double QrSide = 64;
// The gap between the QR code and its text, and between the text and the footer graphic.
constexpr double QrGap = 6;

// Where the results are published, at the bottom right of every page: the
// address and its QR code, so a reader at the notice board takes the
// results along on the phone. An advertising graphic keeps the rest of the
// footer's width.
void addWebAddress(Report& report, const ResultsList& list) {
    // When qrCodeImage gives a null image, the footer is left as it was.
    const QImage code = qrCodeImage(list.webAddress);
    if (code.isNull())
        return;
    Band& band = report.pageFooter;
    const double width = report.bodyWidth();
    const QString caption = list.english ? QStringLiteral("Results online:")
                                         : QStringLiteral("Ergebnisse im Internet:");
    // The text column is the wider of caption and address plus 4, but at most half the body width.
    const double textWide = std::min(
        width / 2, std::max(textWidth(caption, small), textWidth(list.webAddress, plain)) + 4);
    band.enabled = true;
    // The footer grows to fit the code plus 4 but never shrinks; code and texts are placed against
    // its bottom.
    band.height = std::max(band.height, QrSide + 4);
    const double top = band.height - QrSide;
    // An existing Footer graphic keeps its height. It is moved to the band's bottom and ends 2 ×
    // QrGap plus the text width before the code.
    if (Element* footer = band.find(QStringLiteral("Footer")))
        footer->rect = QRectF(0, band.height - footer->rect.height(),
                              width - QrSide - 2 * QrGap - textWide, footer->rect.height());
    band.addImage(QStringLiteral("QrCode"), QRectF(width - QrSide, top, QrSide, QrSide), code);
    const double x = width - QrSide - QrGap - textWide;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    band.addText(QStringLiteral("QrCaption"), QRectF(x, top + QrSide / 2 - 14, textWide, 14),
                 caption, small, right);
    band.addText(QStringLiteral("QrAddress"), QRectF(x, top + QrSide / 2, textWide, 14),
                 list.webAddress, plain, right);
}

} // namespace

// The band is printed only when notes are chosen and the class notes are not blank; the text wraps
// in the width right of the 72-wide label.
void addNotesBand(Band& summary, const ResultsList& list, double width) {
    if (!list.notes || list.classNotes.trimmed().isEmpty())
        return;
    Band& band = summary.addChild(QStringLiteral("Notes"), 24);
    band.addText(QStringLiteral("NotesLabel"), QRectF(0, 4, 70, 14), list.heading(Heading::RemarksLabel), bold,
                 Qt::AlignLeft | Qt::AlignTop);
    band.addText(QStringLiteral("NotesText"), QRectF(72, 4, width - 72, 14), list.classNotes, plain,
                 Qt::AlignLeft | Qt::AlignTop)
        .wordWrap = true;
}

// The product line is centred in its measured width, and its frame reaches 15 further on each
// side.
void addProductBand(Band& summary, double width) {
    Band& band = summary.addChild(QStringLiteral("Product"), 34);
    const double textWide = textWidth(productLine, small) + 4;
    const double left = (width - textWide) / 2;
    band.addText(QStringLiteral("Product"), QRectF(left, 12, textWide, 14), productLine, small,
                 Qt::AlignHCenter | Qt::AlignVCenter);
    band.addBox(QStringLiteral("ProductFrame"), QRectF(left - 15, 10, textWide + 30, 18), 0.5);
}

// The legend band is 33 high when a code occurred and 7 when none did. '\r' separators become
// newlines for the wrapped text, and the child bands follow in a fixed order.
void buildSummary(Report& report, const ResultsList& list) {
    const double width = report.bodyWidth();
    Band& legend = report.summary;
    const bool anyCode = !list.legend.trimmed().isEmpty();
    legend.height = anyCode ? 33 : 7;
    if (anyCode) {
        QString text = list.legend;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        legend
            .addText(QStringLiteral("Legend"), QRectF(0, 6, width * 0.6, 24), text, small,
                     Qt::AlignLeft | Qt::AlignTop)
            .wordWrap = true;
    }
    addRaceData(legend, list, width);
    addNotesBand(legend, list, width);
    addProductBand(legend, width);
}

// addWebAddress looks up the Footer element that addFooterGraphic places, so the graphic must come
// first.
void buildPageFooter(Report& report, const ResultsList& list) {
    addFooterGraphic(report, list.footer);
    addWebAddress(report, list);
}

} // namespace output
