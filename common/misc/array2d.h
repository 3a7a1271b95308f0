#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace common {

// A rectangular two-dimensional array: lengths fixed at construction, elements stored row by
// row. The first index runs over GetLength(0), the second over GetLength(1).
template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int length0, int length1, const T& fill = T{})
        : length0_(RequireLength(length0)),
          length1_(RequireLength(length1)),
          items_(static_cast<std::size_t>(length0_) * static_cast<std::size_t>(length1_), fill) {}

    // dimension 0 or 1.
    int GetLength(int dimension) const {
        if (dimension == 0) {
            return length0_;
        }
        if (dimension == 1) {
            return length1_;
        }
        throw std::out_of_range("Array2D has only dimensions 0 and 1");
    }

    // Throws std::out_of_range outside the array.
    T& At(int i, int j) { return items_[Offset(i, j)]; }
    const T& At(int i, int j) const { return items_[Offset(i, j)]; }

private:
    static int RequireLength(int length) {
        if (length < 0) {
            throw std::invalid_argument("Array2D lengths cannot be negative");
        }
        return length;
    }

    std::size_t Offset(int i, int j) const {
        if (i < 0 || i >= length0_ || j < 0 || j >= length1_) {
            throw std::out_of_range("Array2D index outside the array");
        }
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(length1_) +
               static_cast<std::size_t>(j);
    }

    int length0_ = 0;
    int length1_ = 0;
    std::vector<T> items_;
};

}  // namespace common
