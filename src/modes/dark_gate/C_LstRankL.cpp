#include "modes/dark_gate/C_LstRankL.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/ScrollRect.h"

namespace {

/// Takes row i of n from the pool for each entry, fills it on the scheduler and releases the
/// rows past the list.
template <class Row, class Entry>
void fillRows(Pooling<Row>& pool, const C_LstRankBase& list, const std::vector<Entry>& entries) {
    if (!pool.IsValid()) {
        engine::GameObject* parent = list.content.get();
        pool.Set(list.prb, parent ? parent->transform() : nullptr);
    }
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        if (Row* row = pool.Get(i, count))
            engine::scheduler().start(row->_set(entries[static_cast<std::size_t>(i)]));
    }
    pool.Release(count);
    list.scrollToTop();
}

}  // namespace

void C_LstRankBase::scrollToTop() const {
    if (engine::ScrollRect* view = sc.get()) view->setVerticalNormalizedPosition(1.0f);
}

void C_LstRankBase::OnEnable() {
    scrollToTop();
}

engine::Routine C_LstRankL::_set(std::vector<M_RankL> ranks) {
    fillRows(PO, *this, ranks);
    co_return;
}

engine::Routine C_LstRankR::_set(std::vector<M_DGItem> tiers) {
    fillRows(PO, *this, tiers);
    co_return;
}
