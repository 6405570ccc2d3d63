// The unsaved-changes counter after each action of the result records: with no change by the
// user afterwards closing does not ask, after one change it does.
#include "results_fixture.hpp"

namespace {

using namespace results_test;

struct CounterCase {
    const char* what;
    std::function<void(Station&)> action;
};

TEST(ChangeCounter, OneUserChangeAfterEachActionMakesClosingAsk) {
    const CounterCase cases[] = {
        {"start-up", [](Station&) {}},
        {"NEW", [](Station& s) { s.click("BUTTON157", {AnsNo}); }},
        {"SAVE",
         [](Station& s) {
             s.typeExamination("Sato");
             s.click("BUTTON169", {AnsYes});
         }},
        {"open",
         [](Station& s) {
             s.store({"Sato"});
             s.click("BUTTON168");
             rt::Control& list = s.q.results.FORM10->control("LIST4");
             list.userSelect(0);
             s.settle();
             list.userDoubleClick();
             s.settle();
         }},
        {"OPEN, CANCEL",
         [](Station& s) {
             s.click("BUTTON168");
             s.q.results.FORM10->control("BUTTON229").userClick();
             s.settle();
         }},
        {"screen export", [](Station& s) { s.click("BUTTON170", {AnsYes}); }},
        {"database export",
         [](Station& s) {
             s.store({"Sato"});
             s.click("BUTTON250", {AnsYes});
         }},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.what);
        Station s;
        c.action(s);
        s.settle();
        EXPECT_LT(s.q.program.CHANGE_COUNTER, 2);
        // Closing asks nothing about saving: the exit question's Yes ends the program.
        {
            Station quiet;
            c.action(quiet);
            quiet.settle();
            quiet.r.h.svc.dialogs.answer(AnsYes);
            EXPECT_THROW(quiet.r.main().userRequestClose(), rt::ProgramEnded);
        }
        s.control("EDIT156").userSetText("2027/01/01");
        s.settle();
        EXPECT_GE(s.q.program.CHANGE_COUNTER, 2);
    }
}

}  // namespace
