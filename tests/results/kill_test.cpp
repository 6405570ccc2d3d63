// A save killed at each of its writes: the next start lists what is stored, and the next save
// puts the examination at one record number in all three files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "results/result_list.hpp"
#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "results_fixture.hpp"
#include "rt/posix_file.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

TEST(KilledSave, TheNextStartListsAndTheNextSaveRealigns) {
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE("killed at write " + std::to_string(step));
        fs::path kept;
        {
            Station s;
            s.store({"first", "second"});
            s.typeExamination("killed");
            const results::StoredResult result = results::currentResult(s.q);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                rt::posix::beforeNthWrite(step, [] { ::kill(::getpid(), SIGKILL); });
                results::storeResult(s.q, result, {});
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            kept = fs::temp_directory_path() / ("quorvex-killed-" + std::to_string(::getpid()));
            fs::remove_all(kept);
            fs::copy("Zornak_F", kept);
        }
        // A fresh start over what the killed save left.
        Station s;
        fs::remove_all("Zornak_F");
        fs::copy(kept, "Zornak_F");
        fs::remove_all(kept);
        s.q.results.DISPLAY_COUNT = "100";
        const long stored = s.records("DATA_A.QV");
        EXPECT_EQ(static_cast<long>(results::resultListLines(s.q).size()), stored);
        s.typeExamination("next");
        s.click("BUTTON169", {AnsYes});
        const size_t size = s.file("DATA_A.QV").size();
        EXPECT_EQ(size, static_cast<size_t>(stored + 1) * 2000);
        for (const char* f : kFiles) EXPECT_EQ(s.file(f).size(), size) << f;
        EXPECT_EQ(s.storedName(stored + 1), "next");
        EXPECT_EQ(s.record("DATA_C.QV", stored + 1).substr(120, 8), " comment");
    }
}

}  // namespace
