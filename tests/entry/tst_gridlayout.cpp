/*
 * Tests writing grid layouts to named INI sections and reading them back. The data-driven test
 * runs once for the master grid and once for the entries grid. It writes a standard section and
 * the working layout section in separate saves, reads both back, and checks that text already in
 * the file survives. A second test feeds a hand-written section with gaps and bad values and
 * checks how readGridLayout fills it from the standard layout.
 */
#include "entry/gridlayout.h"
#include "store/inifile.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using entry::GridLayout;
using master::SailorGrid;

class TestGridLayout : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // "Als Standard speichern", a change, "Standard wiederherstellen": the
    // saved layout comes back, and the file keeps what else it held.
    void saveChangeAndRestore_data() {
        QTest::addColumn<bool>("masterGrid");
        QTest::addColumn<QString>("section");
        QTest::newRow("master grid") << true << "StammTemp";
        QTest::newRow("entries grid") << false << "StaSeTemp";
    }
    void saveChangeAndRestore() {
        QFETCH(bool, masterGrid);
        QFETCH(QString, section);
        const SailorGrid grid = masterGrid ? SailorGrid::Master : SailorGrid::Entries;
        const QString file = dir.filePath("GridView.ini");
        // The file already holds a comment and a foreign section with CRLF line ends, which must
        // still open the file after both saves.
        QVERIFY(writeBytes(file, "; von Hand\r\n[Fremd]\r\nSchluessel=Wert\r\n"));
        QCOMPARE(entry::standardSection(grid), section);

        GridLayout saved = GridLayout::standard(grid);
        saved.columns.move(3, 0);
        saved.columns[0].width = 120;
        saved.columns[5].shown = !saved.columns[5].shown;
        {
            // Each IniFile lives in its own scope, so it is saved before the next one rereads the
            // file.
            store::IniFile ini(file);
            entry::writeGridLayout(ini, section, saved);
            QVERIFY(ini.save());
        }
        GridLayout changed = saved;
        // The working layout differs from the saved one, so reading back each section proves they
        // were kept apart.
        changed.columns.move(0, 7);
        changed.columns[2].shown = !changed.columns[2].shown;
        {
            store::IniFile ini(file);
            entry::writeGridLayout(ini, entry::layoutSection(grid), changed);
            QVERIFY(ini.save());
        }
        const store::IniFile ini(file);
        QCOMPARE(entry::readGridLayout(ini, section, grid), saved);
        QCOMPARE(entry::readGridLayout(ini, entry::layoutSection(grid), grid), changed);
        const QByteArray text = readBytes(file);
        QVERIFY(text.startsWith("; von Hand\r\n[Fremd]\r\nSchluessel=Wert\r\n"));
        QVERIFY(text.contains("\r\n[" + section.toLatin1() + "]\r\n"));
    }

    // A section written by hand or by an older program: what it lacks keeps
    // its first place after the rest, what makes no sense is passed over,
    // and the names stay shown.
    void incompleteSection() {
        const QString file = dir.filePath("Hand.ini");
        // Nat has a non-numeric first value and Unbekannt is no column of the master grid.
        QVERIFY(writeBytes(file, "[Stamm]\nKlName=0,80,1\nStmName=1,50,0\nNat=x,1,1\n"
                                 "Unbekannt=2,10,1\n"));
        const GridLayout layout =
            entry::readGridLayout(store::IniFile(file), "Stamm", SailorGrid::Master);
        // The unknown key adds no column, so the count equals the standard count.
        QCOMPARE(layout.columns.size(), GridLayout::standard(SailorGrid::Master).columns.size());
        QCOMPARE(layout.columns[0], (GridLayout::Column{"KlName", 80, true}));
        // StmName was written with a last value of 0 yet comes back shown.
        QCOMPARE(layout.columns[1], (GridLayout::Column{"StmName", 50, true}));
        QCOMPARE(layout.columns[2].field, QString("StmVName"));
        // With an unusable position, Nat keeps its standard place at index 3.
        QCOMPARE(layout.columns[3], (GridLayout::Column{"Nat", 0, true}));
        // Without the section: the standard layout.
        QCOMPARE(entry::readGridLayout(store::IniFile(file), "StaSe", SailorGrid::Entries),
                 GridLayout::standard(SailorGrid::Entries));
    }
};

QTEST_GUILESS_MAIN(TestGridLayout)
#include "tst_gridlayout.moc"
