/*
 * Builds the dialog for the group formation wizard. Each kind of panel gets one stacked page, and
 * several wizard panel numbers may map to the same page. Changes to the radio groups, spin boxes
 * and check box go to the wizard as they happen. The wizard's changed signal drives refresh().
 * refresh() picks the page for wizard.panel(), copies the wizard's values into the controls, and
 * sets the header, the buttons and the focus. The wizard's closed signal ends the dialog.
 */
#include "app/pages/groups/groupwizarddialog.h"

#include "app/widgets/dialogplace.h"
#include "app/widgets/enterastab.h"
#include "app/widgets/fieldlabel.h"
#include "app/widgets/hint.h"
#include "app/widgets/radiogroups.h"
#include "entry/groupwizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// Wrapped text anchored top left, used for questions and explanations.
QLabel* textLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A page with one text label, held at the top by the trailing stretch.
QWidget* explanation(const QString& text) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QLabel* label = textLabel(text);
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

// The range is inclusive at both ends.
QSpinBox* spin(const char* name, int from, int to) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(from, to);
    return box;
}

// These buttons are not auto-default, so Enter goes to next_, which refresh() makes the default
// button.
QPushButton* button(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    setHint(b, hint);
    return b;
}

// The pairing texts follow the pairing_ button ids 0 to 2. The wizard's pairing numbers are these
// ids plus one, so pairing 2 is "B mit R - G mit Y".
const QString pairings[] = {QStringLiteral("B mit G    -    R mit Y"),
                            QStringLiteral("B mit R    -    G mit Y"),
                            QStringLiteral("B mit Y    -    G mit R")};

} // namespace

