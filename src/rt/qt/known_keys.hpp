#pragma once
// The keys the program knows by virtual-key code, each with the toolkit's key and the X server's
// key symbol: the one table the key state, the X server's key state and the view read.
#include <QtCore/qnamespace.h>

#include <array>

#include "rt/key_codes.hpp"

namespace rt::qt {

struct KnownKey {
    int vk;
    Qt::Key qtKey;
    const char* xKeySym;  // the key symbol's name, as XStringToKeysym takes it
    // Polled by the program; Enter is asked about only for the button it holds down.
    bool polled;
};

// Enter is the main keyboard's and the keypad's.
inline constexpr std::array<KnownKey, 11> kKnownKeys{{
    {vk::F1, Qt::Key_F1, "F1", true},
    {vk::F2, Qt::Key_F2, "F2", true},
    {vk::F3, Qt::Key_F3, "F3", true},
    {vk::F4, Qt::Key_F4, "F4", true},
    {vk::F5, Qt::Key_F5, "F5", true},
    {vk::F6, Qt::Key_F6, "F6", true},
    {vk::F7, Qt::Key_F7, "F7", true},
    {vk::Enter, Qt::Key_Return, "Return", false},
    {vk::Enter, Qt::Key_Enter, "KP_Enter", false},
    {vk::Esc, Qt::Key_Escape, "Escape", true},
    {vk::Space, Qt::Key_Space, "space", true},
}};

// The table's row of a toolkit key; null for a key the program does not know.
constexpr const KnownKey* knownKey(int qtKey) {
    for (const KnownKey& k : kKnownKeys)
        if (k.qtKey == qtKey) return &k;
    return nullptr;
}

}  // namespace rt::qt
