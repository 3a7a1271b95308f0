#pragma once

#include <cstddef>
#include <vector>

#include "engine/rx/disposable.h"

namespace engine::rx {

// Disposables that end together. Clear disposes the members and leaves the group usable;
// Dispose does the same and marks the group disposed, so whatever is added later is disposed at
// once. Destroying the group disposes its members.
//
// A copy starts empty: subscriptions belong to the group that took them, and a copied owner
// (an instantiated template) makes its own.
class DisposableGroup {
public:
    DisposableGroup() = default;
    DisposableGroup(const DisposableGroup&) {}
    DisposableGroup& operator=(const DisposableGroup&) { return *this; }
    DisposableGroup(DisposableGroup&& other) noexcept;
    DisposableGroup& operator=(DisposableGroup&& other) noexcept;
    ~DisposableGroup();

    void Add(Disposable disposable);
    void Clear();
    void Dispose();
    bool IsDisposed() const { return disposed_; }
    // Members not yet disposed.
    std::size_t Count() const;

private:
    // Members disposed elsewhere are dropped when the list has doubled since the last sweep, so
    // a long-lived group does not grow with finished subscriptions.
    void SweepDisposed();

    std::vector<Disposable> members_;
    std::size_t sweepAt_ = kFirstSweep;
    bool disposed_ = false;
    static constexpr std::size_t kFirstSweep = 16;
};

}  // namespace engine::rx