GroupWizardDialog::GroupWizardDialog(entry::GroupWizard& wizard, QWidget* parent)
    : QDialog(parent), wizard_(wizard) {
    setObjectName(QStringLiteral("DlgGrup"));
    setWindowTitle(QStringLiteral("Gruppen bilden für Gruppenwertung"));
    header_ = new QLabel;
    header_->setObjectName(QStringLiteral("LblGrKopf"));
    QFont bold = header_->font();
    bold.setBold(true);
    // The header is 1.2 times the label's point size, so 9 pt becomes 10.8 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    header_->setFont(bold);
    pages_ = new QStackedWidget;

    // Button ids follow the order of the choices: 0 is the Meander system and 1 the fixed letters,
    // which matches setFixedKind(id == 1).
    kind_ = new QButtonGroup(this);
    addPanel({1},
             choicePanel(QStringLiteral("Welche Art der Gruppenbildung soll verwendet werden?"),
                         {QStringLiteral("Wechselnde Gruppenzuordnung der Boote nach dem "
                                         "Meandersystem."),
                          QStringLiteral("Feste Zuordnung der Boote zu den Gruppen B, G, R "
                                         "und Y.")},
                         kind_, {"RBtnGrMeander", "RBtnGrFest"}));

    // Two to four planned groups.
    groups_ = spin("SpinEdGrZahl", 2, 4);
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* row = new QHBoxLayout;
        row->addWidget(labelFor(groups_, QStringLiteral("Anzahl der geplanten Gruppen")));
        row->addWidget(groups_);
        row->addStretch();
        layout->addLayout(row);
        layout->addWidget(textLabel(
            QStringLiteral("Für jede Gruppe wird eine Primärklasse mit dem Kennzeichen "
                           "\"Gruppenwertung (Gr-W)\" benötigt, für das Gesamtergebnis über alle "
                           "Gruppen eine Sekundärklasse mit diesem Kennzeichen.")));
        layout->addStretch();
        addPanel({2}, page);
    }

    assignment_ = new QButtonGroup(this);
    // Wizard panels 11 and 12 share this page with the choice between automatic and manual
    // assignment.
    addPanel({11, 12}, choicePanel(QStringLiteral("Wie soll die Gruppenbildung geschehen?"),
                                   {QStringLiteral("Automatische Gruppenzuordnung der Boote."),
                                    QStringLiteral("Manuelle Gruppenzuordnung der Boote.")},
                                   assignment_, {"RBtnGrAutomatisch", "RBtnGrManuell"}));
    addPanel({3}, explanation(QStringLiteral(
                      "Die Boote werden in der Reihenfolge ihres Qualifikations-Rangs (Spalte "
                      "\"Quali\") nach dem Meandersystem auf die Gruppen verteilt: 1, 2, 3, 3, "
                      "2, 1, 1, 2, ...\n\nMit \"Beenden\" wird die Gruppeneinteilung "
                      "durchgeführt.")));
    addPanel({4}, explanation(QStringLiteral(
                      "Die Boote werden in der Reihenfolge ihres Qualifikations-Rangs (Spalte "
                      "\"Quali\") nach dem Meandersystem auf die vier Gruppen B, G, R und Y "
                      "verteilt.\n\nJe zwei Gruppen segeln zusammen in einer der beiden "
                      "Primärklassen; welche, bestimmen die Gruppenpaare im nächsten Schritt.")));
    pairing_ = new QButtonGroup(this);
    // Panels 5 and 13 share the pairing choice; the group ids are 0 to 2.
    addPanel({5, 13}, choicePanel(QStringLiteral("Welche Gruppen sollen in der nächsten "
                                                 "Wettfahrt zusammen segeln?"),
                                  {pairings[0], pairings[1], pairings[2]}, pairing_,
                                  {"RBtnGrPaare1", "RBtnGrPaare2", "RBtnGrPaare3"}));
    addPanel({6}, explanation(QStringLiteral(
                      "Die Boote werden in der Reihenfolge ihres Rangs im Gesamtergebnis "
                      "(Spalte \"Rang\") nach dem Meandersystem neu auf die Gruppen "
                      "verteilt.\n\nDie Ergebnisse der bisher gewerteten Wettfahrten werden "
                      "fixiert und bleiben unverändert.")));
    regroup_ = new QButtonGroup(this);
    addPanel({7}, choicePanel(QStringLiteral("Was soll geändert werden?"),
                              {QStringLiteral("Neue Gruppenpaare für die nächste Wettfahrt "
                                              "bilden? (normaler Vorgang) "),
                               QStringLiteral("Neue Einteilung der Gruppen B, G, R, Y ? "
                                              "(frühestens nach 6 Wettfahrten sinnvoll)")},
                              regroup_, {"RBtnGrNeuePaare", "RBtnGrNeueGruppen"}));
    addPanel({8}, explanation(QStringLiteral(
                      "Die Boote werden in der Reihenfolge ihres Rangs im Gesamtergebnis auf "
                      "eine Goldgruppe und eine Silbergruppe verteilt.\n\nDie Ergebnisse der "
                      "bisher gewerteten Wettfahrten werden fixiert; die Boote der Silbergruppe "
                      "folgen im Gesamtergebnis auf die Boote der Goldgruppe.")));

    // Primary class numbers range from 1 to 15. The gold group gets 2 to 200 boats.
    goldClass_ = spin("SpinEdGrGoldKl", 1, 15);
    silverClass_ = spin("SpinEdGrSilberKl", 1, 15);
    goldBoats_ = spin("SpinEdGrGoldZahl", 2, 200);
    {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        form->addRow(labelFor(goldClass_, QStringLiteral("Primärklassen-Nr. für Goldgruppe")),
                     goldClass_);
        form->addRow(labelFor(silverClass_, QStringLiteral("Primärklassen-Nr. für Silbergruppe")),
                     silverClass_);
        form->addRow(labelFor(goldBoats_, QStringLiteral("Anzahl Boote für Goldgruppe")),
                     goldBoats_);
        addPanel({9}, page);
    }
    warningOff_ = new QCheckBox(QStringLiteral("Diese Warnung nicht mehr zeigen."));
    warningOff_->setObjectName(QStringLiteral("ChBoxGrWarnung"));
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        QLabel* text = textLabel(QStringLiteral(
            "Eine Änderung der Gruppeneinteilung kann nicht mehr rückgängig gemacht "
            "werden!\n\nDie Ergebnisse der bisher gewerteten Wettfahrten werden fixiert. "
            "Sichern Sie die Regatta vorher unter einem anderen Namen, wenn Sie die bisherige "
            "Einteilung aufbewahren möchten."));
        layout->addWidget(text);
        layout->addWidget(warningOff_);
        layout->addStretch();
        // Panel 10 holds the warning with its check box to stop showing it.
        addPanel({10}, page);
    }
    addPanel({14}, explanation(QStringLiteral(
                       "Nach \"Beenden\" tragen Sie in der Spalte \"Gruppe\" für jedes Boot "
                       "seine Gruppe B, G, R oder Y ein.\n\nSind alle Boote eingeteilt, "
                       "schließen Sie die Einteilung mit dem Schalter \"Ende der Manuellen "
                       "Gruppenbildung.\" ab.")));
    addPanel({15}, explanation(QStringLiteral(
                       "Nach \"Beenden\" tragen Sie in der Spalte \"P-Kl\" für jedes Boot die "
                       "Primärklasse seiner Gruppe ein.\n\nSind alle Boote eingeteilt, "
                       "schließen Sie die Einteilung mit dem Schalter \"Ende der Manuellen "
                       "Gruppenbildung.\" ab.")));

    back_ = button("BtnGrZurueck", QStringLiteral("Zurück"),
                   QStringLiteral("Zurück zum vorherigen Dialog-Schritt."));
    next_ = button("BtnGrWeiter", QStringLiteral("Weiter"),
                   QStringLiteral("Weiter zum nächsten Dialog-Schritt."));
    cancel_ = button("BtnGrAbbrechen", QStringLiteral("Abbrechen"),
                     QStringLiteral("Dialog wird ohne Verarbeitung abgebrochen."));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addSpacing(16);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    // A choice reaches the wizard only when it is clicked. The setChecked calls in refresh() do
    // not emit idClicked, so refresh() does not echo into the wizard.
    connect(kind_, &QButtonGroup::idClicked, this,
            [this](int id) { wizard_.setFixedKind(id == 1); });
    connect(assignment_, &QButtonGroup::idClicked, this,
            [this](int id) { wizard_.setManual(id == 1); });
    connect(pairing_, &QButtonGroup::idClicked, this,
            [this](int id) { wizard_.setPairing(id + 1); });
    // The header is read again because the wizard's header follows this choice.
    connect(regroup_, &QButtonGroup::idClicked, this, [this](int id) {
        wizard_.setNewLetters(id == 1);
        header_->setText(wizard_.header());
    });
    // valueChanged also fires for values set in code, which is why refresh() blocks these four
    // spin boxes while it writes to them.
    connect(groups_, &QSpinBox::valueChanged, this, [this](int n) { wizard_.setPlannedGroups(n); });
    connect(goldClass_, &QSpinBox::valueChanged, this, [this](int n) { wizard_.setGoldClass(n); });
    connect(silverClass_, &QSpinBox::valueChanged, this,
            [this](int n) { wizard_.setSilverClass(n); });
    connect(goldBoats_, &QSpinBox::valueChanged, this, [this](int n) { wizard_.setGoldBoats(n); });
    connect(warningOff_, &QCheckBox::toggled, this, [this](bool on) { wizard_.setWarningOff(on); });
    // Back and Cancel call the wizard's slots directly; Next goes through next().
    connect(back_, &QPushButton::clicked, &wizard_, &entry::GroupWizard::back);
    connect(next_, &QPushButton::clicked, this, &GroupWizardDialog::next);
    connect(cancel_, &QPushButton::clicked, &wizard_, &entry::GroupWizard::cancel);
    connect(&wizard_, &entry::GroupWizard::changed, this, &GroupWizardDialog::refresh);
    // Only the wizard's closing ends the dialog. A Cancelled outcome rejects it and any other
    // outcome accepts it, so exec() in the tab returns in both cases.
    connect(&wizard_, &entry::GroupWizard::closed, this, [this] {
        if (wizard_.outcome() == entry::GroupWizard::Outcome::Cancelled)
            reject();
        else
            accept();
    });
    setMinimumWidth(660);
    EnterAsTab::install(this);
    tabToCheckedRadio(this);
    keepDialogPlace(this, QStringLiteral("DlgGrup"), false);
    // The first refresh shows the wizard's starting panel before the dialog appears.
    refresh();
}

