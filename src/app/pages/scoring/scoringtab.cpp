/*
 * Builds the scoring tab's controls and keeps them in step with a ScoringPresenter. Each control
 * passes its user's change straight to the presenter. When the presenter reports stateChanged,
 * showState brings every control back to the presenter's state, with the controls' signals blocked
 * so that this redisplay does not report back. gridCleared and resultsChanged replace the grid's
 * view through showView. After a choice, a start or an abort, placeFocus moves the focus, deferred
 * to the event loop. Hiding the tab, or a reset when a group opens or closes, aborts the running
 * scoring.
 */
#include "app/pages/scoring/scoringtab.h"

#include "app/frame/tabaccesskeys.h"
#include "app/pages/scoring/scoringgrid.h"
#include "app/widgets/classnumberfield.h"
#include "app/widgets/hint.h"
#include "app/widgets/radiogroups.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

using entry::ScoringPresenter;

namespace {

// One row of the details box: the object name, caption and hint of its check box, and the view
// detail it switches.
struct DetailBox {
    const char* name;
    const char* caption;
    const char* hint;
    scoring::ViewDetail detail;
};

// The order of these rows sets where each box goes: i % 2 gives the row and i / 2 the column. So
// Club is at (0,0), Boot/Yardstick at (1,0), Gesegelte Zeit at (0,1) and Berechnete Zeit at (1,1).
// createDetailsBox and showState both loop over exactly these four entries.
const DetailBox detailBoxes[] = {
    {"ChBoxWeClub", "Club", "Den Club des Steuermannes in der Ergebnisliste anzeigen.",
     scoring::ClubDetail},
    {"ChBoxWeBoot", "Boot/Yardstick", "Bootstyp und Yardstickzahl in der Ergebnisliste anzeigen.",
     scoring::BoatDetail},
    {"ChBoxWeGesZt", "Gesegelte Zeit", "Gesegelte Zeit in der Ergebnisliste anzeigen.",
     scoring::SailedTimeDetail},
    {"ChBoxWeBerZt", "Berechnete Zeit", "Berechnete Zeit in der Ergebnisliste anzeigen.",
     scoring::CorrectedTimeDetail},
};

const QString raceHint = QStringLiteral("Die zu wertende Wettfahrt(en) kennzeichnen.");
const QString fixedCaption = QStringLiteral("Wettfahrten, deren Ergebnisse fixiert werden sollen");

QLabel* buddyLabel(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

// The signals are blocked, so showing the presenter's value does not call the presenter back
// through toggled.
void setChecked(QCheckBox* box, bool checked) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

} // namespace

ScoringTab::ScoringTab(ScoringPresenter& presenter, QWidget* parent)
    : QWidget(parent), presenter_(presenter) {
    setObjectName(QStringLiteral("PanelWertung"));
    auto* upper = new QWidget;
    upper->setObjectName(QStringLiteral("PanelWe1"));
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(createClassRow());
    left->addWidget(createOptionsRow());
    left->addStretch();
    upperLayout->addLayout(left);
    upperLayout->addWidget(createRaceBoxes(), 0, Qt::AlignTop);
    upperLayout->addStretch();
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(createRunBox());
    boxes->addWidget(createDetailsBox());
    boxes->addStretch();
    upperLayout->addLayout(boxes);

    grid_ = new ScoringGrid;
    grid_->setObjectName(QStringLiteral("StrGridE"));
    grid_->setAccessibleName(QStringLiteral("Ergebnisse des Wertungslaufs"));
    setHint(grid_, QStringLiteral("Hier werden die Ergenisse des Wertungslaufs angezeigt."));

    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("MemoKlHinweis"));
    note_->setTabChangesFocus(true);
    note_->setProperty("enterPassesThrough", true);
    // The note field is three text lines tall, plus 12 pixels for its frame.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 12);
    setHint(note_, QStringLiteral("Hinweise über die Wettfahrt-Serie eingeben. Hinweise werden "
                                  "wahlweise auf der Ergebnisliste gedruckt. In der Funktion "
                                  "\"Drucken\" ist diese Eingabe auch möglich."));
    noteLabel_ =
        buddyLabel(QStringLiteral("Hinweis für die Ergebnisliste dieser Klasse ..."), note_);
    noteLabel_->setObjectName(QStringLiteral("LblKlHinweis"));
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        QString text = note_->toPlainText();
        // Example: pasting 300 characters leaves 250. The text is replaced with signals blocked so
        // that this handler does not run again. The cursor is then moved to the end, because
        // setPlainText places it at the start.
        if (text.size() > 250) { // the field holds no more
            text.truncate(250);
            const QSignalBlocker quiet(note_);
            note_->setPlainText(text);
            note_->moveCursor(QTextCursor::End);
        }
        // The presenter always gets the text as it stands after any truncation.
        presenter_.setClassNote(text);
    });

    // The work form scrolls the tab when the window is smaller.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(grid_, 1);
    layout->addWidget(noteLabel_);
    layout->addWidget(note_);

    connect(&presenter_, &ScoringPresenter::stateChanged, this, &ScoringTab::showState);
    connect(&presenter_, &ScoringPresenter::gridCleared, this, &ScoringTab::showView);
    connect(&presenter_, &ScoringPresenter::resultsChanged, this, &ScoringTab::showView);
    setKeyboardOrder();
    tabToCheckedRadio(this);
    new TabAccessKeys(this);
    // Shows the presenter's state once at the start, before the first stateChanged.
    showState();
}

