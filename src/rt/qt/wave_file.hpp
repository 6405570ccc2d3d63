#pragma once
// A wave sound file as the sound server takes it: uncompressed samples and their layout.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt::qt {

struct Wave {
    int channels = 1;
    int rate = 44100;
    int bitsPerSample = 16;  // 8 (unsigned), 16, 24 or 32 (signed, little-endian), or 32 floating
    bool floating = false;   // 32-bit floating-point samples
    std::vector<char> samples;
};

// The samples of an uncompressed wave file (whole numbers or 32-bit floating point); nothing for a
// file that is missing, is not a wave file or holds compressed sound. A file cut short keeps the
// whole frames it has.
std::optional<Wave> readWave(const std::string& path);

}  // namespace rt::qt
