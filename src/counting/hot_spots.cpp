// The counting spots of the main window: their faces, their pressed looks, and what a press does.
#include "counting/count_steps.hpp"
#include "counting/counting_procedures.hpp"
#include "counting/refresh.hpp"
#include "counting/spots.hpp"
#include "histogram/chart_face.hpp"
#include "program/drawing.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace counting {
namespace {

rt::Canvas& canvasOf(Quorvex& q) { return q.program.MAINFORM->canvas(); }

// ---- the target box ----------------------------------------------------------------------------

void targetBox(Quorvex& q) {
    CountingState& st = q.counting;
    pressSpot(q, kTargetBoxSpot);

    rt::Form* main = q.program.MAINFORM;
    // The question offers the target in force (a slot holding nothing usable stands for 100).
    const rt::Bytes offered = rt::str(rt::val(st.TARGET_COUNT));
    main->setImeMode(2);
    rt::Bytes answer;
    // Loops until the answer is usable. A cancel returns with the focus on the key field and
    // nothing stored. An empty answer asks again. More than five characters after trimming shows
    // the too-many message and asks again, so five digits, up to 99999, are the most allowed.
    for (;;) {
        answer = q.rt.inputBox(main, "MESSAGE IN COUNTING", rt::sj(u8"目標総カウント数を入力して下さい。    "),
                               offered);
        const rt::Bytes typed = rt::trim(answer);
        if (typed == rt::kInputCancelled) {
            EDI7_FOCUSIDOU(q);
            return;
        }
        if (typed.empty()) continue;  // an empty answer asks again
        if (typed.size() <= 5) break;
        q.rt.messageBox(main, "BAD DATA", rt::sj(u8"カウント数が多すぎます。       "), rt::box::Ok,
                        rt::box::IconInformation);
    }
    // The answer passes through val and str before use. That one text is then drawn in the box,
    // kept in TARGET_COUNT and written to the KISODATA record, and the record is saved.
    const rt::Bytes target = rt::str(rt::val(answer));
    targetBoxFace(canvasOf(q), target, false);
    st.TARGET_COUNT = target;
    kisodata::targetCount(q.program) = target;
    KISODATA_SAVE(q);
    EDI7_FOCUSIDOU(q);
}

// ---- the sound test ----------------------------------------------------------------------------

void playButton(Quorvex& q) {
    // With no wave file chosen, the button does nothing, not even its pressed look.
    if (rt::trim(q.counting.WAVE_FILE).empty()) return;
    q.program.MAINFORM->setPointer(2);
    pressSpot(q, kPlaySpot);
    // Pointer 2 shows while the button is pressed and the device is opened; playCountSound sets
    // pointer 0 just before the play command.
    playCountSound(q, 0);
}

void stopButton(Quorvex& q) {
    rt::Form& main = *q.program.MAINFORM;
    main.setPointer(2);
    pressSpot(q, kStopSpot);
    main.setPointer(0);
    // Stop is sent before close, which leaves the device closed until the next play opens it
    // again.
    q.rt.media().command("stop wave1 notify");
    q.rt.media().command("close wave1");
}

// ---- All Clear ---------------------------------------------------------------------------------

void allClear(Quorvex& q) {
    pressSpot(q, kAllClearSpot);
    const int answer = q.rt.messageBox(q.program.MAINFORM, "All Clear",
                                       rt::sj(u8"カウント結果を消去します。よろしいですか？　　  "), rt::box::YesNo,
                                       rt::box::IconInformation);
    // Any answer other than an explicit No clears the chart, all 32 counts and every field of the
    // display. No refresh follows, so the sums and total stay empty.
    if (answer != rt::box::AnsNo) {
        histogram::clearChart(canvasOf(q));
        for (std::int32_t& count : q.counting.ITEM_COUNT) count = 0;
        emptyCountingDisplay(q);
    }
    // The focus goes back to the key field whichever answer was given.
    EDI7_FOCUSIDOU(q);
}

// ---- the per-item clear boxes ------------------------------------------------------------------

void clearItem(Quorvex& q, int item) {
    pressSpot(q, clearBoxSpot(item));
    const rt::Bytes text = rt::sj(u8"この項目のカウントをリセットします。") + rt::Bytes(14, ' ') + "\r\n" +
                           rt::sj(u8"よろしいですか？") + rt::Bytes(16, ' ');
    // On No the procedure returns at once, without handing the focus back to the key field.
    if (q.rt.messageBox(q.program.MAINFORM, "DATA CLEAR", text, rt::box::YesNo, rt::box::IconQuestion) ==
        rt::box::AnsNo)
        return;
    // Only this item's count is reset. Unlike All Clear, DAUN runs afterwards.
    q.counting.ITEM_COUNT(item) = 0;
    q.counting.bound.items[static_cast<size_t>(item)].count->setText("");
    DAUN(q);
    EDI7_FOCUSIDOU(q);
}

}  // namespace

// ---- faces and looks ---------------------------------------------------------------------------

void targetBoxLabel(rt::Canvas& c, const rt::Bytes& target, bool pressed) {
    c.setFontSize(14);
    // When pressed, the label moves one pixel right and one down, so it sinks with its panel.
    const float shift = pressed ? 1 : 0;
    draw::shadowed(c, 464 + shift, 655 + shift, target + " counts", 0);
}

