#include "deleter/zivedo.hpp"

namespace deleter {

int Zivedo::run(std::string& report) {
    report = "Zivedo: deleting result files is not available in this build; nothing was deleted.\n";
    return kNothingDeleted;
}

}  // namespace deleter
