#pragma once
// The data folder's lock and what its holder has to tell. Whoever holds the lock may change the
// result files and take a journal back; another program's change waits for it. A box waits for a
// person, so no box is ever shown with the lock held: the locked work keeps what it has to tell,
// lets the lock go, and then tells it.
#include <functional>
#include <optional>
#include <vector>

#include "deleter/handover.hpp"
#include "program/quorvex.hpp"
#include "rt/file_lock.hpp"

namespace results {

// The data folder's lock file, "Zornak_F\LOCK.QV". A change holds its lock from reading
// DATA_A.QV's count to its journal's removal. The delete of all results holds it from before it
// looks for the files until Zivedo has ended, past the wait for Zivedo if need be (the shell keeps
// the lock, shared from Zivedo's start, while Zivedo runs); Zivedo holds a shared lock of its own
// over its deletes, so the exclusion lasts as long as the deletion even when this program ends
// first (deleter/handover.hpp).
inline constexpr const char* kLockFile = deleter::kLockFile;
// How long a change waits for another program's change to end before giving up, by the monotonic
// clock.
inline constexpr int kLockWaitMs = 5000;

// One box the lock's holder shows once it has let the lock go.
struct Notice {
    enum class Kind {
        ChangeTakenBack,  // a change that never ended was taken back: the examination `name`, `id`
        SaveNotUndone,    // it could not be: names the journal `file`
        FileError,        // the "ERROR" box naming `file`
        Unreadable,       // `file` could not be opened or read (`error`): reportUnreadable's box
        FolderBusy,       // another program held the lock for the whole wait
        DeleteFinished,   // a delete of all results cut short was finished: `file` names its leftovers, one a line
        LeftoversKept,  // records without their values were set aside: `file` names each and its new name, one a line;
                        // `saved` whether the save that set them aside then stored its result
    };
    Kind kind = Kind::FileError;
    rt::Bytes file;
    rt::Bytes name, id;
    int error = 0;
    bool saved = false;
    // Told by a take-back: the save of the examination `name`, `id` was stopped and saved nothing.
    bool stopped = false;
};
using Notices = std::vector<Notice>;

// Names one a line, for a notice's `file`.
rt::Bytes oneALine(const std::vector<rt::Bytes>& names);

// Shows the boxes in their order, each owned by `owner` (the main window when null).
void tell(Quorvex& q, const Notices& notices, rt::Form* owner = nullptr);

// What a holder finds once it has the lock: it may go on, another program's change may still be
// under way (the lock is let go and the wait goes on), or it must stop (said why).
enum class Readiness { Go, Wait, Stop };
using ReadinessCheck = std::function<Readiness(const rt::FileLock& held)>;

// The data folder's lock for a change, waited for up to kLockWaitMs by the clock, however long
// each try takes, in short pauses that keep the program's windows painted and answering (the
// user's input waits). Nothing when it could not be
// had, and why in `said`: another program held it all that time, or the lock file could not be
// made or opened. A folder whose rights refuse the lock file (no write access, a read-only
// medium) is told by the name `refusedAs`, the file the step names when the folder refuses it;
// anything else is told by the lock file's own name. `ready`, when given, is asked each time the
// lock is had; its Wait counts as a lock held by another, within the same wait.
std::optional<rt::FileLock> lockResultFolder(Quorvex& q, Notices& said, const rt::Bytes& refusedAs,
                                             const ReadinessCheck& ready = {});
// The same without waiting, for start-up and the readers: nothing, and nothing said, while another
// program holds it.
std::optional<rt::FileLock> tryLockResultFolder(Quorvex& q, Notices& said, const rt::Bytes& refusedAs);

}  // namespace results
