/*
 * Edits the upload settings, has the result site written into a temporary folder through the given
 * SiteWriter, and uploads it with publish::Publisher on the window's own thread, keeping the
 * window responsive through progress(). BackgroundPublish does the same after a scoring run, but
 * on a QThread: it reads the keyring first, and a NobodyUi answers any questions. Both read the
 * target from the ini file at settingsFile_. The dialog writes its fields there first, so an
 * upload uses exactly what the fields show. The flags running_ and cancelled_ link reject() to
 * progress(), and thread_, scratch_, result_ and again_ link start() to done().
 */
#include "app/dialogs/publishdialog.h"

#include "app/widgets/enterastab.h"
#include "app/widgets/fieldlabel.h"
#include "app/widgets/hint.h"
#include "publish/credentials.h"
#include "publish/publisher.h"
#include "publish/serverkeys.h"
#include "store/inifile.h"
#include "store/publishsettings.h"
#include "store/settings.h"
#include "store/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace app {

namespace {

// Sets the object name and hint and returns the same widget, so creating, naming and hinting fit
// in one expression.
template <typename W> W* named(W* widget, const char* name, const QString& hint) {
    widget->setObjectName(QLatin1String(name));
    setHint(widget, hint);
    return widget;
}

// The user of a run in the background: nobody to ask, so a question is
// answered "Nein" (a new server key is not taken) and nothing is shown.
class NobodyUi : public store::Ui {
public:
    // A plain Ok box gets Ok, and any other set of buttons gets No.
    store::Answer message(store::Icon, const QString&, store::Buttons buttons) override {
        return buttons == store::Buttons::Ok ? store::Answer::Ok : store::Answer::No;
    }
    // Empty names, so no file is ever chosen without a user.
    QString openFileName(const store::FileDialog&) override { return {}; }
    QString saveFileName(const store::FileDialog&) override { return {}; }
    void setWaitCursor(bool) override {}
};

// An unknown protocol name falls back to SFTP, and the key file is carried only for SFTP, so the
// other protocols always use a password.
publish::Target targetOf(const store::PublishSettings& s) {
    publish::Target target;
    target.protocol = publish::protocolNamed(s.protocol).value_or(publish::Protocol::Sftp);
    target.host = s.server;
    target.port = s.port;
    target.user = s.user;
    target.folder = s.folder;
    if (target.protocol == publish::Protocol::Sftp)
        target.keyFile = s.keyFile;
    return target;
}

} // namespace

// readSettings() comes last because it fills the widgets that createFields() creates.
PublishDialog::PublishDialog(store::Ui& ui, QString settingsFile, SiteWriter writeSite,
                             QWidget* parent)
    : QDialog(parent), ui_(ui), settingsFile_(std::move(settingsFile)),
      writeSite_(std::move(writeSite)) {
    setObjectName(QStringLiteral("Veroeffentlichen"));
    setWindowTitle(QStringLiteral("Ergebnisse veröffentlichen"));
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("ProgressVeroeff"));
    bar_->setAccessibleName(QStringLiteral("Fortschritt"));
    // An empty bar with no text until progress() switches it to its 0..1000 scale.
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setFormat(QString());
    state_ = new QLabel;
    state_->setObjectName(QStringLiteral("LblVeroeffStand"));
    state_->setWordWrap(true);
    start_ = named(new QPushButton(QStringLiteral("&Veröffentlichen")), "BtnVeroeffentlichen",
                   QStringLiteral("Veröffentlichen|Die Ergebnis-Webseite schreiben und hochladen, "
                                  "was sich geändert hat."));
    // Clicking this goes to reject(), which during an upload only asks the upload to stop.
    close_ = named(new QPushButton(QStringLiteral("S&chließen")), "BtnCancel",
                   QStringLiteral("Schließen|Das Fenster schließen; während des Hochladens: "
                                  "abbrechen."));
    start_->setDefault(true);
    connect(start_, &QPushButton::clicked, this, &PublishDialog::publishNow);
    connect(close_, &QPushButton::clicked, this, &PublishDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createFields());
    layout->addWidget(bar_);
    layout->addWidget(state_);
    layout->addLayout(buttons);
    EnterAsTab::install(this);
    readSettings();
}

PublishDialog::~PublishDialog() = default;

