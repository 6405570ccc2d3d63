// A data folder on a share that refuses the open file's lock: one that carries the process's locks
// instead (EINVAL on some SMB mounts, ENOLCK on NFS without its lock service), or no lock at all.
// Saving, deleting one result and taking back a stopped save go on there as on a local disk.
#include <cerrno>

#include "results/result_records.hpp"
#include "results_fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;

TEST(ShareLocks, SaveTakeBackAndDeleteGoThroughWhereTheOpenFilesLockIsRefused) {
    const struct {
        const char* share;
        int openFileRefusal;  // of the open file's lock (F_OFD_SETLK)
        int processRefusal;   // of the process's lock (F_SETLK); 0: granted
    } shares[] = {
        {"the process's locks only (SMB)", EINVAL, 0},
        {"the process's locks only (NFS)", ENOLCK, 0},
        {"no lock at all (SMB)", EINVAL, EINVAL},
        {"no lock at all (NFS)", ENOLCK, ENOLCK},
    };
    for (const auto& c : shares) {
        SCOPED_TRACE(c.share);
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, c.processRefusal);
        Station s;
        s.store({"first"});
        s.typeExamination("second");
        s.click("BUTTON169", {AnsYes});
        EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
        EXPECT_EQ(s.storedName(2), "second");

        // A save stopped by a full disk leaves its journal; the next SAVE takes it back and stores.
        s.typeExamination("Sato");
        disk.failFromNthWrite(3, ENOSPC);
        s.click("BUTTON169", {AnsYes});
        disk.failFromNthWrite(0, 0);
        ASSERT_TRUE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
        s.r.h.svc.dialogs.boxes.clear();
        s.click("BUTTON169", {AnsYes});
        EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "SAVE UNDONE"}));
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
        EXPECT_EQ(s.storedName(3), "Sato");
        for (const char* f : kFiles) EXPECT_EQ(s.file(f).size(), 3u * 2000) << f;

        // The delete of one result, chosen in the results window.
        s.click("BUTTON168");
        rt::Form& window = *s.q.results.FORM10;
        window.control("LIST4").userSelect(1);  // record 2
        s.settle();
        s.r.h.svc.dialogs.boxes.clear();
        s.r.h.svc.dialogs.answer(AnsYes);
        window.control("BUTTON230").userClick();
        s.settle();
        EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"DELETE"});
        EXPECT_EQ(s.storedName(2), results::kDeletedMark);
    }
}

}  // namespace
