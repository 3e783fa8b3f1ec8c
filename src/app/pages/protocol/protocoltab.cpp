/*
 * Builds the race protocol tab: a class-number panel, a group box of line edits, a status combo, a
 * current-factor spin box and a remark editor, plus a read-only grid over the presenter's view.
 * User input goes one way into the presenter through guarded calls: typeField while typing,
 * leaveField on focus out, navigator commands, the status choice and the remark. The presenter's
 * changed, unitsChanged, countsShownChanged and focusRequested signals come back to showState,
 * showUnits, showCounts and focusControl. The showing_ flag is raised during showState and makes
 * guarded drop every input, so text written while showing never reaches the presenter again.
 */
#include "app/pages/protocol/protocoltab.h"

#include "app/widgets/classnumberfield.h"
#include "app/widgets/fieldlabel.h"
#include "app/widgets/focuslater.h"
#include "app/widgets/gridbinding.h"
#include "app/widgets/guarded.h"
#include "app/widgets/hint.h"
#include "app/widgets/navigator.h"
#include "app/widgets/viewmodel.h"
#include "entry/protocolpresenter.h"
#include "store/view.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

using Command = entry::ProtocolPresenter::Command;
using entry::CourseUnit;
using entry::WindUnit;

namespace {

const QString currentHint =
    QStringLiteral("Strom-Geschwindigkeit (km/h) bei Fluss-Regatten. Die Stromstärke wird in der "
                   "Schabrod-Yardstick-Formel  berücksichtigt.");
const QString factorHint =
    QStringLiteral("Mit dem Stromfaktor wird der Einfluß des Stromes in der Schabrod-Stromformel "
                   "gewichtet. Sinnvolle Faktoren: 0,75 bis 1,00.");

// The ampersand marks W as the access key. Knots breaks out of the switch to the final return, and
// so does any value outside the three cases.
QString windCaption(WindUnit unit) {
    switch (unit) {
    case WindUnit::MetresPerSecond:
        return QStringLiteral("&Wind (m/s)");
    case WindUnit::Beaufort:
        return QStringLiteral("&Wind (Bft)");
    case WindUnit::Knots:
        break;
    }
    return QStringLiteral("&Wind (kn)");
}

// Every unit other than kilometres, nautical miles included, gets the "sm" caption.
QString courseCaption(CourseUnit unit) {
    return unit == CourseUnit::Kilometres ? QStringLiteral("Ba&hn (km)")
                                          : QStringLiteral("Ba&hn (sm)");
}

// Pairs of view field name and header text. Each wind and course unit has its own column;
// showUnits hides all but the one matching the presenter's unit, and hides StromG while the
// current is not shown.
const QList<ViewModel::Column> gridColumns = {
    {"WfNr", "Wf"},
    {"WfArt", "Wf-Status"},
    {"StartDatum", "Wf-Datum"},
    {"WfStart", "Start"},
    {"ZielErster", "Ziel 1."},
    {"WfEnde", "Ende"},
    {"WindStaerke", "Wind (Bft)"},
    {"WindSt", "Wind (m/s)"},
    {"WindStKn", "Wind (kn)"},
    {"WindRichtung", "Wd-Richt."},
    {"BahnLaenge", "Bahn (sm)"},
    {"BahnL", "Bahn (km)"},
    {"MGeschw", "Geschw. (kn)"},
    {"StromG", "Strom (km/h)"},
    {"SegGemeldet", "gemeldet"},
    {"SegGestartet", "gestartet"},
    {"SegGezeitet", "gezeitet"},
    {"WfBemerkung", "Bemerkung"},
};

} // namespace

