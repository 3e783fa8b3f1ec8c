/*
 * Qt Test cases for the finals tab, run against a main window that the TabWindow base shows before
 * each case and closes after it. The base also supplies the window, the scripted dialogs and the
 * control lookup. Each case first calls finalRegatta to build a fresh file group with four classes
 * and twelve ranked boats, and to bring the finals tab to the front. The cases then drive the tab
 * by accessibility names, keyboard, screen-reader actions or direct table writes. They check the
 * result in the Regatta and Segler tables, in the scripted message log and in which controls are
 * enabled.
 */
#include "app/frame/mainwindow.h"
#include "app/frame/workform.h"
#include "app/pages/finals/finalstab.h"
#include "app/pages/scoring/scoringtab.h"
#include "directsql.h"
#include "entry/finalspresenter.h"
#include "entry/scoringpresenter.h"
#include "entry/workformpresenter.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/table.h"
#include "tabwindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using app::MainWindow;
using app::WorkForm;
using store::TableId;

namespace {

// Walks the accessibility tree depth first and appends every non-empty name. An invisible node is
// skipped together with its whole subtree, so a caption on a hidden page does not count as
// present. Duplicate names are kept.
void collectNames(QAccessibleInterface* node, QStringList& names) {
    if (!node || node->state().invisible)
        return;
    if (const QString name = node->text(QAccessible::Name); !name.isEmpty())
        names << name;
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names);
}

void insert(store::Table& table, const QVariantMap& fields) {
    // Fields not named in the map keep the default value that the row was built with.
    store::Row row(table.layout().fieldCount());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        row[table.layout().fieldIndex(it.key())] = it.value();
    table.insertRow(row);
}

QWidget* focus() {
    return QApplication::focusWidget();
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focus(), key, modifiers);
}

// Tab until the control has the focus.
bool tabTo(const char* name) {
    // The loop gives up after 40 Tab presses, or as soon as no widget has the focus. A control
    // that cannot be reached therefore makes the function return false instead of looping forever.
    for (int i = 0; i < 40 && focus() && focus()->objectName() != QLatin1String(name); ++i)
        key(Qt::Key_Tab);
    return focus() && focus()->objectName() == QLatin1String(name);
}

} // namespace

// Tests the finals tab. It inherits window, ui, control and the show and close helpers from
// TabWindow.
class TestFinalsTab : public QObject, TabWindow {
    Q_OBJECT

    // Class 1 (the qualification), 5 and 6 with "MO-F", 2 with group
    // scoring; 12 boats of class 1 ranked 1 to 12 with a result in race 1;
    // the tab "Finale" in front.
    void finalRegatta() {
        // A new group starts from empty tables, so the inserted rows are the only classes, boats
        // and results that the tab sees.
        QVERIFY(window->fileGroup().newGroup());
        store::Table& klassen = *window->fileGroup().table(TableId::Klassen);
        // GR_Wert is true only for class 2, which makes it the single class with group scoring.
        // ReserveB is true for classes 1, 5 and 6.
        for (const int number : {1, 2, 5, 6})
            insert(klassen, {{"KlNr", number},
                             {"KlName", QStringLiteral("Klasse %1").arg(number)},
                             {"Wert_Art", "K"},
                             {"W_Art", "Klassen-Wertung"},
                             {"Erg_Art", "R"},
                             {"E_Art", "Rangplatz"},
                             {"Pkt_System", "LPS"},
                             {"Kl_Art", "P"},
                             {"Msch_St", "1"},
                             {"GR_Wert", number == 2},
                             {"ReserveB", number != 2},
                             {"Gewert_Wf", QStringLiteral("100000000000000")}});
        store::Table& segler = *window->fileGroup().table(TableId::Segler);
        store::Table& ergeb = *window->fileGroup().table(TableId::Ergeb);
        // Rank 1 gets sail number "101" and rank 12 gets "112". The rank is stored both as the
        // overall rank in Segler and as the race 1 rank in Ergeb, under the same composed key.
        for (int rank = 1; rank <= 12; ++rank) {
            const QString sail = QString::number(100 + rank);
            const QString key = store::composeSSNr(sail, "GER", 1);
            insert(segler, {{"SSNr", key},
                            {"SNr", sail},
                            {"Nat", "GER"},
                            {"PKl", "1"},
                            {"StmName", QStringLiteral("Segler %1").arg(rank)},
                            {"GesamtRg", rank}});
            insert(ergeb, {{"SSNr", key},
                           {"Wfx", 1},
                           {"Wf", 1},
                           {"SNr", sail},
                           {"Nat", "GER"},
                           {"GesegRang", QString::number(rank)}});
        }
        // The tab has to be marked as shown before showTab can bring it to the front. The
        // comparison after showTab proves that it did.
        window->workFormPresenter().setTabShown(entry::Finale, true);
        window->workForm()->showTab(WorkForm::Finale);
        QCOMPARE(window->workForm()->currentTab(), WorkForm::Finale);
    }

private slots:
    void initTestCase() {
        // Runs once before all cases, because QtTest calls initTestCase a single time. The comma
        // separator and the master files are therefore shared by every case.
        store::setDecimalSeparator(u',');
        QVERIFY(writeMasterFiles());
    }
    // QtTest calls init before each case and cleanup after it, so each case gets a window of its
    // own.
    void init() { QVERIFY(showWindow()); }
    void cleanup() { closeWindow(); }

