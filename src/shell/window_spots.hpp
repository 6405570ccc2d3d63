#pragma once
// The painted spots of the main window that open another window (or the help page).
#include "program/painted_spot.hpp"

namespace shell {

// The help spot: its hit bounds are the panel's without the side lines.
inline constexpr PaintedSpot kHelpSpot{
    {580, 20, 620, 38}, {581, 20, 619, 38}, {581, 21, 619, 37}, 20, false, nullptr, nullptr};
inline constexpr PaintedSpot kVersionSpot = panelSpot({633, 20, 760, 38});
inline constexpr PaintedSpot kDataFolderSpot = panelSpot({833, 20, 985, 38});
inline constexpr PaintedSpot kAddSpot = panelSpot({945, 43, 985, 64});
// Reference intervals: the hit bounds are the frame inside the panel.
inline constexpr PaintedSpot kReferenceSpot{
    {854, 652, 979, 672}, {855, 653, 978, 671}, {855, 653, 978, 671}, 20, false, nullptr, nullptr};
inline constexpr PaintedSpot kCommentSpot = panelSpot({605, 658, 720, 700});
inline constexpr PaintedSpot kImageSpot = panelSpot({725, 658, 825, 700});

// Group g's "S" spot (the editor of group g), 308 pixels apart.
constexpr PaintedSpot groupEditorSpot(int group) {
    const float dx = static_cast<float>(308 * (group - 1));
    return panelSpot({317 + dx, 623, 333 + dx, 644}, 20, true);
}

}  // namespace shell
