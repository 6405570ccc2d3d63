#pragma once
// The names of the image sheet's three comments (BUTTON174..BUTTON176), kept in "sisetu".
#include "program/quorvex.hpp"

void COMMENT_NAME_ON(Quorvex& q, int k);