// --- the controls ----------------------------------------------------------------

// The class field of the work form, digits only: the scoring tab has no
// letter for several classes.
QWidget* ScoringTab::createClassRow() {
    classField_ = new ClassNumberField(
        {QStringLiteral("EdWeKlNr"), QStringLiteral("EdWeKlName"), QStringLiteral("lbxWeKlNr"),
         QStringLiteral("&Kl-Nr"),
         QStringLiteral("Klassen-Nr. für den Wertungslauf eingeben. Doppelklick = Auswahlliste."),
         QStringLiteral("Klassen-Nr. für den Wertungslauf auswählen.")});
    classField_->setLettersAllowed(false);
    classField_->setApplyKeys({.tab = true, .enter = true});
    // The filter watches for double-clicks so that the pick list can be refilled before it opens.
    classField_->field()->installEventFilter(this);
    // Every keystroke passes the whole field text to the presenter, while choiceApplied makes the
    // actual selection through applyClass.
    connect(classField_, &ClassNumberField::typed, this,
            [this] { presenter_.classTyped(classField_->text()); });
    connect(classField_, &ClassNumberField::choiceApplied, this, &ScoringTab::applyClass);
    return classField_;
}

QWidget* ScoringTab::createRaceBoxes() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelWeWf"));
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    fixedCaption_ = new QLabel(fixedCaption);
    // The grid rows are: 0 for the race numbers, 1 for the race boxes, 2 for the fixing caption
    // spanning all races, 3 for the fixing boxes, and 4 as stretch.
    for (int race = 1; race <= scoring::MaxRaces; ++race) {
        const QString number = QString::number(race);
        auto* label = new QLabel(number);
        label->setAlignment(Qt::AlignHCenter);
        auto* box = new QCheckBox;
        box->setObjectName(QStringLiteral("ChBWeWf") + number);
        box->setAccessibleName(QStringLiteral("Wettfahrt ") + number);
        setHint(box, raceHint);
        auto* fixedBox = new QCheckBox;
        fixedBox->setObjectName(QStringLiteral("ChBWeWf") + number + QLatin1Char('F'));
        fixedBox->setAccessibleName(QStringLiteral("Wettfahrt ") + number +
                                    QStringLiteral(" fixieren"));
        setHint(fixedBox, fixedCaption);
        layout->addWidget(label, 0, race - 1, Qt::AlignHCenter);
        layout->addWidget(box, 1, race - 1, Qt::AlignHCenter);
        layout->addWidget(fixedBox, 3, race - 1, Qt::AlignHCenter);
        raceNumbers_[race - 1] = label;
        races_[race - 1] = box;
        fixed_[race - 1] = fixedBox;
        connect(box, &QCheckBox::toggled, this,
                [this, race](bool on) { presenter_.setRaceChecked(race, on); });
        connect(fixedBox, &QCheckBox::toggled, this,
                [this, race](bool on) { presenter_.setFixedChecked(race, on); });
    }
    layout->addWidget(fixedCaption_, 2, 0, 1, scoring::MaxRaces);
    layout->setRowStretch(4, 1);
    return panel;
}

