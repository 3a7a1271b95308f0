#pragma once

#include <optional>

#include "app/quality/quality_data.h"
#include "engine/core/behaviour.h"
#include "engine/rx/disposable.h"

// The level a run was started with (`--quality NAME`): it stands in for the stored or recommended
// level while the run lasts and is not stored. The Runtime's one instance.
struct PinnedQuality {
    std::optional<Quality> quality;
};

// Runs the quality manager's InitManager once, as soon as its contract is in Modules::All.
class QualityStartup final : public engine::Behaviour {
protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override { _contractWait.Dispose(); }

private:
    bool _done = false;
    engine::rx::Disposable _contractWait;
};
