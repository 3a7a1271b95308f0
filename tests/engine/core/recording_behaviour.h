/*
 * Gives the engine tests a behaviour whose callbacks all go through Record, so the journal shows
 * the order in which the engine made them.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace testing_support {

// Writes "<label>:<callback>" into a shared journal for each lifecycle callback, and runs an
// optional action from inside any of them.
class RecordingBehaviour : public engine::Behaviour {
public:
    // Keeps a pointer to the caller's journal without owning it, so the journal must stay in place
    // while callbacks can still arrive.
    RecordingBehaviour(std::vector<std::string>& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}

    std::function<void(const std::string& callback)> onCallback;

protected:
    void OnObjectCreated() override { Record("created"); }
    void OnObjectEnabled() override { Record("enabled"); }
    void OnObjectFirstFrame() override { Record("first"); }
    void OnObjectPhysicsStep() override { Record("physics"); }
    void OnObjectUpdate() override { Record("update"); }
    void OnObjectLateUpdate() override { Record("late"); }
    void OnObjectDisabled() override { Record("disabled"); }
    void OnObjectDestroyed() override { Record("destroyed"); }

private:
    void Record(const std::string& callback) {
        // The entry is written before the action runs, so entries caused by the action follow it:
        // a:update, then b:disabled.
        journal_->push_back(label_ + ":" + callback);
        if (onCallback) {
            onCallback(callback);
        }
    }

    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace testing_support
