#pragma once
// The counting fixture with the groups cleared: no item in any group, groups named "G1".."G3",
// no count-message flag, the sums shown as percentages.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "counting/counting_fixture.hpp"
#include "forms/form2_layout.hpp"
#include "program/kisodata_file.hpp"

namespace groups_test {

struct Groups : counting_test::Counting {
    void SetUp() override {
        Counting::SetUp();
        clearGroups();
    }

    void clearGroups() {
        for (int g = 1; g <= 3; ++g) {
            for (int i = 1; i <= 32; ++i) q.groups.GROUP_MEMBER(g, i) = "0  ";
            kisodata::groupName(q.program, g) = "G" + std::to_string(g);
            q.groups.COUNT_MESSAGE_FLAG(g) = "0";
        }
    }
    void members(int g, std::initializer_list<int> items, const char* flag = "1  ") {
        for (int i : items) q.groups.GROUP_MEMBER(g, i) = flag;
    }
    std::string groupText(int g) { return q.counting.bound.groupFields[static_cast<size_t>(g)]->text(); }
    // Counts given through the fields, the display refreshed once.
    void counts(const std::vector<std::pair<int, int>>& itemCounts) {
        for (auto [i, n] : itemCounts) {
            q.counting.ITEM_COUNT(i) = n;
            item(i).count->setText(std::to_string(n));
        }
        DAUN(q);
        settle();
    }
    rt::Form& editor() { return *q.groups.FORM2; }
    rt::Control& editorControl(const std::string& name) { return editor().control(name); }
    // The "S" spot of group g pressed; the editor opens and its start runs.
    void openEditor(int g) {
        pressAt(static_cast<float>(325 + 308 * (g - 1)), 630);
        ASSERT_TRUE(h.rt->alive(q.groups.FORM2));
    }
};

}  // namespace groups_test
