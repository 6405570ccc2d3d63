// A file beside the program whose name cannot be looked at (a share that cannot answer for it, a
// folder on the way that may not be searched) is named in the box a failed read of that file gives,
// and the program goes on with the rest of the step: no box asking for a reinstall, nothing written
// over the file.
#include <cerrno>
#include <functional>
#include <string>

#include "results/results_fixture.hpp"
#include "support/scripted_disk.hpp"
#include "support/stored_settings.hpp"

namespace {

using results_test::Station;
using testing_support::flagRecord;

// One reader of a file in "XR_SYSTEM", everyday work.
struct Caller {
    const char* what;
    const char* file;    // as the program names it
    std::string stored;  // what the file holds
    bool atStart;        // the look fails from start-up on; otherwise from `act` on
    // What the operator did first, and the step that looks (run by the loop, which tells whether
    // it ended the program).
    std::function<void(Station&)> before, act;
    std::function<bool(Station&)> wentOn;  // the rest of the step was done
};

std::string platformPath(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

std::vector<Caller> callers() {
    return {
        {"KISODATA, read at start",
         "XR_SYSTEM\\KISODATA",
         std::string(2000, ' '),
         true,
         {},
         {},
         [](Station& s) { return s.r.main().enabled(); }},
        {"a spare settings file, looked at at start",
         "DUM_KEYBOAD",
         std::string(1000, ' '),
         true,
         {},
         {},
         [](Station& s) { return s.r.main().enabled(); }},
        {"a count-message flag, read when the main window starts",
         "XR_SYSTEM\\SOI_COU_1",
         flagRecord("1", 20, 256),
         true,
         {},
         {},
         [](Station& s) { return s.r.main().enabled(); }},
        {"the staff list, read again by the staff window's CANCEL", "XR_SYSTEM\\ADD_DOC", "\"1\",\"Dr A\"\r\n", false,
         [](Station& s) { ASSERT_TRUE(s.r.press(965, 55)); },
         [](Station& s) {
             s.q.people.FORM5->control("BUTTON163").userClick();
             s.r.h.runLoop();
         },
         [](Station& s) { return !s.q.rt.alive(s.q.people.FORM5); }},
        {"the group display mode, read when a stored result opens", "XR_SYSTEM\\SUMOI_HYOU", flagRecord("1", 3, 256),
         false,
         [](Station& s) {
             s.store({"a"});
             s.click("BUTTON168");
             s.q.results.FORM10->control("LIST4").userSelect(0);
             s.settle();
         },
         [](Station& s) {
             s.q.results.FORM10->control("LIST4").userDoubleClick();
             s.r.h.runLoop();
         },
         [](Station& s) { return s.q.results.RESULT_LOADED == 1 && !s.q.rt.alive(s.q.results.FORM10); }},
        {"the display count, read when the result window opens",
         "XR_SYSTEM\\KENSU",
         flagRecord("50", 5, 256),
         false,
         {},
         [](Station& s) {
             s.control("BUTTON168").userClick();
             s.r.h.runLoop();
         },
         [](Station& s) { return s.q.rt.alive(s.q.results.FORM10); }},
    };
}

TEST(FailedLook, TheFileIsNamedAsAFailedReadNamesItAndTheProgramGoesOn) {
    const struct {
        const char* what;
        int error;
    } failures[] = {{"a share that cannot answer for it", EIO},
                    {"a folder on the way that may not be searched", EACCES}};
    for (const Caller& c : callers()) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(c.what) + ", " + failure.what);
            const std::string path = platformPath(c.file);
            testing_support::ScriptedDisk disk;
            Station s([&](testing_support::Harness& h) {
                h.folder.write(path, c.stored);
                if (c.atStart) disk.failLooksAt(path, failure.error);
            });
            if (c.before) c.before(s);
            s.r.h.svc.dialogs.boxes.clear();
            disk.failLooksAt(path, failure.error);
            if (c.act) c.act(s);
            disk.failLooksAt("", 0);

            std::vector<testing_support::ShownBox> shown = s.r.startBoxes;
            shown.insert(shown.end(), s.r.h.svc.dialogs.boxes.begin(), s.r.h.svc.dialogs.boxes.end());
            std::vector<rt::Bytes> titles;
            for (const auto& box : shown) titles.push_back(box.title);
            EXPECT_EQ(titles, std::vector<rt::Bytes>{"ERROR"});
            if (shown.size() == 1) {
                EXPECT_EQ(shown[0].text, testing_support::fileErrorText(c.file));
            }
            EXPECT_FALSE(s.r.h.ended());
            if (!s.r.h.ended()) {
                EXPECT_TRUE(c.wentOn(s));
            }
            EXPECT_EQ(s.r.h.folder.read(path), c.stored);
        }
    }
}

}  // namespace
