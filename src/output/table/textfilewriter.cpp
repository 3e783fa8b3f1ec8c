#include "output/table/textfilewriter.h"

#include "output/engine/pdfoutput.h"
#include "output/listfilesave.h"
#include "output/listkind.h"
#include "output/table/plaintext.h"
#include "output/table/textfiles.h"
#include "store/ui.h"

namespace output {

using store::Buttons;
using store::Icon;

QString textFileName(int listType, const QString& className) {
    const ListKind* kind = listKind(listType);
    return proposedFileName(kind ? kind->filePrefix : QStringLiteral("Erg_"), className,
                            QStringLiteral(".txt"));
}

QStringList TextFileWriter::lines(const ListJob& job, store::RegattaViews& views,
                                  PlainTextFields& plain) {
    const ListKind* kind = listKind(job.listType);
    return kind && kind->text ? kind->text(job, views, plain) : QStringList();
}

bool TextFileWriter::produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) {
    store::FileDialog dialog;
    dialog.title = QStringLiteral("Text-Datei Speichern unter...");
    dialog.filter = QStringLiteral("Text-Datei (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
    dialog.defaultExtension = QStringLiteral("txt");
    dialog.initialFolder = folder_;
    dialog.fileName = textFileName(job.listType, job.classSlot.name.trimmed());
    PlainTextFields plain;
    const QString file = saveListFile(
        ui, dialog, QStringLiteral("Text-Datei"),
        [&] { return cp1252Lines(lines(job, views, plain)); }, folder_);
    if (file.isEmpty())
        return false;
    written_ << file;
    if (!plain.changed().isEmpty())
        ui.message(Icon::Warning,
                   QStringLiteral("Einige Zeichen gibt es in der Text-Datei (Zeichensatz "
                                  "Windows-1252) nicht; sie wurden durch ähnliche Buchstaben oder "
                                  "\"?\" ersetzt in:") +
                       "\r" + plain.changed().join(QLatin1Char('\r')),
                   Buttons::Ok);
    return true;
}

} // namespace output
