/*
 * Builds the "Info" box as a fixed-size window. A 64-pixel program icon sits on the left. Beside
 * it are the name in a larger bold font, the version line and a three-line description, stacked
 * and pushed to the top. A single OK button below closes the window by accepting it.
 */
#include "app/dialogs/infowindow.h"

#include "app/frame/startup.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

InfoWindow::InfoWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InfoWindow"));
    setWindowTitle(QStringLiteral("Info"));

    auto* icon = new QLabel;
    icon->setPixmap(QIcon(QStringLiteral(":/icons/vindrella.png")).pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(QStringLiteral("Vindrella"));
    QFont big = name->font();
    // The name's font is 1.6 times the label's default point size, and bold. A 9-point default,
    // for example, becomes 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(versionText());
    version->setObjectName(QStringLiteral("InfoVersion"));
    auto* about =
        new QLabel(QStringLiteral("Auswertung von Segel- und Surfregatten:\n"
                                  "Klassen, Meldungen, Wettfahrt-Protokolle, Ergebnisse,\n"
                                  "Wertungsläufe und Ergebnislisten."));

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(about);
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // SetFixedSize makes the window exactly as large as its contents need, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// This is static, so the text can be had without opening the window. It is "Version " followed by
// whatever productVersion() returns.
QString InfoWindow::versionText() {
    return QStringLiteral("Version ") + productVersion();
}

} // namespace app
