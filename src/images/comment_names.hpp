#pragma once
// The names of the image sheet's three comments (BUTTON174..BUTTON176), kept in "sisetu".
#include "program/quorvex.hpp"

namespace images {

// Comment k's name button (BUTTON174..BUTTON176): a new name for the comment.
void nameComment(Quorvex& q, int k);

}  // namespace images
