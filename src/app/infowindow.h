#pragma once

#include <QDialog>

namespace app {

// "Inf&o...": the program's name and version.
class InfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit InfoWindow(QWidget* parent = nullptr);

    static QString versionText(); // "Version 0.1.0"
};

} // namespace app
