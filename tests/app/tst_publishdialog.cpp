/*
 * Tests the publishing dialog by filling in its controls, which are found by object name. In the
 * first test it publishes a two-file site to a local FTP test server, then checks the messages,
 * the uploaded file, the cleared password field and the settings file. In the second test a folder
 * path leading upward is refused before the dialog's site writer runs. writeTwoFiles is the writer
 * that the dialog is given, and child ends the run when a control name is not found.
 */
#include "scriptedui.h"
#include "testfiles.h"
#include "testservers.h"

#include "app/dialogs/publishdialog.h"
#include "publish/credentials.h"
#include "store/inifile.h"
#include "store/publishsettings.h"
#include "store/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A site of two files, as the print page's writer would give it.
QStringList writeTwoFiles(const QString& folder) {
    // The subfolder must exist before the nested page can be written into it.
    QDir().mkpath(folder + "/1-opti");
    writeBytes(folder + "/index.html", "<a href=\"1-opti/index.html\">Opti</a>");
    writeBytes(folder + "/1-opti/index.html", "Opti");
    // The returned paths are relative to the given folder.
    return {"index.html", "1-opti/index.html"};
}

template <typename W> W* child(QWidget& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(QLatin1String(name));
    // qFatal ends the run with the missing name instead of leaving a null pointer to crash later.
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

} // namespace

class TestPublishDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Filled in and published: the files are on the server, the closing
    // message says what and where, the settings keep everything but the
    // password, which goes to the keyring (here: a stand-in of the test's).
    void publishesAndKeepsTheSettingsWithoutThePassword() {
        QTemporaryDir dir;
        const QString root = dir.filePath("server");
        QDir().mkpath(root);
        FtpServer server(root, "anna", "Geheim-42", false);
        // Without a usable server the test is skipped, not failed.
        if (!server.missing().isEmpty())
            QSKIP(qPrintable(server.missing()));
        const QString settings = dir.filePath("Vindrella.ini");
        ScriptedUi ui;
        publish::GivenCredentials keyring(QString{});
        app::PublishDialog dialog(ui, settings, writeTwoFiles);
        // The keyring is declared before the dialog, so it outlives the dialog that holds its
        // pointer.
        dialog.setCredentials(&keyring);
        QComboBox* protocol = child<QComboBox>(dialog, "ComboProtokoll");
        // The protocol is chosen by its item data, so a change in item order does not matter.
        protocol->setCurrentIndex(protocol->findData("ftp"));
        child<QLineEdit>(dialog, "EdServer")->setText("127.0.0.1");
        child<QSpinBox>(dialog, "SpinPort")->setValue(server.port());
        child<QLineEdit>(dialog, "EdBenutzer")->setText("anna");
        child<QLineEdit>(dialog, "EdPasswort")->setText("Geheim-42");
        child<QLineEdit>(dialog, "EdOrdner")->setText("web");
        child<QCheckBox>(dialog, "CbNachWertung")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(dialog, "BtnVeroeffentlichen"), Qt::LeftButton);

        QCOMPARE(ui.messages.size(), 2); // the warning about plain FTP, the closing message
        QCOMPARE(ui.messages[0].icon, store::Icon::Warning);
        QCOMPARE(ui.lastText(), QStringLiteral("2 Dateien hochgeladen (1 KB), 0 entfernt. Die "
                                               "Ergebnisse stehen unter ftp://127.0.0.1:%1/web/.")
                                    .arg(server.port()));
        // The nested page arrives under the chosen folder "web" with its content unchanged.
        QCOMPARE(readBytes(root + "/web/1-opti/index.html"), QByteArray("Opti"));
        // The password field is emptied once publishing is done.
        QCOMPARE(child<QLineEdit>(dialog, "EdPasswort")->text(), QString());
        const store::PublishSettings kept = store::readPublishSettings(store::IniFile(settings));
        QCOMPARE(kept, (store::PublishSettings{"ftp", "127.0.0.1", server.port(), "anna", "web", "",
                                               true}));
        // The raw bytes of the settings file are searched, so the password is not kept in any key.
        QVERIFY(!readBytes(settings).contains("Geheim-42"));
    }

    // A folder outside the user's own is refused before anything is written.
    void refusesAFolderOutside() {
        QTemporaryDir dir;
        ScriptedUi ui;
        bool written = false;
        // The flag shows whether the dialog ever asked for the site to be written.
        app::PublishDialog dialog(ui, dir.filePath("Vindrella.ini"), [&](const QString& folder) {
            written = true;
            return writeTwoFiles(folder);
        });
        child<QLineEdit>(dialog, "EdServer")->setText("ssh.example.org");
        child<QLineEdit>(dialog, "EdBenutzer")->setText("club");
        child<QLineEdit>(dialog, "EdOrdner")->setText("../andere");
        // publishNow is called directly, with no server protocol or port set.
        dialog.publishNow();
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith("Der Ordner auf dem Server \"../andere\" liegt nicht im "
                                         "eigenen Ordner des Benutzers"));
        QVERIFY(!written);
    }
};

QTEST_MAIN(TestPublishDialog)
#include "tst_publishdialog.moc"
