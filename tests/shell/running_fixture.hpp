#pragma once
// Quorvex started in a temporary folder with the shipped templates and its main window running
// (its start event has run), with the boxes and drawings of start-up forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "rt/text.hpp"
#include "support/fixture.hpp"

namespace testing_support {

class RunningProgram {
public:
    // `prepare` lays files into the folder before start-up.
    explicit RunningProgram(const std::function<void(Harness&)>& prepare = {}) {
        copyTemplates(h.folder);
        if (prepare) prepare(h);
        started = h.startUp() && h.runLoop();
        startBoxes = h.svc.dialogs.boxes;
        h.svc.dialogs.boxes.clear();
        if (started) main().canvas().clearLog();
    }

    Harness h;
    bool started = false;
    std::vector<ShownBox> startBoxes;  // the boxes shown while starting

    rt::Form& main() { return *h.q->program.MAINFORM; }
    rt::Control& control(const char* name) { return main().control(name); }

    // A press (and its click) at a point of the main window, then one pass of the loop.
    bool press(float x, float y) {
        main().userMouseDown(x, y);
        return h.runLoop();
    }
    // Whether an outline was drawn on the main window at exactly that rectangle in that colour.
    bool outlineDrawn(float l, float t, float r, float b, int colour) {
        const auto& log = main().canvas().log();
        return std::any_of(log.begin(), log.end(), [&](const rt::DrawOp& op) {
            return op.kind == rt::DrawOp::Kind::Box && op.x == l && op.y == t && op.x2 == r && op.y2 == b &&
                   op.colour == colour;
        });
    }
    std::vector<rt::Bytes> boxTitles() const {
        std::vector<rt::Bytes> titles;
        for (const auto& b : h.svc.dialogs.boxes) titles.push_back(b.title);
        return titles;
    }
};

}  // namespace testing_support