// The item data of protocol_ holds the lowercase names stored in the settings: readSettings()
// looks them up and writeSettings() stores them.
QWidget* PublishDialog::createFields() {
    protocol_ = named(new QComboBox, "ComboProtokoll",
                      QStringLiteral("Protokoll|Wie die Dateien zum Server kommen: SFTP oder FTPS "
                                     "verschlüsselt, FTP ohne Verschlüsselung, WebDAV über "
                                     "HTTPS."));
    protocol_->addItem(QStringLiteral("SFTP"), QStringLiteral("sftp"));
    protocol_->addItem(QStringLiteral("FTPS (FTP mit TLS)"), QStringLiteral("ftps"));
    protocol_->addItem(QStringLiteral("FTP (unverschlüsselt)"), QStringLiteral("ftp"));
    protocol_->addItem(QStringLiteral("WebDAV (HTTPS)"), QStringLiteral("webdav"));
    server_ = named(new QLineEdit, "EdServer",
                    QStringLiteral("Server|Der Name des Servers, z. B. \"ftp.segelclub.de\"."));
    port_ = named(new QSpinBox, "SpinPort",
                  QStringLiteral("Port|Der Port des Servers; 0: der übliche des Protokolls."));
    // At 0 the box shows the special text "Vorgabe", and targetOf passes the 0 on as the port.
    port_->setRange(0, 65535);
    port_->setSpecialValueText(QStringLiteral("Vorgabe"));
    user_ =
        named(new QLineEdit, "EdBenutzer", QStringLiteral("Benutzer|Der Benutzer auf dem Server."));
    password_ = named(new QLineEdit, "EdPasswort",
                      QStringLiteral("Passwort|Das Passwort (bei einer Schlüsseldatei ihr "
                                     "Kennwort). Leer: das im Schlüsselbund gespeicherte."));
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(QStringLiteral("aus dem Schlüsselbund"));
    keepPassword_ = named(new QCheckBox(QStringLiteral("Passwort im Schlüsselbund &speichern")),
                          "CbPasswortSpeichern",
                          QStringLiteral("Passwort speichern|Das Passwort im Schlüsselbund des "
                                         "Desktops aufbewahren, nie in einer Datei."));
    keepPassword_->setChecked(true);
    keyFile_ = named(new QLineEdit, "EdSchluessel",
                     QStringLiteral("Schlüsseldatei|SFTP: eine Schlüsseldatei statt des "
                                    "Passworts (leer: mit Passwort)."));
    chooseKey_ = named(new QPushButton(QStringLiteral("…")), "BtnSchluessel",
                       QStringLiteral("Schlüsseldatei wählen"));
    chooseKey_->setAccessibleName(QStringLiteral("Schlüsseldatei wählen"));
    // Starts in ~/.ssh. A cancelled dialog returns an empty name, which leaves the field
    // unchanged.
    connect(chooseKey_, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QStringLiteral("Schlüsseldatei"), QDir::homePath() + QStringLiteral("/.ssh"));
        if (!file.isEmpty())
            keyFile_->setText(QDir::toNativeSeparators(file));
    });
    folder_ = named(new QLineEdit, "EdOrdner",
                    QStringLiteral("Ordner|Der Ordner der Webseite im eigenen Ordner auf dem "
                                   "Server, z. B. \"html/ergebnisse\"."));
    afterScoring_ =
        named(new QCheckBox(QStringLiteral("nach jeder &Wertung veröffentlichen")), "CbNachWertung",
              QStringLiteral("Nach jeder Wertung|Nach jedem Lauf der Wertung die "
                             "Webseite im Hintergrund veröffentlichen."));
    // The key controls are enabled only for SFTP, which matches targetOf dropping the key file for
    // the other protocols.
    auto enableKey = [this] {
        const bool sftp = protocol_->currentData().toString() == QLatin1String("sftp");
        keyFile_->setEnabled(sftp);
        chooseKey_->setEnabled(sftp);
    };
    connect(protocol_, &QComboBox::currentIndexChanged, this, enableKey);

    auto* box = new QWidget;
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(labelFor(protocol_, QStringLiteral("&Protokoll:")), protocol_);
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(server_, 1);
    serverRow->addWidget(labelFor(port_, QStringLiteral("P&ort:")));
    serverRow->addWidget(port_);
    form->addRow(labelFor(server_, QStringLiteral("Se&rver:")), serverRow);
    form->addRow(labelFor(user_, QStringLiteral("&Benutzer:")), user_);
    form->addRow(labelFor(password_, QStringLiteral("Pass&wort:")), password_);
    form->addRow(QString(), keepPassword_);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(keyFile_, 1);
    keyRow->addWidget(chooseKey_);
    form->addRow(labelFor(keyFile_, QStringLiteral("Sch&lüsseldatei:")), keyRow);
    form->addRow(labelFor(folder_, QStringLiteral("O&rdner auf dem Server:")), folder_);
    form->addRow(QString(), afterScoring_);
    // The connection covers later changes, including the index that readSettings() sets. This call
    // covers the first item, when the index never changes.
    enableKey();
    return box;
}

