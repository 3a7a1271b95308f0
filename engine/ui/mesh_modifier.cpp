/*
 * Caches the vertex stream that a graphic's modifiers produce and reruns them only when something
 * they depend on has changed. Stamps come from one process-wide counter and are renewed on
 * construction, copying, assignment and SetVerticesDirty. ModifiedMesh::Apply compares the base
 * stream and the (modifier, stamp) pairs of the active modifiers with those of the last run, and
 * on a mismatch runs the whole chain again from the base.
 */
#include "engine/ui/mesh_modifier.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine::ui {

namespace {

// Stamps are never reused, so a new modifier allocated at a destroyed one's address still fails to
// match the pair recorded for the old one.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

MeshModifier::MeshModifier() : stamp_(NextStamp()) {}

MeshModifier::MeshModifier(const MeshModifier& other) : Behaviour(other), stamp_(NextStamp()) {}

MeshModifier& MeshModifier::operator=(const MeshModifier& other) {
    Behaviour::operator=(other);
    SetVerticesDirty();
    return *this;
}

void MeshModifier::SetVerticesDirty() {
    stamp_ = NextStamp();
}

struct ModifiedMesh::State {
    UiVertexStream base;
    UiVertexStream modified;
    // The modifiers that made `modified`, with their stamps then, in the order they ran.
    std::vector<std::pair<const MeshModifier*, std::uint64_t>> made;
    std::vector<std::pair<MeshModifier*, std::uint64_t>> scratch;
    bool valid = false;
};

// Defined here because destroying the unique_ptr needs State to be a complete type.
ModifiedMesh::ModifiedMesh() = default;
ModifiedMesh::~ModifiedMesh() = default;
ModifiedMesh::ModifiedMesh(const ModifiedMesh&) {}
ModifiedMesh& ModifiedMesh::operator=(const ModifiedMesh&) {
    state_.reset();
    return *this;
}

// The returned reference points into state_: a later Apply may overwrite it, and assigning to this
// ModifiedMesh destroys it.
const UiVertexStream& ModifiedMesh::Apply(const SceneObject& object, const UiVertexStream& base) {
    if (!state_) {
        state_ = std::make_unique<State>();
    }
    State& state = *state_;
    auto& active = state.scratch;
    active.clear();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* modifier = dynamic_cast<MeshModifier*>(&object.ComponentAt(i));
            modifier != nullptr && modifier->IsActiveAndEnabled()) {
            active.emplace_back(modifier, modifier->Stamp());
        }
    }
    // The four-iterator form also compares lengths, so an added, removed or disabled modifier
    // counts as a change, as does a new order.
    const bool sameModifiers =
        std::equal(active.begin(), active.end(), state.made.begin(), state.made.end(),
                   [](const auto& now, const auto& then) {
                       return now.first == then.first && now.second == then.second;
                   });
    if (state.valid && sameModifiers && base == state.base) {
        return state.modified;
    }
    state.base = base;
    state.modified = base;
    state.made.clear();
    for (const auto& [modifier, stamp] : active) {
        modifier->ModifyMesh(state.modified);
        // The stamp from before it ran: a modifier that marks itself dirty meanwhile runs again.
        state.made.emplace_back(modifier, stamp);
    }
    state.valid = true;
    return state.modified;
}

}  // namespace engine::ui
