// The kana index of the patient master: the first patient whose kana name begins with the
// pressed katakana becomes the chosen row, as after a click on it.
#include <algorithm>

#include "forms/kana_index.hpp"
#include "people/patient_master.hpp"
#include "people/patient_master_window.hpp"
#include "rt/text.hpp"

using namespace people;

namespace people {

void kanaButton(Quorvex& q, int n) {
    q.people.CHOSEN_KANA = rt::sj(forms::kKana[n - 1]);
    HYOUJI_LIST3(q);
}

}  // namespace people

void HYOUJI_LIST3(Quorvex& q) {
    PeopleState& p = q.people;
    if (!masterFound()) return;
    rt::Form& form = form9(q);
    form.setPointer(2);
    const std::vector<PATIENT_LINE>* lines = readMasterOrReport(q);
    form.setPointer(0);
    if (!lines) return;
    const rt::Bytes kana = rt::trim(p.CHOSEN_KANA);
    rt::Control& list = list3(q);
    for (size_t k = 0; k < lines->size(); ++k) {
        if (rt::left(rt::trim((*lines)[k][0]), 2) != kana) continue;
        showLine(q, (*lines)[k], true);
        // The row that shows the line; a line beyond the listed rows (after "FILE FULL") leaves
        // no row chosen, so Add or Change cannot change another patient.
        const auto& listed = p.LISTED_LINE;
        const auto row = std::find(listed.begin(), listed.end(), static_cast<int>(k));
        list.setSelection(row == listed.end() ? -1 : static_cast<int>(row - listed.begin()));
        break;
    }
    // Change mode only with a chosen row: else the next Add or Change would store nothing.
    q.program.SELECTED_ROW = static_cast<std::int16_t>(list.selection() + 1);
    q.program.ROW_CHOSEN = q.program.SELECTED_ROW > 0 ? 1 : 0;
}