ProtocolTab::ProtocolTab(entry::ProtocolPresenter& presenter, store::Ui& ui, QWidget* parent)
    : QWidget(parent), presenter_(presenter), ui_(ui) {
    setObjectName(QStringLiteral("WfProtokollTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildClassPanel());
    layout->addWidget(buildInputPanel());
    // The grid must exist before connectPanel binds it and before showUnits hides its columns.
    buildGrid();
    layout->addWidget(grid_, 1);
    connectPanel();
    // showUnits runs before showState, so the visible unit fields and label buddies are set first.
    // showCounts takes the presenter's flag now, because the signal connected in connectPanel
    // covers only later changes.
    showUnits();
    showState();
    showCounts(presenter.countsShown());
}

ProtocolTab::~ProtocolTab() = default;

// --- building --------------------------------------------------------------------

QWidget* ProtocolTab::buildClassPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelWfKlasse"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    classField_ = new ClassNumberField(
        {QStringLiteral("EdWfKlNr"), QStringLiteral("EdWfKlName"), QStringLiteral("LBoxWfKlNr"),
         QStringLiteral("&Kl-Nr"),
         QStringLiteral("Klassen-Nr. zur Eingabe des Wettfahrt-Protokolls eingeben. Doppelklick = "
                        "Auswahlliste."),
         QStringLiteral("Klassen-Nr. zur Eingabe des Wettfahrt-Protokolls auswählen.")});
    classField_->field()->setAccessibleName(QStringLiteral("Kl-Nr"));
    // This applies only the shown key option of ClassNumberField; the other keys keep whatever it
    // sets by default.
    classField_->setApplyKeys({.tab = true});
    setHint(classField_->nameField(),
            QStringLiteral("Hier wird der Name der gewählten Klasse angezeigt."));
    // The 2:3 stretch factors give the heading three fifths of the row's spare width.
    row->addWidget(classField_, 2);
    auto* heading = new QLabel(QStringLiteral("Wettfahrt-Protokoll"));
    heading->setObjectName(QStringLiteral("LblWfProtokoll"));
    QFont bold = heading->font();
    bold.setBold(true);
    // The heading is 20 percent larger than the label's default font, e.g. 9 pt becomes 10.8 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    row->addWidget(heading, 3);
    return panel;
}

// The object name is the view field name. It is the key passed to the presenter (typeField,
// leaveField, text) and used by findChild in showUnits, so it must match the field exactly.
QLineEdit* ProtocolTab::addField(const QString& field, int maxLength, const QString& hint) {
    auto* edit = new QLineEdit;
    edit->setObjectName(field);
    edit->setProperty("field", field);
    edit->setMaxLength(maxLength);
    // The width is kept between min(maxLength, 6) and max(maxLength, 8) digits: a 2-character
    // field spans 2 to 8 digits, a 6-character one 6 to 8.
    edit->setMinimumWidth(digitsWidth(edit, std::min(maxLength, 6)));
    edit->setMaximumWidth(digitsWidth(edit, std::max(maxLength, 8)));
    if (!hint.isEmpty())
        setHint(edit, hint);
    // With the filter installed, eventFilter sees the field lose focus. Membership in fields_ is
    // what eventFilter tests, and what connectPanel and showState iterate over.
    edit->installEventFilter(this);
    fields_ << edit;
    return edit;
}

