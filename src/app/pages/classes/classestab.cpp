#include "app/pages/classes/classestab.h"

#include "app/widgets/focuslater.h"
#include "app/widgets/gridbinding.h"
#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"
#include "app/widgets/navigator.h"
#include "app/widgets/viewmodel.h"
#include "entry/classespresenter.h"
#include "entry/classkinds.h"
#include "scoring/teamresult.h"
#include "store/view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

using Command = entry::ClassesPresenter::Command;

namespace {

struct HeaderField {
    const char* field;
    const char* caption;
    int width; // characters
};

constexpr HeaderField headerFields[] = {
    {"RegName", "Name der &Veranstaltung", 40},
    {"RegDatum", "D&atum", 18},
    {"WfLeiter", "&Wettfahrt-Leiter", 30},
    {"SchiedsrName", "&Obmann des Schiedsgerichts", 30},
};

QString markOf(const QVariant& flag) {
    return flag.toBool() || flag.toInt() != 0 ? QStringLiteral("\u2714") : QString();
}

// The grid's columns: captions as the panel's, flags as a mark, the
// factor with its two decimals.
QList<ViewModel::Column> gridColumns() {
    const auto centre = Qt::AlignCenter;
    auto text = [](const char* field, const char* caption, Qt::Alignment alignment = {}) {
        return ViewModel::Column{
            QLatin1String(field), QString::fromUtf8(caption), false, {}, alignment};
    };
    auto flag = [centre](const char* field, const char* caption) {
        return ViewModel::Column{QLatin1String(field), QString::fromUtf8(caption), false, markOf,
                                 centre};
    };
    return {
        text("KlNr", "KlNr", centre),
        text("KlName", " Klassen-Name"),
        text("W_Art", " Wertungs-Art"),
        text("E_Art", " Ergebnis-Art"),
        text("Pkt_System", "Pkt-Syst", centre),
        flag("RL_Wert", "RL-W"),
        {QStringLiteral("Q_Fakt"), QStringLiteral("RL-F"), false,
         &entry::ClassesPresenter::factorText, centre},
        text("Msch_St", "Msch", centre),
        flag("Jahrgang", "Jahrg"),
        text("Kl_Art", "Pri/Sek", centre),
        flag("ReserveS", "Team-W"),
        flag("GR_Wert", "GR-W"),
        flag("ReserveB", "MO-F"),
        text("Anz_Segler", "Segler", centre),
    };
}

int charWidth(const QWidget* widget, int characters) {
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('M')) * characters / 2 +
           widget->fontMetrics().horizontalAdvance(QLatin1Char('x')) * characters / 2 + 12;
}

// A label with its control: the caption (access key included) names the
// control for the keyboard and for a screen reader.
QLabel* labelFor(QWidget* control, const QString& caption) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    control->setAccessibleName(QString(caption).remove(QLatin1Char('&')).trimmed());
    return label;
}

void setText(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
        field->setCursorPosition(0);
    }
}

} // namespace

ClassesTab::ClassesTab(entry::ClassesPresenter& presenter, store::Ui& ui, QAction* remarkAction,
                       QWidget* parent)
    : QWidget(parent), presenter_(presenter), ui_(ui) {
    setObjectName(QStringLiteral("KlassenTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildHeader());
    layout->addWidget(buildClassPanel(remarkAction));
    layout->addWidget(buildRemarkPanel());
    buildGrid();
    // The navigator's keys work in the grid too: Einfg there starts a class.
    navigator_->setKeyScope(grid_);
    layout->addWidget(grid_, 1);
    connectPanel();
    showState();
    showGrid();
    showRemark(presenter.isRemarkShown());
}

// --- building --------------------------------------------------------------------

QWidget* ClassesTab::buildHeader() {
    header_ = new QWidget;
    header_->setObjectName(QStringLiteral("PanelRegatta"));
    auto* grid = new QGridLayout(header_);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    for (const HeaderField& each : headerFields) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("Ed") + QLatin1String(each.field));
        field->setProperty("field", QLatin1String(each.field));
        field->setMaxLength(each.width);
        field->setMinimumWidth(charWidth(field, each.width * 2 / 3));
        QLabel* label = labelFor(field, QString::fromUtf8(each.caption));
        field->installEventFilter(this);
        headerFields_ << field;
        // The jury chairman is kept but not shown.
        if (QLatin1String(each.field) == QLatin1String("SchiedsrName")) {
            field->hide();
            label->hide();
            continue;
        }
        grid->addWidget(label, 0, column);
        grid->addWidget(field, 1, column);
        grid->setColumnStretch(column, each.width);
        ++column;
    }
    return header_;
}

