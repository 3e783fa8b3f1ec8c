/*
 * Shows the options in four tab pages (club, data entry, list printing, HTML) as a view of
 * entry::OptionsPresenter. Each control reports edits by a field name: the section key for club
 * texts, and for the other boxes the name that also ends their object name. The maps and lists
 * filled while the pages are built let showState() write the presenter's values and enabled states
 * back into every control whenever the presenter emits changed. showOptions() selects a page and
 * loads the presenter before exec(). OK closes only when presenter_.accept() agrees, and every
 * rejection reaches presenter_.reject().
 */
#include "app/dialogs/optionsdialog.h"

#include "app/widgets/hint.h"
#include "app/widgets/radiogroups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

using entry::OptionsPage;
using entry::OptionsPresenter;

namespace {

// A field name paired with the caption of its control.
struct Caption {
    const char* name;
    const char* caption;
};

// The organising club: key of section "Club", caption, hint.
struct ClubField {
    const char* key;
    const char* caption;
    const char* hint;
};
// Each key becomes the edit's object name "EdClub" plus the key, and is the key passed to
// setClubText and clubText.
constexpr ClubField clubFields[] = {
    {"Abkuerzung", "&Club-Abkürzung:", "Club-Abkürzung des Veranstalters eingeben."},
    {"Name", "Club-&Name:", "Club-Name des Veranstalters eingeben."},
    {"Strasse", "&Strasse:", "Club-Adresse des Veranstalters eingeben."},
    {"Ort", "PLZ - &Ort:", "Club-Adresse des Veranstalters eingeben."},
    {"Tel", "&Telefon:", "Telefon-Nr. des veranstaltenden Clubs eingeben."},
    {"Revier", "&Revier:", "Segel-Revier des veranstaltenden Clubs eingeben."},
};

// Each name becomes the check box's object name "ChBox" plus the name and its flag key. The
// array's order is the order of the boxes on the page.
constexpr Caption dataFlagCaptions[] = {
    {"Land", "Landes-Kennzeichen gewünscht?"},
    {"YachtNa_SNr", "Yacht-Name zusätzlich zur Segel-Nr.?"},
    {"YNameListe", "Auf Listen nur Yacht-Name (keine S-Nr)?"},
    {"ResB5", "Rumpf-Nr. zusätzlich zur Segel-Nr.?"},
    {"ResB6", "Auf Listen nur Rumpf-Nr. (keine S-Nr.)?"},
    {"Schiedsrichter", "Obmann des Schiedsgerichts eingeben?"},
    {"IndYstK", "Individuelle Yardstick-Korrektur ?"},
    {"JGLang", "Langes Geburtsdatum (TTMMJJ) ?"},
    {"DSV", "DSV-Nummer unterdrücken ?"},
    {"CheckIn", "Check-In-Kennzeichen verwenden?"},
    {"MeldeKarte", "Meldekarte registrieren?"},
    {"SegelAnw", "Ausgabe der Segelanweisung registrieren"},
    {"ImmerYstick", "Yardstick immer einsteuern ?"},
};
// Boxes that only mean something with the box above them.
const QStringList indentedFlags = {"YNameListe", "ResB6", "MeldeKarte", "SegelAnw"};

// Row n of the extended HTML head, counted from 1, gets a check box for the name and the font-size
// spin box "SpinEdFont" plus n.
constexpr Caption htmlRowCaptions[] = {
    {"HTM_Club", "Mame des veranstaltenden Clubs"},
    {"HTM_Veranst", "Name der Veranstaltung"},
    {"HTM_ErgKl", "Name der Wertungsklasse"},
    {"ResB1", "Datum der Veranstaltung"},
    {"HTM_PktSyst", "Punktsystem"},
    {"HTM_WertArt", "Art der Wertung"},
    {"HTM_WFLTR", "Wettfahrtleiter"},
    {"HTM_Jury", "Obmann des Schiedsgerichts"},
    {"ResB2", "Revier, auf dem die Regatta gesegelt wurde"},
};

// Wraps a layout in a titled group box, which takes ownership of the layout.
QGroupBox* group(const QString& title, QLayout* layout) {
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

// A layout, not a widget of its own around it: a caption must stay beside
// its control for the label to name it.
QLayout* indented(QWidget* widget) {
    // The 24-pixel spacing is the indent.
    auto* layout = new QHBoxLayout;
    layout->addSpacing(24);
    layout->addWidget(widget);
    return layout;
}

// The object name of each tab page. For a value outside the four cases, the result is an empty
// string.
QString pageName(OptionsPage page) {
    switch (page) {
    case OptionsPage::Veranstalter:
        return QStringLiteral("TSheetVeranstalter");
    case OptionsPage::Daten:
        return QStringLiteral("TSheetDaten");
    case OptionsPage::ListenDruck:
        return QStringLiteral("TSheetListenDruck");
    case OptionsPage::Html:
        return QStringLiteral("TSheetHtml");
    }
    return {};
}

} // namespace

OptionsDialog::OptionsDialog(OptionsPresenter& presenter, QWidget* parent)
    : QDialog(parent), presenter_(presenter), pages_(new QTabWidget) {
    setObjectName(QStringLiteral("Option"));
    setWindowTitle(QStringLiteral("Optionen..."));
    // The presenter judges graphic files through this check: a file counts as a graphic only if
    // QImage can load it.
    presenter_.setGraphicCheck([](const QString& file) { return !QImage(file).isNull(); });

    pages_->setObjectName(QStringLiteral("PageControlOptionen"));
    const std::pair<QWidget*, const char*> pages[] = {
        {buildClubPage(), "Veranstaltender Club"},
        {buildDataPage(), "Daten-Konfiguration"},
        {buildListPage(), "Listen-Druck/Text-Datei"},
        {buildHtmlPage(), "HTML-Datei"},
    };
    // The index i is taken as an OptionsPage value here, in the currentChanged handler and in
    // prepare(), so the array's order must follow the enum's values.
    for (int i = 0; i < 4; ++i) {
        pages[i].first->setObjectName(pageName(OptionsPage(i)));
        pages_->addTab(pages[i].first, QString::fromUtf8(pages[i].second));
    }
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int index) { presenter_.setPage(OptionsPage(index)); });

    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("BtnOK"));
    setHint(ok, QStringLiteral("Die gewählten Optionen werden übernommen."));
    auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"));
    cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    setHint(cancel, QStringLiteral("Die geänderten Optionen werden  n i c h t  übernommen."));
    connect(ok, &QPushButton::clicked, this, [this] {
        // When the presenter refuses, the dialog stays open.
        if (presenter_.accept())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // rejected fires for "Abbrechen", for Escape and for closing the window, so every way out
    // without OK reaches presenter_.reject().
    connect(this, &QDialog::rejected, &presenter_, &OptionsPresenter::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    // A window of fixed size, as large as its pages need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // No button is the default: Enter moves on everywhere, Space presses.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    tabToCheckedRadio(this);
    // This is connected last, after every control above exists, because showState() touches them
    // all.
    connect(&presenter_, &OptionsPresenter::changed, this, &OptionsDialog::showState);
}

// ---- the pages

QWidget* OptionsDialog::buildClubPage() {
    // One form row per entry of clubFields, in the array's order.
    auto* form = new QFormLayout;
    for (const ClubField& field : clubFields) {
        const QString key = QString::fromLatin1(field.key);
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("EdClub") + key);
        edit->setMinimumWidth(320);
        setHint(edit, QString::fromUtf8(field.hint));
        // textEdited, not textChanged, so the setText in showState() is never reported back.
        connect(edit, &QLineEdit::textEdited, this,
                [this, key](const QString& text) { presenter_.setClubText(key, text); });
        // The edit is filed under its key so that showState() can fill it from clubText().
        clubEdits_.insert(key, edit);
        form->addRow(caption(QString::fromUtf8(field.caption), edit), edit);
    }
    auto* club = group(QStringLiteral(" Veranstaltender Club "), form);
    setHint(club, QStringLiteral("Die Daten des Veranstalters werden auf den Ergebnislisten "
                                 "gedruckt."));
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(club);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildDataPage() {
    auto* entries = new QVBoxLayout;
    for (const Caption& each : dataFlagCaptions) {
        const QString field = QString::fromLatin1(each.name);
        // Of the data flags, only the DSV box gets a hint of its own.
        const QString hint =
            field == QLatin1String("DSV")
                ? QStringLiteral("Für Club-Regatten ohne DSV-Nummern.|Für örtliche "
                                 "Club-Regatten: Es werden keine DSV-Nummern geführt.")
                : QString();
        QCheckBox* box = flagBox(field, QString::fromUtf8(each.caption), hint);
        // Dependent boxes sit in an indent layout rather than a widget of their own; see
        // indented().
        if (indentedFlags.contains(field))
            entries->addLayout(indented(box));
        else
            entries->addWidget(box);
    }
    // The number of secondary scorings runs from 0 to 5.
    kombiWert_ = spinBox(QStringLiteral("SpinEdKombiWert"), 0, 5);
    connect(kombiWert_, &QSpinBox::valueChanged, this,
            [this](int value) { presenter_.setKombiWert(value); });
    auto* secondary = new QHBoxLayout;
    secondary->addWidget(caption(QStringLiteral("Anzahl Sekundär-Wertungen?"), kombiWert_));
    secondary->addWidget(kombiWert_);
    secondary->addStretch();
    entries->addLayout(secondary);
    entries->addStretch();

    auto* wind = new QVBoxLayout;
    wind->addWidget(choiceButton("Wind", 1, QStringLiteral("Windstärke in Meter/Sekunde (m/s)")));
    wind->addWidget(choiceButton("Wind", 2, QStringLiteral("Windstärke in Beaufort (Bft)")));
    wind->addWidget(choiceButton("Wind", 3, QStringLiteral("Windstärke in Knoten (Kn)")));
    auto* course = new QVBoxLayout;
    course->addWidget(choiceButton("Bahn", 1, QStringLiteral("Bahnlänge in Kilometer (km)")));
    course->addWidget(choiceButton("Bahn", 2, QStringLiteral("Bahnlänge in Seemeilen (sm)")));

    stromFaktor_ = new QDoubleSpinBox;
    stromFaktor_->setObjectName(QStringLiteral("SpinEdStromFaktor"));
    // German locale: the value is shown and typed with a decimal comma, such as 0,85.
    stromFaktor_->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The range 0.75 to 1.00 in steps of 0.05 gives six values: 0,75, 0,80, 0,85, 0,90, 0,95 and
    // 1,00.
    stromFaktor_->setRange(0.75, 1.00);
    stromFaktor_->setSingleStep(0.05);
    stromFaktor_->setDecimals(2);
    setHint(stromFaktor_, QStringLiteral("Mit dem Stromfaktor wird der Einfluß des Stromes in der "
                                         "Schabrod-Stromformel gewichtet. Sinnvolle Faktoren: "
                                         "0,75 bis 1,00."));
    connect(stromFaktor_, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { presenter_.setStromFaktor(value); });
    auto* current = new QHBoxLayout;
    current->addWidget(caption(QStringLiteral("Strom-Faktor für Stromwertung"), stromFaktor_));
    current->addWidget(stromFaktor_);
    current->addStretch();

    auto* units = new QVBoxLayout;
    units->addWidget(group(QStringLiteral(" Windstärke in ... "), wind));
    units->addWidget(group(QStringLiteral(" Bahnlänge in ... "), course));
    units->addLayout(current);
    units->addStretch();

    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(group(QStringLiteral(" Segler-Eingabe "), entries));
    layout->addWidget(group(QStringLiteral(" Windstärke / Bahnlänge "), units));
    return page;
}

QWidget* OptionsDialog::buildListPage() {
    auto* print = new QGridLayout;
    int row = 0;
    // Grid columns: captions in 0, controls in 1, browse buttons in 2. The check-box rows span all
    // three.
    print->addWidget(flagBox("MarginsErweit",
                             QStringLiteral("Seiten-Ränder vergrössern  (oben und/oder unten)")),
                     row++, 0, 1, 3);
    const std::pair<const char*, const char*> marginCaptions[] = {
        {"TopMargin", "Oberer Rand um . . .  mm  vergrössern"},
        {"BottomMargin", "Unterer Rand um . . .  mm  vergrössern"},
    };
    for (const auto& [field, text] : marginCaptions) {
        const QString name = QString::fromLatin1(field);
        // Margins go from 0 to 60 mm. For "TopMargin", the spin box is "SpinEdTopMargin" and
        // reports through setMargin("TopMargin", mm).
        QSpinBox* spin = spinBox(QStringLiteral("SpinEd") + name, 0, 60);
        connect(spin, &QSpinBox::valueChanged, this,
                [this, name](int mm) { presenter_.setMargin(name, mm); });
        margins_.insert(name, spin);
        QLabel* label = caption(QString::fromUtf8(text), spin);
        // The spin box and its caption are enabled under the margin's own name; which names are on
        // is for the presenter's isEnabled to decide.
        enableBy(name, {spin, label});
        print->addLayout(indented(label), row, 0);
        print->addWidget(spin, row++, 1, Qt::AlignLeft);
    }

    print->addWidget(flagBox("Grafik", QStringLiteral("Grafik oben links auf Ergebnislisten?")),
                     row++, 0, 1, 3);
    // graphicRow fills the current row; row++ then moves on past it.
    logoFile_ = graphicRow(print, row++, QStringLiteral("Logo"), QStringLiteral("Grafik-Datei"),
                           QStringLiteral("Logo-Grafik wählen"), &OptionsPresenter::chooseLogo);

    auto* shapes = new QVBoxLayout;
    shapes->addWidget(choiceButton("GrafikForm", 1, QStringLiteral("Quadrad / Kreis")));
    shapes->addWidget(choiceButton("GrafikForm", 2, QStringLiteral("Rechteck horizontal")));
    shapes->addWidget(choiceButton("GrafikForm", 3, QStringLiteral("Rechteck vertikal")));
    logoPreview_ = new QLabel;
    logoPreview_->setObjectName(QStringLiteral("ImgLogo"));
    logoPreview_->setAccessibleName(QStringLiteral("Vorschau der Logo-Grafik"));
    auto* previewFrame = new QWidget;
    // A fixed 96×96 frame keeps the layout from moving when the preview changes size or is hidden.
    previewFrame->setFixedSize(96, 96);
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(logoPreview_, 0, Qt::AlignCenter);
    auto* shape = new QHBoxLayout;
    shape->addWidget(group(QStringLiteral(" Darstellung der Grafik "), shapes));
    shape->addWidget(previewFrame);
    shape->addStretch();
    print->addLayout(shape, row++, 0, 1, 3);

    print->addWidget(flagBox("ResB", QStringLiteral("Werbegrafik am unteren Seitenrand ?")), row++,
                     0, 1, 3);
    footerFile_ =
        graphicRow(print, row++, QStringLiteral("Footer"), QStringLiteral("Werbegrafik-Datei"),
                   QStringLiteral("Werbegrafik wählen"), &OptionsPresenter::chooseFooter);

    sprache_ = new QComboBox;
    sprache_->setObjectName(QStringLiteral("ComboSprache"));
    sprache_->addItems({QStringLiteral("Deutsch"), QStringLiteral("Englisch")});
    // activated fires only when the user picks an item, not for the setCurrentText in showState().
    // The item's text, such as "Englisch", is what the presenter gets.
    connect(sprache_, &QComboBox::activated, this,
            [this](int index) { presenter_.setSprache(sprache_->itemText(index)); });
    print->addWidget(caption(QStringLiteral("Listenkopf in ..."), sprache_), row, 0);
    print->addWidget(sprache_, row++, 1, Qt::AlignLeft);

    auto* names = new QVBoxLayout;
    names->addWidget(choiceButton("NamenStrukt", 1, QStringLiteral("Hans Mustermann")));
    names->addWidget(choiceButton("NamenStrukt", 2, QStringLiteral("Mustermann Hans")));
    names->addWidget(choiceButton("NamenStrukt", 3, QStringLiteral("Mustermann, Hans")));
    auto* crew = new QVBoxLayout;
    crew->addWidget(
        flagBox("NamenNeben", QStringLiteral("Mannschaft nebeneinander in einem Datensatz")));
    auto* lower = new QHBoxLayout;
    lower->addWidget(group(QStringLiteral(" Struktur der Segler-Name "), names));
    lower->addWidget(group(QStringLiteral(" Drucken und Text-Datei "), crew), 0, Qt::AlignTop);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group(QStringLiteral(" Drucken "), print));
    layout->addLayout(lower);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildHtmlPage() {
    standardHead_ = new QRadioButton(QStringLiteral("Standard Kopf für HTML-Liste"));
    standardHead_->setObjectName(QStringLiteral("RBtnKopfStandard"));
    extendedHead_ = new QRadioButton(QStringLiteral("Erweiterter Kopf für HTML-Liste"));
    extendedHead_->setObjectName(QStringLiteral("RBtnKopfErweit"));
    // Toggled, not clicked: a screen reader's toggle action must count too.
    connect(extendedHead_, &QRadioButton::toggled, this,
            [this](bool on) { presenter_.setFlag(QStringLiteral("HTM_KopfErweit"), on); });

    auto* rows = new QGridLayout;
    auto* rowsCaption = new QLabel(QStringLiteral(" Erweiterten Listenkopf konfigurieren "));
    auto* sizeCaption = new QLabel(QStringLiteral("Schriftgröße"));
    // Both column headings are enabled under "FontGroesse", like every font-size box below them.
    enableBy(QStringLiteral("FontGroesse"), {rowsCaption, sizeCaption});
    rows->addWidget(rowsCaption, 0, 0);
    rows->addWidget(sizeCaption, 0, 1);
    int row = 1;
    for (const Caption& each : htmlRowCaptions) {
        const QString field = QString::fromLatin1(each.name);
        const QString text = QString::fromUtf8(each.caption);
        QCheckBox* box = flagBox(field, text);
        // row starts at 1, so the first HTML row gets "SpinEdFont1" and setFontSize(1, …), and
        // showState() reads it back as fontSizes_[0].
        QSpinBox* size = spinBox(QStringLiteral("SpinEdFont%1").arg(row), 1, 4);
        size->setAccessibleName(QStringLiteral("Schriftgröße: ") + text);
        connect(size, &QSpinBox::valueChanged, this,
                [this, row](int value) { presenter_.setFontSize(row, value); });
        enableBy(QStringLiteral("FontGroesse"), {size});
        fontSizes_.append(size);
        rows->addLayout(indented(box), row, 0);
        rows->addWidget(size, row++, 1, Qt::AlignLeft);
    }
    auto* head = new QVBoxLayout;
    head->addWidget(standardHead_);
    head->addWidget(extendedHead_);
    head->addLayout(rows);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group(QStringLiteral(" HTML-Listenkopf "), head));
    layout->addWidget(group(QStringLiteral(" Ergebnis-Webseite "), buildWebSiteRows()));
    layout->addStretch();
    return page;
}

// The three settings of the results web site ("Ergebnis-Webseite erstellen…").
QFormLayout* OptionsDialog::buildWebSiteRows() {
    auto* form = new QFormLayout;
    // The three web-site edits share this lambda. Any edit sends all three current texts together,
    // so each lambda reads every field.
    auto row = [&](const char* name, const char* text, const char* hint) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(320);
        setHint(edit, QString::fromUtf8(hint));
        connect(edit, &QLineEdit::textEdited, this, [this] {
            // The captured pointers are set by the assignments below before any edit can happen,
            // since the edits only fire once the dialog is shown.
            presenter_.setWebSite({webTitle_->text(), webLink_->text(), webAddress_->text()});
        });
        form->addRow(caption(QString::fromUtf8(text), edit), edit);
        return edit;
    };
    webTitle_ = row("EdWebTitel", "&Titel der Webseite:",
                    "Titel|Die Überschrift der Ergebnis-Webseite; leer: der Name der Regatta.");
    webLink_ = row("EdWebLink", "&Link zur Club-Seite:",
                   "Link|Die Adresse der Seite des Clubs (https://...), am Fuß jeder Seite "
                   "verlinkt; leer: kein Link.");
    webAddress_ = row("EdWebAdresse", "&Veröffentlicht unter:",
                      "Adresse|Die Adresse, unter der die Ergebnis-Webseite im Internet steht "
                      "(https://...).");
    return form;
}

