#pragma once

#include <QDialog>
#include <QStringList>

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

    // Shows the lines of an import made at the time given.
    void showLog(const QStringList& lines, const QString& timestamp);
    // What "Drucken" prints: heading, timestamp, column heads, lines.
    QString printText() const;

private:
    void print();

    store::Ui& ui_;
    QPrinter& printer_;
    QLabel* timestamp_;
    QPlainTextEdit* lines_;
    QStringList log_;
};

} // namespace app
