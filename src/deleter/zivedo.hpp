#pragma once
// Zivedo, the result-file deleter that Quorvex starts when the whole result database is deleted:
// its program object.
#include <string>

namespace deleter {

// Exit code of a run that deleted nothing.
inline constexpr int kNothingDeleted = 2;

class Zivedo {
public:
    // Runs the program and returns its exit code. Its deleting is not built yet: it refuses rather
    // than pretend to have deleted anything, and says so in `report`.
    int run(std::string& report);
};

}  // namespace deleter
