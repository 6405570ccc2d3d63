#include <gtest/gtest.h>

#include "app/quorvex_identity.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    rt::setIdentity(app::quorvexIdentity());  // the suites run Quorvex, with its artwork
    return RUN_ALL_TESTS();
}
