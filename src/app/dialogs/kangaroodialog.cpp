/*
 * Provides the kangaroo start-list dialog as a thin view over entry::KangarooPresenter. Each
 * control forwards its input to the presenter, and the presenter's changed signal triggers
 * refresh(), which copies the whole presenter state back into the fields, buttons and the
 * tab-separated list. run() calls exec() only after prepare() has opened the presenter, and done()
 * closes the presenter once the dialog has closed. Print and preview build the same pages from
 * printed(), the list settings read from the presenter's settings file, and the regatta view.
 * connectKangarooAction creates one presenter and one dialog, both owned by the main window, and
 * binds them to the KaenguruhStart action.
 */
#include "app/dialogs/kangaroodialog.h"

#include "app/dialogs/listprinting.h"
#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "app/widgets/dialogplace.h"
#include "app/widgets/enterastab.h"
#include "app/widgets/fieldlabel.h"
#include "app/widgets/hint.h"
#include "entry/kangaroopresenter.h"
#include "entry/session.h"
#include "output/sheets/kangaroolist.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// Sets the object name used to find the button, and passes the caption through withoutAccessKey
// for the accessible name. The hint is set only when one is given.
QPushButton* button(const char* name, const QString& caption, const QString& hint = {}) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(withoutAccessKey(caption));
    if (!hint.isEmpty())
        setHint(b, hint);
    return b;
}

// Shown, not typed in: read-only rather than disabled, and reachable by
// Tab, so that a screen reader reads the value and says it is read-only.
QLineEdit* readOnlyField(const char* name, const QString& hint) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::TabFocus);
    setHint(field, hint);
    return field;
}

// The range always starts at 1. The box is as wide as two digits plus 24 pixels, whatever the
// maximum is.
QSpinBox* spin(const char* name, int maximum, const QString& hint = {}) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(1, maximum);
    box->setFixedWidth(digitsWidth(box, 2) + 24);
    if (!hint.isEmpty())
        setHint(box, hint);
    return box;
}

// Ctrl+U deletes the line in a text field on Linux; the menu entry's
// shortcut is taken away from the field so that it opens the dialog from
// anywhere in the window.
class ShortcutBeforeFields : public QObject {
public:
    // Parenting the filter to the action ties its lifetime to the action. Installing it on the
    // application lets it see the ShortcutOverride event of every widget, not just those of this
    // dialog.
    explicit ShortcutBeforeFields(QAction* action) : QObject(action), action_(action) {
        qApp->installEventFilter(this);
    }

protected:
    // ShortcutOverride reaches the focused widget before the shortcut map acts, and a line edit
    // accepts it for keys it handles itself, such as Ctrl+U. While the action is disabled, the
    // field keeps the key.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !action_->isEnabled())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the action's own key combination is taken; every other key goes on to the widget
        // unchanged.
        if (QKeySequence(key->keyCombination()) != action_->shortcut())
            return false;
        // Returning true keeps the event away from the field, and leaving it unaccepted lets the
        // shortcut fire.
        event->ignore(); // not overridden: the shortcut map triggers the action
        return true;
    }

private:
    QAction* action_;
};

} // namespace

