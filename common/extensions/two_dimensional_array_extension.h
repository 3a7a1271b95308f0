#pragma once

#include <stdexcept>

#include "common/misc/array2d.h"
#include "common/misc/current_runtime.h"
#include "common/misc/int2.h"
#include "engine/core/runtime.h"

namespace Vessmark::Common::Extensions {

// Helpers over rectangular two-dimensional arrays; x indexes the first dimension.
class TwoDimensionalArrayExtension {
public:
    static constexpr const char* kEmptyMessage =
        "Couldn't get random element. Source array is empty.";

    // Throws std::out_of_range outside the array.
    template <class T>
    static T& Get(common::Array2D<T>& array, Tarnwick::Common::Int2 coords) {
        return array.At(coords.x, coords.y);
    }
    template <class T>
    static const T& Get(const common::Array2D<T>& array, Tarnwick::Common::Int2 coords) {
        return array.At(coords.x, coords.y);
    }

    template <class T>
    static Tarnwick::Common::Int2 GetSize(const common::Array2D<T>& array) {
        return {array.GetLength(0), array.GetLength(1)};
    }

    // Draws the first index, then the second. An empty array logs an engine error and throws
    // std::out_of_range.
    template <class T>
    static const T& GetRandomElement(const common::Array2D<T>& array) {
        engine::Runtime& runtime = common::CurrentRuntime();
        if (array.GetLength(0) == 0 || array.GetLength(1) == 0) {
            runtime.Log().Error(kEmptyMessage);
            throw std::out_of_range(kEmptyMessage);
        }
        const int a = runtime.Rand().Range(0, array.GetLength(0));
        const int b = runtime.Rand().Range(0, array.GetLength(1));
        return array.At(a, b);
    }
};

}  // namespace Vessmark::Common::Extensions
