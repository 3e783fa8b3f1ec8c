#include "store/grouprules.h"

#include "store/classcount.h"
#include "store/finalparams.h"
#include "store/regattaviews.h"

namespace store {

GroupRules::GroupRules(RegattaViews& views, Ui& ui, ChangedFlag changed)
    : ctx_(views, ui, std::move(changed)), regatta_(ctx_), classes_(ctx_),
      klass_(ctx_, MarkChangedRules::PostsAndDeletes, false), entries_(ctx_),
      otherEntryViews_(ctx_, MarkChangedRules::Posts, false),
      crew_(ctx_, MarkChangedRules::Posts, false), protocols_(ctx_), sync_(ctx_), seg_(ctx_, sync_),
      copies_(sync_), ergeb_(ctx_, MarkChangedRules::Posts, true) {}

GroupRules::GroupRules(FileGroup& group, Ui& ui)
    : GroupRules(group.views(), ui, ChangedFlag::of(group)) {
    group_ = &group;
    group.addHooks(this);
    install();
}

GroupRules::~GroupRules() {
    if (group_)
        group_->removeHooks(this);
    uninstall();
}

void GroupRules::install() {
    RegattaViews& v = ctx_.views;
    v.regatta.setRules(&regatta_);
    v.klassen.setRules(&classes_);
    v.klass.setRules(&klass_);
    v.segler.setRules(&entries_);
    v.seSta.setRules(&otherEntryViews_);
    v.seGr.setRules(&otherEntryViews_);
    v.seMei.setRules(&otherEntryViews_);
    v.seg.setRules(&seg_);
    v.segZE.setRules(&copies_);
    v.segDr.setRules(&copies_);
    v.ergeb.setRules(&ergeb_);
    v.wf.setRules(&protocols_);
    v.crew.setRules(&crew_);
}

void GroupRules::uninstall() {
    for (View* view : ctx_.views.all())
        view->setRules(nullptr);
}

void GroupRules::reloadClassTable() {
    loadClassTable(ctx_.classes, ctx_.views.klass, ctx_.views.regatta, ctx_.qualificationClass);
}

void GroupRules::resetState() {
    ctx_.classes.clearAll();
    ctx_.qualificationClass = 0;
}

void GroupRules::afterOpen() {
    ctx_.qualificationClass = qualificationSource_ ? qualificationSource_() : 0;
}

void GroupRules::postPendingEntryExtras() {
    updateClassCounts();
}

bool GroupRules::ensureCrewTable(FileGroup& group) {
    if (ctx_.classes.largestCrewSize() < 4 || group.table(TableId::Crew))
        return true;
    if (!group.ensureCrewTable())
        return false;
    return fillMissingCrewRecords(ctx_.views, ctx_.ui);
}

bool GroupRules::updateClassCounts() {
    return store::updateClassCounts(ctx_);
}

} // namespace store
