/*
 * Registers the event procedures of the patient header, the patient master window and the staff
 * window by name, each named after its control plus an event suffix. A procedure shared by several
 * controls is registered once per control, with that control's number or index as an extra
 * argument. The header's controls are bound to PeopleState's pointers through a main-window
 * binding.
 */
#include <string>

#include "forms/kana_index.hpp"
#include "people/header.hpp"
#include "people/header_fields.hpp"
#include "people/patient_master.hpp"
#include "people/register.hpp"
#include "people/focus_modes.hpp"
#include "people/staff_window.hpp"
#include "program/main_window_controls.hpp"
#include "program/procedures.hpp"

namespace {

// The patient header's fields, the two master buttons and the staff lists.
void bindHeaderControls(Quorvex& q, const rt::Form& main) {
    PeopleState& p = q.people;
    // Each pointer is filled from the control of that name on the main window.
    bindControls(main, {{p.BUTTON166, "BUTTON166"},
                        {p.BUTTON167, "BUTTON167"},
                        {p.COMBO1, "COMBO1"},
                        {p.COMBO2, "COMBO2"},
                        {p.EDIT84, "EDIT84"},
                        {p.EDIT85, "EDIT85"},
                        {p.EDIT86, "EDIT86"},
                        {p.EDIT87, "EDIT87"},
                        {p.EDIT88, "EDIT88"}});
}

}  // namespace

void registerPeopleProcedures(Quorvex& q) {
    addMainWindowBinding(q, bindHeaderControls);
    // The index passed is the field's row in kHeaderFields, so each procedure knows which header
    // field changed.
    for (size_t k = 0; k < people::kHeaderFields.size(); ++k)
        addProcedure(q, std::string(people::kHeaderFields[k].name) + "_CHANGE", people::headerFieldChange,
                     static_cast<int>(k));
    // The event gets a procedure that does nothing.
    addProcedure(q, "EDIT87_KILLFOCUS", [](Quorvex&) {});
    addProcedure(q, "TIMER2_TIMER", TIMER2_TIMER);
    addProcedure(q, "TIMER3_TIMER", TIMER3_TIMER);
    people::registerFocusModes(q);

    addProcedure(q, "FORM9_START", FORM9_START);
    addProcedure(q, "LIST3_CLICK", LIST3_CLICK);
    addProcedure(q, "LIST3_DBLCLICK", LIST3_DBLCLICK);
    addProcedure(q, "BUTTON172_ON", BUTTON172_ON);
    addProcedure(q, "BUTTON177_ON", BUTTON177_ON);
    addProcedure(q, "BUTTON178_ON", BUTTON178_ON);
    addProcedure(q, "BUTTON179_ON", BUTTON179_ON);
    addProcedure(q, "BUTTON184_ON", BUTTON184_ON);
    for (int n = 1; n <= forms::kKanaButtons; ++n)
        addProcedure(q, forms::kanaButtonName(n) + "_ON", people::kanaButton, n);
    // The number passed is the field's own number, which masterFieldChange uses to pick the next
    // field of its ring.
    for (int n : {165, 166, 167, 169})
        addProcedure(q, "EDIT" + std::to_string(n) + "_CHANGE", people::masterFieldChange, n);

    addProcedure(q, "FORM5_START", FORM5_START);
    addProcedure(q, "BUTTON163_ON", BUTTON163_ON);
    // k = 1 is the doctors' list and k = 2 the technicians', for each of the four shared staff
    // procedures.
    for (int k = 1; k <= 2; ++k) {
        addProcedure(q, k == 1 ? "BUTTON164_ON" : "BUTTON165_ON", people::recordStaffName, k);
        addProcedure(q, k == 1 ? "LIST1_CLICK" : "LIST2_CLICK", people::staffListClick, k);
        addProcedure(q, k == 1 ? "LIST1_DBLCLICK" : "LIST2_DBLCLICK", people::staffListDoubleClick, k);
        addProcedure(q, k == 1 ? "BUTTON166_ON" : "BUTTON167_ON", people::askStaffCaption, k);
    }
}