QWidget* ScoringTab::createOptionsRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    discards_ = new QSpinBox;
    discards_->setObjectName(QStringLiteral("SpinEdWeStreich"));
    // The spin box cannot go below 0 or above MaxDiscards, so the presenter never receives a value
    // outside that range.
    discards_->setRange(0, scoring::MaxDiscards);
    setHint(discards_, QStringLiteral("Die Anzahl der zu streichenden Wettfahrten wählen (max. %1 "
                                      "Streicher).")
                           .arg(scoring::MaxDiscards));
    discardsLabel_ = buddyLabel(QStringLiteral("St&reicher"), discards_);
    connect(discards_, &QSpinBox::valueChanged, this,
            [this](int value) { presenter_.setDiscards(value); });

    takeOverBox_ = new QGroupBox(QStringLiteral("Wie Sekundärklasse werten? "));
    takeOverBox_->setObjectName(QStringLiteral("GrBoxWeSek"));
    takeOver_ =
        new QRadioButton(QStringLiteral("Wertung von Primärklasse übernehmen  (empfohlen)"));
    takeOver_->setObjectName(QStringLiteral("RBtnWePrim"));
    ownScoring_ = new QRadioButton(QStringLiteral("Sekundärklasse eigenständig werten"));
    ownScoring_->setObjectName(QStringLiteral("RBtnWeSek"));
    auto* boxLayout = new QVBoxLayout(takeOverBox_);
    boxLayout->addWidget(takeOver_);
    boxLayout->addWidget(ownScoring_);
    // Only take-over is connected. The two radio buttons share a parent and exclude each other, so
    // choosing own scoring switches take-over off and sends false.
    connect(takeOver_, &QRadioButton::toggled, this,
            [this](bool on) { presenter_.setTakeOver(on); });

    layout->addWidget(discardsLabel_);
    layout->addWidget(discards_);
    layout->addSpacing(12);
    layout->addWidget(takeOverBox_);
    layout->addStretch();
    return row;
}

QGroupBox* ScoringTab::createRunBox() {
    runBox_ = new QGroupBox(QStringLiteral("Wertung"));
    runBox_->setObjectName(QStringLiteral("GrBoxWe1"));
    start_ = new QPushButton(QStringLiteral("&Start"));
    start_->setObjectName(QStringLiteral("WeStart"));
    setHint(start_, QStringLiteral("Den Wertungslauf starten."));
    abort_ = new QPushButton(QStringLiteral("&Abbrechen"));
    abort_->setObjectName(QStringLiteral("WeAbbrechen"));
    setHint(abort_, QStringLiteral("Den Wertungslauf abbrechen."));
    auto* help = new QPushButton(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("WeHilfe"));
    setHint(help, QStringLiteral("Hilfe zum Wertungslauf anzeigen."));
    auto* layout = new QHBoxLayout(runBox_);
    layout->addWidget(start_);
    layout->addWidget(abort_);
    layout->addWidget(help);
    connect(start_, &QPushButton::clicked, this, &ScoringTab::start);
    connect(abort_, &QPushButton::clicked, this, [this] {
        // The run is aborted first, so that placeFocus reads the presenter's focus as it stands
        // after the abort.
        presenter_.abort();
        placeFocus();
    });
    connect(help, &QPushButton::clicked, this, &ScoringTab::helpRequested);
    return runBox_;
}

QGroupBox* ScoringTab::createDetailsBox() {
    detailsBox_ = new QGroupBox(QStringLiteral("Datails anzeigen"));
    detailsBox_->setObjectName(QStringLiteral("GrBoxWe2"));
    auto* layout = new QGridLayout(detailsBox_);
    // Exactly four boxes, one for each row of detailBoxes, stored in the same order in details_.
    for (int i = 0; i < 4; ++i) {
        const DetailBox& d = detailBoxes[i];
        auto* box = new QCheckBox(QString::fromUtf8(d.caption));
        box->setObjectName(QString::fromLatin1(d.name));
        setHint(box, QString::fromUtf8(d.hint));
        layout->addWidget(box, i % 2, i / 2);
        details_[i] = box;
        const scoring::ViewDetail detail = d.detail;
        connect(box, &QCheckBox::toggled, this,
                [this, detail](bool on) { presenter_.setDetailChecked(detail, on); });
    }
    return detailsBox_;
}

// Tab walks the tab as it is read: the class, the race boxes along their
// row, the fixing boxes below them, the discards and the secondary class's
// choice, the run's buttons, the details, the grid and the note.
void ScoringTab::setKeyboardOrder() {
    QList<QWidget*> order = {classField_->field()};
    order.append(QList<QWidget*>(races_.begin(), races_.end()));
    order.append(QList<QWidget*>(fixed_.begin(), fixed_.end()));
    order << discards_ << takeOver_ << ownScoring_ << start_ << abort_
          << runBox_->findChild<QPushButton*>(QStringLiteral("WeHilfe"));
    order.append(QList<QWidget*>(details_.begin(), details_.end()));
    order << grid_ << note_;
    // Linking each control to the next gives the whole chain in the order of the list.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// --- what the user does ----------------------------------------------------------

void ScoringTab::applyClass(const QString& text) {
    // The focus is placed after selectClass, so that it follows the presenter's focus for the
    // newly chosen class.
    presenter_.selectClass(text);
    placeFocus();
}

void ScoringTab::start() {
    presenter_.start();
    // The focus is only moved when no class is chosen after the start.
    if (presenter_.classNumber() == 0)
        placeFocus();
}

void ScoringTab::reset() {
    presenter_.abort();
}

// Entering the tab: the class field takes the focus.
void ScoringTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show that is not spontaneous comes from switching to the tab; the focus is only placed
    // when no class is chosen and the class field is on.
    if (!event->spontaneous() && presenter_.classNumber() == 0 && classField_->isEnabled())
        placeFocus();
}

