/*
 * Copies a scene object tree in two passes. CopyTree builds the new objects from the root down,
 * and CopyComponent copy-constructs each component and notes original and copy in remap_ and
 * copies_. Copy then assigns every component from its source with remap_ active in the table. The
 * second pass has to wait for the whole tree, because a component can refer to a part that is
 * copied after it.
 */
#include "engine/core/template_copier.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/scene_object.h"

namespace engine {

std::unique_ptr<SceneObject> TemplateCopier::Copy(const SceneObject& original) {
    std::unique_ptr<SceneObject> copy = CopyTree(original);
    table_.SetActiveRemap(&remap_);
    try {
        for (auto& [component, source] : copies_) {
            if (source->assign_ != nullptr) {
                source->assign_(*component, *source);
            }
        }
    } catch (...) {
        // The table must let go of remap_ on this path too, since the map dies with the copier.
        table_.SetActiveRemap(nullptr);
        throw;
    }
    table_.SetActiveRemap(nullptr);
    return copy;
}

std::unique_ptr<Component> TemplateCopier::CopyComponent(const Component& original,
                                                         SceneObject& owner) {
    if (original.clone_ == nullptr) {
        throw std::logic_error(
            fmt::format("{} on \"{}\" cannot be copied: it has no copy constructor",
                        original.ShortTypeName(), original.Name()));
    }
    std::unique_ptr<Component> copy = original.clone_(original);
    copy->owner_ = &owner;
    // Carried over so that the copy can itself be copied later.
    copy->clone_ = original.clone_;
    copy->assign_ = original.assign_;
    remap_[&original] = copy.get();
    copies_.emplace_back(copy.get(), &original);
    return copy;
}

std::unique_ptr<SceneObject> TemplateCopier::CopyTree(const SceneObject& original) {
    std::unique_ptr<SceneObject> copy = SceneObject::Make(original.name_, nullptr);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    remap_[&original] = copy.get();

    // The transform may be a subclass; it replaces the plain one the object was made with.
    std::unique_ptr<Component> transform = CopyComponent(*original.components_.front(), *copy);
    copy->components_.front()->MarkDead();
    // Read the raw pointer before the move below empties it. The transform stays at index 0, so
    // the loop starts at 1.
    copy->transform_ = static_cast<Transform*>(transform.get());
    copy->components_.front() = std::move(transform);
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        copy->components_.push_back(CopyComponent(*original.components_[i], *copy));
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        SceneObject::Insert(CopyTree(original.Child(i)), copy.get(), nullptr);
    }
    return copy;
}

}  // namespace engine