// The server keys file sits beside the settings file; BackgroundPublish::start builds the same
// path.
QString PublishDialog::serverKeysFile() const {
    return QFileInfo(settingsFile_).dir().filePath(publish::ServerKeys::fileName);
}

void PublishDialog::readSettings() {
    const store::PublishSettings s = store::readPublishSettings(store::IniFile(settingsFile_));
    // The name is lowercased, so "SFTP" in the file still matches. findData gives -1 for an
    // unknown or empty name, and max() turns that into item 0, SFTP.
    protocol_->setCurrentIndex(std::max(0, protocol_->findData(s.protocol.toLower())));
    server_->setText(s.server);
    port_->setValue(s.port);
    user_->setText(s.user);
    // Stored with forward slashes (writeSettings converts back) but shown with native separators.
    keyFile_->setText(QDir::toNativeSeparators(s.keyFile));
    folder_->setText(s.folder);
    afterScoring_->setChecked(s.afterScoring);
}

// Text fields are trimmed, and the password is not part of these settings. A failed save is only
// reported.
void PublishDialog::writeSettings() {
    store::IniFile ini(settingsFile_);
    store::writePublishSettings(
        ini, {protocol_->currentData().toString(), server_->text().trimmed(), port_->value(),
              user_->text().trimmed(), folder_->text().trimmed(),
              QDir::fromNativeSeparators(keyFile_->text().trimmed()), afterScoring_->isChecked()});
    if (!ini.save())
        ui_.message(store::Icon::Error, ini.errorString(), store::Buttons::Ok);
}

// Resets cancelled_ at both start and end, so a cancel applies to one run only. While running,
// every editable control and the start button are disabled; outside a run the key controls follow
// the SFTP rule of enableKey.
void PublishDialog::setRunning(bool running) {
    running_ = running;
    cancelled_ = false;
    for (QWidget* w :
         std::initializer_list<QWidget*>{protocol_, server_, port_, user_, password_, keepPassword_,
                                         folder_, afterScoring_, start_})
        w->setEnabled(!running);
    const bool sftp = protocol_->currentData().toString() == QLatin1String("sftp");
    keyFile_->setEnabled(!running && sftp);
    chooseKey_->setEnabled(!running && sftp);
    close_->setText(running ? QStringLiteral("Abbre&chen") : QStringLiteral("S&chließen"));
}

// Bytes are scaled to 0..1000 so a qint64 total fits the bar's int range: 512000 of 2048000 bytes
// gives 250. Sizes round up to whole KB, so 1 byte shows as 1 KB, and a zero total shows 0. The
// return value goes back to the Publisher through the callback in publishNow(); false means stop.
bool PublishDialog::progress(int filesDone, int filesTotal, qint64 bytesDone, qint64 bytesTotal) {
    bar_->setRange(0, 1000);
    bar_->setValue(bytesTotal > 0 ? int(bytesDone * 1000 / bytesTotal) : 0);
    bar_->setFormat(QStringLiteral("%1 von %2 Dateien, %3 von %4 KB")
                        .arg(filesDone)
                        .arg(filesTotal)
                        .arg((bytesDone + 1023) / 1024)
                        .arg((bytesTotal + 1023) / 1024));
    // The window answers while the files go up: Cancel, moving it.
    QApplication::processEvents();
    return !cancelled_;
}

