#pragma once

#include "scriptedui.h"
#include "tablefixture.h"

#include "store/grouprules.h"

#include <QStringList>

// A form that records where the rules put the focus and can be told to
// refuse its checks.
class RecordingForm : public store::ClassFormChecks,
                      public store::EntryFormChecks,
                      public store::ResultFormChecks,
                      public store::ProtocolFormChecks {
public:
    QStringList focused; // "view.field"
    bool refuseClassNumber = false;
    bool refuseEntryFields = false;
    bool refuseLookups = false;
    bool refuseResultFields = false;
    store::EntryFormView entryForm;
    int resultRowsShown = 0;
    int protocolsShown = 0;
    int protocolsInserted = 0;

    void focusField(const QString& view, const QString& field) override {
        focused << view + "." + field;
    }
    bool checkClassNumber(store::View&, int) override { return !refuseClassNumber; }
    store::EntryFormView entryFormView() override { return entryForm; }
    bool checkPendingEntryFields(store::View&) override { return !refuseEntryFields; }
    bool runEntryLookups(store::View&) override { return !refuseLookups; }
    bool checkPendingResultFields(store::View&) override { return !refuseResultFields; }
    void showResultsRow(store::View&) override { ++resultRowsShown; }
    void showProtocol(store::View&, bool inserted) override {
        ++protocolsShown;
        protocolsInserted += inserted;
    }
};

// The tables of a regatta with the record rules installed, a scripted user
// and a changed flag of its own.
class RulesFixture : public TableFixture {
public:
    RulesFixture();

    ScriptedUi ui;
    bool changed = false;
    RecordingForm form;
    store::GroupRules rules;

    // The regatta record, written straight to the table.
    void setRegatta(bool countryCodes, const QString& lastCountry = {});
    // A class record written straight to the table and into the class table.
    void addClass(int number, const QString& klArt = "P", const QString& ergArt = "R",
                  bool groupScored = false);
    // The value of a field of the record whose key field equals key.
    QVariant valueOf(store::TableId table, const QString& keyField, const QString& key,
                     const QString& field);
    int rowCount(store::TableId table) { return this->table(table).rowCount(); }
};
