#pragma once
// What the entry fields of the header and of the patient master share: the Enter step and the
// sex words.
#include "rt/forms.hpp"

namespace people {

// Enter in a multi-line field puts CR LF into its text. When the text holds one, the first CR LF
// is cut out and the rest trimmed into `text`; false (text untouched) on an ordinary keystroke.
bool takeEnter(const rt::Control& field, rt::Bytes& text);

// A typed sex: a text whose number is 1 becomes "男", 2 becomes "女"; any other stays.
rt::Bytes sexWord(const rt::Bytes& typed);
// 1 for "男", 2 for "女", 0 for anything else.
int sexNumber(const rt::Bytes& word);

}  // namespace people
