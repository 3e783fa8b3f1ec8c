#pragma once

#include "entry/exampleregatta.h"
#include "entry/resultspresenter.h"
#include "scriptedui.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/numbers.h"
#include "store/regattaviews.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The example regatta opened for work with its record rules and the
// results tab's presenter.
struct ResultsFixture {
    QTemporaryDir dir;
    ScriptedUi ui;
    store::FileGroup group{ui};
    store::GroupRules rules{group, ui};
    entry::ResultsPresenter results{group, rules, ui};

    ResultsFixture() {
        store::setDecimalSeparator(QLatin1Char(','));
        // The example is written once and copied for each test.
        static QTemporaryDir example;
        static const bool written = entry::writeExampleRegatta(example.path(), ui);
        Q_UNUSED(written);
        for (const QString& name : QDir(example.path()).entryList(QDir::Files))
            QFile::copy(example.filePath(name), dir.filePath(name));
        group.openFile(dir.filePath(entry::exampleRegattaFile));
        ui.clear();
    }
    ~ResultsFixture() { group.discard(); }

    store::View& seg() { return group.views().seg; }

    // Types class and race as the user does; true when the race opened.
    bool choose(const QString& classNumber, const QString& race) {
        results.typeClass(classNumber);
        if (!results.leaveClass())
            return false;
        results.typeRace(race);
        return results.leaveRace() && results.isBuilt();
    }
    // The values of a field down the results view.
    QStringList column(const QString& field) {
        QStringList values;
        for (int i = 0; i < seg().rowCount(); ++i)
            values << seg().valueAt(i, field).toString();
        return values;
    }
    // A result field of the entry at a position of the view as stored in
    // its result record of the race ("-" without a record).
    QString stored(int position, const QString& field) {
        store::Table& ergeb = *group.table(store::TableId::Ergeb);
        const store::RowId id = ergeb.findByKey({seg().valueAt(position, "SSNr"), results.race()});
        return id < 0 ? QStringLiteral("-")
                      : ergeb.row(id).at(ergeb.layout().fieldIndex(field)).toString();
    }
    // Changes a class record behind the program's back and reloads the
    // class table, as opening a group would.
    void setClass(int classNumber, const QString& field, const QVariant& value) {
        store::Table& klassen = *group.table(store::TableId::Klassen);
        const store::RowId id = klassen.findByKey({classNumber});
        store::Row row = klassen.row(id);
        row[klassen.layout().fieldIndex(field)] = value;
        klassen.updateRow(id, row);
        rules.reloadClassTable();
    }
    // Types a value into a field of the boat at a position and presses
    // Enter there.
    bool type(int position, const QString& control, const QString& text) {
        results.selectRow(position);
        if (control == QLatin1String("EdERang"))
            results.typeRank(text);
        else if (control == QLatin1String("EdEDNF"))
            results.typeCode(text);
        else if (control == QLatin1String("EdEWiedGut"))
            results.typePoints(text);
        else if (control == QLatin1String("EdEIndStartZt"))
            results.typeStartTime(text);
        else
            results.typeStoppedTime(text);
        return results.enterPressed(control);
    }
    // Ranks 1, 2, ... for the first boats of the view.
    void rankFirst(int count) {
        for (int i = 0; i < count; ++i)
            type(i, "EdERang", QString::number(i + 1));
    }
};
