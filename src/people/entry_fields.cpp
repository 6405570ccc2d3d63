/*
 * Carries out the Enter step shared by the entry fields and maps typed sex numbers to sex words
 * and back.
 */
#include "people/entry_fields.hpp"

#include "rt/num.hpp"
#include "rt/text.hpp"

namespace people {

bool takeEnter(const rt::Control& field, rt::Bytes& text) {
    const rt::Bytes& typed = field.text();
    const size_t at = typed.find("\r\n");
    if (at == rt::Bytes::npos) return false;
    // Both halves around the CR LF are joined before trimming, so text typed after the break is
    // kept.
    text = rt::trim(typed.substr(0, at) + typed.substr(at + 2));
    return true;
}

rt::Bytes sexWord(const rt::Bytes& typed) {
    const double n = rt::val(typed);
    if (n == 1) return rt::sj(u8"男");
    if (n == 2) return rt::sj(u8"女");
    return typed;
}

int sexNumber(const rt::Bytes& word) {
    if (word == rt::sj(u8"男")) return 1;
    if (word == rt::sj(u8"女")) return 2;
    return 0;
}

}  // namespace people
