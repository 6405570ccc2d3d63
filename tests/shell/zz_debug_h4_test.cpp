/*
 * Starts the program with the shipped templates copied in, DUM_sisetu removed and a folder
 * standing at XR_SYSTEM/sisetu. It then prints whether start-up and then one loop pass finished,
 * with every message box shown up to each point.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include "rt/text.hpp"
#include "support/fixture.hpp"
namespace {
TEST(ZzDebugH4, Probe) {
    testing_support::Harness h;
    testing_support::copyTemplates(h.folder);
    std::filesystem::remove(h.folder.path() / "DUM_sisetu");
    std::filesystem::create_directories(h.folder.path() / "XR_SYSTEM/sisetu");
    bool s = h.startUp();
    std::printf("startup=%d\n", s);
    for (auto& b : h.svc.dialogs.boxes) std::printf("box %s | %s\n", rt::toUtf8(b.title).c_str(), rt::toUtf8(b.text).c_str());
    bool l = h.runLoop();
    std::printf("loop=%d\n", l);
    for (auto& b : h.svc.dialogs.boxes) std::printf("box %s | %s\n", rt::toUtf8(b.title).c_str(), rt::toUtf8(b.text).c_str());
}
}
