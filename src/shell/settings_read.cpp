// Start-up reads of the settings records: the group display mode, the sound flag, the key
// assignment, "KISODATA", the histogram switch and the facility record. Each reads record 1
// without writing the file; a file that exists but cannot be read is reported and flagged, so
// that its whole-record writers leave it alone in this run.
#include "rt/files.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/settings_record.hpp"
#include "shell/startup.hpp"

namespace {

// The one text field of the flag records: the first `width` bytes of record 1, trimmed; `absent`
// when there is no record to read.
rt::Bytes flagField(Quorvex& q, const rt::Bytes& name, int recordLength, int width, MissingFile missing,
                    const rt::Bytes& absent) {
    const StartupRecord r = readStartupRecord(q, name, recordLength, missing);
    return r.read ? rt::trim(rt::field(r.record, 0, width)) : absent;
}

}  // namespace

void readDisplayModeAndSound(Quorvex& q) {
    // The display mode: an existence test first, so a missing file is not created. The sums are
    // written only for the values 1 and 0, so anything but 1 is taken as 0 (counts), which is
    // what the ticked box then shows.
    const rt::Bytes displayMode = "XR_SYSTEM\\SUMOI_HYOU";
    rt::Bytes mode = rt::fileExists(displayMode) ? flagField(q, displayMode, 256, 3, MissingFile::Leave, "1") : "1";
    const bool percentages = rt::val(mode) == 1;
    q.groups.GROUP_DISPLAY_MODE = percentages ? mode : "0";
    q.shell.CHECK45->setCheck(percentages ? 1 : 0);
    q.shell.CHECK46->setCheck(percentages ? 0 : 1);

    q.shell.CHECK33 = &q.shell.MAINFORM->control("check33");
    q.counting.SOUND_ON =
        flagField(q, "XR_SYSTEM\\sound", 256, 3, MissingFile::Create, q.counting.SOUND_ON);
    q.shell.CHECK33->setCheck(rt::val(q.counting.SOUND_ON) > 0 ? 1 : 0);
}

void readKeyAssignment(Quorvex& q) {
    KeysState& k = q.keys;
    const StartupRecord r = readStartupRecord(q, "XR_SYSTEM\\KEYBOAD", 1000, MissingFile::Create);
    k.KEY_ASSIGN_LOADED = !r.unreadable;
    if (r.read) {
        // Item i: add key in the 10 bytes at 20i, subtract key in the 10 bytes after; the key is
        // the first byte of the trimmed field, whatever byte it is.
        for (int i = 1; i <= 32; ++i) {
            k.ADD_KEY(i) = rt::left(rt::trim(rt::field(r.record, 20 * i, 10)), 1);
            k.SUBTRACT_KEY(i) = rt::left(rt::trim(rt::field(r.record, 20 * i + 10, 10)), 1);
        }
    }
    k.ASSIGNED_KEYS.clear();
    for (int i = 1; i <= 32; ++i) k.ASSIGNED_KEYS += k.ADD_KEY(i) + k.SUBTRACT_KEY(i);
}

void readKisodata(Quorvex& q) {
    const StartupRecord r = readStartupRecord(q, "XR_SYSTEM\\KISODATA", 2000, MissingFile::Create);
    q.counting.KISODATA_LOADED = !r.unreadable;
    if (!r.read) return;
    // Slot i: the 30 bytes at 30i exactly as stored, trailing blanks included.
    for (int i = 1; i <= 60; ++i) q.counting.KISODATA_FIELD(i) = rt::slot(r.record, i, 30);
}

void readHistogramSwitch(Quorvex& q) {
    HistogramState& h = q.histogram;
    h.CHECK42 = &q.shell.MAINFORM->control("CHECK42");
    h.HISTOGRAM_ON = flagField(q, "XR_SYSTEM\\HISTOG", 50, 10, MissingFile::Create, "");
    // Ticked only for exactly 1 (the chart itself draws for any value but 0).
    h.CHECK42->setCheck(rt::val(h.HISTOGRAM_ON) == 1 ? 1 : 0);
}

void readFacilityRecord(Quorvex& q) {
    ShellState& s = q.shell;
    const StartupRecord r = readStartupRecord(q, "XR_SYSTEM\\sisetu", 1200, MissingFile::Create);
    s.FACILITY_LOADED = !r.unreadable;
    if (!r.read) return;
    // Eleven fields of 100 bytes from byte 0, copied untrimmed.
    const auto fieldK = [&](int k) { return rt::field(r.record, 100 * (k - 1), 100); };
    s.FACILITY_NAME = fieldK(1);
    s.MEASUREMENT_NAME = fieldK(2);
    q.people.OPTION_LIST_CAPTION(1) = fieldK(3);
    q.people.OPTION_LIST_CAPTION(2) = fieldK(4);
    for (int c = 1; c <= 3; ++c) s.COMMENT_NAME(c) = fieldK(4 + c);
    s.IMAGE_FOLDER = fieldK(8);
    for (int k = 9; k <= 11; ++k) s.FACILITY_SPARE_TEXT(k) = fieldK(k);
}

rt::Bytes readKeyDisplayFlag(Quorvex& q) {
    return flagField(q, "XR_SYSTEM\\key_di", 256, 3, MissingFile::Create, "0");
}