QWidget* ProtocolTab::buildInputPanel() {
    panel_ = new QGroupBox;
    panel_->setObjectName(QStringLiteral("PanelWfEingabe"));
    auto* layout = new QVBoxLayout(panel_);
    navigator_ = new Navigator(QStringLiteral("NavWf"));
    navigator_->setButtonsShown(Navigator::allButtons);
    navigator_->setKeyScope(panel_);
    layout->addWidget(navigator_, 0, Qt::AlignLeft);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Each logical row takes two grid rows, with the label above its control: logical row 1 uses
    // grid rows 2 and 3.
    auto place = [grid](int row, int column, QLabel* label, QWidget* control) {
        grid->addWidget(label, row * 2, column);
        grid->addWidget(control, row * 2 + 1, column);
    };
    // First row: the race, its status, date and times.
    QLineEdit* race = addField("WfNr", 2, "Nummer der Wettfahrt (1 bis 15) eingeben.");
    place(0, 0, labelFor(race, "Wf&Nr"), race);
    status_ = new QComboBox;
    status_->setObjectName(QStringLiteral("WfArt"));
    status_->addItems({QStringLiteral("Gültige Wf"), QStringLiteral("Abgebrochen")});
    setHint(status_, QStringLiteral("Status der Wettfahrt wählen: gültig oder abgebrochen."));
    place(0, 1, labelFor(status_, "Wf-Stat&us"), status_);
    QLineEdit* date = addField("StartDatum", 8, "Datum der Wettfahrt (TT.MM.JJ) eingeben.");
    // In the mask a 0 allows a digit without requiring one, and "; " shows blanks as spaces.
    date->setInputMask(QStringLiteral("00.00.00; "));
    place(0, 2, labelFor(date, "Wf-&Datum"), date);
    const QList<std::pair<const char*, const char*>> times = {
        {"WfStart", "&Start"}, {"ZielErster", " &Ziel 1."}, {"WfEnde", " &Ende"}};
    for (int i = 0; i < times.size(); ++i) {
        const QString field = QString::fromLatin1(times[i].first);
        QLineEdit* time = addField(
            field, 5,
            field == QLatin1String("ZielErster")
                ? QStringLiteral("Zielzeit des ersten Seglers der Klasse eingeben zur Berechnung "
                                 "der mittleren Geschwindigkeit.")
                : QStringLiteral("Uhrzeit (hh:mm) eingeben."));
        time->setInputMask(QStringLiteral("00:00; "));
        // The time fields start at column 3, after number, status and date, so they fill columns 3
        // to 5.
        place(0, 3 + i, labelFor(time, QString::fromUtf8(times[i].second)), time);
    }

    // Second row: wind, course, current and the counts of an abandoned race.
    auto* wind = new QWidget;
    auto* windFields = new QHBoxLayout(wind);
    windFields->setContentsMargins(0, 0, 0, 0);
    // All three wind fields are built. showUnits shows only the one for the presenter's unit and
    // points the label's buddy at it.
    for (const WindUnit unit : {WindUnit::Beaufort, WindUnit::MetresPerSecond, WindUnit::Knots}) {
        QLineEdit* field = addField(entry::windField(unit), 5,
                                    QStringLiteral("Windstärke fürs Wettfahrt-Protokoll eingeben, "
                                                   "eine Zahl oder ein Bereich (z.B. 4-5)."));
        // The accessible name comes from the caption minus its access key, since the shared
        // windLabel_ can name only one field at a time.
        field->setAccessibleName(withoutAccessKey(windCaption(unit)));
        windFields->addWidget(field);
    }
    // The label gets its text and buddy only in showUnits.
    windLabel_ = new QLabel;
    place(1, 0, windLabel_, wind);
    QLineEdit* direction = addField(
        "WindRichtung", 5, "Windrichtung fürs Wettfahrt-Protokoll eingeben (z.B. West oder W-NW).");
    place(1, 1, labelFor(direction, "Wd.&Richt."), direction);
    auto* course = new QWidget;
    auto* courseFields = new QHBoxLayout(course);
    courseFields->setContentsMargins(0, 0, 0, 0);
    for (const CourseUnit unit : {CourseUnit::NauticalMiles, CourseUnit::Kilometres}) {
        QLineEdit* field = addField(entry::courseField(unit), 6,
                                    QStringLiteral("Gesegelte Bahnlänge eingeben (z.B. 8,5)."));
        field->setAccessibleName(withoutAccessKey(courseCaption(unit)));
        courseFields->addWidget(field);
    }
    courseLabel_ = new QLabel;
    place(1, 2, courseLabel_, course);
    QLineEdit* current = addField("StromG", 5, currentHint);
    QLabel* currentLabel = labelFor(current, "Str&om (km/h)");
    place(1, 3, currentLabel, current);
    currentFactor_ = new QDoubleSpinBox;
    currentFactor_->setObjectName(QStringLiteral("EdWfStromFaktor"));
    // With the German locale the spin box shows and reads a comma as the decimal separator, e.g.
    // 0,85, matching the hint.
    currentFactor_->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // Steps of 0.05 over 0.75 to 1.00 give six values; typed values outside the range are clamped
    // by the spin box.
    currentFactor_->setRange(0.75, 1.00);
    currentFactor_->setSingleStep(0.05);
    currentFactor_->setDecimals(2);
    currentFactor_->installEventFilter(this);
    setHint(currentFactor_, factorHint);
    QLabel* factorLabel = labelFor(currentFactor_, "Strom-&Faktor");
    place(1, 4, factorLabel, currentFactor_);
    // showUnits shows or hides these four together with the StromG grid column.
    currentControls_ = {currentLabel, current, factorLabel, currentFactor_};
    QLineEdit* entered = addField("SegGemeldet", 3,
                                  "Anzahl der gemeldeten Boote fürs Wettfahrt-Protokoll eingeben "
                                  "(nur für abgebrochene Wf). ");
    QLabel* enteredLabel = labelFor(entered, "ge&meldet");
    place(1, 5, enteredLabel, entered);
    QLineEdit* started =
        addField("SegGestartet", 3,
                 "Gestartete Boote fürs Wettfahrt-Protokoll eingeben (nur für abgebrochene Wf).");
    QLabel* startedLabel = labelFor(started, "&gestartet");
    place(1, 6, startedLabel, started);
    // showCounts toggles these four as one group.
    countControls_ = {enteredLabel, entered, startedLabel, started};
    // Column 7 is past the last control and takes all spare width, so the seven used columns keep
    // their natural widths.
    grid->setColumnStretch(7, 1);
    layout->addLayout(grid);

    remark_ = new QPlainTextEdit;
    remark_->setObjectName(QStringLiteral("WfBemerkung"));
    remark_->setTabChangesFocus(true);
    // The height fits four text lines plus 12 pixels, e.g. a 16 px line spacing gives 76 px.
    remark_->setMaximumHeight(remark_->fontMetrics().lineSpacing() * 4 + 12);
    setHint(remark_, QStringLiteral("Bemerkung zum Ablauf und Ergebnis der Wettfahrt eingeben "
                                    "(höchstens 250 Zeichen)."));
    layout->addWidget(labelFor(remark_, "&Bemerkung zum Ablauf und Ergebnis der Wettfahrt ..."));
    layout->addWidget(remark_);
    return panel_;
}