namespace {
// The face inside the outline: filled, its bottom and right edges raised (or sunk when pressed).
void targetBoxPanel(rt::Canvas& c, bool pressed) {
    const Box& f = kTargetBoxSpot.pressFrame;
    // The first colour is 1 when pressed and 15 when released. The bottom and right edges take the
    // other of the two.
    c.filledBox(f.left, f.top, f.right, f.bottom, pressed ? 1 : 15, 14);
    c.line(f.left, f.bottom, f.right, f.bottom, pressed ? 15 : 1);
    c.line(f.right, f.top, f.right, f.bottom, pressed ? 15 : 1);
}
}  // namespace

void targetBoxFace(rt::Canvas& c, const rt::Bytes& target, bool pressed) {
    targetBoxPanel(c, pressed);
    targetBoxLabel(c, target, pressed);
}

// Draws the outer outline in colour 0 and then the released panel, without the label;
// targetBoxFace or targetBoxLook adds the label.
void targetBoxFrame(rt::Canvas& c, const PaintedSpot& spot) {
    const Box& b = spot.panel;
    c.box(b.left, b.top, b.right, b.bottom, 0);
    targetBoxPanel(c, false);
}

// The label always shows TARGET_COUNT, so the pressed look keeps the target currently in force.
void targetBoxLook(Quorvex& q, const PaintedSpot&, bool pressed) {
    targetBoxFace(canvasOf(q), q.counting.TARGET_COUNT, pressed);
}

// A slot whose numeric value is 0 starts the target at 100. Otherwise the slot's trimmed text is
// kept as it stands, so " 250" gives "250".
rt::Bytes startTarget(const rt::Bytes& slot36) { return rt::val(slot36) != 0 ? rt::trim(slot36) : rt::Bytes("100"); }

namespace {
struct Stroke {
    int colour;
    float x1, y1, x2, y2;
};
// The play button's triangle.
constexpr Stroke kPlayTriangle[] = {
    {5, 557, 740, 557, 751}, {5, 557, 740, 567, 746}, {5, 557, 751, 567, 746},  {5, 558, 741, 558, 750},
    {5, 558, 741, 566, 746}, {5, 558, 750, 566, 746}, {5, 559, 742, 565, 746},  {5, 559, 749, 565, 746},
    {1, 556, 739, 568, 746}, {1, 556, 752, 568, 746}, {15, 556, 740, 556, 751},
};
}  // namespace

// The triangle's strokes are drawn over the raised panel in table order: the colour-5 fill lines
// first, then the colour-1 and colour-15 edges.
void playButtonFace(rt::Canvas& c, const PaintedSpot& spot) {
    face::raisedPanel(c, spot.panel.left, spot.panel.top, spot.panel.right, spot.panel.bottom);
    for (const Stroke& s : kPlayTriangle) c.line(s.x1, s.y1, s.x2, s.y2, s.colour);
}

// Only the frames are redrawn, never the triangle. The outline is drawn in 0, and the inner frame
// and its bottom and right edges swap 1 and 15 between the pressed and released looks.
void playButtonLook(Quorvex& q, const PaintedSpot& spot, bool pressed) {
    rt::Canvas& c = canvasOf(q);
    const Box& o = spot.panel;
    const Box& f = spot.pressFrame;
    c.box(o.left, o.top, o.right, o.bottom, 0);
    c.box(f.left, f.top, f.right, f.bottom, pressed ? 1 : 15);
    c.line(f.left, f.bottom, f.right, f.bottom, pressed ? 15 : 1);
    c.line(f.right, f.top, f.right, f.bottom, pressed ? 15 : 1);
}

void stopButtonFace(rt::Canvas& c, const PaintedSpot& spot) {
    face::raisedPanel(c, spot.panel.left, spot.panel.top, spot.panel.right, spot.panel.bottom);
    // The stop square sits at fixed coordinates, while the panel comes from the spot.
    c.filledBox(582, 742, 591, 750, 0, 0);
    c.box(581, 741, 592, 751, 1);
    c.line(581, 751, 592, 751, 15);
    c.line(592, 741, 592, 751, 15);
}

void clearBoxFace(rt::Canvas& c, const PaintedSpot& spot) {
    // The letter before the frame; the inner frame's right edge before its bottom edge.
    const Box& o = spot.panel;
    const Box& f = spot.pressFrame;
    draw::shadowed(c, o.left + 3, o.top + 4, "C", 0);
    c.box(o.left, o.top, o.right, o.bottom, 1);
    c.box(f.left, f.top, f.right, f.bottom, 15);
    c.line(f.right, f.top, f.right, f.bottom, 1);
    c.line(f.left, f.bottom, f.right, f.bottom, 1);
}

// Checks the named spots first, then the 32 clear boxes. Returns true when any counting spot was
// hit, whatever its action did, and false when none was.
bool countingHotSpots(Quorvex& q, float x, float y) {
    if (kTargetBoxSpot.hits(x, y)) {
        targetBox(q);
    } else if (kPlaySpot.hits(x, y)) {
        playButton(q);
    } else if (kStopSpot.hits(x, y)) {
        stopButton(q);
    } else if (kAllClearSpot.hits(x, y)) {
        allClear(q);
    } else {
        // Column by column, as the boxes were painted.
        for (int col = 0; col < 8; ++col) {
            for (int row = 0; row < 4; ++row) {
                // Uses the same numbering as the painting. For example, col 2 and row 1 give item
                // 8*1+2+1 = 11, and each column holds items col+1, col+9, col+17 and col+25.
                const int item = 8 * row + col + 1;
                if (!clearBoxSpot(item).hits(x, y)) continue;
                clearItem(q, item);
                return true;
            }
        }
        return false;
    }
    return true;
}

}  // namespace counting
