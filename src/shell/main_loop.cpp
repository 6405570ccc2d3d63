// The function keys F1 to F7, polled once per pass of the main loop after the queued events have
// run. No procedure answers them: the loop reads the keyboard once and acts on each key's state.
#include "shell/main_loop.hpp"

#include <array>
#include <utility>

#include "histogram/chart_switch.hpp"
#include "program/key_focus.hpp"
#include "program/windows.hpp"
#include "rt/key_codes.hpp"

namespace {

bool mainActiveAndEnabled(Quorvex& q) {
    const rt::Form& main = *q.program.MAINFORM;
    return main.active() && main.enabled();
}

// F1: back to counting by keyboard (only while the key field has lost the focus).
bool f1Holds(Quorvex& q) { return q.counting.KEYBOARD_MODE == 0 && mainActiveAndEnabled(q); }
void f1Acts(Quorvex& q) {
    q.rt.media().beep();
    EDI7_FOCUSIDOU(q);
}

// F4: minimise; F5: restore, the one key that acts while another window is in front.
bool f4Holds(Quorvex& q) { return q.program.MAINFORM->visible() && mainActiveAndEnabled(q); }
void f4Acts(Quorvex& q) { q.program.MAINFORM->minimize(); }
bool f5Holds(Quorvex& q) {
    const rt::Form& main = *q.program.MAINFORM;
    return main.minimized() && !main.active() && main.enabled();
}
void f5Acts(Quorvex& q) { q.program.MAINFORM->restore(); }

// F6: the image sheet, for a named patient.
bool f6Holds(Quorvex& q) { return !q.rt.alive(q.images.FORM8) && mainActiveAndEnabled(q); }
void f6Acts(Quorvex& q) {
    if (patientNameMissing(q)) {
        showNoNameBox(q);
        return;
    }
    openOverMainWindow(q, q.images.FORM8, "form8", {.mainActiveUntilStart = true});
}

struct FunctionKey {
    int vk;
    bool (*holds)(Quorvex&);
    void (*acts)(Quorvex&);
    // Acts once per press, not on every pass while held: minimising the main window or opening
    // the help page again and again while the key is held would bury the page under copies of
    // itself, and a desktop that never reports the main window minimised would let the key act on
    // every pass. A new press event acts again even where the key was never seen let go.
    bool oncePerPress = false;
};

// In the order they are tested; each row sees what the rows before it did in the same pass.
const std::array<FunctionKey, ShellState::kFunctionKeyCount> kFunctionKeys = {{
    {rt::vk::F1, f1Holds, f1Acts},
    {rt::vk::F2, mainActiveAndEnabled, histogram::histogramOn},
    {rt::vk::F3, mainActiveAndEnabled, histogram::histogramOff},
    {rt::vk::F4, f4Holds, f4Acts, true},
    {rt::vk::F5, f5Holds, f5Acts},
    {rt::vk::F6, f6Holds, f6Acts},
    {rt::vk::F7, mainActiveAndEnabled, shell::openHelpPage, true},
}};

}  // namespace

namespace shell {

void pollFunctionKeys(Quorvex& q) {
    q.rt.keys().readKeyboard();
    for (size_t row = 0; row < kFunctionKeys.size(); ++row) {
        const FunctionKey& key = kFunctionKeys[row];
        // Every test of every row is made: the state of all seven keys is looked at on each pass.
        // Only the main window's keys count: a key typed into a box belongs to the box.
        const bool windowReady = key.holds(q);
        const bool held = q.rt.keys().heldAtMainWindow(key.vk);
        const bool pressed = q.rt.keys().pressedAtMainWindow(key.vk);
        const bool wasDown = std::exchange(q.shell.functionKeysDown[row], held || pressed);
        const bool down = pressed || (held && !(key.oncePerPress && wasDown));
        // An error in one key's action is handed to the program-wide handler; the next key is
        // still tested.
        if (windowReady && down) q.rt.runStep([&] { key.acts(q); });
    }
}

void openHelpPage(Quorvex& q) {
    rt::Form& main = *q.program.MAINFORM;
    main.setPointer(2);
    // A page that cannot be opened is reported by the program-wide handler; the window is still
    // given back its pointer and minimised.
    q.rt.runStep([&] { q.rt.shell().open("XR_SYSTEM\\INDEX.HTM"); });
    main.setPointer(0);
    main.activate();
    main.minimize();
}

}  // namespace shell
