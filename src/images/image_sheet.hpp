#pragma once
// The image sheet FORM8: its opening (painting, the picture pass, the text fill), its text edits,
// the removal buttons, the pointer over the slots and Return.
#include "forms/image_sheet.hpp"
#include "program/painted_spot.hpp"
#include "rt/canvas.hpp"

void FORM8_START(Quorvex& q);
void FORM8_MOUSEMOVE(Quorvex& q, rt::EventArgs& a);
void EDIT161_SETFOCUS(Quorvex& q);
void BUTTON173_ON(Quorvex& q);  // Return

namespace images {

// EDIT157..EDIT160, EDIT162..EDIT164: text k (1..7) of the sheet changed; LINE_LIST_FILL.
void sheetTextChange(Quorvex& q, int k);
// The focus entered text k of the sheet: the input method opens (the folder's EDIT161 closes it).
void sheetTextFocus(Quorvex& q, int k);
// "×" of slot n (BUTTON180..BUTTON183): the slot's picture leaves the examination, once confirmed.
void removeSlotPicture(Quorvex& q, int n);

// Slot n's frame as a painted spot: hit strictly inside, pressed as the frame itself.
PaintedSpot slotSpot(int n);
// The size a slot's picture is drawn at (inside its frame).
inline constexpr rt::PictureSize kSlotPictureSize{forms::sheet::kSlotWidth - 3, forms::sheet::kSlotHeight - 3};
// Draws `picture` (when it holds one) stretched over slot n's picture area and writes `path`,
// shortened, across the foot of the frame.
void drawSlot(rt::Canvas& c, int n, const rt::Picture& picture, const rt::Bytes& path);

}  // namespace images
