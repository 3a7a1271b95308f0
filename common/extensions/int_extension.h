#pragma once

namespace Vessmark::Common::Extensions {

class IntExtension {
public:
    // action(i) for i from 0 to count - 1; nothing for a count of 0 or less.
    template <class Action>
    static void Every(int count, Action&& action) {
        for (int i = 0; i < count; ++i) {
            action(i);
        }
    }

    // A random integer in [0, max], both ends included, from the engine's generator; 0 for a
    // max below 1.
    static int RandomInRange(int max);
};

}  // namespace Vessmark::Common::Extensions
