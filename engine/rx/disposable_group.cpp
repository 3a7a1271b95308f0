#include "engine/rx/disposable_group.h"

#include <algorithm>
#include <utility>

namespace engine::rx {

DisposableGroup::DisposableGroup(DisposableGroup&& other) noexcept
    : members_(std::move(other.members_)),
      sweepAt_(std::exchange(other.sweepAt_, kFirstSweep)),
      disposed_(other.disposed_) {
    other.members_.clear();
}

DisposableGroup& DisposableGroup::operator=(DisposableGroup&& other) noexcept {
    if (this != &other) {
        // This group's own members are disposed before it takes over the other's.
        Clear();
        members_ = std::move(other.members_);
        other.members_.clear();
        sweepAt_ = std::exchange(other.sweepAt_, kFirstSweep);
        disposed_ = other.disposed_;
    }
    return *this;
}

DisposableGroup::~DisposableGroup() {
    Dispose();
}

void DisposableGroup::Add(Disposable disposable) {
    if (disposed_) {
        disposable.Dispose();
        return;
    }
    if (disposable.IsDisposed()) {
        return;
    }
    members_.push_back(std::move(disposable));
    if (members_.size() >= sweepAt_) {
        SweepDisposed();
    }
}

void DisposableGroup::SweepDisposed() {
    std::erase_if(members_, [](const Disposable& member) { return member.IsDisposed(); });
    // With 20 live members left the next sweep comes at 40, with 5 at 16, so sweeping costs little
    // per Add.
    sweepAt_ = std::max(kFirstSweep, members_.size() * 2);
}

void DisposableGroup::Clear() {
    // Members may add to or clear this group while they are disposed; they see it empty.
    std::vector<Disposable> members;
    members.swap(members_);
    sweepAt_ = kFirstSweep;
    for (const Disposable& member : members) {
        member.Dispose();
    }
    // The grown storage comes back unless the members filled the group anew meanwhile, so a
    // group cleared once a round takes the next round's members without allocating.
    members.clear();
    if (members_.empty()) {
        members_.swap(members);
    }
}

void DisposableGroup::Dispose() {
    // The flag is set before Clear, so a handle added by a member's dispose action is disposed at
    // once instead of being kept.
    disposed_ = true;
    Clear();
}

std::size_t DisposableGroup::Count() const {
    return static_cast<std::size_t>(
        std::count_if(members_.begin(), members_.end(),
                      [](const Disposable& member) { return !member.IsDisposed(); }));
}

}  // namespace engine::rx