KangarooDialog::KangarooDialog(entry::KangarooPresenter& presenter, store::Ui& ui,
                               QPrinter& printer, store::View& regatta, QWidget* parent)
    : QDialog(parent), presenter_(presenter), ui_(ui), printer_(printer), regatta_(regatta) {
    setObjectName(QStringLiteral("Kaenguruh"));
    setWindowTitle(QStringLiteral("Känguruh-Start"));
    classNumber_ = readOnlyField(
        "EdUKlNr", QStringLiteral("Die Klassen-Nr. der Känguruh-Klasse wird automatisch "
                                  "ermittelt. Dies Feld ist für Eingaben gesperrt."));
    classNumber_->setFixedWidth(digitsWidth(classNumber_, 3));
    className_ =
        readOnlyField("EdUKlName", QStringLiteral("Der Klassen-Name der Känguruh-Klasse. Dies Feld "
                                                  "ist für Eingaben gesperrt."));
    duration_ = new QLineEdit;
    duration_->setObjectName(QStringLiteral("EdUWfDauer"));
    // The mask takes two digits, a colon and two digits, and shows each unfilled place as '_'.
    duration_->setInputMask(QStringLiteral("00:00;_"));
    duration_->setFixedWidth(digitsWidth(duration_, 6));
    setHint(duration_, QStringLiteral("Die geplante Dauer der Wettfahrt in Stunden und Minuten "
                                      "(hh:mm) eingeben."));
    // Race numbers run from 1 to 15 and print copies from 1 to 99; both ranges come from the spin
    // helper.
    race_ = spin("SpinUWfNr", 15,
                 QStringLiteral("Die Wettfahrt eingeben, für die die Känguruh-Startzeiten "
                                "berechnet werden sollen."));
    copies_ = spin("SpinUKopie", 99);
    start_ = button("BtnStart", QStringLiteral("&Startliste"),
                    QStringLiteral("Startet die Berechnung der Känguruh-Startzeiten."));
    print_ = button("BtnDruck", QStringLiteral("&Drucken"));
    preview_ = button("BtnVorschau", QStringLiteral("&Vorschau"));
    close_ = button("BtnCancel", QStringLiteral("S&chließen"));

    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("lbKaenguruh"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    const QString listHint =
        QStringLiteral("Hier werden für jedes Boot berechneten Startzeiten angezeigt.");
    setHint(list_, listHint);
    list_->setAccessibleName(QStringLiteral("Berechnete Startzeiten"));
    list_->setMinimumHeight(260);

    // The class it is for, then what the user types.
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(labelFor(classNumber_, QStringLiteral("Kl-Nr")));
    classRow->addWidget(classNumber_);
    classRow->addSpacing(16);
    classRow->addWidget(labelFor(className_, QStringLiteral("Kl-Name")));
    classRow->addWidget(className_, 1);
    auto* input = new QHBoxLayout;
    input->addWidget(labelFor(duration_, QStringLiteral("&Geplante WF-Dauer")));
    input->addWidget(duration_);
    input->addSpacing(16);
    input->addWidget(labelFor(race_, QStringLiteral("&Wf-Nr")));
    input->addWidget(race_);
    input->addSpacing(16);
    input->addWidget(labelFor(copies_, QStringLiteral("Anzahl Druck&listen")));
    input->addWidget(copies_);
    input->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addStretch();
    buttons->addWidget(preview_);
    buttons->addWidget(print_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(classRow);
    layout->addLayout(input);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    // Type the duration, Tab, Enter on "Startliste".
    setTabOrder(duration_, start_);
    setTabOrder(start_, list_);
    setTabOrder(list_, race_);
    setTabOrder(race_, copies_);
    setTabOrder(copies_, preview_);
    setTabOrder(preview_, print_);
    setTabOrder(print_, close_);

    // displayText shows each unfilled place of the mask as '_'. These are turned into spaces
    // before the presenter sees the text, so "1_:3_" arrives as "1 :3 ".
    connect(duration_, &QLineEdit::textEdited, this, [this] {
        presenter_.typeDuration(
            duration_->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')));
    });
    // The filter catches the field's FocusOut; see eventFilter().
    duration_->installEventFilter(this);
    // Every value change reaches the presenter. refresh() blocks these signals while it writes the
    // presenter's values, so they do not come back as edits.
    connect(race_, &QSpinBox::valueChanged, &presenter_, &entry::KangarooPresenter::setRace);
    connect(copies_, &QSpinBox::valueChanged, &presenter_, &entry::KangarooPresenter::setCopies);
    connect(start_, &QPushButton::clicked, this, [this] {
        presenter_.start();
        list_->setFocus();
    });
    connect(print_, &QPushButton::clicked, this, &KangarooDialog::print);
    connect(preview_, &QPushButton::clicked, this, &KangarooDialog::preview);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Every presenter change redraws the whole dialog through refresh().
    connect(&presenter_, &entry::KangarooPresenter::changed, this, &KangarooDialog::refresh);
    EnterAsTab::install(this);
    keepDialogPlace(this, QStringLiteral("Kaenguruh"), true);
    resize(720, 480);
}

bool KangarooDialog::prepare() {
    // When the presenter cannot be opened, the dialog is not shown and the caller gets false.
    if (!presenter_.open())
        return false;
    refresh();
    duration_->setFocus();
    // The duration field gets the focus with its text selected, so typing replaces the old
    // duration.
    duration_->selectAll();
    return true;
}

void KangarooDialog::run() {
    if (!prepare())
        return;
    exec();
}

void KangarooDialog::done(int result) {
    // The base class hides and finishes the dialog first; only then is the presenter closed.
    QDialog::done(result);
    presenter_.close();
}

void KangarooDialog::refresh() {
    classNumber_->setText(presenter_.classNumberText());
    className_->setText(presenter_.className());
    // What is being typed stays as typed until the field is left.
    if (!duration_->hasFocus())
        duration_->setText(presenter_.duration());
    // The blockers last to the end of refresh(). Without them, setValue would emit valueChanged
    // and send the presenter its own values as new input.
    const QSignalBlocker raceBlock(race_);
    race_->setValue(presenter_.race());
    const QSignalBlocker copiesBlock(copies_);
    copies_->setValue(presenter_.copies());
    start_->setEnabled(presenter_.startEnabled());
    print_->setEnabled(presenter_.printEnabled());
    preview_->setEnabled(presenter_.printEnabled());

    // The Yachtname column appears only when the presenter asks for it. Each line text is split at
    // its tabs into the cells of one row, so its parts must follow the same column order.
    QStringList headings = {QStringLiteral("Ystick"), QStringLiteral("Startzeit"),
                            QStringLiteral("Segel-Nr")};
    if (presenter_.withYachtName())
        headings << QStringLiteral("Yachtname");
    headings << QStringLiteral("Bootstyp") << QStringLiteral("Steuermann/frau");
    list_->clear();
    list_->setHeaderLabels(headings);
    for (const QString& line : presenter_.lineTexts())
        list_->addTopLevelItem(new QTreeWidgetItem(line.split(QLatin1Char('\t'))));
    // Every column except the last is sized to its contents; the last one is left to the header.
    for (int column = 0; column + 1 < headings.size(); ++column)
        list_->resizeColumnToContents(column);
}

bool KangarooDialog::eventFilter(QObject* watched, QEvent* event) {
    // The check runs once the focus has moved on, so that a message box
    // does not fight the focus change.
    if (watched == duration_ && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, &KangarooDialog::leaveDuration);
    // The event is only watched, not consumed, so the field still handles its own focus change.
    return QDialog::eventFilter(watched, event);
}

void KangarooDialog::leaveDuration() {
    // When the presenter rejects the duration, the focus goes back to the field so the user can
    // correct it. Because of the zero timer, this happens after the focus change has finished.
    if (presenter_.leaveDuration())
        return;
    duration_->setFocus();
}

output::KangarooPrint KangarooDialog::printed() const {
    // Brace-initialised from the presenter, in the order in which output::KangarooPrint takes its
    // values.
    return {presenter_.classNumber(), presenter_.className(),     presenter_.race(),
            presenter_.duration(),    presenter_.withYachtName(), presenter_.list()};
}

void KangarooDialog::print() {
    // This check also holds for direct calls, not only for the button that refresh() disables.
    if (!presenter_.printEnabled())
        return;
    // The list settings are read from the presenter's settings file at every print, so the file's
    // current content is used.
    const output::ListSettings settings =
        output::readListSettings(store::IniFile(presenter_.settingsFile()));
    const output::PageModel pages = output::kangarooListPages(printed(), settings, regatta_);
    // When the printer fails, an error box is shown and the presenter is not told anything was
    // printed.
    if (!printPages(printer_, pages, presenter_.copies())) {
        ui_.message(store::Icon::Error, QStringLiteral("Der Drucker kann nicht benutzt werden."),
                    store::Buttons::Ok);
        return;
    }
    // The presenter hears of the print only after printPages succeeded.
    presenter_.printed();
}

void KangarooDialog::preview() {
    if (!presenter_.printEnabled())
        return;
    const output::ListSettings settings =
        output::readListSettings(store::IniFile(presenter_.settingsFile()));
    const output::PageModel pages = output::kangarooListPages(printed(), settings, regatta_);
    // Unlike print(), the preview never calls presenter_.printed().
    showPreview(this, printer_, pages);
}

void connectKangarooAction(Context& context) {
    store::RegattaViews& views = context.session.views();
    // The presenter and the dialog are children of the main window. The handler holds them by
    // plain pointer and holds the context by reference, so the context must outlive the action.
    auto* presenter = new entry::KangarooPresenter(
        views, context.ui, context.location.mainSettingsFile, &context.window);
    auto* dialog =
        new KangarooDialog(*presenter, context.ui, context.printer, views.regatta, &context.window);
    // The filter is a child of the action and needs no other owner.
    new ShortcutBeforeFields(context.actions.action(QStringLiteral("KaenguruhStart")));
    context.actions.setHandler(QStringLiteral("KaenguruhStart"), [&context, presenter, dialog] {
        // The settings file is taken from the context at each trigger, so the path in effect then
        // is used rather than the one at wiring time.
        presenter->setSettingsFile(context.location.mainSettingsFile);
        dialog->run();
    });
}

} // namespace app
