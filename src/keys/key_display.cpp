#include "keys/key_display.hpp"

#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

// Every add button shows `add` followed by its item's key text, every subtract button likewise.
void showKeys(Quorvex& q, bool withKeys) {
    auto& items = q.counting.bound.items;
    const rt::Bytes add = rt::sj(u8"△"), subtract = rt::sj(u8"▽");
    const auto key = [withKeys](const rt::Bytes& k) { return withKeys ? "(" + rt::trim(k) + ")" : rt::Bytes(); };
    for (int i = 1; i <= 32; ++i) items[static_cast<size_t>(i)].add->setText(add + key(q.keys.ADD_KEY(i)));
    for (int i = 1; i <= 32; ++i) items[static_cast<size_t>(i)].subtract->setText(subtract + key(q.keys.SUBTRACT_KEY(i)));
}

}  // namespace

const settings::SettingsFile& keyDisplayFile() {
    static const settings::SettingsFile file(
        "XR_SYSTEM\\key_di", 256,
        {{0, 3, [](Quorvex& q) -> rt::Bytes& { return q.keys.KEY_DISPLAY_FLAG; }, settings::Reading::Trimmed}},
        [](Quorvex& q) -> bool& { return q.keys.KEY_DISPLAY_LOADED; });
    return file;
}

void readKeyDisplaySetting(Quorvex& q) {
    KeysState& k = q.keys;
    k.KEY_DISPLAY_FLAG = "0";
    keyDisplayFile().read(q);
    k.CHECK43->setCheck(rt::val(k.KEY_DISPLAY_FLAG) == 1 ? 1 : 0);
}

void KEYDISP_ON(Quorvex& q) { showKeys(q, true); }
void KEYDISP_OFF(Quorvex& q) { showKeys(q, false); }