void ProtocolTab::buildGrid() {
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("cxGridWf"));
    model_ = new ViewModel(const_cast<store::View&>(presenter_.view()), ui_, grid_);
    model_->setColumns(gridColumns);
    // The protocols stay in the order of their keys.
    model_->setHeaderClickHandler([](const QString&) {});
    grid_->setModel(model_);
    // The grid is read-only. Rows are chosen through the GridBinding set up in connectPanel.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setAccessibleName(QStringLiteral("Wettfahrt-Protokoll"));
    setHint(grid_, QStringLiteral("Hier wird das Wettfahrt-Protokoll angezeigt."));
}

QList<QWidget*> ProtocolTab::classControls() const {
    return {classField_->label(), classField_->field()};
}

QList<QWidget*> ProtocolTab::nameControls() const {
    return {classField_->nameField()};
}

QList<QWidget*> ProtocolTab::panelControls() const {
    return {panel_, grid_};
}

void ProtocolTab::showCounts(bool shown) {
    for (QWidget* control : countControls_)
        control->setVisible(shown);
}

// --- wiring ----------------------------------------------------------------------

void ProtocolTab::guarded(const std::function<void()>& command) {
    // Drops every command while showState is writing into controls, so signals from those updates
    // are not fed back to the presenter.
    if (!showing_)
        runGuarded(ui_, command);
}

void ProtocolTab::connectPanel() {
    entry::ProtocolPresenter& p = presenter_;
    connect(&p, &entry::ProtocolPresenter::changed, this, &ProtocolTab::showState);
    connect(&p, &entry::ProtocolPresenter::unitsChanged, this, &ProtocolTab::showUnits);
    connect(&p, &entry::ProtocolPresenter::countsShownChanged, this, &ProtocolTab::showCounts);
    connect(&p, &entry::ProtocolPresenter::focusRequested, this, &ProtocolTab::focusControl);
    // Class-field commands pass through the same guard as the panel's.
    connectClassField(classField_, presenter_,
                      [this](const std::function<void()>& command) { guarded(command); });
    classField_->field()->installEventFilter(this);
    connect(navigator_, &Navigator::triggered, this, [this](Navigator::Button button) {
        // The button value is converted straight to a presenter Command, so both enums must keep
        // matching values.
        guarded([&] { presenter_.run(Command(button)); });
    });
    for (QLineEdit* field : fields_)
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            guarded([&] { presenter_.typeField(field->objectName(), text); });
        });
    // activated fires only on a user choice, not on the setCurrentIndex in showState.
    connect(status_, &QComboBox::activated, this,
            [this] { guarded([&] { presenter_.chooseStatus(status_->currentText()); }); });
    // textChanged also fires on programmatic changes, which is why the guard and the signal
    // blockers are needed here.
    connect(remark_, &QPlainTextEdit::textChanged, this, [this] {
        guarded([&] {
            // The presenter returns the text it keeps. When that differs from what was typed, the
            // editor is given it back with signals blocked, so this handler is not entered again,
            // and the cursor moves to the end.
            const QString kept = presenter_.typeRemark(remark_->toPlainText());
            if (kept != remark_->toPlainText()) {
                const QSignalBlocker quiet(remark_);
                remark_->setPlainText(kept);
                remark_->moveCursor(QTextCursor::End);
            }
        });
    });
    gridBinding_ =
        new GridBinding(grid_, model_,
                        {.chooseRow =
                             [this](int row) {
                                 // A chosen row is passed to the presenter; returning true reports
                                 // that the choice was taken.
                                 presenter_.selectRow(row);
                                 return true;
                             },
                         .guard = [this](const std::function<void()>& step) { guarded(step); }});
}

