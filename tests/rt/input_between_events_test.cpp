// User input that may go between events: a key for the key field, once the field is empty again,
// reaches the next queued run of the field's handler instead of waiting for the whole queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rt/runtime.hpp"
#include "support/rt_access.hpp"
#include "support/scripted.hpp"

using namespace rt;

namespace {

struct InputBetweenEvents : ::testing::Test {
    testing_support::ScriptedServices svc;
    FormDef def;
    Runtime rt{svc.services(), "Quorvex"};
    std::vector<std::string> seen;  // the field's text at each run of its handler, and "clean"
    Procedure handler;
    std::function<void()> duringFirstRun;
    Control* field = nullptr;

    InputBetweenEvents() {
        def.name = "TESTFORM";
        ControlDef key;
        key.name = "EDIT1";
        key.kind = Kind::Edit;
        def.controls = {key};
        rt.addFormDef(def);
        rt.procedures().add("EDIT1_CHANGE", [](EventArgs&) {});
        Form& form = rt.createWindow("TESTFORM");
        rt.runPending();
        field = &form.control("EDIT1");
        // As the key handler does: every run reads the field and empties it when it held a key,
        // which queues one more run. The first run also lets `duringFirstRun` happen (keys typed
        // while it ran).
        handler = [this](EventArgs&) {
            seen.push_back(field->text());
            if (!field->text().empty()) field->setText("");
            auto happen = std::move(duringFirstRun);
            duringFirstRun = nullptr;
            if (happen) happen();
        };
        TestAccess::handler(*field, Ev::Change) = &handler;
    }
    // A key as the view posts it for the key field.
    void key(char k, bool early = true) {
        auto type = [this, k] { field->userSetText(field->text() + k); };
        if (early) rt.postInput(type, [this] { return field->text().empty(); });
        else rt.postInput(type);
    }
};

// Keys that arrive while the handler runs each reach the next run alone, in the order typed, and
// each is read exactly once.
TEST_F(InputBetweenEvents, KeysReachTheNextRunAloneAndInOrder) {
    duringFirstRun = [this] {
        key('b');
        key('c');
    };
    key('a');
    rt.runPending();
    // "b" reaches the run that emptying "a" queued, "c" the run after it; the runs each key's
    // own change queued find the field empty.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "", "", ""}));
    EXPECT_EQ(field->text(), "");
}

// Input without a readiness test, and any input while a follow-up of the program's own waits for
// the empty queue, goes only when nothing is pending.
TEST_F(InputBetweenEvents, OtherInputAndTheProgramsFollowUpKeepTheirTurn) {
    struct Case {
        bool early;
        bool followUp;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{false, false, {"a", "", "b", ""}}, Case{true, true, {"a", "", "clean", "b", ""}},
                          Case{true, false, {"a", "b", "", ""}}}) {
        SCOPED_TRACE(std::string(c.early ? "early" : "plain") + (c.followUp ? " with follow-up" : ""));
        seen.clear();
        duringFirstRun = [&] {
            key('b', c.early);
            if (c.followUp) rt.afterPendingEvents([this] { seen.push_back("clean"); });
        };
        key('a', c.early);
        rt.runPending();
        EXPECT_EQ(seen, c.expected);
    }
}

}  // namespace
