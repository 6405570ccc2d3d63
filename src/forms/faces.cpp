/*
 * Builds the shared face name once, on first call, then returns it.
 */
#include "forms/faces.hpp"

#include "rt/text.hpp"

namespace forms {

const rt::Bytes& mincho() {
    static const rt::Bytes face = rt::sj(u8"ＭＳ 明朝");
    return face;
}

}  // namespace forms
