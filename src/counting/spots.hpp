#pragma once
// The counting spots painted on the main window: the target box, the sound test's play and stop
// buttons, All Clear and the 32 per-item clear boxes. Each press look lasts 200 ms.
#include "program/painted_spot.hpp"

namespace counting {

// The target box: a raised box whose face carries the target count (painted later). Pressed, its
// edges swap colours and its text moves one pixel.
void targetBoxFrame(rt::Canvas& c, const PaintedSpot& spot);
void targetBoxLook(Quorvex& q, const PaintedSpot& spot, bool pressed);
inline constexpr PaintedSpot kTargetBoxSpot{{445, 651, 560, 673}, {445, 651, 560, 673}, {446, 652, 559, 672}, 20, false,
                                            targetBoxFrame,       targetBoxLook};

// The play button (a triangle) redraws its outer outline before each look.
void playButtonFace(rt::Canvas& c, const PaintedSpot& spot);
void playButtonLook(Quorvex& q, const PaintedSpot& spot, bool pressed);
inline constexpr PaintedSpot kPlaySpot{{550, 735, 573, 757}, {550, 735, 573, 757}, {551, 736, 572, 756}, 20, false,
                                       playButtonFace,       playButtonLook};

// The stop button: a square sunk into its panel.
void stopButtonFace(rt::Canvas& c, const PaintedSpot& spot);
inline constexpr PaintedSpot kStopSpot{
    {575, 735, 598, 757}, {575, 735, 598, 757}, {576, 736, 597, 756}, 20, false, stopButtonFace, nullptr};

inline constexpr PaintedSpot kAllClearSpot = panelSpot({165, 651, 270, 673});

// Item i's clear box: a "C" in a frame of 13 x 19 pixels beside its name, pressed with the right
// edge first.
void clearBoxFace(rt::Canvas& c, const PaintedSpot& spot);
constexpr PaintedSpot clearBoxSpot(int item) {
    // Eight boxes a row: the column and the row are whole numbers.
    const int column = (item - 1) % 8;
    const int row = (item - 1) / 8;
    const float l = 134 + 119 * static_cast<float>(column);
    const float t = 344 + 84 * static_cast<float>(row);
    return {{l, t, l + 13, t + 19},
            {l, t, l + 13, t + 19},
            {l + 1, t + 1, l + 12, t + 18},
            20,
            true,
            clearBoxFace,
            nullptr};
}

// The target box's face with its text "<target> counts"; the text alone, as start-up puts it on
// the painted box.
void targetBoxFace(rt::Canvas& c, const rt::Bytes& target, bool pressed);
void targetBoxLabel(rt::Canvas& c, const rt::Bytes& target, bool pressed);

// The target in force that a stored slot 36 gives at start-up: its trimmed text, or "100" when
// its numeric value is 0 (empty, 0 or no number). The box always shows the target in force.
rt::Bytes startTarget(const rt::Bytes& slot36);

// The counting spots of the main window's mouse press, in their order: the target box, the
// sound test's play and stop buttons, All Clear and the 32 clear boxes. Returns true when one of
// them took the press.
bool countingHotSpots(Quorvex& q, float x, float y);

}  // namespace counting
