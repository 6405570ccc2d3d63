#pragma once
// The type faces that the window definitions and the code drawing on those windows share.
#include "rt/bytes.hpp"

namespace forms {

// The face of every painted label and of most controls: "ＭＳ 明朝".
const rt::Bytes& mincho();

}  // namespace forms
