#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace output {

class ListWriter;
struct ListKind;

// The ways a list leaves the program. Pdf is the printed list written to a
// PDF file; it is offered wherever the preview is.
enum class Output { Preview, Print, Pdf, Text, Html };

// One way a list leaves the program, as the print tab (its button), the
// print model (whether a list offers it) and `vindrella-cli list` (its
// option) know it. A new output is a writer and one entry in outputs().
struct OutputKind {
    Output output;
    QString name;    // "PDF-Datei", as messages name it
    QString button;  // the print tab's button, "BtnDrPDF"
    QString caption; // its caption with the access key, "PD&F-Datei"
    // `vindrella-cli list --pdf FILE`; empty: not on the command line.
    QString option;
    QString optionHelp;
    bool printed = false; // the printed list: on screen, on paper or as PDF
    bool text = false;    // a file of text ("-" on the command line: standard output)
    // Whether a list offers this output.
    bool (*offeredBy)(const ListKind& kind) = nullptr;
    // The writer, shared by the print tab and the command line; null for
    // the program's own (the preview and the printer, made by the window).
    std::unique_ptr<ListWriter> (*writer)() = nullptr;
};

// Every output, in the order of the print tab's buttons.
const QList<OutputKind>& outputs();
const OutputKind& outputKind(Output output);

// The printed list: on screen, on paper or as a PDF.
inline bool isPrinted(Output output) {
    return outputKind(output).printed;
}

} // namespace output
