#pragma once

#include "entry/groupformation.h"
#include "entry/groupwizard.h"
#include "entry/recordpanel.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace store {
struct RegattaViews;
struct RuleContext;
class Ui;
class View;
} // namespace store

namespace entry {

// The tab "Gruppen": every entry of the regatta in the grid `cxGridSeGr`
// (view `SeGr`) with its qualification rank, overall rank, group letter
// and classes; the buttons that open the wizard, end a manual grouping,
// fill "Quali" at random and reset the grouping. "Quali" can always be
// typed; "Gruppe" and "P-Kl" only after the wizard began a manual grouping.
class GroupsPresenter : public QObject {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
    };
    // The grid's columns in their order.
    static const QList<Column>& columns();

    GroupsPresenter(store::RegattaViews& views, store::Ui& ui, store::RuleContext* rules = nullptr,
                    QObject* parent = nullptr);

    store::View& view() const;
    GroupFormation& formation() { return formation_; }
    // Where "Quali" numbers come from at random: draw(n) gives 0 to n - 1.
    void setRandomSource(std::function<int(int)> draw) { draw_ = std::move(draw); }

    // The tab was entered, or the group opened or closed: the class counts,
    // the group classes, the buttons and columns from the configuration.
    void enter();

    // --- the grid ---
    bool chooseRow(int position);
    bool isEditable(const QString& field) const;
    bool isShown(const QString& field) const;
    // A cell was typed: checked at once and the row saved; false when the
    // text was refused (told; "Quali" keeps its old value, a group or class
    // refused leaves the boat without a group).
    bool typeCell(int position, const QString& field, const QString& text);
    // A click on a column heading: "Segel-Nr" orders by entry, ascending,
    // then descending.
    void headerClicked(const QString& field);

    // --- the buttons ---
    bool manualDoneEnabled() const { return manualDone_; }
    // The wizard of an opening button; null when its precondition failed.
    // The wizard shows its columns in the grid while it runs.
    std::unique_ptr<GroupWizard> openWizard(GroupWizard::Start start);
    void wizardClosed(const GroupWizard& wizard);
    void endManual();      // BtnManualDone
    void randomizeQuali(); // BtnRandomizeQuali
    void reset();          // BtnReset

Q_SIGNALS:
    void stateChanged();

private:
    bool typeQuali(const QString& text);
    bool typeLetter(const QString& text);
    bool typeClass(const QString& text);
    // A group already formed is changed only when the user says so.
    bool confirmChange();
    bool clearGroup(bool withLetter);
    bool writeFields(const std::vector<std::pair<QString, QVariant>>& fields);
    bool postPending();
    void showColumns(bool fixedKind, bool afterRaces);

    store::RegattaViews& views_;
    store::Ui& ui_;
    store::RuleContext* rules_;
    GroupFormation formation_;
    RecordPanel panel_;
    std::function<int(int)> draw_;
    bool lettersEditable_ = false;
    bool classesEditable_ = false;
    bool manualDone_ = false;
    bool groupShown_ = false;
    bool rankShown_ = false;
    bool warningOff_ = false;
};

} // namespace entry
