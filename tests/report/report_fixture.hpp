#pragma once
// Quorvex started with the shipped templates, a patient named, items named "I1".."I32", no bounds;
// helpers to open the print window, press its buttons and read what the scripted printer got.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "counting/counting_fixture.hpp"
#include "program/kisodata_file.hpp"
#include "report/report_layout.hpp"
#include "report/report_page.hpp"
#include "rt/text.hpp"

namespace report_test {

// A UTF-8 literal as the std::string the tests compare with.
inline std::string U(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A text drawn on a page, as the tests compare it: UTF-8 text, top-left corner, size, palette index.
struct TextAt {
    std::string text;
    float x, y;
    float points;
    int colour;
    friend bool operator==(const TextAt&, const TextAt&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const TextAt& t) {
    return os << '"' << t.text << "\" at (" << t.x << ", " << t.y << ") " << t.points << " pt colour " << t.colour;
}

inline std::vector<TextAt> textsOf(const std::vector<rt::DrawOp>& log) {
    std::vector<TextAt> out;
    for (const rt::DrawOp& op : log)
        if (op.kind == rt::DrawOp::Kind::Text)
            out.push_back({rt::toUtf8(op.text), op.x, op.y, op.font.size, op.colour});
    return out;
}

inline std::vector<rt::DrawOp> shapesOf(const std::vector<rt::DrawOp>& log) {
    std::vector<rt::DrawOp> out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [](const rt::DrawOp& op) { return op.kind != rt::DrawOp::Kind::Text; });
    return out;
}

// Palette indexes the report draws in.
inline constexpr int kBlack = 0, kCyan = 11, kWhite = 15;

struct Report : counting_test::Counting {
    void SetUp() override {
        Counting::SetUp();
        q.people.EDIT84->setText(rt::sj(u8"山田 花子"));
        settle();
        q.program.CHANGE_COUNTER = 0;
    }

    testing_support::ScriptedPrinter& printer() { return h.svc.printer; }

    // A page of its own (not through the print window) for drawing one part of the report.
    rt::Page& freshPage() {
        own.startDocument("test", "");
        return own.startPage();
    }

    // PRINTER, as a click on the main window's button.
    void pressPrinter() { click(main().control("BUTTON171")); }
    rt::Form* form15() { return q.program.FORM15; }
    void clickOnForm15(const char* name) {
        ASSERT_NE(form15(), nullptr);
        click(form15()->control(name));
    }
    // PRINTER, then a print button, the print dialog answered with `dialog`.
    void printWith(const char* button, int dialog = 1) {
        pressPrinter();
        printer().answerDialog(dialog);
        clickOnForm15(button);
    }
    // The one page of the one document printed.
    const std::vector<rt::DrawOp>& printedPage() {
        static const std::vector<rt::DrawOp> none;
        if (printer().printed.size() != 1 || printer().printed[0].pages.size() != 1) {
            ADD_FAILURE() << "expected one printed page";
            return none;
        }
        return printer().printed[0].pages[0];
    }
    std::vector<std::string> boxTitles() const {
        std::vector<std::string> t;
        for (const auto& b : h.svc.dialogs.boxes) t.push_back(b.title);
        return t;
    }
    void nameOnly(std::initializer_list<int> named) {
        for (int k = 1; k <= 35; ++k) kisodata::rowName(q.program, k) = "";
        for (int k : named) kisodata::rowName(q.program, k) = "N" + std::to_string(k);
    }

    testing_support::ScriptedPrinter own;
};

}  // namespace report_test