// ---- building blocks

QCheckBox* OptionsDialog::flagBox(const QString& field, const QString& text, const QString& hint) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QStringLiteral("ChBox") + field);
    if (!hint.isEmpty())
        setHint(box, hint);
    // toggled also fires for setChecked, which is why showState() blocks each box's signals while
    // it checks it.
    connect(box, &QCheckBox::toggled, this,
            [this, field](bool on) { presenter_.setFlag(field, on); });
    // Filed under its field so that showState() and the enabling can find it.
    flags_.insert(field, box);
    enableBy(field, {box});
    return box;
}

// The read-only file field of a graphic ("EdLogo") with its caption and its
// "Durchsuchen..." button ("BtnLogo"), enabled as the name says.
QLineEdit* OptionsDialog::graphicRow(QGridLayout* grid, int row, const QString& name,
                                     const QString& text, const QString& description,
                                     bool (OptionsPresenter::*choose)()) {
    auto* file = new QLineEdit;
    file->setObjectName(QStringLiteral("Ed") + name);
    file->setReadOnly(true);
    file->setMinimumWidth(260);
    auto* browse = new QPushButton(QStringLiteral("Durchsuchen..."));
    browse->setObjectName(QStringLiteral("Btn") + name);
    browse->setAccessibleDescription(description);
    // The member-function pointer lets the logo and the footer share this row; the bool that
    // choose returns is not used here.
    connect(browse, &QPushButton::clicked, this, [this, choose] { (presenter_.*choose)(); });
    QLabel* label = caption(text, file);
    enableBy(name, {file, browse, label});
    grid->addLayout(indented(label), row, 0);
    grid->addWidget(file, row, 1);
    grid->addWidget(browse, row, 2);
    return file;
}

