#pragma once
// Pointers from cursor files (.cur): the picture and its hot spot.
#include <QCursor>
#include <optional>
#include <string>

namespace rt::qt {

// The cursor of a .cur file; nothing when the file is missing or holds no readable cursor.
std::optional<QCursor> loadCursorFile(const std::string& nativePath);

}  // namespace rt::qt
