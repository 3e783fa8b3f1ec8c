#include "exchange/xrrimport.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

const char* oneRace = R"(<?xml version="1.0" encoding="UTF-8"?>
<SailingXRR Date="2024-05-01" Time="12:00:00" Type="SailingXRR" Version="1.3">
  <Person PersonID="p1" IFPersonID="" FamilyName="Berg"/>
  <Boat BoatID="b1" SailNumber="GER 5"/>
  <Team TeamID="t1" BoatID="b1"><Crew PersonID="p1" Position="S"/></Team>
  <Event EventID="e">
    <Race RaceID="r1" RaceNumber="1"/>
    <Division DivisionID="d" Title="Folkeboot">
      <SeriesResult TeamID="t1" TotalPoints="1" NetPoints="1" Rank="1"/>
      <RaceResult RaceID="r1" TeamID="t1" RacePoints="1"/>
    </Division>
  </Event>
</SailingXRR>
)";

struct Window {
    QTemporaryDir dir;
    ScriptedUi ui;
    FileGroup group{ui};
    GroupRules rules{group, ui};
    QString folder;

    Window() { group.setLastFolder(dir.path()); }
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

// "XRR-Ergebnisse importieren…" as the window runs it: the file, a new
// group, its name; a refused file leaves nothing behind.
class TestXrrImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importsIntoANewSavedGroup() {
        Window w;
        writeBytes(w.path("in.xml"), oneRace);
        w.ui.fileNames << w.path("in.xml") << w.path("Neu.r04");
        QVERIFY(exchange::importXrrAsNewGroup(w.group, w.rules, w.ui, w.folder));
        QCOMPARE(w.ui.dialogs.first().title, QString("XRR-Ergebnisse importieren"));
        QCOMPARE(w.folder, w.dir.path());
        QVERIFY(w.group.isOpen());
        QCOMPARE(QFileInfo(w.group.groupFileName()).fileName(), QString("Neu.r04"));
        QVERIFY(QFileInfo::exists(w.path("Neu_XRR-Ergebnisse.csv")));
        QVERIFY(w.ui.lastText().startsWith(
            "Die XRR-Datei wurde als neue Regatta eingelesen und gespeichert."));
    }

    void refusedFileLeavesNothing() {
        Window w;
        writeBytes(w.path("in.xml"), QByteArray(oneRace).replace("RacePoints=\"1\"", ""));
        w.ui.fileNames << w.path("in.xml") << w.path("Neu.r04");
        QVERIFY(!exchange::importXrrAsNewGroup(w.group, w.rules, w.ui, w.folder));
        QCOMPARE(w.ui.lastText(), QString("Die XRR-Datei wird nicht eingelesen.\rZeile 10, "
                                          "<RaceResult>: Das Attribut RacePoints fehlt."));
        QVERIFY(!w.group.isOpen());
        QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files), QStringList{"in.xml"});
    }
};

QTEST_GUILESS_MAIN(TestXrrImport)
#include "tst_xrrimport.moc"