QRadioButton* OptionsDialog::choiceButton(const QString& field, int value, const QString& text) {
    auto* button = new QRadioButton(text);
    // Field "Wind" with value 2, for example, gives the object name "RBtnWind2".
    button->setObjectName(QStringLiteral("RBtn%1%2").arg(field).arg(value));
    connect(button, &QRadioButton::toggled, this, [this, field, value](bool on) {
        // When one button of a group is checked, another turns off. Only the button turned on
        // reports, so each change sends one setChoice.
        if (on)
            presenter_.setChoice(field, value);
    });
    choices_.append({button, {field, value}});
    enableBy(field, {button});
    return button;
}

QSpinBox* OptionsDialog::spinBox(const QString& name, int min, int max) {
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(min, max);
    return spin;
}

QLabel* OptionsDialog::caption(const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    return label;
}

void OptionsDialog::enableBy(const QString& name, std::initializer_list<QWidget*> widgets) {
    // The pairs are only collected here; showState() applies them by asking
    // presenter_.isEnabled(name) for each widget.
    for (QWidget* widget : widgets)
        enabledBy_.append({widget, name});
}

// ---- showing the presenter

void OptionsDialog::prepare(const QString& fontSizes, std::optional<OptionsPage> page) {
    // A requested page is set before loading; afterwards the tab follows the presenter's page,
    // whether requested or remembered.
    if (page)
        presenter_.setPage(*page);
    presenter_.load(fontSizes);
    pages_->setCurrentIndex(int(presenter_.page()));
}

