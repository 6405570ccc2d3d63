// The counting hot spots painted on the main window: the target box, the sound test's play and
// stop buttons, All Clear and the 32 per-item clear boxes. Each live area is an open rectangle:
// a press on its frame hits nothing. Every press look lasts 200 ms.
#include "counting/count_steps.hpp"
#include "counting/counting_procedures.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/drawing.hpp"
#include "shell/running.hpp"

namespace {

constexpr int kPressTicks = 20;  // 200 ms

struct Area {
    float left, top, right, bottom;
    bool holds(float x, float y) const { return x > left && x < right && y > top && y < bottom; }
};

rt::Canvas& canvasOf(Quorvex& q) { return q.rt.mainForm()->canvas(); }

// ---- the target box ----------------------------------------------------------------------------

constexpr Area kTargetBox{445, 651, 560, 673};

// The box's face with its text; pressed, the edges swap colours and the text moves one pixel.
void targetFace(rt::Canvas& c, const rt::Bytes& target, bool pressed) {
    c.filledBox(446, 652, 559, 672, pressed ? 1 : 15, 14);
    c.line(446, 672, 559, 672, pressed ? 15 : 1);
    c.line(559, 652, 559, 672, pressed ? 15 : 1);
    c.setFontSize(14);
    const float shift = pressed ? 1 : 0;
    draw::shadowed(c, 464 + shift, 655 + shift, target + " counts", 0);
}

void targetBox(Quorvex& q) {
    CountingState& st = q.counting;
    rt::Canvas& c = canvasOf(q);
    const rt::Bytes shown = rt::trim(st.KISODATA_FIELD(36));
    targetFace(c, shown, true);
    q.rt.waitTicks(kPressTicks);
    targetFace(c, shown, false);

    rt::Form* main = q.rt.mainForm();
    const rt::Bytes offered = rt::str(rt::val(st.KISODATA_FIELD(36)));
    main->setImeMode(2);
    rt::Bytes answer;
    for (;;) {
        answer = q.rt.inputBox(main, "MESSAGE IN COUNTING", rt::sj(u8"目標総カウント数を入力して下さい。    "), offered);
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
    const rt::Bytes target = rt::str(rt::val(answer));
    targetFace(c, target, false);
    st.TARGET_COUNT = target;
    st.KISODATA_FIELD(36) = target;
    KISODATA_SAVE(q);
    EDI7_FOCUSIDOU(q);
}

// ---- the sound test ----------------------------------------------------------------------------

constexpr Area kPlay{437 + 113, 679 + 56, 460 + 113, 701 + 56};
constexpr Area kStop{462 + 113, 679 + 56, 485 + 113, 701 + 56};

// The play button redraws its outer outline before each look; the stop button does not.
void playLook(rt::Canvas& c, bool pressed) {
    c.box(550, 735, 573, 757, 0);
    c.box(551, 736, 572, 756, pressed ? 1 : 15);
    c.line(551, 756, 572, 756, pressed ? 15 : 1);
    c.line(572, 736, 572, 756, pressed ? 15 : 1);
}

void playButton(Quorvex& q) {
    if (rt::trim(q.counting.WAVE_FILE).empty()) return;
    rt::Form& main = *q.rt.mainForm();
    main.setPointer(2);
    playLook(main.canvas(), true);
    q.rt.waitTicks(kPressTicks);
    playLook(main.canvas(), false);
    counting::playCountSound(q, 0);
}

void stopButton(Quorvex& q) {
    rt::Form& main = *q.rt.mainForm();
    main.setPointer(2);
    PRESS_LOOK(q, {576, 736, 597, 756}, kPressTicks);
    main.setPointer(0);
    q.rt.media().command("stop wave1 notify");
    q.rt.media().command("close wave1");
}

// ---- All Clear ---------------------------------------------------------------------------------

constexpr Area kAllClear{165, 651, 270, 673};

// The chart's plot covered, its axis numbers wiped with patches of the background picture, and
// the unit label "(%)" printed again.
void clearChart(rt::Canvas& c) {
    constexpr float L = 729, T = 140, R = 985, B = 227;
    c.filledBox(L, T, R, B, 0, 0);
    rt::Picture background;
    background.loadResource("pnel3");
    c.bitBlt(L - 24, T, 21, 27, background, L - 124, 114);
    c.bitBlt(L - 24, T + (B - T) / 2 - 3, 21, 27, background, L - 124, 154);
    c.bitBlt(L - 24, T + (B - T) * 1.5f / 2 - 3, 21, 27, background, L - 124, 158);
    c.setFontSize(12);
    draw::shadowed(c, L - 38, T - 3, "(%)", 0);
}

void allClear(Quorvex& q) {
    PRESS_LOOK(q, {166, 652, 269, 672}, kPressTicks);  // the inner frame only
    const int answer = q.rt.messageBox(q.rt.mainForm(), "All Clear",
                                       rt::sj(u8"カウント結果を消去します。よろしいですか？　　  "),
                                       rt::box::YesNo, rt::box::IconInformation);
    if (answer != rt::box::AnsNo) {
        clearChart(canvasOf(q));
        for (std::int32_t& count : q.counting.ITEM_COUNT) count = 0;
        counting::emptyCountingDisplay(q);
    }
    EDI7_FOCUSIDOU(q);
}

// ---- the per-item clear boxes ------------------------------------------------------------------

bool clearBoxes(Quorvex& q, float x, float y) {
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 4; ++row) {
            const float l = 134 + 119 * static_cast<float>(col), t = 344 + 84 * static_cast<float>(row);
            const Area live{l, t, l + 13, t + 19};
            if (!live.holds(x, y)) continue;
            // The inner frame, its right edge drawn before its bottom edge.
            PRESS_LOOK(q, {l + 1, t + 1, l + 12, t + 18}, kPressTicks, true);
            const rt::Bytes text = rt::sj(u8"この項目のカウントをリセットします。") + rt::Bytes(14, ' ') +
                                   "\r\n" + rt::sj(u8"よろしいですか？") + rt::Bytes(16, ' ');
            if (q.rt.messageBox(q.rt.mainForm(), "DATA CLEAR", text, rt::box::YesNo, rt::box::IconQuestion) ==
                rt::box::AnsNo)
                return true;
            const int item = 8 * row + col + 1;
            q.counting.ITEM_COUNT(item) = 0;
            countingControls(q).items[static_cast<size_t>(item)].count->setText("");
            DAUN(q);
            EDI7_FOCUSIDOU(q);
            return true;
        }
    }
    return false;
}

}  // namespace

bool countingHotSpots(Quorvex& q, float x, float y) {
    if (kTargetBox.holds(x, y)) {
        targetBox(q);
    } else if (kPlay.holds(x, y)) {
        playButton(q);
    } else if (kStop.holds(x, y)) {
        stopButton(q);
    } else if (kAllClear.holds(x, y)) {
        allClear(q);
    } else {
        return clearBoxes(q, x, y);
    }
    return true;
}
