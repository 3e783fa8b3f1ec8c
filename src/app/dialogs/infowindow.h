#pragma once

#include <QDialog>

namespace app {

// "Inf&o...": the program's name and version.
class InfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit InfoWindow(QWidget* parent = nullptr);

    static QString versionText(); // "Version 4.6aP"
};

} // namespace app
