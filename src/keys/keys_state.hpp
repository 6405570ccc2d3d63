#pragma once
// The key assignment: one add key and one subtract key (one byte each) per item.
#include "rt/array.hpp"
#include "rt/bytes.hpp"

struct KeysState {
    rt::Array<rt::Bytes, 1, 32> ADD_KEY;
    rt::Array<rt::Bytes, 1, 32> SUBTRACT_KEY;
    // Every add and subtract key joined: add 1, subtract 1, add 2, ...
    rt::Bytes ASSIGNED_KEYS;
};
