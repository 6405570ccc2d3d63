#pragma once
// The picture view FORM11: one slot's picture over a resizable window kept at 4:3, with its path
// and size in the corner.
#include "program/quorvex.hpp"

void FORM11_START(Quorvex& q);
void FORM11_RESIZE(Quorvex& q);
void FORM11_QUERYCLOSE(Quorvex& q, rt::EventArgs& a);

namespace images {

// "□" of slot n (BUTTON234..BUTTON237): the slot's picture in the view.
void viewSlotPicture(Quorvex& q, int n);

// The client height the view keeps for a client width: INT(W / 1.3333334 + 1) in single precision,
// three quarters of W rounded up; widths below 360 count as 360.
struct ViewSize {
    int width, height;
};
ViewSize viewSizeFor(int clientWidth);

}  // namespace images
