#pragma once
// The virtual-key codes by which the program asks about keys (`Keys::keyDown`): the function keys
// the main loop polls, the keys that stop a search, and Enter, which presses a focused button.
namespace rt::vk {

inline constexpr int Enter = 13, Esc = 27, Space = 32;
inline constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118;

}  // namespace rt::vk
