/*
 * Reads a whole wave file into memory, checks its RIFF and WAVE tags, then walks its chunks from
 * byte 12. A format chunk sets the result's layout fields. The first data chunk after one is
 * checked against the accepted layouts, and its whole frames are copied out. A data chunk met
 * before any format chunk is passed over, and without a usable pair the result is empty.
 */
#include "rt/qt/wave_file.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rt::qt {

namespace {

std::uint32_t le32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // The top byte is widened before its shift, so a byte of 128 or more never overflows a signed
    // int.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
std::uint16_t le16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

bool knownLayout(const Wave& w) {
    const bool bits = w.floating ? w.bitsPerSample == 32
                                 : (w.bitsPerSample == 8 || w.bitsPerSample == 16 || w.bitsPerSample == 24 ||
                                    w.bitsPerSample == 32);
    return bits && w.channels >= 1 && w.channels <= 8 && w.rate > 0;
}

}  // namespace

std::optional<Wave> readWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Wave wave;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const char* chunk = file.data() + at;
        const std::size_t size = le32(chunk + 4), body = at + 8;
        const std::size_t inFile = std::min(size, file.size() - body);  // a cut file keeps what it has
        if (std::memcmp(chunk, "fmt ", 4) == 0 && inFile >= 16) {
            std::uint16_t tag = le16(chunk + 8);
            // The extensible format keeps its real tag 24 bytes into the chunk body.
            if (tag == kExtensible && inFile >= 26) tag = le16(chunk + 8 + 24);  // the sub-format
            if (tag != kPcm && tag != kFloat) return std::nullopt;
            wave.floating = tag == kFloat;
            wave.channels = le16(chunk + 10);
            wave.rate = static_cast<int>(le32(chunk + 12));
            wave.bitsPerSample = le16(chunk + 22);
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && format) {
            if (!knownLayout(wave)) return std::nullopt;
            const std::size_t frame = static_cast<std::size_t>(wave.channels) * (wave.bitsPerSample / 8);
            // Only whole frames are kept: stereo 16-bit samples make a frame of 4 bytes, so 1001
            // bytes in the file keep 1000.
            wave.samples.assign(file.data() + body, file.data() + body + inFile / frame * frame);
            return wave;
        }
        // A chunk of size 7 is followed by one pad byte, so the next chunk starts at body + 8.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace rt::qt
