/*
 * Starts the application on one offscreen screen 640 pixels wide and checks that building the main
 * window shows a single error message about the resolution. main writes a screen description to a
 * temporary JSON file and points the offscreen platform at it through QT_QPA_PLATFORM before
 * QApplication is built, because the platform reads its screens as the application starts. The
 * test then triggers a menu command to show that the warning is not repeated.
 */
#include "app/frame/mainwindow.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The start on a screen 640 pixels wide. The other tests run on the
// offscreen platform's 800 x 600 screen, where nothing may be said.
class TestScreenCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void smallScreenIsReportedOnceAtStart() {
        // Checks that the platform took the screen file; otherwise the message check below would
        // fail for an unrelated reason.
        QCOMPARE(QGuiApplication::primaryScreen()->size().width(), 640);
        QTemporaryDir programFolder;
        ScriptedUi ui;
        QVERIFY(master::writeDefaultMasterFiles(programFolder.path(), ui));
        app::MainWindow window(ui, programFolder.path(), QStringLiteral("vindrella"));
        QCOMPARE(ui.texts(),
                 QStringList({"Die eingestellte Bildschirmauflösung beträgt 640 x 480 !\r"
                              "Vindrella benötigt mindestens eine Auflösung von 800 x 600 !\r"
                              "Eine Auflösung von 1024 x 768 ist aber sehr wünschenswert und "
                              "erleichtert die Arbeit."}));
        QCOMPARE(ui.messages[0].icon, store::Icon::Error);
        QCOMPARE(ui.messages[0].buttons, store::Buttons::Ok);
        // A later command must not warn again, so the count stays at the single message from
        // construction.
        window.action(QStringLiteral("ActFileNew"))->trigger();
        QCOMPARE(ui.messages.size(), 1);
        window.fileGroup().discard();
    }
};

int main(int argc, char* argv[]) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("bildschirm.json"));
    QFile file(config);
    // Returns 1 before any test runs when the screen file cannot be written, since the screen
    // could not be set up.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "alt", "x": 0, "y": 0, "width": 640, "height": 480,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName(QStringLiteral("offscreen:configfile=") + config));
    QApplication application(argc, argv);
    TestScreenCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screencheck.moc"
