#include "images/comment_names.hpp"

#include "forms/image_sheet.hpp"
#include "program/facility_record.hpp"
#include "rt/text.hpp"

namespace {

rt::Bytes prompt(int k) {
    static const char8_t* const kDigits[] = {u8"１", u8"２", u8"３"};
    return rt::sj(u8"コメント") + rt::sj(kDigits[k - 1]) + rt::sj(u8"の名称を入力して下さい。");
}

}  // namespace

// Asks for a new name of comment k until one of at most 50 bytes comes or the box is cancelled;
// the name (blank ones too) is shown, kept and stored at once, and given back when the record
// cannot be stored. It names the comment for every examination: the examination itself does not
// change.
void images::nameComment(Quorvex& q, int k) {
    const FacilityTextQuestion question{rt::sj(u8"コメント名の入力"), prompt(k),
                                        rt::sj(u8"コメント名が長すぎます。       ")};
    rt::Form& form = *q.images.FORM8;
    askFacilityText(q, form, question, q.program.COMMENT_NAME(k), form.control(forms::sheet::commentNameButton(k)), 36);
}
