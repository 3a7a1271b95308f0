#include "engine/graphics/shader_variant_collection.h"

#include "engine/core/runtime.h"
#include "engine/graphics/graphics.h"

namespace engine {

void ShaderVariantCollection::WarmUp(Runtime& runtime) {
    // One variant per program: the renderer has no keyword variants.
    shaderCount_ = runtime.Service<Graphics>().WarmUpPrograms();
    variantCount_ = shaderCount_;
    warmedUp_ = true;
}

}  // namespace engine
