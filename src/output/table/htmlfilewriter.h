#pragma once

#include "output/listkind.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

namespace output {

// "&HTML-Datei": writes the entry list (12) or the results list of each
// class as a web page in code page 1252, asking for the file as the text
// files do.
class HtmlFileWriter : public ListWriter {
public:
    explicit HtmlFileWriter(ListSettings settings) : settings_(std::move(settings)) {}
    bool produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) override;
    QStringList writtenFiles() const override { return written_; }
    void setSettings(const ListSettings& settings) override { settings_ = settings; }

    void setFolder(const QString& folder) { folder_ = folder; }

    // The page's lines for a job (without saving); empty for a list that
    // has no page.
    QStringList lines(const ListJob& job, store::RegattaViews& views, store::Ui& ui) const;

private:
    ListSettings settings_;
    QString folder_;
    QStringList written_;
};

// The bodies of the pages: the entry list of a class and its results list.
std::optional<HtmlBody> htmlEntryListBody(const ListJob& job, const ListSettings& settings,
                                          store::RegattaViews& views, store::Ui& ui);
std::optional<HtmlBody> htmlResultsBody(const ListJob& job, const ListSettings& settings,
                                        store::RegattaViews& views, store::Ui& ui);

// The file name the save dialog proposes: the list kind's prefix ("Mel_",
// "Erg_"), the class name and ".htm".
QString htmlFileName(int listType, const QString& className);

} // namespace output
