#pragma once
// Record 1 of a settings file as start-up reads it: opened for reading only, never written.
#include "shell/quorvex.hpp"

enum class MissingFile {
    Create,  // a missing file is left behind empty, as the settings writers expect
    Leave,
};

struct StartupRecord {
    bool read = false;        // record 1 was read whole into `record`
    bool unreadable = false;  // the file exists but could not be read: reported, keep it intact
    rt::Bytes record;
};

// A missing, empty or short file (less than one record) gives nothing to read. A file that exists
// but cannot be read (a folder of that name, no access) is reported by the "ERROR" box; the caller
// keeps its defaults and must not let the record be rewritten in this run. The box belongs to
// `owner` (the main window when null).
StartupRecord readStartupRecord(Quorvex& q, const rt::Bytes& name, int recordLength, MissingFile missing,
                                rt::Form* owner = nullptr);

// The key-display setting "key_di": its trimmed flag, "0" when nothing is stored.
rt::Bytes readKeyDisplayFlag(Quorvex& q);
