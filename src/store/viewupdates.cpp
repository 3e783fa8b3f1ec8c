#include "store/view.h"

#include <algorithm>

// How a view follows its table: rows inserted, changed, moved and removed
// by any view of the table come into the view, move in it or leave it, and
// the current row stays where it was.
namespace store {

// Where a row with these values belongs among the rows shown; the row
// itself, if shown, is compared by the values given.
int View::searchPosition(const Row& row, RowId id) const {
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), id, [&](RowId x, RowId) {
        return comesBefore(x == id ? row : table_->row(x), x, row, id);
    });
    return int(it - rows_.begin());
}

int View::shownPosition(const Row& row, RowId id) const {
    const int pos = searchPosition(row, id);
    if (pos < int(rows_.size()) && rows_[pos] == id)
        return pos;
    const auto it = std::find(rows_.begin(), rows_.end(), id);
    return it == rows_.end() ? -1 : int(it - rows_.begin());
}

void View::insertShown(RowId id, const Row& row) {
    const int pos = searchPosition(row, id);
    tell([&](ViewListener& l) { l.rowsAboutToBeInserted(*this, pos, pos); });
    rows_.insert(rows_.begin() + pos, id);
    tell([&](ViewListener& l) { l.rowsInserted(*this, pos, pos); });
}

// A row whose filter, order or key fields changed: it stays, moves, comes
// into the view or leaves it.
void View::rowMoved(RowId id, const Row& before, const Row& after) {
    const bool isIn = passes(after);
    const int oldPos = passes(before) ? shownPosition(before, id) : -1;
    if (oldPos >= 0 && isIn) {
        const int n = int(rows_.size());
        const bool afterPrevious = oldPos == 0 || comesBefore(table_->row(rows_[oldPos - 1]),
                                                              rows_[oldPos - 1], after, id);
        const bool beforeNext =
            oldPos + 1 >= n ||
            comesBefore(after, id, table_->row(rows_[oldPos + 1]), rows_[oldPos + 1]);
        if (afterPrevious && beforeNext) {
            tell([&](ViewListener& l) { l.rowChanged(*this, oldPos); });
            return;
        }
    }
    if (oldPos >= 0) {
        tell([&](ViewListener& l) { l.rowsAboutToBeRemoved(*this, oldPos, oldPos); });
        rows_.erase(rows_.begin() + oldPos);
        tell([&](ViewListener& l) { l.rowsRemoved(*this, oldPos, oldPos); });
    }
    if (isIn)
        insertShown(id, after);
    if (id == current_)
        currentMoved();
}

void View::tableRowInserted(RowId id) {
    if (!open_ || dirty_)
        return;
    const Row& row = table_->row(id);
    if (!passes(row))
        return;
    if (listeners_.empty())
        dirty_ = true;
    else
        insertShown(id, row);
}

void View::tableRowChanged(RowId id, const Row& before, const Row& after) {
    if (!open_ || dirty_)
        return;
    const bool moves = dependsOnChange(before, after);
    if (listeners_.empty()) {
        dirty_ = moves;
        return;
    }
    if (moves) {
        rowMoved(id, before, after);
    } else if (passes(after)) {
        const int pos = shownPosition(after, id);
        if (pos >= 0)
            tell([&](ViewListener& l) { l.rowChanged(*this, pos); });
    }
}

void View::tableColumnChanged(int field, const std::vector<RowId>& sortedIds) {
    if (!open_ || dirty_)
        return;
    auto uses = [field](const std::vector<int>& fields) {
        return std::find(fields.begin(), fields.end(), field) != fields.end();
    };
    const bool moves = uses(filterIndexes_) || uses(orderIndexes_) || uses(table_->keyFields());
    if (listeners_.empty()) {
        dirty_ = moves;
        return;
    }
    if (moves) {
        beginReset();
        dirty_ = true;
        endReset();
        currentMoved();
        return;
    }
    for (int pos = 0; pos < int(rows_.size()); ++pos)
        if (std::binary_search(sortedIds.begin(), sortedIds.end(), rows_[pos]))
            tell([&](ViewListener& l) { l.rowChanged(*this, pos); });
}

void View::tableRowAboutToBeRemoved(RowId id) {
    removing_ = -1;
    if (!watched())
        return;
    const Row& row = table_->row(id);
    removing_ = passes(row) ? shownPosition(row, id) : -1;
    if (removing_ >= 0)
        tell([&](ViewListener& l) { l.rowsAboutToBeRemoved(*this, removing_, removing_); });
}

void View::tableRowRemoved(RowId id) {
    if (id == currentDataId_)
        currentData_ = nullptr;
    if (!open_)
        return;
    if (watched()) {
        const int pos = removing_;
        removing_ = -1;
        if (pos >= 0) {
            rows_.erase(rows_.begin() + pos);
            tell([&](ViewListener& l) { l.rowsRemoved(*this, pos, pos); });
        }
        if (id == current_) {
            // Keep the place: the record that follows becomes current.
            current_ = rows_.empty() ? -1 : rows_[std::clamp<int>(pos, 0, int(rows_.size()) - 1)];
            currentMoved();
        }
        return;
    }
    if (id == current_) {
        // Keep the place: the record that follows becomes current.
        const auto it = std::find(rows_.begin(), rows_.end(), id);
        const int pos = it == rows_.end() ? 0 : int(it - rows_.begin());
        dirty_ = true;
        ensureRows();
        current_ = rows_.empty() ? -1 : rows_[std::min<size_t>(pos, rows_.size() - 1)];
        return;
    }
    dirty_ = true;
}

void View::tableAboutToReset() {
    beginReset();
}

void View::tableReset() {
    currentData_ = nullptr;
    dirty_ = true;
    endReset();
    if (open_ && current_ >= 0 && !table_->contains(current_))
        first();
}

} // namespace store
