/*
 * Keeps the Sound On switch in the flag file XR_SYSTEM\sound. readSoundSwitch loads SOUND_ON and
 * ticks CHECK33 for a value above 0, and CHECK33_ON copies the box back and writes the flag.
 * CHECK33 must be bound before either runs.
 */
#include "counting/sound_switch.hpp"

#include "program/key_focus.hpp"
#include "rt/num.hpp"

namespace counting {

const settings::SettingsFile& soundSwitchFile() {
    static const settings::SettingsFile file = settings::flagFile(
        "XR_SYSTEM\\sound", 256, 3, [](Quorvex& q) -> rt::Bytes& { return q.counting.SOUND_ON; },
        [](Quorvex& q) -> bool& { return q.counting.SOUND_LOADED; });
    return file;
}

}  // namespace counting

void readSoundSwitch(Quorvex& q) {
    counting::soundSwitchFile().read(q);
    q.counting.CHECK33->setCheck(rt::val(q.counting.SOUND_ON) > 0 ? 1 : 0);
}

void CHECK33_ON(Quorvex& q) {
    CountingState& c = q.counting;
    c.SOUND_ON = rt::Bytes(1, q.counting.CHECK33->check() == 1 ? '1' : '0');
    counting::soundSwitchFile().write(q);
    EDI7_FOCUSIDOU(q);
}
