#include "app/dialogs/entryimportdialog.h"

#include "app/widgets/dialogplace.h"
#include "exchange/entryimportpresenter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

EntryImportDialog::EntryImportDialog(exchange::EntryImportPresenter& presenter, QWidget* parent)
    : QDialog(parent), presenter_(presenter), explanation_(new QPlainTextEdit),
      map_(new QTreeWidget), check_(new QCheckBox(QStringLiteral("&Plausibilitätsprüfung beim "
                                                                 "Import "))),
      start_(new QPushButton(QStringLiteral("&Weiter"))),
      editMap_(new QPushButton(QStringLiteral("&Ini-Datei"))) {
    setObjectName(QStringLiteral("TMeldeImp"));
    setWindowTitle(QStringLiteral("Meldedaten aus CSV-Datei importieren . . ."));

    explanation_->setObjectName(QStringLiteral("MemoMeldeImp"));
    explanation_->setAccessibleName(QStringLiteral("Erklärung"));
    explanation_->setReadOnly(true);
    explanation_->setTabChangesFocus(true);
    explanation_->setMaximumHeight(explanation_->fontMetrics().lineSpacing() * 9);

    map_->setObjectName(QStringLiteral("LBoxMeldeImp"));
    map_->setAccessibleName(QStringLiteral("Feldfolge und Feldname"));
    map_->setHeaderLabels({QStringLiteral("Feldfolge"), QStringLiteral("Feldname")});
    map_->setRootIsDecorated(false);
    map_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    map_->setMinimumHeight(map_->fontMetrics().lineSpacing() * 12);

    check_->setObjectName(QStringLiteral("cbPlausiMeldeImp"));
    start_->setObjectName(QStringLiteral("BtnWeiter"));
    start_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"));
    cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    editMap_->setObjectName(QStringLiteral("BtnIniDatei"));
    editMap_->setToolTip(QStringLiteral("Die Spaltenzuordnung im Text-Editor bearbeiten"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(editMap_);
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation_);
    layout->addWidget(map_, 1);
    layout->addWidget(check_);
    layout->addLayout(buttons);
    resize(520, 480);

    connect(start_, &QPushButton::clicked, this, [this] {
        choice_ = Start;
        accept();
    });
    connect(editMap_, &QPushButton::clicked, this, [this] {
        choice_ = EditMap;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    keepDialogPlace(this, QStringLiteral("MeldeImp"), true);
}

void EntryImportDialog::showPresenter() {
    explanation_->setPlainText(presenter_.explanation());
    map_->clear();
    for (const QString& line : presenter_.mapLines()) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        auto* item = new QTreeWidgetItem(map_, {parts.value(1), parts.value(2)});
        item->setTextAlignment(0, Qt::AlignCenter);
    }
    check_->setChecked(presenter_.plausibility());
    editMap_->setEnabled(presenter_.canEditMap());
    start_->setFocus();
}

EntryImportDialog::Choice EntryImportDialog::choose() {
    choice_ = Cancelled;
    showPresenter();
    exec();
    presenter_.setPlausibility(check_->isChecked());
    return choice_;
}

} // namespace app
