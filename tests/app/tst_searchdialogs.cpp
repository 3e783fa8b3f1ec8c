/*
 * Drives the club and boat search dialogs and their add-new dialogs against fresh master databases
 * in a temporary folder, with ScriptedUi recording messages in place of real boxes. Each dialog
 * runs modally, so whenShown queues its scripted keys and clicks on a zero-delay timer that fires
 * inside the dialog's own event loop. A nested whenShown scripts a dialog that is opened from
 * another one. Results are checked through the dialog's getters, the messages ScriptedUi recorded
 * and SQL read straight from the database file.
 */
#include "app/dialogs/boatsearchdialog.h"
#include "app/dialogs/clubsearchdialog.h"
#include "app/widgets/searchlist.h"
#include "directsql.h"
#include "scriptedui.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace master;

namespace {

// Runs f on the modal dialog that is about to be shown, once it is shown.
void whenShown(std::function<void(QWidget*)> f) {
    // A zero-delay single shot fires only when an event loop runs again, and for a modal dialog
    // that is its own loop, so activeModalWidget is already the dialog. A failing QVERIFY returns
    // from the lambda only, so f is not run and the failure is recorded.
    QTimer::singleShot(0, [f] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        f(dialog);
    });
}

template <typename T> T* child(QWidget* parent, const char* name) {
    // A miss only logs the missing name and returns null, so the test output shows which object
    // name was not found.
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

} // namespace

class TestSearchDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Shared by all tests; init empties it before each one so earlier messages are not counted.
    ScriptedUi ui;
    // Numbers the database files so that each test gets its own name: stamm1.db, then stamm2.db
    // and so on.
    int files = 0;

    // Enqueues the name in the scripted UI before calling newFile, and returns it only when
    // newFile reports success, else an empty string.
    QString newFile(MasterFile& file) {
        const QString name = dir.filePath(QString("stamm%1.db").arg(++files));
        ui.fileNames.enqueue(name);
        return file.newFile() ? name : QString();
    }

