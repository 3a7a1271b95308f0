#pragma once

namespace Vessmark::Common::Extensions {

class BoolExtension {
public:
    // True when a random float in [0, 1] from the engine's generator is at most `probability`
    // clamped to [0, 1].
    static bool RandomBool(float probability);
};

}  // namespace Vessmark::Common::Extensions