QWidget* ClassesTab::buildClassPanel(QAction* remarkAction) {
    classPanel_ = new QGroupBox(QStringLiteral("Wertungs-Klassen"));
    classPanel_->setObjectName(QStringLiteral("PanelKlassen"));
    auto* panel = new QVBoxLayout(classPanel_);

    auto* tools = new QHBoxLayout;
    navigator_ = new Navigator(QStringLiteral("NavKlassen"));
    navigator_->setButtonsShown(Navigator::editButtons);
    navigator_->setKeyScope(classPanel_);
    tools->addWidget(navigator_);
    auto* remarkButton = new QToolButton;
    remarkButton->setObjectName(QStringLiteral("BtnKlBemerk"));
    remarkButton->setDefaultAction(remarkAction);
    remarkButton->setFocusPolicy(Qt::NoFocus);
    remarkButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addWidget(remarkButton);
    tools->addStretch(1);
    panel->addLayout(tools);

    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("EdKlNr"));
    number_->setMaxLength(3);
    number_->setAlignment(Qt::AlignRight);
    number_->setMaximumWidth(charWidth(number_, 4));
    setHint(number_, QStringLiteral("Nummer der Wertungsklasse eingeben."));
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("EdKlName"));
    name_->setMaxLength(25);
    name_->setMinimumWidth(charWidth(name_, 16));
    setHint(name_, QStringLiteral("Name der Wertungsklasse eingeben."));
    scoringKind_ = new QComboBox;
    scoringKind_->setObjectName(QStringLiteral("Combo_WArt"));
    scoringKind_->addItems(entry::scoringKinds());
    setHint(scoringKind_, QStringLiteral("Bitte die geplante Wertungsart wählen."));
    resultKind_ = new QComboBox;
    resultKind_->setObjectName(QStringLiteral("Combo_EArt"));
    resultKind_->addItems(entry::resultKinds());
    setHint(resultKind_,
            QStringLiteral("Bitte die gplante Ergebnisart wählen. Uhrzeit nur innerhalb eines "
                           "Tages. Mehrtägige Wfn mit Stoppuhr (max. Wf-Länge: 99 Stunden)."));
    pointSystem_ = new QComboBox;
    pointSystem_->setObjectName(QStringLiteral("ComboPSyst"));
    pointSystem_->addItems(entry::pointSystems());
    setHint(pointSystem_, QStringLiteral("Das Punktsystem (Low-Point-System oder "
                                         "Bonuspunkt-System) für diese Klasse wählen."));
    rulesEdition_ = new QComboBox;
    rulesEdition_->setObjectName(QStringLiteral("ComboWRegeln"));
    rulesEdition_->addItems(store::editionCaptions());
    setHint(rulesEdition_,
            QStringLiteral("Nach welcher Ausgabe der Wettfahrtregeln wird die Klasse gewertet?  "
                           "Programm-Standard wertet wie bisher."));
    penaltyPercent_ = new QSpinBox;
    penaltyPercent_->setObjectName(QStringLiteral("SpinStrafe"));
    penaltyPercent_->setRange(store::RacingRules::MinPenaltyPercent,
                              store::RacingRules::MaxPenaltyPercent);
    setHint(penaltyPercent_, QStringLiteral("Strafe für ZFP und SCP in Prozent der Punkte für "
                                            "DNF (Regel 44.3(c); ohne Angabe der Ausschreibung "
                                            "20)."));
    a53_ = new QCheckBox;
    a53_->setObjectName(QStringLiteral("ChBoxA53"));
    setHint(a53_, QStringLiteral("Regel A5.3: Boote ohne Zieldurchgang bekommen die Zahl der "
                                 "Boote im Startgebiet + 1 Punkte."));
    rankingList_ = new QCheckBox;
    rankingList_->setObjectName(QStringLiteral("ChBoxRLWert"));
    setHint(rankingList_, QStringLiteral("Ranglisten-Wertung für diese Klasse?  Dies führt zur "
                                         "Berechnung von Ranglisten-Punkten."));
    rankingFactor_ = new QLineEdit;
    rankingFactor_->setObjectName(QStringLiteral("EdQFakt"));
    rankingFactor_->setMaxLength(4);
    rankingFactor_->setMaximumWidth(charWidth(rankingFactor_, 5));
    setHint(rankingFactor_,
            QStringLiteral("Ranglisten-Faktor  (z.B. 1,25)  für diese Klasse eingeben."));
    crewSize_ = new QSpinBox;
    crewSize_->setObjectName(QStringLiteral("ComboMsch"));
    crewSize_->setRange(1, 6);
    setHint(crewSize_, QStringLiteral("Mannschafts-Stärke dieser Klasse wählen."));
    birthYears_ = new QCheckBox;
    birthYears_->setObjectName(QStringLiteral("ChBoxJahrgang"));
    setHint(birthYears_,
            QStringLiteral("Geburtsjahrgang bzw. volles Geburtsdatum für diese Klasse?  Über "
                           "\"Optionen\" kann zwischen Jahrgang und Geburtsdatum gewählt werden."));
    primary_ = new QComboBox;
    primary_->setObjectName(QStringLiteral("ComboPriSek"));
    primary_->addItems({QStringLiteral("P"), QStringLiteral("S")});
    setHint(primary_, QStringLiteral("Ist dies eine Primär-Klasse (P) oder Sekundär-Klasse (S) ?  "
                                     "Sekundär-Klassen werden für Sekundärwertungen benötigt."));
    groupScoring_ = new QCheckBox;
    groupScoring_->setObjectName(QStringLiteral("ChBoxGRWert"));
    setHint(groupScoring_, QStringLiteral("Gruppen-Wertung für diese Klasse?  Dies führt zur "
                                          "Punkteberechnung nach den Regeln der "
                                          "Gruppen-Wertung."));
    finalSeries_ = new QCheckBox;
    finalSeries_->setObjectName(QStringLiteral("ChBoxMOF"));
    setHint(finalSeries_,
            QStringLiteral("Meisterschaftswertung mit Finale?  Dies führt zur Punkteberechnung "
                           "nach den Regeln der Meisterschaftsordnung des DSV gültig ab April "
                           "2006."));
    teamScoring_ = new QCheckBox;
    teamScoring_->setObjectName(QStringLiteral("ChBoxTeamW"));
    setHint(teamScoring_, QStringLiteral("Team-Wertung für diese Klasse?  In der Seglereingabe "
                                         "werden die Boote Teams zugewiesen. Die Teams segeln "
                                         "dann gegeneinander."));
    teamBest_ = new QSpinBox;
    teamBest_->setObjectName(QStringLiteral("SpinTeamBeste"));
    teamBest_->setRange(0, scoring::MaxTeamBestBoats);
    setHint(teamBest_, QStringLiteral("Teamwertung: Es zählen die besten Boote jedes Teams, "
                                      "Rangfolge nach der Summe (Nationenpreis).  0 = "
                                      "Durchschnitt nach Team-Streichern."));

    const QList<std::pair<QWidget*, QString>> controls = {
        {number_, "KlNr"},
        {name_, "Klassen-Name"},
        {scoringKind_, "Wertungs-Art"},
        {resultKind_, "Ergebnis-Art"},
        {pointSystem_, "Pkt-Syst"},
        {rankingList_, "RL-W"},
        {rankingFactor_, "RL-F"},
        {crewSize_, "Msch"},
        {birthYears_, "Jahrg"},
        {primary_, "P / S"},
        {groupScoring_, "GR-W"},
        {finalSeries_, "MO-F"},
        {teamScoring_, "Team-W"},
    };
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    for (int i = 0; i < controls.size(); ++i) {
        auto [control, caption] = controls[i];
        fields->addWidget(labelFor(control, caption), 0, i);
        fields->addWidget(control, 1, i,
                          qobject_cast<QCheckBox*>(control) ? Qt::AlignHCenter : Qt::Alignment());
    }
    // The racing rules below the points system.
    const QList<std::pair<QWidget*, QString>> rules = {
        {rulesEdition_, "Wettfahrtregeln"}, {penaltyPercent_, "Strafe %"}, {a53_, "A5.3"}};
    for (int i = 0; i < rules.size(); ++i) {
        auto [control, caption] = rules[i];
        fields->addWidget(labelFor(control, caption), 2, 4 + i);
        fields->addWidget(control, 3, 4 + i,
                          qobject_cast<QCheckBox*>(control) ? Qt::AlignHCenter : Qt::Alignment());
    }
    // How the teams count, under the last flags: the caption is wider than
    // a flag's column and must not widen it.
    const int flags = int(controls.size()) - 3;
    fields->addWidget(labelFor(teamBest_, QStringLiteral("Beste je Team")), 2, flags, 1, 3,
                      Qt::AlignRight);
    fields->addWidget(teamBest_, 3, flags, 1, 3, Qt::AlignRight);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(2, 2);
    fields->setColumnStretch(3, 2);
    panel->addLayout(fields);
    return classPanel_;
}

