#pragma once

#include "engine/core/resources.h"

namespace engine {

class Runtime;

// The renderer's shader programs as one collection to build ahead of use. Warming it asks the
// drawing backend to build every program now; headless there is nothing to build and it only
// notes that it ran.
class ShaderVariantCollection final : public Asset {
public:
    using Asset::Asset;

    int ShaderCount() const { return shaderCount_; }
    int VariantCount() const { return variantCount_; }
    bool IsWarmedUp() const { return warmedUp_; }
    void WarmUp(Runtime& runtime);

private:
    int shaderCount_ = 0;
    int variantCount_ = 0;
    bool warmedUp_ = false;
};

}  // namespace engine
