#include "output/outputs.h"

#include "output/listkind.h"
#include "output/listsettings.h"
#include "output/printedlist.h"
#include "output/table/htmlfilewriter.h"
#include "output/table/textfilewriter.h"

namespace output {

namespace {

bool printable(const ListKind& kind) {
    return kind.print != nullptr;
}

} // namespace

const QList<OutputKind>& outputs() {
    static const QList<OutputKind> all = {
        {Output::Preview,
         QStringLiteral("Vorschau"),
         QStringLiteral("BtnDrPrev"),
         QStringLiteral("&Vorschau"),
         {},
         {},
         true,
         false,
         printable},
        // "&Datei" is the menu's.
        {Output::Print,
         QStringLiteral("Druck"),
         QStringLiteral("BtnDrDruck"),
         QStringLiteral("D&rucken"),
         {},
         {},
         true,
         false,
         printable},
        // "Ko&pien" has the P.
        {Output::Pdf, QStringLiteral("PDF-Datei"), QStringLiteral("BtnDrPDF"),
         QStringLiteral("PD&F-Datei"), QStringLiteral("pdf"), QStringLiteral("als PDF-Datei"), true,
         false, printable,
         []() -> std::unique_ptr<ListWriter> {
             return std::make_unique<PdfListWriter>(programListSettings());
         }},
        {Output::Text, QStringLiteral("Text-Datei"), QStringLiteral("BtnDrDatei"),
         QStringLiteral("&Text-Datei"), QStringLiteral("text"),
         QStringLiteral("als Text-Datei (Tabulator-getrennt, Windows-1252)"), false, true,
         [](const ListKind& kind) { return kind.text != nullptr; },
         []() -> std::unique_ptr<ListWriter> { return std::make_unique<TextFileWriter>(); }},
        {Output::Html, QStringLiteral("HTML-Datei"), QStringLiteral("BtnDrHTML"),
         QStringLiteral("&HTML-Datei"), QStringLiteral("html"), QStringLiteral("als HTML-Datei"),
         false, true, [](const ListKind& kind) { return kind.html != nullptr; },
         []() -> std::unique_ptr<ListWriter> {
             return std::make_unique<HtmlFileWriter>(programListSettings());
         }},
    };
    return all;
}

const OutputKind& outputKind(Output output) {
    // The list is in the order of the enum.
    return outputs()[int(output)];
}

} // namespace output