QWidget* ClassesTab::buildRemarkPanel() {
    remarkPanel_ = new QWidget;
    remarkPanel_->setObjectName(QStringLiteral("PanelRegBemerk"));
    auto* layout = new QGridLayout(remarkPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    remark_ = new QPlainTextEdit;
    remark_->setObjectName(QStringLiteral("MemoRegBemerk"));
    remark_->setTabChangesFocus(true);
    remark_->setMaximumHeight(remark_->fontMetrics().lineSpacing() * 5);
    setHint(remark_, QStringLiteral("Eine Bemerkung über den Verlauf der Regatta-Veranstaltung "
                                    "eingeben. Im Protokoll kann dies dann gedruckt werden."));
    remarkOk_ = new QPushButton(QStringLiteral("OK"));
    remarkOk_->setObjectName(QStringLiteral("BtnRegBemerkOk"));
    setHint(remarkOk_, QStringLiteral("Die eingegebene Bemerkung wird übernommen."));
    layout->addWidget(labelFor(remark_, QStringLiteral("Bemerkung zum Ablauf der Veranstaltung "
                                                       "...")),
                      0, 0);
    layout->addWidget(remark_, 1, 0);
    layout->addWidget(remarkOk_, 1, 1, Qt::AlignTop);
    return remarkPanel_;
}

void ClassesTab::buildGrid() {
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("cxGridKl"));
    model_ = new ViewModel(presenter_.view(), ui_, grid_);
    model_->setColumns(gridColumns());
    // A header click orders the classes by that column; the panel's
    // navigator walks them in the same order.
    model_->setHeaderClickHandler([this](const QString& field) { presenter_.sortBy(field); });
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(false);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { model_->sort(column); }); });
    grid_->setAccessibleName(QStringLiteral("Klassen"));
    setHint(grid_, QStringLiteral("Hier werden die eingegebenen Klassen-Daten angezeigt.  Klick "
                                  "auf Spaltenkopf = Sortierung."));
}

