#include "groups/editor.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "forms/form2_layout.hpp"
#include "groups/member_file.hpp"
#include "groups/message_flags.hpp"
#include "program/drawing.hpp"
#include "program/file_error.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "program/windows.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

using namespace forms;

namespace groups {

rt::Bytes memberLabel(const Quorvex& q, int item) {
    const rt::Bytes name = rt::trim(kisodata::itemName(q.program, item));
    if (!name.empty()) return rt::cutAtCharBoundary(name, 8);
    char fallback[16];
    std::snprintf(fallback, sizeof fallback, "ITEM_%02d", item);
    return fallback;
}

rt::Bytes countMessageSentence(const rt::Bytes& group) {
    return "SUM OF ITEM_" + group +
           rt::sj(u8" のカウント数を除いた総カウント数が             カウントになったらメッセージを表示する");
}

}  // namespace groups

namespace {

using groups::memberLabel;

// The group being edited, 1 to 3 (0 if EDITED_GROUP names none).
int editedGroup(const Quorvex& q) {
    const double g = rt::val(q.groups.EDITED_GROUP);
    return g == 1 || g == 2 || g == 3 ? static_cast<int>(g) : 0;
}

rt::Form& editor(Quorvex& q) { return *q.groups.FORM2; }

// The sentence beside CHECK47: blue while the option is ticked, black while not.
void drawSentence(Quorvex& q, bool ticked) {
    rt::Canvas& c = editor(q).canvas();
    draw::shadowed(c, 50, 294, groups::countMessageSentence(rt::trim(q.groups.EDITED_GROUP)), ticked ? 1 : 0);
}

// Item i's label in the member colour (red) when its box is ticked; an unnamed item's fallback
// label is drawn at the low intensity. The drawing font is the caller's (18 pixels, italic).
void drawMemberLabel(Quorvex& q, int item) {
    rt::Form& form = editor(q);
    const bool named = !rt::trim(kisodata::itemName(q.program, item)).empty();
    const bool member = form.control(memberBoxName(item)).check() == 1;
    draw::shadowed(form.canvas(), static_cast<float>(memberLabelX(item)), static_cast<float>(memberLabelY(item)),
                   memberLabel(q, item), member ? 2 : 0, named ? 4 : 0);
}

// The target field's caption is the target in force, set after the table.
constexpr ControlCaption kCaptions[] = {
    {kEditorCancel, 18, u8"CANCEL"}, {kEditorRecord, 18, u8"RECORD"}, {kTargetCountField, 20}};

// The files one RECORD has written so far, each with its bytes from before that RECORD (none: it
// was missing). When a later write fails they are put back, each by an atomic whole-file write
// (or removed again), so a RECORD is all or nothing.
class RecordWrites {
public:
    // Writes one file through `store` (which reports its own failure), its bytes kept first.
    // False when the bytes could not be read (reported) or the write failed.
    template <class Write>
    bool write(Quorvex& q, rt::Form& owner, const rt::Bytes& name, Write&& store) {
        std::optional<rt::Bytes> before;
        try {
            if (rt::fileExists(name)) before = rt::readWholeFile(name);
        } catch (const rt::Error&) {
            reportFileError(q, name, &owner);
            return false;
        }
        if (!store()) return false;
        written_.push_back({name, std::move(before)});
        return true;
    }
    bool wrote(const rt::Bytes& name) const {
        return std::any_of(written_.begin(), written_.end(), [&](const Written& w) { return w.name == name; });
    }
    // Every file written goes back to its bytes before, the last written first; a file that
    // cannot be put back is reported.
    void putBack(Quorvex& q, rt::Form& owner) {
        for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
            try {
                if (it->before) rt::writeFileAtomic(it->name, *it->before);
                else rt::deleteFile(it->name);
            } catch (const rt::Error&) {
                reportFileError(q, it->name, &owner);
            }
        }
    }

private:
    struct Written {
        rt::Bytes name;
        std::optional<rt::Bytes> before;
    };
    std::vector<Written> written_;
};

// Every close of the editor: the main window back, the excluded group's name button bold.
void closeEditor(Quorvex& q) {
    closeIntoMainWindow(q, q.groups.FORM2, KeyField::LeftToCaller);
    groups::showExcludedGroup(q);
    EDI7_FOCUSIDOU(q);
}

}  // namespace

