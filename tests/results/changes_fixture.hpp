#pragma once
// The changes of the result files that the kill and power-cut tests break at every step: a save,
// a save that pads the shorter files, an overwrite of a middle and of the newest record, and a
// delete, each as the operator makes it over results stored before.
#include <filesystem>
#include <functional>
#include <vector>

#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "results_fixture.hpp"

namespace results_test {

// The examination on screen saved as a new record.
inline void saveExamination(Station& s) { results::storeResult(s.q, results::currentResult(s.q), {}); }

struct Change {
    const char* what;
    std::vector<const char*> stored;  // the results stored first, one per name
    bool uneven;                      // the images and comments files cut back to one record, so the save pads them
    std::function<void(Station&)> make;
};

inline const Change kChanges[] = {
    {"save", {"first", "second"}, false, saveExamination},
    {"padded save", {"first", "second", "third"}, true, saveExamination},
    {"overwrite",
     {"first", "second", "third"},
     false,
     [](Station& s) {
         results::storeResult(s.q, results::currentResult(s.q), {true, 2, false});
     }},
    {"overwrite of the newest",
     {"first", "second", "third"},
     false,
     [](Station& s) {
         results::storeResult(s.q, results::currentResult(s.q), {true, 3, false});
     }},
    {"delete",
     {"first", "second", "third"},
     false,
     [](Station& s) {
         s.click("BUTTON168", {AnsCancel});                   // the examination on screen is given up
         s.q.results.FORM10->control("LIST4").userSelect(0);  // record 3, the newest
         s.settle();
         s.r.h.svc.dialogs.answer(AnsYes);
         s.q.results.FORM10->control("BUTTON230").userClick();
         s.settle();
     }},
};

// The ground of `change`: its results stored, the shorter files cut when it pads, and the
// examination `name` typed in.
inline void prepareChange(Station& s, const Change& change, const char* name) {
    for (const char* stored : change.stored) s.store({stored});
    if (change.uneven) {
        std::filesystem::resize_file("Zornak_F/DATA_B.QV", 2000);
        std::filesystem::resize_file("Zornak_F/DATA_C.QV", 2000);
    }
    s.typeExamination(name, 5);
}

}  // namespace results_test