QList<QWidget*> ClassesTab::headerControls() const {
    return {header_};
}

QList<QWidget*> ClassesTab::classControls() const {
    return {classPanel_, grid_, remarkPanel_};
}

// --- wiring ----------------------------------------------------------------------

void ClassesTab::guarded(const std::function<void()>& command) {
    if (!showing_)
        runGuarded(ui_, command);
}

void ClassesTab::connectPanel() {
    entry::ClassesPresenter& p = presenter_;
    connect(&p, &entry::ClassesPresenter::changed, this, [this] {
        showState();
        showGrid();
    });
    connect(&p, &entry::ClassesPresenter::focusRequested, this, &ClassesTab::focusControl);
    connect(&p, &entry::ClassesPresenter::remarkShownChanged, this, &ClassesTab::showRemark);
    connect(navigator_, &Navigator::triggered, this, [this](Navigator::Button button) {
        guarded([&] { presenter_.run(Command(button)); });
    });
    number_->installEventFilter(this);
    rankingFactor_->installEventFilter(this);
    connect(number_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = number_->cursorPosition();
        guarded([&] { presenter_.typeNumber(text); });
        // The first digit typed into an empty list starts a new class, whose
        // empty number was shown meanwhile: the typing stays as it was.
        if (number_->text() != text)
            number_->setText(text);
        number_->setCursorPosition(cursor);
    });
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded([&] { presenter_.typeName(text); }); });
    connect(scoringKind_, &QComboBox::activated, this, [this] {
        guarded([&] { presenter_.chooseScoringKind(scoringKind_->currentText()); });
    });
    connect(resultKind_, &QComboBox::activated, this,
            [this] { guarded([&] { presenter_.chooseResultKind(resultKind_->currentText()); }); });
    connect(pointSystem_, &QComboBox::activated, this, [this] {
        guarded([&] { presenter_.choosePointSystem(pointSystem_->currentText()); });
    });
    connect(rulesEdition_, &QComboBox::activated, this,
            [this](int index) { guarded([&] { presenter_.chooseRulesEdition(index); }); });
    connect(penaltyPercent_, &QSpinBox::valueChanged, this, [this](int percent) {
        if (!showing_)
            guarded([&] { presenter_.leavePenaltyPercent(QString::number(percent)); });
    });
    connect(primary_, &QComboBox::activated, this,
            [this] { guarded([&] { presenter_.choosePrimary(primary_->currentText()); }); });
    connect(crewSize_, &QSpinBox::valueChanged, this,
            [this](int size) { guarded([&] { presenter_.setCrewSize(size); }); });
    connect(teamBest_, &QSpinBox::valueChanged, this,
            [this](int best) { guarded([&] { presenter_.setTeamBestBoats(best); }); });
    // The state change, not the click: a screen reader toggles the box.
    auto check = [this](QCheckBox* box, void (entry::ClassesPresenter::*set)(bool)) {
        connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
            if (!showing_)
                guarded([&] { (presenter_.*set)(on); });
        });
    };
    check(rankingList_, &entry::ClassesPresenter::setRankingList);
    check(birthYears_, &entry::ClassesPresenter::setBirthYears);
    check(groupScoring_, &entry::ClassesPresenter::setGroupScoring);
    check(finalSeries_, &entry::ClassesPresenter::setFinalSeries);
    check(teamScoring_, &entry::ClassesPresenter::setTeamScoring);
    check(a53_, &entry::ClassesPresenter::setA53);
    gridBinding_ =
        new GridBinding(grid_, model_,
                        {.chooseRow =
                             [this](int row) {
                                 presenter_.selectRow(row);
                                 return true;
                             },
                         .guard = [this](const std::function<void()>& step) { guarded(step); }});
    connect(remark_, &QPlainTextEdit::textChanged, this, [this] {
        guarded([&] {
            const QString kept = presenter_.typeRemark(remark_->toPlainText());
            if (kept != remark_->toPlainText()) {
                const QSignalBlocker quiet(remark_);
                remark_->setPlainText(kept);
                remark_->moveCursor(QTextCursor::End);
            }
        });
    });
    connect(remarkOk_, &QPushButton::clicked, this,
            [this] { guarded([&] { presenter_.acceptRemark(remark_->toPlainText()); }); });
}