private Q_SLOTS:
    void init() { ui.clear(); }

    void clubSearchStartsAtTheTypedClubAndEnterPicks() {
        ClubDatabase clubs(ui);
        newFile(clubs.file());
        for (const char* club : {"ABC", "SCK", "WSV"})
            QVERIFY(clubs.add(club, QString(club) + "1", "", ""));
        app::ClubSearchDialog dialog(clubs, ui);
        QCOMPARE(dialog.windowTitle(), QString("Segelclub suchen ..."));
        whenShown([](QWidget* shown) {
            auto* list = child<app::SearchListWidget>(shown, "LBoxClubs");
            // With "sc" typed the list starts on SCK; Down moves to WSV and Return picks it, so
            // choose returns true with WSV and WSV1.
            QCOMPARE(list->currentLine().value(0), QString("SCK"));
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
        QVERIFY(dialog.choose("sc"));
        QCOMPARE(dialog.club(), QString("WSV"));
        QCOMPARE(dialog.number(), QString("WSV1"));

        // Escape closes the dialog without a pick, so choose returns false and no message is
        // recorded.
        whenShown([](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        QVERIFY(!dialog.choose("ABC"));
        QVERIFY(ui.messages.isEmpty());
    }

    void aNewClubIsSavedFromTheSearchList() {
        ClubDatabase clubs(ui);
        const QString file = newFile(clubs.file());
        app::ClubSearchDialog dialog(clubs, ui);
        whenShown([](QWidget* search) {
            // The add dialog opens modally from the search dialog, so its script has to be queued
            // inside the search script before the click that opens it.
            whenShown([](QWidget* add) {
                QCOMPARE(add->windowTitle(), QString("  Neuen Segelclub speichern..."));
                QVERIFY(child<QLineEdit>(add, "EdClub")->isReadOnly());
                QTest::keyClicks(child<QLineEdit>(add, "EdDSVNr"), "b123");
                child<QLineEdit>(add, "EdClubName")->setText("Beispiel-Club");
                child<QPushButton>(add, "BtnSpeichern")->click();
            });
            child<QPushButton>(search, "BtnNeuerClub")->click();
        });
        QVERIFY(dialog.choose("SCB"));
        QCOMPARE(dialog.club(), QString("SCB"));
        // The number typed as b123 comes back as B123, and the club key is the text passed to
        // choose.
        QCOMPARE(dialog.number(), QString("B123"));
        QCOMPARE(queryTexts(file, "SELECT ClubIndex, DSVNr, ClubName FROM Clubs"),
                 QStringList{"SCB     01|B123|Beispiel-Club"});
    }

    void aNewClubThatIsCancelledIsNotSaved() {
        ClubDatabase clubs(ui);
        const QString file = newFile(clubs.file());
        app::NewClubDialog dialog(clubs, ui);
        // Cancelling the add dialog makes add return false, records one information message and
        // leaves the Clubs table empty.
        whenShown([](QWidget* add) { child<QPushButton>(add, "BtnAbbrechen")->click(); });
        QVERIFY(!dialog.add("SCB"));
        QCOMPARE(ui.texts(), QStringList{"Der Club  \"SCB\"  wurde  n i c h t  gespeichert!"});
        QCOMPARE(ui.messages[0].icon, store::Icon::Information);
        QCOMPARE(queryTexts(file, "SELECT count(*) FROM Clubs"), QStringList{"0"});
    }

    void boatSearchShowsActiveTypesAndActivatesThePickedOne() {
        BoatDatabase boats(ui);
        const QString file = newFile(boats.file());
        QVERIFY(boats.add("Korsar", "100", "", "", "", ""));
        QVERIFY(boats.add("Pirat", "113", "", "", "", ""));
        // Clears the active flag directly in the file, then reopens it so the database reads the
        // changed row.
        runSql(file, "UPDATE Boote SET Aktiv = NULL WHERE Boot = 'Pirat'");
        QVERIFY(boats.file().openFile(file));
        app::BoatSearchDialog dialog(boats, ui);
        QCOMPARE(dialog.windowTitle(), QString("Bootstyp suchen ..."));
        // Both boxes start checked: only active types are listed, and the picked type is made
        // active again.
        QVERIFY(dialog.onlyActiveBox()->isChecked());
        QVERIFY(dialog.activateBox()->isChecked());
        whenShown([](QWidget* shown) {
            auto* list = child<app::SearchListWidget>(shown, "LBoxBoote");
            QCOMPARE(list->topLevelItemCount(), 1);
            // Unchecking the filter relists with the inactive Pirat, going from one line to two,
            // and the current line stays on the searched type.
            child<QCheckBox>(shown, "ChBoxNurAktive")->setChecked(false);
            QCOMPARE(list->topLevelItemCount(), 2);
            QCOMPARE(list->currentLine().value(0), QString("Pirat"));
            QTest::keyClick(list, Qt::Key_Return);
        });
        QVERIFY(dialog.choose("Pirat"));
        QCOMPARE(dialog.type(), QString("Pirat"));
        QCOMPARE(dialog.yardstick(), QString("113"));
        // Picking with the activate box checked writes x into Aktiv for that type.
        QCOMPARE(queryTexts(file, "SELECT Aktiv FROM Boote WHERE Boot = 'Pirat'"),
                 QStringList{"x"});
    }

    void aNewBoatTypeChecksItsYardstick() {
        BoatDatabase boats(ui);
        const QString file = newFile(boats.file());
        app::NewBoatDialog dialog(boats, ui);
        QCOMPARE(dialog.windowTitle(), QString("  Neuen Boots-Typ speichern..."));
        whenShown([](QWidget* add) {
            auto* yardstick = child<QLineEdit>(add, "EdYst");
            QTest::keyClicks(yardstick, "9x");
            // The yardstick field drops non-digits, so "9x" leaves 9.
            QCOMPARE(yardstick->text(), QString("9"));
            child<QLineEdit>(add, "EdDef")->setFocus();
            QTest::keyClicks(child<QLineEdit>(add, "EdAB"), "b");
            // The first save with a one-digit yardstick records the message and keeps the dialog
            // open; the second save with 95 stores the type, and the typed b is stored as B.
            child<QPushButton>(add, "BtnSpeichern")->click();
            yardstick->setText("95");
            child<QPushButton>(add, "BtnSpeichern")->click();
        });
        QVERIFY(dialog.add("Javelin"));
        QCOMPARE(
            ui.texts(),
            QStringList{"Bitte die Yardstickzahl als zwei- oder dreistelligen Wert eingeben!"});
        QCOMPARE(queryTexts(file, "SELECT Boot, Aktiv, Yst, AB FROM Boote"),
                 QStringList{"Javelin|x|95|B"});
    }
};

QTEST_MAIN(TestSearchDialogs)
#include "tst_searchdialogs.moc"
