#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QTemporaryDir;
class QThread;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace store {
class Ui;
}

namespace publish {
class Credentials;
struct PublishRequest;
struct PublishResult;
} // namespace publish

namespace app {

// "Ergebnisse veröffentlichen…": the club's server (protocol, server, port,
// user, key file, folder; kept in the settings, "HTML"), the password (kept
// in the desktop's keyring, never in a file) and the run with its progress
// and Cancel. The site is written into a temporary folder first, by the
// function the print page hands in; only what changed goes up.
class PublishDialog : public QDialog {
    Q_OBJECT
public:
    // Writes the site into the folder; its files, or none (the user was told).
    using SiteWriter = std::function<QStringList(const QString& folder)>;

    PublishDialog(store::Ui& ui, QString settingsFile, SiteWriter writeSite,
                  QWidget* parent = nullptr);
    ~PublishDialog() override;

    // Where accepted server keys are kept (beside the settings).
    QString serverKeysFile() const;
    // The keyring, or for tests a password of their own.
    void setCredentials(publish::Credentials* credentials) { credentials_ = credentials; }

    // "Veröffentlichen": saves the settings, writes the site and publishes
    // it; the closing message says what went up and where it can be read.
    void publishNow();

protected:
    void reject() override;

private:
    QWidget* createFields();
    void readSettings();
    void writeSettings();
    void setRunning(bool running);
    bool progress(int filesDone, int filesTotal, qint64 bytesDone, qint64 bytesTotal);
    void showOutcome(const publish::PublishResult& result, const QString& address);

    store::Ui& ui_;
    QString settingsFile_;
    SiteWriter writeSite_;
    publish::Credentials* credentials_ = nullptr;
    bool running_ = false;
    bool cancelled_ = false;

    QComboBox* protocol_ = nullptr;
    QLineEdit* server_ = nullptr;
    QSpinBox* port_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* keepPassword_ = nullptr;
    QLineEdit* keyFile_ = nullptr;
    QPushButton* chooseKey_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QCheckBox* afterScoring_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* close_ = nullptr;
};

// "nach jeder Wertung veröffentlichen": after a scoring run the site is
// written here and uploaded in a thread of its own, so the window goes on;
// the state shows in the status line. A server whose key is not yet
// accepted, or a password not in the keyring, is reported there: the
// dialog sets them up once.
class BackgroundPublish : public QObject {
    Q_OBJECT
public:
    using Status = std::function<void(const QString& text)>;
    BackgroundPublish(QString settingsFile, PublishDialog::SiteWriter writeSite, Status status);
    ~BackgroundPublish() override;

    // Starts a run when the settings ask for it; a run asked for while one
    // goes follows it.
    void start();
    bool isRunning() const { return thread_ != nullptr; }

Q_SIGNALS:
    void finished(bool ok);

private:
    void done();

    QString settingsFile_;
    PublishDialog::SiteWriter writeSite_;
    Status status_;
    QThread* thread_ = nullptr;
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<publish::PublishResult> result_;
    bool again_ = false;
};

} // namespace app