// During a run, Close and Escape only set cancelled_, which progress() returns at its next call;
// the dialog stays open until run() returns.
void PublishDialog::reject() {
    if (running_) {
        cancelled_ = true;
        state_->setText(QStringLiteral("Wird abgebrochen…"));
        return;
    }
    QDialog::reject();
}

// The guard matters because progress() processes events during a run. Settings are saved and then
// read back, so the target is what the ini file holds, the same source that background publishing
// reads.
void PublishDialog::publishNow() {
    if (running_)
        return;
    writeSettings();
    publish::PublishRequest request;
    publish::Target& target = request.target;
    target = targetOf(store::readPublishSettings(store::IniFile(settingsFile_)));
    if (const QString refused = publish::refusedTarget(target); !refused.isEmpty()) {
        ui_.message(store::Icon::Error, refused, store::Buttons::Ok);
        (target.host.isEmpty() ? server_ : target.user.isEmpty() ? user_ : folder_)->setFocus();
        return;
    }
    publish::KeyringCredentials keyring;
    // A credentials_ set on the dialog takes the place of the keyring as the source of stored
    // secrets.
    publish::Credentials* stored = credentials_ ? credentials_ : &keyring;
    const QString typed = password_->text();
    std::unique_ptr<publish::GivenCredentials> given;
    // A typed password wins for this run. Otherwise a stored secret is required unless a key file
    // is used, and the keyring's error text, if any, is added after "\r".
    if (!typed.isEmpty())
        given = std::make_unique<publish::GivenCredentials>(typed);
    else if (target.keyFile.isEmpty() && !stored->secret(target.account())) {
        ui_.message(store::Icon::Error,
                    QStringLiteral("Bitte das Passwort für \"%1\" auf \"%2\" eingeben.%3")
                        .arg(target.user, target.host,
                             keyring.error().isEmpty() ? QString() : "\r" + keyring.error()),
                    store::Buttons::Ok);
        password_->setFocus();
        return;
    }

    // Events are processed so the disabled state and the label are painted before writeSite_
    // blocks.
    setRunning(true);
    state_->setText(QStringLiteral("Die Ergebnis-Webseite wird geschrieben…"));
    QApplication::processEvents();
    // The QTemporaryDir lives until publishNow() returns, so the written site stays on disk
    // through the upload and is removed afterwards.
    QTemporaryDir scratch;
    request.siteFolder = QDir(scratch.path()).filePath(QStringLiteral("webseite"));
    request.files = writeSite_(request.siteFolder);
    // An empty file list ends the run with the bar reset and no message from this dialog.
    if (request.files.isEmpty()) {
        setRunning(false);
        state_->clear();
        return;
    }
    request.serverKeysFile = serverKeysFile();
    state_->setText(QStringLiteral("Verbindung mit %1…").arg(target.host));
    // The publisher uses the typed password if there is one, else the stored source.
    publish::Publisher publisher(ui_, given ? *given : *stored);
    publisher.progress = [this](const publish::PublishProgress& p) {
        if (!p.current.isEmpty())
            state_->setText(QStringLiteral("Hochladen: %1").arg(p.current));
        return progress(p.filesDone, p.filesTotal, p.bytesDone, p.bytesTotal);
    };
    const publish::PublishResult result = publisher.run(request);
    setRunning(false);
    // The typed password is remembered only after a successful run, so a rejected password is
    // never stored. After it is stored the field is cleared, so the next run reads it from the
    // stored source.
    if (result.ok && given && keepPassword_->isChecked()) {
        if (const QString failed = stored->remember(target.account(), typed); !failed.isEmpty())
            ui_.message(store::Icon::Warning,
                        QStringLiteral("Das Passwort wurde nicht gespeichert: %1").arg(failed),
                        store::Buttons::Ok);
        else
            password_->clear();
    }
    // The address from the web site settings wins; the target's display address is used only when
    // that is empty.
    const QString address = store::readWebSiteSettings(store::IniFile(settingsFile_)).adresse;
    showOutcome(result, address.isEmpty() ? target.displayAddress() : address);
}

