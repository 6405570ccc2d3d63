#pragma once
// The bytes of a committed group fixture (tests/fixtures/groups, made by make_group_fixtures.py).
#include <fstream>
#include <sstream>
#include <string>

namespace groups_test {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QV_FIXTURES) + "/groups/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace groups_test
