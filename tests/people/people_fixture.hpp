#pragma once
// Quorvex running in a temporary folder, with what the patient and staff tests share: the fixture
// files, typing into a field as the operator does (each change its own event), and the windows
// of the masters opened the way the program opens them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "people/header.hpp"
#include "people/patient_master.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/running_fixture.hpp"

namespace people_test {

using testing_support::RunningProgram;

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QV_FIXTURES) + "/people/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline const char* kMaster = "XR_SYSTEM/MEIBO_DOC";
inline const char* kDoctors = "XR_SYSTEM/ADD_DOC";
inline const char* kTechnicians = "XR_SYSTEM/ADD_TEC";

struct People : ::testing::Test {
    RunningProgram r;
    Quorvex& q = *r.h.q;
    testing_support::ScriptedDialogs& boxes = r.h.svc.dialogs;

    void SetUp() override { ASSERT_TRUE(r.started); }

    bool loop() { return r.h.runLoop(); }
    // The operator's edit of a field: the whole new text in one change.
    void type(rt::Control& field, const rt::Bytes& text) {
        field.userSetText(text);
        ASSERT_TRUE(loop());
    }
    // The text typed, then Enter (CR LF at its end).
    void enter(rt::Control& field, const rt::Bytes& text) { type(field, text + "\r\n"); }
    void click(rt::Control& button) {
        button.userClick();
        ASSERT_TRUE(loop());
    }
    std::vector<rt::Bytes> titles() const {
        std::vector<rt::Bytes> t;
        for (const auto& b : boxes.boxes) t.push_back(b.title);
        return t;
    }
    std::string file(const char* name) const { return r.h.folder.read(name); }
    void put(const char* name, const std::string& bytes) const { r.h.folder.write(name, bytes); }

    // ---- the patient master window ----
    rt::Form& form9() { return *q.people.FORM9; }
    rt::Control& f9(const char* name) { return form9().control(name); }
    void openMaster() {
        people::openPatientMaster(q);
        ASSERT_TRUE(loop());
        ASSERT_NE(q.people.FORM9.get(), nullptr);
    }
    void chooseRow(int row) {
        f9("LIST3").userSelect(row - 1);
        ASSERT_TRUE(loop());
    }
    // The patient typed into the entry row (no Enter: texts as typed).
    void typePatient(const char8_t* kana, const char8_t* kanji, const char8_t* birthday, const char8_t* sex,
                     const char* id = "") {
        f9("EDIT165").setText(rt::sj(kana));
        f9("EDIT166").setText(rt::sj(kanji));
        f9("EDIT167").setText(rt::sj(birthday));
        f9("EDIT169").setText(rt::sj(sex));
        f9("EDIT170").setText(id);
    }

    // ---- the staff lists window ----
    rt::Form& form5() { return *q.people.FORM5; }
    rt::Control& f5(const char* name) { return form5().control(name); }
    void openStaff() {
        ASSERT_TRUE(r.press(965, 55));  // the "Add" spot
        ASSERT_NE(q.people.FORM5.get(), nullptr);
    }
};

}  // namespace people_test
