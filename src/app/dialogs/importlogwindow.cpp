/*
 * Shows, sorts and prints the error log of an entry import in a non-modal window that stays on
 * top. showLog() stores the entries and timestamp, and fill() turns them into text lines in the
 * order the combo chooses. Switching the order therefore redraws without new data. print() sends
 * the lines through QTextDocument to a printer or a PDF file. When the print dialog names a file
 * in another format, it instead saves them as a Windows-1252 text file the user picks.
 */
#include "app/dialogs/importlogwindow.h"

#include "app/widgets/dialogplace.h"
#include "store/safewriter.h"
#include "store/settings.h"
#include "store/textencoding.h"
#include "store/ui.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace app {

namespace {

const QString heading =
    QStringLiteral("   Segel-Nr      Land      Segler                       Hinweis");

} // namespace

ImportLogWindow::ImportLogWindow(store::Ui& ui, QPrinter& printer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), ui_(ui), printer_(printer),
      timestamp_(new QLabel), lines_(new QPlainTextEdit), order_(new QComboBox) {
    setObjectName(QStringLiteral("TMeldeImpProt"));
    setWindowTitle(QStringLiteral("Fehlerprotokoll für Meldedaten-Import"));
    // Non-modal, so the main window stays usable while the log is open on top of it.
    setModal(false);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* head = new QLabel(heading);
    head->setFont(fixed);
    auto* top = new QHBoxLayout;
    top->addWidget(head);
    top->addStretch();
    top->addWidget(timestamp_);

    lines_->setObjectName(QStringLiteral("LBoxMeldeImpProt"));
    lines_->setAccessibleName(QStringLiteral("Hinweise"));
    lines_->setReadOnly(true);
    lines_->setTabChangesFocus(true);
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines_->setFont(fixed);
    // The columns of the heading: sail number, country, sailor, note.
    lines_->setTabStopDistance(QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')) * 10);

    order_->setObjectName(QStringLiteral("CbMeldeImpSort"));
    order_->addItems({QStringLiteral("Segel-Nr"), QStringLiteral("Zeile der CSV-Datei")});
    auto* orderLabel = new QLabel(QStringLiteral("S&ortiert nach"));
    orderLabel->setBuddy(order_);
    order_->setAccessibleName(QStringLiteral("Sortiert nach"));
    // A new order refills from the stored entries_.
    connect(order_, &QComboBox::currentIndexChanged, this, &ImportLogWindow::fill);

    auto* close = new QPushButton(QStringLiteral("&Schließen"));
    close->setObjectName(QStringLiteral("BtnSchliessen"));
    auto* print = new QPushButton(QStringLiteral("&Drucken"));
    print->setObjectName(QStringLiteral("BtnDrucken"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(orderLabel);
    buttons->addWidget(order_);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lines_, 1);
    layout->addLayout(buttons);
    resize(760, 360);

    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(print, &QPushButton::clicked, this, &ImportLogWindow::print);
    keepDialogPlace(this, store::importLogWindowKey, true);
}

void ImportLogWindow::showLog(const QList<exchange::ImportLogEntry>& entries,
                              const QString& timestamp) {
    entries_ = entries;
    timestamp_->setText(timestamp);
    fill();
    show();
    raise();
}

void ImportLogWindow::fill() {
    // Index 1 sorts by CSV line; index 0 or any other by sail number.
    log_ = exchange::importLogLines(entries_, order_->currentIndex() == 1
                                                  ? exchange::LogOrder::Line
                                                  : exchange::LogOrder::SailNumber);
    // log_ keeps these lines so printText() prints the order that is shown.
    lines_->setPlainText(log_.join(QLatin1Char('\n')));
}

QString ImportLogWindow::printText() const {
    // The timestamp is pushed right by eight tabs; every line, the last included, ends with CR LF.
    QStringList text = {QStringLiteral("FEHLERPROTOKOLL - Meldedatenimport"),
                        QString(8, QLatin1Char('\t')) + timestamp_->text(),
                        QStringLiteral("  Seg-Nr\tLand\tSegler\t\tHinweis"), QStringLiteral(" ")};
    text += log_;
    return text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void ImportLogWindow::print() {
    // A file name left from an earlier print-to-file is cleared so the dialog opens on the
    // printer.
    printer_.setOutputFileName(QString());
    QPrintDialog dialog(&printer_, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A printer, or the PDF file the dialog named.
    if (printer_.outputFileName().isEmpty() || printer_.outputFormat() == QPrinter::PdfFormat) {
        QTextDocument document;
        document.setDefaultFont(lines_->font());
        document.setPlainText(printText());
        document.print(&printer_);
        // The next list goes to the printer again, not into this file.
        printer_.setOutputFileName(QString());
        return;
    }
    // Print to file: the text itself, as a file the user names.
    printer_.setOutputFileName(QString());
    store::FileDialog save;
    save.title = QStringLiteral("Drucken in Datei: ");
    save.filter = QStringLiteral("Text-Datei (*.txt)|*.txt");
    save.defaultExtension = QStringLiteral("txt");
    const QString name = ui_.saveFileName(save);
    if (name.isEmpty())
        return;
    QString unmappable;
    // Characters without a Windows-1252 code are collected in unmappable so the user can be told
    // after a successful write.
    const QByteArray bytes =
        store::encodeText(printText(), store::TextEncoding::Cp1252, false, &unmappable);
    QString error;
    // A write error is reported on its own; the unmappable warning then does not appear.
    if (!store::SafeWriter::writeFile(name, bytes, &error))
        ui_.message(store::Icon::Error, error, store::Buttons::Ok);
    else if (!unmappable.isEmpty())
        ui_.message(store::Icon::Warning,
                    QStringLiteral("Diese Zeichen gibt es in der Datei nicht; sie stehen dort als "
                                   "\"?\":\r") +
                        unmappable,
                    store::Buttons::Ok);
}

} // namespace app
