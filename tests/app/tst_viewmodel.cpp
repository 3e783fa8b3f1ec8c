/*
 * Drives an app::ViewModel over the entries view of a RulesFixture and checks that it follows the
 * View through inserts, cell edits, row moves, key changes, deletes, a discarded transaction,
 * class narrowing and sorting. A QAbstractItemModelTester watches the model's signals through each
 * whole test, so a change the model reports wrongly fails even where no QCOMPARE looks.
 * compareWithView reads the View directly after each step, so the model must keep in step with it
 * without any refresh call. The second test checks that a post the rules refuse leaves the typed
 * row, its values and the rules' message in place.
 */
#include "rulesfixture.h"

#include "app/widgets/viewmodel.h"
#include "store/keys.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace store;
using app::ViewModel;

class TestViewModel : public QObject {
    Q_OBJECT

    // Every cell of the model against the view it shows.
    static void compareWithView(const ViewModel& model) {
        const View& v = model.view();
        // In Insert state the model shows one row more than the View holds, the row being typed;
        // five records in Insert give six model rows.
        QCOMPARE(model.rowCount(), v.rowCount() + (v.state() == ViewState::Insert ? 1 : 0));
        for (int row = 0; row < v.rowCount(); ++row) {
            // The edited row is skipped because the model shows the typed values there, not yet
            // the View's; the loop runs only over the View's rows, so the extra insert row is
            // never compared either.
            if (v.state() == ViewState::Edit && row == v.position())
                continue;
            for (int column = 0; column < model.columnCount(); ++column)
                QCOMPARE(model.data(model.index(row, column), Qt::EditRole),
                         v.valueAt(row, model.columns()[column].field));
        }
    }

    static QModelIndex cell(const ViewModel& model, int row, const QString& field) {
        // Looks the column up by field name, so the checks hold however setColumns orders the
        // columns.
        return model.index(row, model.columnOf(field));
    }

private Q_SLOTS:
    void followsTheEntriesViewThroughEveryChange() {
        RulesFixture f;
        f.setRegatta(false);
        f.addClass(3);
        f.addClass(4);
        for (const char* n : {"10", "20", "30", "40"})
            f.addEntry(composeSSNr(n, "", 3), "3", {}, n);
        f.addEntry(composeSSNr("50", "", 4), "4", {}, "50");
        View& s = f.views.segler;
        narrowEntriesOfClass(s, 0);
        ViewModel model(s, f.ui);
        // Each column names its field first. The second entry is the header text, as the header
        // check below shows, and the fifth is an alignment. A column given only its field, like
        // SSNr in the other test, takes no typing.
        model.setColumns({{"SSNr"},
                          {"SNr", "Segel-Nr", true},
                          {"PKl", {}, true, {}, Qt::AlignRight},
                          {"YachtName", {}, true},
                          {"CheckIn", {}, true}});
        // The tester lives for the whole test, so every later change is checked for consistent
        // model signals.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy current(&model, &ViewModel::currentRowChanged);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Segel-Nr"));
        // A number on the right stays in the middle of its row.
        QCOMPARE(model.data(cell(model, 0, "PKl"), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));

        // An insert shows a last row that takes the typing until it is posted.
        QVERIFY(s.insert());
        QCOMPARE(model.rowCount(), 6);
        // The new row is the last, index 5: five records plus the insert row.
        QVERIFY(model.setData(cell(model, 5, "SNr"), "25"));
        QVERIFY(model.setData(cell(model, 5, "PKl"), "3"));
        QCOMPARE(model.data(cell(model, 5, "SNr")).toString(), QString("25"));
        // After the post the record is a real row of the View, so the count stays at six with no
        // extra row.
        QVERIFY(s.post());
        QCOMPARE(model.rowCount(), 6);
        compareWithView(model);

        // A cell edit edits that record; moving to another row posts it.
        QVERIFY(model.setData(cell(model, 1, "YachtName"), "Möwe"));
        // The check box goes through CheckStateRole, not EditRole, and still keeps the record in
        // Edit.
        QVERIFY(model.setData(cell(model, 1, "CheckIn"), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(s.state(), ViewState::Edit);
        QCOMPARE(model.data(cell(model, 1, "YachtName")).toString(), QString("Möwe"));
        // Leaving the edited row posts it, so the View is back in Browse and the model reports row
        // 3 as current.
        QVERIFY(model.setCurrentRow(3));
        QCOMPARE(s.state(), ViewState::Browse);
        QCOMPARE(current.last().first().toInt(), 3);
        QCOMPARE(s.positionOf(s.rowIdAt(3)), 3);

        // A key change moves the record to its new place.
        f.ui.answers.enqueue(Answer::Yes);
        QVERIFY(model.setData(cell(model, 0, "SNr"), "99"));
        QVERIFY(s.post());
        // With its new SNr the record now sits in the last of the six rows.
        QCOMPARE(model.data(cell(model, 5, "SNr")).toString(), QString("99"));
        compareWithView(model);

        // A delete, a rolled-back transaction, a class change, a header click.
        QVERIFY(s.moveTo(2));
        QVERIFY(s.remove());
        compareWithView(model);
        {
            Table& entries = f.table(TableId::Segler);
            // The transaction ends with the block and no commit, so its removal and its new yacht
            // name are undone and the count stays at five.
            Table::Transaction transaction(entries);
            entries.removeRow(s.rowIdAt(0));
            Row row = entries.row(s.rowIdAt(1));
            row[entries.layout().fieldIndex("YachtName")] = "verworfen";
            entries.updateRow(s.rowIdAt(1), row);
        }
        QCOMPARE(model.rowCount(), 5);
        compareWithView(model);
        // Class 4 holds one entry, so the model shrinks to one row; class 0 brings all five back.
        narrowEntriesOfClass(s, 4);
        QCOMPARE(model.rowCount(), 1);
        narrowEntriesOfClass(s, 0);
        // A header click sorts the View itself, as the orderFields check shows, and the model
        // follows; Möwe then comes last of five rows.
        model.sort(model.columnOf("YachtName"));
        QCOMPARE(s.orderFields(), QStringList{"YachtName"});
        QCOMPARE(model.data(cell(model, 4, "YachtName")).toString(), QString("Möwe"));
        compareWithView(model);
    }

    void refusedPostKeepsTheRowInEditWithTheRulesMessage() {
        RulesFixture f;
        f.setRegatta(false);
        f.addClass(3);
        f.addEntry(composeSSNr("10", "", 3), "3", {}, "10");
        View& s = f.views.segler;
        ViewModel model(s, f.ui);
        model.setColumns({{"SSNr"}, {"YachtName", {}, true}});
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(s.insert());
        QVERIFY(model.setData(cell(model, 1, "YachtName"), "Ohne Nummer"));
        // Leaving the insert row needs a post, which the rules refuse because no SSNr was typed;
        // setCurrentRow reports the failure and the ui shows the rules' message.
        QVERIFY(!model.setCurrentRow(0));
        QVERIFY(f.ui.lastText().startsWith("Bitte eine Segel-Nummer eingeben!"));
        QCOMPARE(s.state(), ViewState::Insert);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(cell(model, 1, "YachtName")).toString(), QString("Ohne Nummer"));
        // SSNr was given without the editable flag, so its cells take no typing.
        QVERIFY(!(model.flags(cell(model, 0, "SSNr")) & Qt::ItemIsEditable));
        // Cancelling the insert drops its row again.
        s.cancel();
        QCOMPARE(model.rowCount(), 1);
    }
};

QTEST_MAIN(TestViewModel)
#include "tst_viewmodel.moc"