    void controlsAreNamedByTheirCaptions() {
        finalRegatta();
        QStringList names;
        collectNames(QAccessible::queryAccessibleInterface(
                         window->workForm()->tabWidget<app::FinalsTab>(app::WorkForm::Finale)),
                     names);
        for (const char* caption :
             {"Bisheriges Ergebnis der Meisterschaft ",
              "Soll die nächste Wettfahrt als Finale gesegelt werden?",
              "Wettfahrt-Nr. für das Finale", "Boote für das Finale",
              "Multiplikator für Punkte der Finalwettfahrt", "Primärklassen-Nr. für das Finale",
              "Anzahl Gruppen für das Flottenfinale", "Primärklassen-Nr. für Flotten-Gruppe 1",
              "Primärklassen-Nr. für Flotten-Gruppe 2", "Primärklassen-Nr. für Flotten-Gruppe 3",
              "Sekundärklassen-Nr. für Flotten-Gesamtergebnis",
              "Sekundärklassen-Nr. für Gesamtergebnis", "Übernehmen", "Zurücksetzen", "Hilfe",
              "Das Flottenfinale wurde  n i c h t  durchgeführt !"})
            QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
        // Only the visible columns are compared, so hidden columns of the model may change without
        // breaking the check.
        auto* grid = control<QTableView>("cxGridSeMei");
        QStringList headings;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                headings << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Land", "Segel-Nr", "St´mann-Name", "Vorname", "Club",
                                        "Rang", "P", "S1"}));
        // With no plan entered yet, "Übernehmen" and the fleet box are disabled, and so is the
        // second fleet group's class field.
        QVERIFY(!control("BtnFinalUebernehmen")->isEnabled());
        QVERIFY(!control("ChBoxFinalFlotte")->isEnabled());
        QVERIFY(!control("SpinEdFlott2PKl")->isEnabled());
    }

    // By keyboard: tick the box, "Ja", race 2, 10 boats, final class 5,
    // fleet class 6, "Übernehmen".
    void planningByKeyboard() {
        finalRegatta();
        auto* box = control<QCheckBox>("CbFinalParam");
        box->setFocus();
        // QTRY_COMPARE waits, because setFocus takes effect only once the window processes focus
        // events.
        QTRY_COMPARE(focus(), box);
        key(Qt::Key_Space); // "Ja" is the scripted answer
        QVERIFY(box->isChecked());
        // Exactly one message means that ticking the box asked its question once and raised
        // nothing else.
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("WICHTIG!")));
        const std::pair<const char*, const char*> typed[] = {
            {"SpinEdFinalWF", "2"}, {"SpinEdFinalPKl", "5"}, {"SpinEdFlott1PKl", "6"}};
        for (const auto& [name, text] : typed) {
            QVERIFY2(tabTo(name), name);
            // Ctrl+A selects the spin box's current text, so the typed digits replace it instead
            // of being appended.
            QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus(), QString::fromLatin1(text));
            key(Qt::Key_Return); // Enter moves on and leaves the field
        }
        // The count is still 1, which shows that typing the three parameters raised no further
        // question.
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(control("BtnFinalUebernehmen")->isEnabled());
        QVERIFY(tabTo("BtnFinalUebernehmen"));
        key(Qt::Key_Return);
        QCOMPARE(ui.texts().size(), 1);
        const store::Table& regatta = *window->fileGroup().table(TableId::Regatta);
        // The group holds a single Regatta row, and the plan is expected in its ResA20 field.
        const store::Row& row = regatta.row(regatta.rowIds().front());
        QCOMPARE(row.at(regatta.layout().fieldIndex("ResA20")).toString(),
                 QStringLiteral("10231010506000000000"));
        QVERIFY(window->fileGroup().isChanged());
        QVERIFY(!control("BtnFinalUebernehmen")->isEnabled());
        // After the plan is applied, the button disables itself and the focus moves on to the
        // boats grid.
        QTRY_COMPARE(focus(), control("cxGridSeMei"));
        const store::Table& segler = *window->fileGroup().table(TableId::Segler);
        QStringList classes;
        // Counts the primary class of every boat. Applying the plan is expected to move 10 of the
        // 12 boats to class 5 and the other 2 to class 6.
        for (const store::RowId id : segler.rowIds())
            classes << segler.row(id).at(segler.layout().fieldIndex("PKl")).toString();
        QCOMPARE(classes.count("5"), 10);
        QCOMPARE(classes.count("6"), 2);
    }

    // A screen reader toggles the box: the question comes as after Space,
    // once, and the parameters are open for typing.
    void planningToggledByAScreenReader() {
        finalRegatta();
        auto* box = control<QCheckBox>("CbFinalParam");
        // The toggle action goes through the accessibility interface, not through a key or mouse
        // event. The test checks that this path triggers the same question handling as Space.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(box->isChecked());
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("WICHTIG!")));
        // The race field being enabled shows that the ticked box opened the parameters for input.
        QVERIFY(control("SpinEdFinalWF")->isEnabled());
    }

    // Stored parameters shown by the program are no click.
    void shownParametersAreNoClick() {
        finalRegatta();
        store::Table& regatta = *window->fileGroup().table(TableId::Regatta);
        const store::RowId id = regatta.rowIds().front();
        // Writes the plan straight into the table. The values reach the tab only when it loads
        // again.
        regatta.updateFields(
            id, {{regatta.layout().fieldIndex("ResB3"), true},
                 {regatta.layout().fieldIndex("ResA20"), QStringLiteral("10231010506000000000")}});
        // Moving to the classes tab and back makes the finals tab load the stored row.
        window->workForm()->showTab(WorkForm::Klassen);
        window->workForm()->showTab(WorkForm::Finale);
        QVERIFY(control<QCheckBox>("CbFinalParam")->isChecked());
        QCOMPARE(control<QSpinBox>("SpinEdFinalPKl")->value(), 5);
        // An empty text log proves that setting the box from stored data did not run the question
        // meant for a user's tick.
        QCOMPARE(ui.texts(), QStringList());
    }

    // Scoring the final race closes the group formation: the tab "Gruppen"
    // hides at the next loading of the classes.
    void scoredFinalHidesTheGroups() {
        finalRegatta();
        store::Table& regatta = *window->fileGroup().table(TableId::Regatta);
        const store::RowId id = regatta.rowIds().front();
        regatta.updateFields(
            id, {{regatta.layout().fieldIndex("ResB3"), true},
                 {regatta.layout().fieldIndex("ResA20"), QStringLiteral("10131010106000000000")}});
        entry::ScoringPresenter& scoring =
            window->workForm()->tabWidget<app::ScoringTab>(app::WorkForm::Wertung)->presenter();
        QVERIFY(scoring.selectClass("1"));
        // Scoring race 1 of class 1 is expected to set ResB4 in the Regatta row.
        scoring.setRaceChecked(1, true);
        QCOMPARE(scoring.start(), scoring::ScoreOutcome::Written);
        QVERIFY(regatta.row(id).at(regatta.layout().fieldIndex("ResB4")).toBool());
        window->workForm()->showTab(WorkForm::Klassen);
        // The groups tab is forced visible while the classes tab is current. Leaving the classes
        // tab must then hide it again because of ResB4.
        window->workFormPresenter().setTabShown(entry::Gruppen, true);
        window->workForm()->showTab(WorkForm::Finale);
        QVERIFY(!window->workForm()->isTabShown(WorkForm::Gruppen));
        // The fleet box was disabled before any scoring, as controlsAreNamedByTheirCaptions
        // checks. Here it is enabled.
        QVERIFY(control("ChBoxFinalFlotte")->isEnabled());
    }
};

QTEST_MAIN(TestFinalsTab)
#include "tst_finalstab.moc"
