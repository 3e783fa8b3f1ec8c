#pragma once

#include "output/listwriter.h"

namespace output {

class PlainTextFields;

// "&Text-Datei": asks for the file of each class (the proposed name, the
// overwrite question) and writes the results, entry-list or certificate
// file in code page 1252. Characters the code page cannot hold are
// replaced, and a warning names the texts that changed.
class TextFileWriter : public ListWriter {
public:
    bool produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) override;
    QStringList writtenFiles() const override { return written_; }

    // The folder the next save dialog starts in; the folder of each file
    // chosen becomes the next one.
    void setFolder(const QString& folder) { folder_ = folder; }
    const QString& folder() const { return folder_; }

    // The file's lines for a job (without saving).
    static QStringList lines(const ListJob& job, store::RegattaViews& views,
                             PlainTextFields& plain);

private:
    QString folder_;
    QStringList written_;
};

} // namespace output
