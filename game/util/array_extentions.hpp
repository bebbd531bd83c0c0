#pragma once
// Helpers over arrays (vectors) of any element type.
#include <utility>
#include <vector>

struct ArrayExtentions {
    /// A new array holding the elements of `array` in order, then `item`; `array` is unchanged.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, T item) {
        std::vector<T> out;
        out.reserve(array.size() + 1);
        out.insert(out.end(), array.begin(), array.end());
        out.push_back(std::move(item));
        return out;
    }
    /// The same for a possibly missing array: null gives an array holding only `item`.
    template <class T>
    static std::vector<T> Add(const std::vector<T>* array, T item) {
        return array != nullptr ? Add(*array, std::move(item)) : std::vector<T>{std::move(item)};
    }
};
