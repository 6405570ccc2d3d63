#pragma once
// The kana index of the patient master window: 44 buttons in one row under the list, one for
// each plain katakana from ア to ワ, shared by the window's definition and its code.
#include <string>

namespace forms {

inline constexpr int kKanaButtons = 44;
inline constexpr int kFirstKanaButton = 185;  // BUTTON185 .. BUTTON228

// The katakana of button n (1..44), in the order of the syllabary.
inline constexpr const char8_t* kKana[kKanaButtons] = {
    u8"ア", u8"イ", u8"ウ", u8"エ", u8"オ", u8"カ", u8"キ", u8"ク", u8"ケ", u8"コ", u8"サ",
    u8"シ", u8"ス", u8"セ", u8"ソ", u8"タ", u8"チ", u8"ツ", u8"テ", u8"ト", u8"ナ", u8"ニ",
    u8"ヌ", u8"ネ", u8"ノ", u8"ハ", u8"ヒ", u8"フ", u8"ヘ", u8"ホ", u8"マ", u8"ミ", u8"ム",
    u8"メ", u8"モ", u8"ヤ", u8"ユ", u8"ヨ", u8"ラ", u8"リ", u8"ル", u8"レ", u8"ロ", u8"ワ"};

inline std::string kanaButtonName(int n) { return "BUTTON" + std::to_string(kFirstKanaButton + n - 1); }
// The buttons touch: button n's left edge.
constexpr int kanaButtonX(int n) { return 14 + 21 * (n - 1); }

}  // namespace forms
