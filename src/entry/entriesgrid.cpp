#include "entry/entriespresenter.h"

#include "entry/classnumber.h"
#include "entry/entryfields.h"
#include "master/boatdatabase.h"
#include "master/clubdatabase.h"
#include "store/entryrules.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/inifile.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/settings.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QScopedValueRollback>

// The entries tab's grid and navigator: selecting, sorting, editing many
// entries at once and deleting them.
namespace entry {

using namespace entryfields;
using store::Answer;
using store::Buttons;
using store::Icon;
using store::ViewState;

// --- grid, navigator and deleting ---------------------------------------------------------

void EntriesPresenter::selectRow(int position) {
    if (panel_.selectRow(position) != RecordPanel::RowChoice::Ignored)
        Q_EMIT changed();
}

void EntriesPresenter::setSelectedRows(const QList<int>& positions) {
    selected_.clear();
    for (const int position : positions) {
        const QString key = segler().valueAt(position, QStringLiteral("SSNr")).toString();
        if (!key.isEmpty())
            selected_ << key;
    }
    Q_EMIT entryActionsChanged();
    Q_EMIT changed();
}

QStringList EntriesPresenter::selectedKeys() const {
    if (mode_ == EntryMode::MultiSelection)
        return selected_;
    if (!segler().isOpen() || segler().isEmpty() || segler().state() == ViewState::Insert)
        return {};
    return {segler().text("SSNr")};
}

QString EntriesPresenter::ageSortKey(const QString& birth, bool fullDate) {
    auto century = [](const QString& year) {
        return year.toInt() <= 30 ? QStringLiteral("20") : QStringLiteral("19");
    };
    auto digits = [](const QString& text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                              [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (fullDate) {
        if (birth.size() != 8 || !digits(birth.mid(0, 2) + birth.mid(3, 2) + birth.mid(6, 2)))
            return {};
        const QString year = birth.mid(6, 2);
        return century(year) + year + birth.mid(3, 2) + birth.mid(0, 2);
    }
    if (birth.size() != 2 || !digits(birth))
        return {};
    return century(birth) + birth;
}

void EntriesPresenter::sortBy(const QString& field) {
    if (!segler().isOpen() || !postEntry())
        return;
    if (is(field, "SNr") || is(field, "SSNr")) {
        const bool byKey = !sortedByAge_ && segler().orderFields() == QStringList{"SSNr"};
        keyAscending_ = byKey ? !keyAscending_ : true;
        sortedByAge_ = false;
        segler().setOrderFields({QStringLiteral("SSNr")}, !keyAscending_);
    } else if (is(field, "StmJG") || is(field, "StmJGL")) {
        store::StepGuard step(store::StepEntriesAgeSort);
        try {
            if (panel_.views().seg.isOpen() && panel_.views().seg.isEditing())
                panel_.views().seg.post();
            const bool fullDate = entryOptionsOf(panel_.views().regatta).birthDates;
            store::Table& table = *segler().table();
            const int sort = table.layout().fieldIndex("Sort");
            const int birth = table.layout().fieldIndex(fullDate ? "StmJGL" : "StmJG");
            store::Table::Transaction transaction(table);
            for (const store::RowId id : table.rowIds()) {
                store::Row row = table.row(id);
                const QString key = ageSortKey(row.value(birth).toString(), fullDate);
                if (row.value(sort).toString() == key)
                    continue;
                row[sort] = key.isEmpty() ? QVariant() : QVariant(key);
                table.updateRow(id, row);
            }
            transaction.commit();
            ageAscending_ = sortedByAge_ && !ageAscending_;
            sortedByAge_ = true;
            segler().setOrderFields({QStringLiteral("Sort")}, !ageAscending_);
        } catch (const store::StoreError&) {
            store::showGeneralError(panel_.ui(), step.current());
        }
    } else {
        sortedByAge_ = false;
        segler().setOrderFields({field}, false, store::View::TextOrder::Reader);
    }
    Q_EMIT changed();
}

bool EntriesPresenter::applyMultiEdit() {
    if (multiPending_.isEmpty() || selected_.isEmpty())
        return false;
    store::Table& table = *segler().table();
    const QStringList keys = selected_;
    bool allPosted = true;
    for (const QString& key : keys) {
        const store::RowId id = table.findByKey({key});
        if (id < 0 || !segler().moveToRow(id) || !segler().edit())
            continue;
        for (auto it = multiPending_.cbegin(); it != multiPending_.cend(); ++it) {
            const QVariant& value = it.value();
            const bool empty = value.typeId() == QMetaType::QString && value.toString().isEmpty();
            if (is(it.key(), "StGeld") && !empty)
                segler().setValue(it.key(), store::parseDecimal(value.toString(), 5, panel_.ui()));
            else
                segler().setValue(it.key(), empty ? QVariant() : value);
        }
        if (!segler().post()) {
            if (segler().isEditing())
                segler().cancel();
            allPosted = false;
            break;
        }
    }
    multiPending_.clear();
    selected_.clear();
    afterEntriesChanged();
    return allPosted;
}

bool EntriesPresenter::run(Command command) {
    if (!panelEnabled_ || !segler().isOpen())
        return false;
    if (mode_ == EntryMode::MultiSelection) {
        if (command == Command::Post)
            return applyMultiEdit();
        if (command == Command::Cancel) {
            multiPending_.clear();
            Q_EMIT changed();
            return true;
        }
        if (command == Command::Insert || command == Command::Delete)
            return false;
    }
    if (mode_ == EntryMode::Search && (command == Command::Insert || command == Command::Delete)) {
        if (command == Command::Delete)
            panel_.clearPending();
        return false;
    }
    if (command == Command::Cancel) {
        unchecked_.clear();
        if (crew().isOpen() && crew().isEditing())
            crew().cancel();
    }
    if (!panel_.run(command))
        return false;
    if (command == Command::Insert) {
        if (!allClasses_ && chosenClass_ > 0)
            segler().setValue("PKl", QString::number(chosenClass_));
        if (mode_ == EntryMode::Edit)
            Q_EMIT focusRequested(layout_.country ? QStringLiteral("Nat") : QStringLiteral("SNr"),
                                  true);
        else
            Q_EMIT focusRequested(control(QStringLiteral("SNr")));
    }
    afterEntriesChanged();
    return true;
}

bool EntriesPresenter::deleteMarked() {
    if (!segler().isOpen() || segler().isEmpty())
        return false;
    if (panel_.ui().message(Icon::Confirmation,
                            QStringLiteral("Möchten Sie die markierten Datensätze löschen ?"),
                            Buttons::YesNo) != Answer::Yes)
        return false;
    if (segler().isEditing())
        segler().cancel();
    panel_.clearPending();
    const QStringList keys = selectedKeys();
    {
        QScopedValueRollback multi(panel_.rules().flags().multiDelete, true);
        store::Table& table = *segler().table();
        for (const QString& key : keys) {
            const store::RowId id = table.findByKey({key});
            if (id >= 0 && segler().moveToRow(id) && !segler().remove())
                break;
        }
    }
    store::renumberEntries(segler());
    selected_.clear();
    afterEntriesChanged();
    return true;
}

bool EntriesPresenter::deleteAll() {
    if (!segler().isOpen())
        return false;
    if (panel_.ui().message(
            Icon::Warning,
            QStringLiteral("Wollen Sie wirklich alle Segler der ausgewählten Klasse(n) "
                           "löschen ? "),
            Buttons::YesNo) != Answer::Yes)
        return false;
    if (segler().isEditing())
        segler().cancel();
    panel_.clearPending();
    {
        QScopedValueRollback multi(panel_.rules().flags().multiDelete, true);
        store::removeAll(segler());
    }
    store::renumberEntries(segler());
    setMode(EntryMode::SingleSelection);
    afterEntriesChanged();
    return true;
}

} // namespace entry
