#include "output/listwriter.h"

#include "output/printedlist.h"
#include "output/table/htmlfilewriter.h"
#include "output/table/textfilewriter.h"

namespace output {

std::unique_ptr<ListWriter> makeListWriter(Output output) {
    switch (output) {
    case Output::Pdf:
        return std::make_unique<PdfListWriter>(programListSettings());
    case Output::Preview:
    case Output::Print:
        return nullptr;
    case Output::Html:
        return std::make_unique<HtmlFileWriter>(programListSettings());
    case Output::Text:
        return std::make_unique<TextFileWriter>();
    }
    return nullptr;
}

QString outputName(Output output) {
    switch (output) {
    case Output::Preview:
        return QStringLiteral("Vorschau");
    case Output::Print:
        return QStringLiteral("Druck");
    case Output::Pdf:
        return QStringLiteral("PDF-Datei");
    case Output::Text:
        return QStringLiteral("Text-Datei");
    case Output::Html:
        return QStringLiteral("HTML-Datei");
    }
    return QString();
}

} // namespace output