// Leaving a field after a change runs its check; a refused value brings
// the focus back (the presenter asks for it).
bool ClassesTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == number_)
            guarded([&] { presenter_.leaveNumber(); });
        else if (watched == rankingFactor_ && rankingFactor_->isModified())
            guarded([&] {
                if (presenter_.leaveRankingFactor(rankingFactor_->text()))
                    rankingFactor_->setModified(false);
            });
        else if (auto* field = qobject_cast<QLineEdit*>(watched);
                 field && headerFields_.contains(field) && field->isModified())
            guarded([&] {
                field->setModified(false);
                presenter_.leaveHeaderField(field->property("field").toString(), field->text());
            });
    }
    return QWidget::eventFilter(watched, event);
}

// Asked for while the focus is leaving a field: a field still being typed
// in keeps what was typed. A request that comes in while another tab is in
// front is dropped: the keyboard stays on that tab.
void ClassesTab::focusControl(const QString& name) {
    focusLater(findChild<QWidget*>(name), {.unlessFocused = true, .onlyWhenShown = true});
}

// --- showing ---------------------------------------------------------------------

void ClassesTab::showState() {
    QScopedValueRollback<bool> quiet(showing_, true);
    const entry::ClassesPresenter& p = presenter_;
    for (QLineEdit* field : headerFields_)
        if (!field->hasFocus() || !field->isModified())
            setText(field, p.headerText(field->property("field").toString()));
    setText(number_, p.numberText());
    // While a name is typed its trailing blanks are not yet part of it.
    if (name_->text().trimmed() != p.text("KlName"))
        setText(name_, p.text("KlName"));
    scoringKind_->setCurrentIndex(scoringKind_->findText(p.text("W_Art")));
    resultKind_->setCurrentIndex(resultKind_->findText(p.text("E_Art")));
    pointSystem_->setCurrentIndex(pointSystem_->findText(p.text("Pkt_System")));
    primary_->setCurrentIndex(primary_->findText(p.text("Kl_Art")));
    const store::RacingRules rules = p.racingRules();
    // Empty like the other lists without a class, and for an edition of a
    // newer version.
    const bool known = p.hasClasses() && rules.edition != store::RulesEdition::Unknown;
    rulesEdition_->setCurrentIndex(known ? int(rules.edition) : -1);
    penaltyPercent_->setValue(rules.penaltyPercent);
    a53_->setChecked(rules.a53);
    // Percentage and A5.3 belong to an edition.
    penaltyPercent_->setEnabled(rules.byEdition());
    a53_->setEnabled(rules.byEdition());
    if (!rankingFactor_->isModified())
        setText(rankingFactor_, p.rankingFactorText());
    crewSize_->setValue(std::max(1, p.crewSize()));
    rankingList_->setChecked(p.isChecked("RL_Wert"));
    birthYears_->setChecked(p.isChecked("Jahrgang"));
    groupScoring_->setChecked(p.isChecked("GR_Wert"));
    finalSeries_->setChecked(p.isChecked("ReserveB"));
    teamScoring_->setChecked(p.isChecked("ReserveS"));
    teamBest_->setValue(p.teamBestBoats());
    teamBest_->setEnabled(p.isChecked("ReserveS"));
    navigator_->setState(Navigator::stateOf(p.view()));
}

// The grid shows the view itself; only its current row follows the
// class in the panel (the class being inserted is the grid's last row).
void ClassesTab::showGrid() {
    if (gridBinding_)
        gridBinding_->showCurrentRow();
}

void ClassesTab::showRemark(bool shown) {
    remarkPanel_->setVisible(shown);
    const QSignalBlocker quiet(remark_);
    remark_->setPlainText(shown ? presenter_.remarkText() : QString());
    // The remark is added to: the cursor waits at its end.
    remark_->moveCursor(QTextCursor::End);
}

} // namespace app