void ScoringTab::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Leaving the tab starts it over (not a minimised window).
    if (!event->spontaneous())
        presenter_.abort();
}

// The pick list, opened by a double click, shows the classes as they are
// now.
bool ScoringTab::eventFilter(QObject* watched, QEvent* event) {
    // The list is refilled on every double-click. The event still goes on to the base class, so
    // the field's own double-click handling runs after it.
    if (watched == classField_->field() && event->type() == QEvent::MouseButtonDblClick)
        classField_->setListLines(presenter_.classList());
    return QWidget::eventFilter(watched, event);
}

// --- what the presenter says -----------------------------------------------------

// The control groups of the tab follow the presenter: without a class
// (group 12 off) only the class field is on, and only while the classes
// table is open (group 13); a chosen class turns on the race boxes up to
// its last race with results, the discards from two races on, the
// take-over choice where it is offered, "Wertung", "Datails anzeigen", the
// class note and the grid (groups 14 to 16).
void ScoringTab::showState() {
    const bool chosen = presenter_.classNumber() != 0;
    const bool open = presenter_.classFieldEnabled();
    classField_->setEnabled(open);
    // The field is only rewritten when its text differs, so text the user is typing that already
    // matches stays as it is.
    if (classField_->text() != presenter_.classNumberText())
        classField_->setText(presenter_.classNumberText());
    classField_->setClassName(presenter_.className());

    for (int race = 1; race <= scoring::MaxRaces; ++race) {
        const bool enabled = presenter_.raceEnabled(race);
        raceNumbers_[race - 1]->setEnabled(enabled);
        races_[race - 1]->setEnabled(enabled);
        setChecked(races_[race - 1], presenter_.raceChecked(race));
        // The fixing row is shown or hidden as a whole; each box is enabled with its race.
        fixed_[race - 1]->setVisible(presenter_.fixedRowVisible());
        fixed_[race - 1]->setEnabled(enabled);
        setChecked(fixed_[race - 1], presenter_.fixedChecked(race));
    }
    fixedCaption_->setVisible(presenter_.fixedRowVisible());

    const bool discardsOn = chosen && presenter_.discardsEnabled();
    discardsLabel_->setEnabled(discardsOn);
    discards_->setEnabled(discardsOn);
    {
        const QSignalBlocker quiet(discards_);
        // Without a class the spin box shows 0. It is set with signals blocked, so setDiscards is
        // not called.
        discards_->setValue(chosen ? presenter_.discards() : 0);
    }
    takeOverBox_->setVisible(presenter_.takeOverVisible());
    takeOverBox_->setEnabled(presenter_.takeOverVisible());
    {
        const QSignalBlocker quietTakeOver(takeOver_);
        const QSignalBlocker quietOwn(ownScoring_);
        // Both buttons are set explicitly while blocked, because exclusive toggling would
        // otherwise send setTakeOver.
        takeOver_->setChecked(presenter_.takeOverChosen());
        ownScoring_->setChecked(!presenter_.takeOverChosen());
    }

    runBox_->setEnabled(chosen);
    detailsBox_->setEnabled(chosen);
    for (int i = 0; i < 4; ++i) {
        const scoring::ViewDetail detail = detailBoxes[i].detail;
        details_[i]->setEnabled(presenter_.detailEnabled(detail));
        // details() is a set of flags; the box is checked when its detail's bit is set.
        setChecked(details_[i], presenter_.details() & detail);
    }
    noteLabel_->setEnabled(chosen);
    note_->setEnabled(chosen);
    // Comparing before replacing keeps the cursor in place while the user types, since
    // setPlainText would move it.
    if (note_->toPlainText() != presenter_.classNote()) {
        const QSignalBlocker quiet(note_);
        note_->setPlainText(presenter_.classNote());
    }
    grid_->setEnabled(chosen);
}

void ScoringTab::showView() {
    grid_->setView(presenter_.view());
}

// After a choice or an abort: the first race box, or back to the class
// field (once the message box that refused the choice has closed).
void ScoringTab::placeFocus() {
    QWidget* target = classField_->field();
    if (presenter_.focus() == ScoringPresenter::Focus::FirstRace)
        target = races_[0];
    // The focus is set once the current event has been handled, for example after a message box
    // has closed. Using target as the context object drops the call if target is deleted first.
    QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
}

} // namespace app
