#pragma once
// A module-level array with the index range the program gives it (ITEM_COUNT(1..32),
// REF_LOWER_MALE(0..50)); an index outside the range raises error 9.
#include <array>

#include "rt/error.hpp"

namespace rt {

template <class T, int Lo, int Hi>
class Array {
    static_assert(Lo <= Hi);

public:
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;

    T& operator()(int i) {
        if (i < Lo || i > Hi) raise(err::Subscript);
        return data_[static_cast<size_t>(i - Lo)];
    }
    const T& operator()(int i) const {
        if (i < Lo || i > Hi) raise(err::Subscript);
        return data_[static_cast<size_t>(i - Lo)];
    }
    void fill(const T& v) { data_.fill(v); }
    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    std::array<T, Hi - Lo + 1> data_{};
};

}  // namespace rt
