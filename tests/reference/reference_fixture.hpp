#pragma once
// Quorvex running with the shipped templates, and the reference-interval window reached the way
// the operator reaches it: the R.I. spot, clicks on rows, typing into the bound fields.
#include <fstream>
#include <sstream>
#include <string>

#include "shell/running_fixture.hpp"

namespace reference_test {

// The bytes of a committed fixture of tests/fixtures/reference (made with Python's cp932 codec).
inline std::string fixture(const char* name) {
    std::ifstream in(std::string(QV_FIXTURES) + "/reference/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file of n rows: row k holds "k", "", "", "".
inline std::string kijunRows(int n) {
    std::string s;
    for (int k = 1; k <= n; ++k) s += "\"" + std::to_string(k) + "\",\"\",\"\",\"\"\r\n";
    return s + "\x1a";
}

class ReferenceWindow : public testing_support::RunningProgram {
public:
    using RunningProgram::RunningProgram;

    Quorvex& q() { return *h.q; }
    bool open() { return press(900, 660); }
    rt::Form& form() { return *h.q->reference.FORM14; }
    rt::Control& list() { return form().control("LIST5"); }
    rt::Control& field(const char* name) { return form().control(name); }
    // A click on line `index` of the list (0-based), then the events it raised.
    void clickRow(int index) {
        list().setFocus();
        list().userSelect(index);
        h.runLoop();
    }
    void clickButton(const char* name) {
        field(name).setFocus();
        field(name).userClick();
        h.runLoop();
    }
    // Typing into a field: the text as the field then holds it, one change.
    void type(const char* name, const rt::Bytes& text) {
        field(name).userSetText(text);
        h.runLoop();
    }
    std::string file() { return h.folder.read("XR_SYSTEM/KIJUN.DA"); }
};

}  // namespace reference_test
