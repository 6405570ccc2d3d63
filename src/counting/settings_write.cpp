// The counting settings that are written while the program runs: the record "KISODATA" and the
// sound flag "sound". A write that fails is reported and changes nothing that was not stored.
#include "counting/count_steps.hpp"
#include "counting/counting_procedures.hpp"
#include "rt/records.hpp"
#include "rt/text.hpp"
#include "shell/file_error.hpp"
#include "shell/settings_write.hpp"

namespace {

const rt::Bytes kKisodata = "XR_SYSTEM\\KISODATA";
const rt::Bytes kSoundFlag = "XR_SYSTEM\\sound";

}  // namespace

bool KISODATA_SAVE(Quorvex& q) {
    if (!q.counting.KISODATA_LOADED) {  // never blank a record that start-up could not read
        reportFileError(q, kKisodata);
        return false;
    }
    rt::Bytes record(2000, '\0');
    for (int k = 1; k <= 60; ++k) rt::setSlot(record, k, 30, q.counting.KISODATA_FIELD(k));
    return rewriteSettingsRecord(q, kKisodata, record);
}

// The sound switch: the box's state becomes SOUND_ON and the 3-byte flag of "sound".
void CHECK33_ON(Quorvex& q) {
    CountingState& c = q.counting;
    const bool on = q.rt.mainForm()->control("check33").check() == 1;
    c.SOUND_ON = rt::Bytes(1, on ? '1' : '0');
    rt::Bytes record(256, '\0');
    rt::setField(record, 0, 3, rt::trim(c.SOUND_ON));
    rewriteSettingsRecord(q, kSoundFlag, record);
    EDI7_FOCUSIDOU(q);
}
