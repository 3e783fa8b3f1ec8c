#pragma once

#include "output/engine/pagemodel.h"
#include "output/listsettings.h"
#include "output/listwriter.h"

#include <QPointer>

class QPrinter;
class QWidget;

namespace app {

// The print tab's preview: the pages in the toolkit's print preview on the
// program's printer, from where they can be printed too.
void showPreview(QWidget* parent, QPrinter& printer, const output::PageModel& model);

// Prints the pages on the program's printer, `copies` times. False when the
// printer could not be used.
bool printPages(QPrinter& printer, const output::PageModel& model, int copies);

// The print tab's "&Vorschau" and "&Drucken" for the output run of the list
// model: each list shown in the preview, or printed with the chosen copies.
class PreviewListWriter : public output::ListWriter {
public:
    PreviewListWriter(QWidget* parent, QPrinter& printer, output::ListSettings settings);
    bool produce(const output::ListJob& job, store::RegattaViews& views, store::Ui& ui) override;
    void setSettings(const output::ListSettings& settings) override { settings_ = settings; }

private:
    QPointer<QWidget> parent_;
    QPrinter& printer_;
    output::ListSettings settings_;
};

class PrintListWriter : public output::ListWriter {
public:
    PrintListWriter(QPrinter& printer, output::ListSettings settings);
    bool produce(const output::ListJob& job, store::RegattaViews& views, store::Ui& ui) override;
    void setSettings(const output::ListSettings& settings) override { settings_ = settings; }

private:
    QPrinter& printer_;
    output::ListSettings settings_;
};

} // namespace app
