#pragma once
// The program names files the Windows way: cp932 bytes, '\' between folders, relative names
// resolved against the current folder, letter case not significant. These two functions are the
// only bridge between such names and the platform's paths.
#include <string>

#include "rt/bytes.hpp"

namespace rt {

// Platform path (UTF-8) of a program name. The bytes are decoded first, since 0x5C can be the
// second byte of a double-byte character ("ソ" is 0x83 0x5C). Each folder step takes the entry of
// exactly that name when there is one, else an entry whose name differs only in letter case.
// A name with a drive letter ("C:\...") or a network name ("\\host\...") maps to a path that
// never exists, so every look-up finds nothing and every open fails with "not found".
std::string nativePath(const Bytes& name);

// Program name of a platform path: absolute, '\' between folders, cp932 ("/a/b" -> "\a\b").
Bytes programName(const std::string& native);

// Where the last step of a program name begins: after its last '\' or '/' that is a character of
// its own (0x5C may be the second byte of a double-byte character); 0 for a name of one step.
size_t lastStepStart(const Bytes& name);

}  // namespace rt