void FORM2_START(Quorvex& q) {
    rt::Form& form = editor(q);
    rt::Canvas& c = form.canvas();
    const int g = editedGroup(q);
    rt::Picture panel;
    panel.loadResource("pnel5");
    c.stretchBlt(0, 0, 990, 398, panel, 0, 0, 837, 498);
    captionControls(form, kCaptions);
    form.control(kTargetCountField).setText(q.counting.TARGET_COUNT);

    draw::font(c, draw::mincho(), 14, false, false);
    drawSentence(q, false);
    if (g != 0) groups::readCountMessageFlag(q, g, &form);
    if (g != 0 && rt::val(q.groups.COUNT_MESSAGE_FLAG(g)) > 0) {
        form.control(kCountMessageBox).setCheck(1);
        drawSentence(q, true);
    }

    // The heading, at the low intensity.
    draw::font(c, draw::mincho(), 34, true, true);
    const rt::Bytes name = g != 0 ? rt::trim(kisodata::groupName(q.program, g)) : rt::Bytes();
    draw::shadowed(c, 30, 4, "SUM OF ITEM_" + rt::trim(q.groups.EDITED_GROUP) + " ( " + name + rt::sj(u8" )："), 0, 0);
    c.setFontBold(false);

    // The members as stored; a box is ticked for a flag of exactly 1.
    groups::readGroupMembers(q, &form);
    for (int i = 1; i <= 32 && g != 0; ++i)
        if (rt::val(q.groups.GROUP_MEMBER(g, i)) == 1) form.control(memberBoxName(i)).setCheck(1);
    draw::font(c, draw::mincho(), 18, false, true);
    for (int i = 1; i <= 32; ++i) drawMemberLabel(q, i);

    c.setFontItalic(false);
    c.setFontSize(16);
    draw::shadowed(c, 25, 250, rt::sj(u8"* 合計を求めたいアイテムをチェックして下さい。 "), 0);
    c.setFontItalic(true);
}

void groups::memberCheckOn(Quorvex& q, int item) {
    rt::Canvas& c = editor(q).canvas();
    draw::font(c, draw::mincho(), 18, false, true);
    drawMemberLabel(q, item);
    c.setFontItalic(false);
}

void CHECK47_ON(Quorvex& q) {
    // The option is in flux until RECORD: no name button shows an excluded group meanwhile.
    for (int g = 1; g <= 3; ++g) q.groups.GROUP_NAME_BUTTON(g)->setFontBold(false);
    rt::Form& form = editor(q);
    draw::font(form.canvas(), draw::mincho(), 14, false, false);
    drawSentence(q, form.control(kCountMessageBox).check() == 1);
}

void BUTTON135_ON(Quorvex& q) {
    editor(q).setImeMode(2);
    closeEditor(q);
}

void BUTTON136_ON(Quorvex& q) {
    rt::Form& form = editor(q);
    GroupsState& s = q.groups;
    form.setImeMode(2);
    const int g = editedGroup(q);
    if (g == 0) return closeEditor(q);

    // All or nothing: when a write fails (reported), the files written before it go back to
    // their bytes, the flags and members in memory follow the files, and the editor stays open
    // with its ticks.
    RecordWrites writes;
    const auto giveUp = [&] {
        writes.putBack(q, form);
        for (int n = 1; n <= 3; ++n)
            if (writes.wrote(groups::countMessageFlagFile(n).name())) groups::readCountMessageFlag(q, n, &form);
    };

    // The option: the edited group's flag always; a ticked option takes the flag from the other
    // two groups.
    const bool ticked = form.control(kCountMessageBox).check() == 1;
    const auto writeFlag = [&](int n, const rt::Bytes& flag) {
        return writes.write(q, form, groups::countMessageFlagFile(n).name(),
                            [&] { return groups::writeCountMessageFlag(q, n, flag, &form); });
    };
    bool stored = writeFlag(g, ticked ? rt::trim(q.groups.EDITED_GROUP) : rt::Bytes("0"));
    for (int other = 1; other <= 3 && ticked && stored; ++other)
        if (other != g) stored = writeFlag(other, "0");
    if (!stored) return giveUp();

    // The members from the boxes; all three groups are stored.
    rt::Array<rt::Bytes, 1, 32> before;
    for (int i = 1; i <= 32; ++i) {
        before(i) = s.GROUP_MEMBER(g, i);
        s.GROUP_MEMBER(g, i) = form.control(memberBoxName(i)).check() == 1 ? "1" : "0";
    }
    if (!writes.write(q, form, groups::groupMemberFile().name(),
                      [&] { return groups::groupMemberFile().write(q, &form); })) {
        for (int i = 1; i <= 32; ++i) s.GROUP_MEMBER(g, i) = before(i);
        return giveUp();
    }

    // The excluded group follows the flags as stored, by the start-up rule.
    const int excluded = groups::firstFlaggedGroup(q);
    s.TARGET_EXCLUDED_GROUP = excluded != 0 ? std::to_string(excluded) : "0";
    closeEditor(q);
}
