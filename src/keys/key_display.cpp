/*
 * Puts each item's assigned key on its add and subtract buttons, or leaves it off, and keeps that
 * choice in a flag file. The stored flag is read into KEY_DISPLAY_FLAG, which keyDisplayOn tests.
 * CHECK43's tick switches the captions through KEYDISP_ON or KEYDISP_OFF and writes the flag back.
 */
#include "keys/key_display.hpp"

#include "program/key_focus.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

// The space 0x20 lies outside both ranges, so a blank key shows as "?".
bool printableOneByte(unsigned char b) { return (b >= 0x21 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF); }

// Every add button shows `add` followed by its item's key text, every subtract button likewise.
void showKeys(Quorvex& q, bool withKeys) {
    // Items are read at indexes 1 to 32.
    auto& items = q.counting.bound.items;
    const rt::Bytes add = rt::sj(u8"△"), subtract = rt::sj(u8"▽");
    const auto key = [withKeys](const rt::Bytes& k) {
        // Example: a key "a " is trimmed to "a" and shows "(a)". An empty key shows "()".
        return withKeys ? "(" + keys::keyDisplayText(rt::trim(k)) + ")" : rt::Bytes();
    };
    for (int i = 1; i <= 32; ++i) items[static_cast<size_t>(i)].add->setText(add + key(q.keys.ADD_KEY(i)));
    for (int i = 1; i <= 32; ++i)
        items[static_cast<size_t>(i)].subtract->setText(subtract + key(q.keys.SUBTRACT_KEY(i)));
}

}  // namespace

namespace keys {

const settings::SettingsFile& keyDisplayFile() {
    static const settings::SettingsFile file = settings::flagFile(
        "XR_SYSTEM\\key_di", 256, 3, [](Quorvex& q) -> rt::Bytes& { return q.keys.KEY_DISPLAY_FLAG; },
        [](Quorvex& q) -> bool& { return q.keys.KEY_DISPLAY_LOADED; });
    return file;
}

bool keyDisplayOn(const KeysState& k) { return rt::val(k.KEY_DISPLAY_FLAG) == 1; }

std::optional<bool> readKeyDisplayStored(Quorvex& q, rt::Form* owner) {
    // The flag is reset before reading, so nothing stored means off.
    q.keys.KEY_DISPLAY_FLAG = "0";
    // Only NotRead gives no answer. Every other read result is judged by the flag.
    if (keyDisplayFile().read(q, owner) == settings::ReadResult::NotRead) return std::nullopt;
    return keyDisplayOn(q.keys);
}

void readKeyDisplaySetting(Quorvex& q) {
    // A file that could not be read counts as off.
    const bool on = readKeyDisplayStored(q).value_or(false);
    q.keys.CHECK43->setCheck(on ? 1 : 0);
}

rt::Bytes keyDisplayText(const rt::Bytes& key) {
    if (key.empty()) return key;
    // Anything longer than one byte becomes "?", even a valid full-width character.
    return key.size() == 1 && printableOneByte(static_cast<unsigned char>(key[0])) ? key : rt::Bytes("?");
}

void renewShownKeys(Quorvex& q, rt::Form* owner) {
    const bool stored = readKeyDisplayStored(q, owner).value_or(false);
    // Only KEYDISP_ON is called here, so captions that already show keys keep them.
    if (stored || q.keys.CHECK43->check() == 1) KEYDISP_ON(q);
}

}  // namespace keys

void KEYDISP_ON(Quorvex& q) { showKeys(q, true); }
void KEYDISP_OFF(Quorvex& q) { showKeys(q, false); }

void CHECK43_ON(Quorvex& q) {
    KeysState& k = q.keys;
    const bool on = k.CHECK43->check() == 1;
    if (on) KEYDISP_ON(q);
    else KEYDISP_OFF(q);
    // The flag follows the tick and is written even when it did not change. The write's outcome is
    // not checked here.
    k.KEY_DISPLAY_FLAG = on ? "1" : "0";
    keys::keyDisplayFile().write(q);
    EDI7_FOCUSIDOU(q);
}
