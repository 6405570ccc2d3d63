// The event procedures of the image sheet, the picture view and the comment window by name.
#include <string>

#include "forms/image_sheet.hpp"
#include "images/comment_names.hpp"
#include "images/comment_window.hpp"
#include "images/image_sheet.hpp"
#include "images/register.hpp"
#include "images/picture_view.hpp"
#include "images/slot_pick.hpp"
#include "program/procedures.hpp"

// Each procedure is added under the event name it answers. Those that take an int get it fixed
// here, so one handler serves several controls.
void registerImagesProcedures(Quorvex& q) {
    addProcedure(q, "FORM8_START", FORM8_START);
    addProcedure(q, "FORM8_MOUSEDOWN", FORM8_MOUSEDOWN);
    addProcedure(q, "FORM8_MOUSEMOVE", FORM8_MOUSEMOVE);
    addProcedure(q, "BUTTON173_ON", BUTTON173_ON);
    // k is the 1-based position of the edit in kTexts. Both the change and focus handlers get it,
    // and the event names come from the edit's name.
    for (int k = 1; k <= static_cast<int>(forms::sheet::kTexts.size()); ++k) {
        const std::string edit = forms::sheet::kTexts[static_cast<size_t>(k - 1)].edit;
        addProcedure(q, edit + "_CHANGE", images::sheetTextChange, k);
        addProcedure(q, edit + "_SETFOCUS", images::sheetTextFocus, k);
    }
    addProcedure(q, "EDIT161_SETFOCUS", EDIT161_SETFOCUS);
    // The three comment-name buttons pass their number 1 to 3 to nameComment.
    for (int k = 1; k <= 3; ++k) addProcedure(q, forms::sheet::commentNameButton(k) + "_ON", images::nameComment, k);
    // Each of the four slots gets a remove and a view handler, and n is the slot as
    // viewSlotPicture(q, n) expects it.
    for (int n = 1; n <= 4; ++n) {
        addProcedure(q, forms::sheet::removeButton(n) + "_ON", images::removeSlotPicture, n);
        addProcedure(q, forms::sheet::viewButton(n) + "_ON", images::viewSlotPicture, n);
    }
    // These are the picture view FORM11's events.
    addProcedure(q, "FORM11_START", FORM11_START);
    addProcedure(q, "FORM11_RESIZE", FORM11_RESIZE);
    addProcedure(q, "FORM11_QUERYCLOSE", FORM11_QUERYCLOSE);
    // These are the comment window FORM16's events.
    addProcedure(q, "FORM16_START", FORM16_START);
    addProcedure(q, "EDIT181_CHANGE", EDIT181_CHANGE);
    addProcedure(q, "EDIT181_SETFOCUS", EDIT181_SETFOCUS);
    addProcedure(q, "EDIT181_KILLFOCUS", EDIT181_KILLFOCUS);
    addProcedure(q, "BUTTON251_ON", BUTTON251_ON);
}
