#pragma once
// The two painted spots of the image sheet beside the image folder field.
#include "program/painted_spot.hpp"

namespace images {

// "clear": empties the image folder (its pressed frame draws the right edge first).
inline constexpr PaintedSpot kFolderClearSpot = panelSpot({906, 7, 961, 24}, 20, true);
// "Image Folder": chooses it.
inline constexpr PaintedSpot kFolderSpot = panelSpot({520, 4, 630, 25});

}  // namespace images
