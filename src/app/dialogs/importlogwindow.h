#pragma once

#include "exchange/importlog.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;

namespace store {
class Ui;
}

namespace app {

// "Fehlerprotokoll für Meldedaten-Import": the doubts of the last entry
// import, always on top, until it is closed; printed or saved as text.
class ImportLogWindow : public QDialog {
    Q_OBJECT
public:
    ImportLogWindow(store::Ui& ui, QPrinter& printer, QWidget* parent = nullptr);

    // Shows the log of an import made at the time given, in the order
    // chosen ("Sortiert nach": sail number or the file's line).
    void showLog(const QList<exchange::ImportLogEntry>& entries, const QString& timestamp);
    // What "Drucken" prints: heading, timestamp, column heads, lines.
    QString printText() const;

private:
    void print();
    void fill();

    store::Ui& ui_;
    QPrinter& printer_;
    QLabel* timestamp_;
    QPlainTextEdit* lines_;
    QComboBox* order_;
    QList<exchange::ImportLogEntry> entries_;
    QStringList log_;
};

} // namespace app
