#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scoped_connection.h"
#include "engine/rx/disposable.h"

class IQualityManager;

// Switches costly parts of the scene off below a quality level: `_heavyScript` is enabled and
// `_heavyObjects` are active exactly when the engine's quality level index is at least
// `_minQualityIndex`, on the first frame and after every quality change.
class QualityDependent final : public engine::Behaviour {
public:
    int _minQualityIndex = 2;
    engine::Ref<engine::Behaviour> _heavyScript;
    std::vector<engine::Ref<engine::SceneObject>> _heavyObjects;

    bool IsHighQuality() const;
    void Setup();

protected:
    void OnObjectEnabled() override;
    void OnObjectFirstFrame() override { Setup(); }
    void OnObjectDisabled() override;
    void OnObjectDestroyed() override;

private:
    IQualityManager* qualityManager = nullptr;
    engine::rx::Disposable _contractWait;
    engine::ScopedConnection _qualityChanged;
};
