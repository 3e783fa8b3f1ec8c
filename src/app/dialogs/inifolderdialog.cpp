/*
 * Wraps store::IniFolderChooser in a window: a line edit with the folder, a "..." button that
 * opens the folder browser, and "Übernehmen"/"Abbrechen" buttons. Each call of choose() creates
 * the chooser anew, so the other slots depend on choose() having run first. Typing, browsing and
 * applying each change the chooser, and showState() then copies its folder text and whether
 * applying is allowed back into the controls. The dialog is accepted only when the chooser's
 * apply() reports that the folder was moved.
 */
#include "app/dialogs/inifolderdialog.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using store::IniFolderChooser;

IniFolderDialog::IniFolderDialog(store::Ui& ui, store::IniLocation& location, QWidget* parent)
    : QDialog(parent), ui_(ui), location_(location), folder_(new QLineEdit),
      apply_(new QPushButton(QStringLiteral("Übernehmen"))) {
    setObjectName(QStringLiteral("DlgIniOrdner"));
    setWindowTitle(IniFolderChooser::title());

    auto* info = new QLabel(IniFolderChooser::infoText());
    info->setWordWrap(true);

    folder_->setObjectName(QStringLiteral("EdIniOrdner"));
    folder_->setMinimumWidth(360);
    auto* browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Ordner suchen"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Aktueller Ordner:")));
    row->addWidget(folder_, 1);
    row->addWidget(browse);
    auto* box = new QGroupBox(IniFolderChooser::label());
    box->setLayout(row);

    apply_->setObjectName(QStringLiteral("BtnUebernehmen"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(box);
    layout->addLayout(buttons);

    // textEdited fires only for the user's own edits, not for the setText in showState(), so the
    // chooser is never fed back its own text.
    connect(folder_, &QLineEdit::textEdited, this, [this](const QString& text) {
        chooser_->setFolderText(text);
        showState();
    });
    connect(browse, &QToolButton::clicked, this, &IniFolderDialog::browse);
    connect(apply_, &QPushButton::clicked, this, &IniFolderDialog::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

IniFolderDialog::~IniFolderDialog() = default;

bool IniFolderDialog::choose() {
    // A fresh chooser for each call replaces the previous one, so nothing typed in an earlier,
    // cancelled run carries over.
    chooser_ = std::make_unique<IniFolderChooser>(ui_, location_);
    showState();
    return exec() == QDialog::Accepted;
}

void IniFolderDialog::browse() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, IniFolderChooser::label(), chooser_->folderText());
    // An empty result means the folder browser was cancelled, and the folder shown stays as it
    // was.
    if (folder.isEmpty())
        return;
    // The browser returns '/' separators; converting them shows the path the way the platform
    // writes it, for example with backslashes on Windows.
    chooser_->setFolderText(QDir::toNativeSeparators(folder));
    showState();
}

void IniFolderDialog::apply() {
    const bool moved = chooser_->apply();
    showState();
    // When apply() returns false the window stays open, with the field and the button refreshed
    // from the chooser's state.
    if (moved)
        accept();
}

void IniFolderDialog::showState() {
    // The text is compared first, so that setText does not reset the cursor and selection while
    // the user is typing text the chooser already holds.
    if (folder_->text() != chooser_->folderText())
        folder_->setText(chooser_->folderText());
    apply_->setEnabled(chooser_->applyEnabled());
}

} // namespace app