int OptionsDialog::showOptions(const QString& fontSizes, std::optional<OptionsPage> page) {
    prepare(fontSizes, page);
    // Graphic problems are reported after loading and before the window appears.
    presenter_.reportGraphicProblems();
    return exec();
}

void OptionsDialog::showState() {
    for (auto it = clubEdits_.begin(); it != clubEdits_.end(); ++it)
        it.value()->setText(presenter_.clubText(it.key()));
    webTitle_->setText(presenter_.webSite().titel);
    webLink_->setText(presenter_.webSite().link);
    webAddress_->setText(presenter_.webSite().adresse);
    for (auto it = flags_.begin(); it != flags_.end(); ++it) {
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(presenter_.flag(it.key()));
    }
    // Checking a radio button unchecks the others of its group.
    for (const auto& [button, choice] : choices_) {
        // Only the button whose value equals the presenter's choice is checked. A choice that
        // matches no button leaves the group as it is.
        if (presenter_.choice(choice.first) != choice.second)
            continue;
        const QSignalBlocker quiet(button);
        button->setChecked(true);
    }
    const bool extended = presenter_.flag(QStringLiteral("HTM_KopfErweit"));
    {
        // Checking standardHead_ turns extendedHead_ off, and blocking extendedHead_ keeps that
        // toggled(false) from reaching setFlag.
        const QSignalBlocker quiet(extendedHead_);
        (extended ? extendedHead_ : standardHead_)->setChecked(true);
    }
    {
        const QSignalBlocker quiet(kombiWert_);
        kombiWert_->setValue(presenter_.kombiWert());
    }
    {
        const QSignalBlocker quiet(stromFaktor_);
        stromFaktor_->setValue(presenter_.stromFaktor());
    }
    for (auto it = margins_.begin(); it != margins_.end(); ++it) {
        const QSignalBlocker quiet(it.value());
        // The presenter's margin is rounded to whole millimetres for the spin box, so 12.6 shows
        // as 13.
        it.value()->setValue(qRound(presenter_.margin(it.key())));
    }
    for (int row = 1; row <= fontSizes_.size(); ++row) {
        const QSignalBlocker quiet(fontSizes_[row - 1]);
        fontSizes_[row - 1]->setValue(presenter_.fontSize(row));
    }
    // A text that matches no item leaves the combo box's selection unchanged.
    sprache_->setCurrentText(presenter_.sprache());
    logoFile_->setText(QDir::toNativeSeparators(presenter_.logoFile()));
    footerFile_->setText(QDir::toNativeSeparators(presenter_.footerFile()));
    // Enabling comes after all the values, from the names collected by enableBy().
    for (const auto& [widget, name] : enabledBy_)
        widget->setEnabled(presenter_.isEnabled(name));
    showPreview();
}

void OptionsDialog::showPreview() {
    const QString file = presenter_.logoPreview();
    // An empty file name gives a null pixmap without touching the disk. Either that or a file that
    // will not load hides the preview.
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    logoPreview_->setVisible(!picture.isNull());
    if (picture.isNull())
        return;
    const QSize size = presenter_.logoPreviewSize();
    logoPreview_->setFixedSize(size);
    // The picture is stretched to exactly the size the presenter gives, whatever its own
    // proportions.
    logoPreview_->setPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void OptionsDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out, so both Enter keys move on.
    // With Shift, Ctrl or Alt, the key goes to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace app