// The page is added to the stack once and mapped from every given panel number. A number given
// again maps to the latest page.
QWidget* GroupWizardDialog::addPanel(const QList<int>& panels, QWidget* page) {
    pages_->addWidget(page);
    for (int panel : panels)
        panels_[panel] = page;
    return page;
}

// Each radio button's id is its index in choices, which the idClicked handlers and refresh() rely
// on. If names is shorter, names.value(i) gives an empty object name.
QWidget* GroupWizardDialog::choicePanel(const QString& question, const QStringList& choices,
                                        QButtonGroup* group, const QStringList& names) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(question));
    for (int i = 0; i < choices.size(); ++i) {
        auto* choice = new QRadioButton(choices[i]);
        choice->setObjectName(names.value(i));
        group->addButton(choice, i);
        layout->addWidget(choice);
    }
    layout->addStretch();
    return page;
}

QWidget* GroupWizardDialog::currentPanel() const {
    return pages_->currentWidget();
}

void GroupWizardDialog::next() {
    wizard_.next();
}

// The wizard's state into the controls: the panel, its header, its presets
// and the buttons.
void GroupWizardDialog::refresh() {
    // A panel number without a page leaves the whole dialog unchanged, its controls included.
    const auto it = panels_.find(wizard_.panel());
    if (it == panels_.end())
        return;
    // Blocking keeps the spin boxes from writing the presets back into the wizard while they are
    // copied out of it.
    const QSignalBlocker quietGroups(groups_);
    const QSignalBlocker quietGold(goldClass_);
    const QSignalBlocker quietSilver(silverClass_);
    const QSignalBlocker quietBoats(goldBoats_);
    kind_->button(wizard_.fixedKind() ? 1 : 0)->setChecked(true);
    assignment_->button(wizard_.manual() ? 1 : 0)->setChecked(true);
    // The wizard's pairing must be 1 to 3 here to match the ids 0 to 2.
    pairing_->button(wizard_.pairing() - 1)->setChecked(true);
    regroup_->button(wizard_.newLetters() ? 1 : 0)->setChecked(true);
    groups_->setValue(wizard_.plannedGroups());
    // Class numbers below 1, such as 0, show as 1, the spin boxes' minimum.
    goldClass_->setValue(qMax(1, wizard_.goldClass()));
    silverClass_->setValue(qMax(1, wizard_.silverClass()));
    goldBoats_->setValue(wizard_.goldBoats());
    warningOff_->setChecked(wizard_.warningOff());

    // This is compared before switching, so focus moves only when the page really changes or
    // nothing has focus.
    const bool changedPanel = pages_->currentWidget() != it->second;
    pages_->setCurrentWidget(it->second);
    header_->setText(wizard_.header());
    back_->setEnabled(wizard_.backEnabled());
    // The default button's caption becomes "Beenden" on the finishing panel.
    next_->setText(wizard_.finishing() ? QStringLiteral("Beenden") : QStringLiteral("Weiter"));
    next_->setDefault(true);
    if (changedPanel || !focusWidget()) {
        // The first control of the panel, else "Weiter".
        QWidget* first = it->second->nextInFocusChain();
        // The page's next widget in the focus chain counts only if it lies inside the page and
        // takes focus. An explanation page holds just a label that takes no focus, so focus goes
        // to "Weiter".
        const bool inside =
            first && it->second->isAncestorOf(first) && first->focusPolicy() != Qt::NoFocus;
        (inside ? first : static_cast<QWidget*>(next_))->setFocus();
    }
}

} // namespace app