// Success fills the bar and shows the summary both in the label and in a box. A cancel is shown
// only in the label; any other failure also gets an error box.
void PublishDialog::showOutcome(const publish::PublishResult& result, const QString& address) {
    if (result.ok) {
        bar_->setRange(0, 1);
        bar_->setValue(1);
        const QString summary = publish::publishSummary(result, address);
        state_->setText(summary);
        ui_.message(store::Icon::Information, summary, store::Buttons::Ok);
        return;
    }
    const QString kept = QStringLiteral("Die zuletzt veröffentlichte Webseite bleibt lesbar; der "
                                        "nächste Lauf holt den Rest nach.");
    state_->setText(result.cancelled ? QStringLiteral("Abgebrochen. ") + kept : result.message);
    if (!result.cancelled)
        ui_.message(store::Icon::Error, result.message + QStringLiteral("\r") + kept,
                    store::Buttons::Ok);
}

// status receives one-line reports for the window; nothing is shown directly.
BackgroundPublish::BackgroundPublish(QString settingsFile, PublishDialog::SiteWriter writeSite,
                                     Status status)
    : settingsFile_(std::move(settingsFile)), writeSite_(std::move(writeSite)),
      status_(std::move(status)) {}

// Waits for a running upload, because the thread writes through a pointer into result_, and that
// member is destroyed only after this body.
BackgroundPublish::~BackgroundPublish() {
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

// Does nothing unless publishing after each scoring is on. During a run it only sets again_, so
// any number of calls made during one run lead to a single follow-up run, started by done().
void BackgroundPublish::start() {
    const store::PublishSettings settings =
        store::readPublishSettings(store::IniFile(settingsFile_));
    if (!settings.afterScoring)
        return;
    if (thread_) {
        again_ = true;
        return;
    }
    publish::PublishRequest request;
    request.target = targetOf(settings);
    // Nobody can confirm a changed server key in the background, so a changed key is not accepted.
    request.mayAcceptChangedKey = false;
    request.serverKeysFile = QFileInfo(settingsFile_).dir().filePath(publish::ServerKeys::fileName);
    if (const QString refused = publish::refusedTarget(request.target); !refused.isEmpty()) {
        status_(QStringLiteral("Veröffentlichen: ") + refused);
        return;
    }
    // The keyring is asked here, in the window's thread.
    publish::KeyringCredentials keyring;
    // The keyring is read here, and the thread receives only the plain password. With a key file
    // and no stored secret, an empty password is passed.
    const std::optional<QString> secret = keyring.secret(request.target.account());
    if (!secret && request.target.keyFile.isEmpty()) {
        status_(QStringLiteral("Veröffentlichen: kein Passwort gespeichert (Datei → Ergebnisse "
                               "veröffentlichen…)."));
        return;
    }
    // scratch_ is a member, so the folder outlives start() while the thread uploads; done()
    // removes it.
    scratch_ = std::make_unique<QTemporaryDir>();
    request.siteFolder = QDir(scratch_->path()).filePath(QStringLiteral("webseite"));
    request.files = writeSite_(request.siteFolder);
    if (request.files.isEmpty()) {
        scratch_.reset();
        return;
    }
    status_(QStringLiteral("Veröffentlichen läuft…"));
    // result_ stays owned here, and the thread writes only through this raw pointer. request and
    // password are copied into the lambda, so the thread reads no members.
    result_ = std::make_unique<publish::PublishResult>();
    publish::PublishResult* result = result_.get();
    const QString password = secret.value_or(QString());
    thread_ = QThread::create([request, password, result] {
        NobodyUi nobody;
        publish::GivenCredentials credentials(password);
        *result = publish::Publisher(nobody, credentials).run(request);
    });
    // this lives in the window's thread, so finished arrives queued and done() runs there.
    connect(thread_, &QThread::finished, this, &BackgroundPublish::done);
    thread_->start();
}

// wait() makes sure the thread has fully ended before it is deleted and its result is read. The
// summary gets an empty address, since no web site setting is read here.
void BackgroundPublish::done() {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    scratch_.reset();
    const bool ok = result_->ok;
    status_(ok ? QStringLiteral("Veröffentlicht: ") + publish::publishSummary(*result_, QString())
               : QStringLiteral("Veröffentlichen fehlgeschlagen: ") + result_->message);
    emit finished(ok);
    // again_ is cleared before start(), so a call during the new run can set it again.
    if (std::exchange(again_, false))
        start();
}

} // namespace app
