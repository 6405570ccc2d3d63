#pragma once
#include <string>

namespace rt {
// All program text: Shift-JIS (cp932) bytes. Lengths and limits count bytes.
using Bytes = std::string;
}  // namespace rt