// Leaving a changed field runs its check; a refused value brings the focus
// back (the presenter asks for it).
bool ProtocolTab::eventFilter(QObject* watched, QEvent* event) {
    // Only focus loss matters here. The spin box calls the presenter only when its value differs
    // from the presenter's, so tabbing through it changes nothing.
    if (event->type() == QEvent::FocusOut) {
        if (auto* field = qobject_cast<QLineEdit*>(watched); field && fields_.contains(field))
            leaveField(field);
        else if (watched == currentFactor_ && currentFactor_->value() != presenter_.currentFactor())
            guarded([&] { presenter_.leaveCurrentFactor(currentFactor_->value()); });
    }
    // The event is always passed on, so the focus change itself goes ahead.
    return QWidget::eventFilter(watched, event);
}

void ProtocolTab::leaveField(QLineEdit* field) {
    // Only fields the user changed since the last show or leave are checked. Clearing the flag
    // first keeps a second focus-out from checking the same value again.
    if (!field->isModified())
        return;
    field->setModified(false);
    guarded([&] { presenter_.leaveField(field->objectName(), field->text()); });
}

// Asked for while the focus is leaving a field, so it is put back once the
// field has finished losing it.
void ProtocolTab::focusControl(const QString& name) {
    // The name is an object name, which for the line edits is their view field name.
    focusLater(findChild<QWidget*>(name));
}

// --- showing ---------------------------------------------------------------------

void ProtocolTab::showUnits() {
    const WindUnit wind = presenter_.windUnit();
    const CourseUnit course = presenter_.courseUnit();
    for (const WindUnit unit : {WindUnit::Beaufort, WindUnit::MetresPerSecond, WindUnit::Knots}) {
        // The wind field is found by the object name addField gave it, and its grid column by the
        // same field name.
        auto* field = findChild<QLineEdit*>(entry::windField(unit));
        field->setVisible(unit == wind);
        grid_->setColumnHidden(model_->columnOf(entry::windField(unit)), unit != wind);
    }
    windLabel_->setText(windCaption(wind));
    // Moving the buddy sends the &W access key to the one visible wind field.
    windLabel_->setBuddy(findChild<QLineEdit*>(entry::windField(wind)));
    for (const CourseUnit unit : {CourseUnit::NauticalMiles, CourseUnit::Kilometres}) {
        auto* field = findChild<QLineEdit*>(entry::courseField(unit));
        field->setVisible(unit == course);
        grid_->setColumnHidden(model_->columnOf(entry::courseField(unit)), unit != course);
    }
    courseLabel_->setText(courseCaption(course));
    courseLabel_->setBuddy(findChild<QLineEdit*>(entry::courseField(course)));
    const bool current = presenter_.currentShown();
    for (QWidget* control : currentControls_)
        control->setVisible(current);
    grid_->setColumnHidden(model_->columnOf(QStringLiteral("StromG")), !current);
}

void ProtocolTab::showState() {
    // showing_ stays true until the method returns and is restored by the rollback.
    QScopedValueRollback<bool> quiet(showing_, true);
    const entry::ProtocolPresenter& p = presenter_;
    // The class number is rewritten unless the user is typing in it, which means it is both
    // modified and focused.
    if (!classField_->isModified() || !classField_->field()->hasFocus())
        classField_->setText(p.classNumberText());
    classField_->setClassName(p.className());
    for (QLineEdit* field : fields_) {
        // The field being typed into keeps what the user sees.
        if (field->hasFocus() && field->isModified())
            continue;
        // The text is looked up by object name. setCursorPosition(0) shows the start of text
        // longer than the field.
        const QString text = p.text(field->objectName());
        if (field->text() != text) {
            field->setText(text);
            field->setCursorPosition(0);
        }
        // Resetting the flag means leaveField ignores values that were only shown, not typed.
        field->setModified(false);
    }
    // findText returns -1 for a status text not in the list, which leaves the combo with no
    // selection.
    status_->setCurrentIndex(status_->findText(p.text(QStringLiteral("WfArt"))));
    // The remark is compared before it is set, so an unchanged remark keeps its cursor. The
    // blocker keeps textChanged from firing.
    if (remark_->toPlainText() != p.text(QStringLiteral("WfBemerkung"))) {
        const QSignalBlocker still(remark_);
        remark_->setPlainText(p.text(QStringLiteral("WfBemerkung")));
    }
    // A focused spin box is not overwritten, so a value being stepped survives until focus out
    // sends it.
    if (!currentFactor_->hasFocus())
        currentFactor_->setValue(p.currentFactor());
    // The navigator takes its button states from the view, but its enabled flag from the
    // presenter.
    Navigator::State state = Navigator::stateOf(p.view());
    state.enabled = p.isPanelEnabled();
    navigator_->setState(state);
    // This check skips any call made before connectPanel has created the binding.
    if (gridBinding_)
        gridBinding_->showCurrentRow();
}

} // namespace app
