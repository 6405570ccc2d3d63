// Searching the stored results by name or ID, the search-mode box and Reset.
#include "results/search.hpp"
#include "results_fixture.hpp"

namespace {

using namespace results_test;

TEST(Search, NamesMatchOnlyAtCharacterBoundaries) {
    const struct {
        const char8_t* name;
        const char8_t* part;
        bool found;
    } cases[] = {
        {u8"山田太郎", u8"田", true}, {u8"山田太郎", u8"太郎", true}, {u8"アイ", u8"A", false},  // 0x83 0x41
        {u8"Tanaka", u8"nak", true},  {u8"Tanaka", u8"x", false},     {u8"ＡＢ", u8"Ｂ", true}, {u8"", u8"a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(results::nameContains(rt::sj(c.name), rt::sj(c.part)), c.found) << rt::sj(c.name);
}

struct Searching : Station {
    rt::Form& window() { return *q.results.FORM10; }
    rt::Control& list() { return window().control("LIST4"); }
    void openWindow() { click("BUTTON168"); }
    void search(const char* text, const std::vector<int>& answers = {}) {
        window().control("EDIT171").userSetText(text);
        for (int a : answers) r.h.svc.dialogs.answer(a);
        window().control("BUTTON232").userClick();
        settle();
    }
};

TEST(Search, ByNameAndByIdListsTheHitsNewestFirst) {
    Searching s;
    s.store({"Tanaka", "Suzuki", "Tanabe"});
    s.openWindow();
    s.r.h.svc.dialogs.boxes.clear();
    s.search("Tana");
    ASSERT_EQ(s.list().itemCount(), 2);
    EXPECT_EQ(s.list().item(0).substr(0, 26), "       1 |      3 | Tanabe");
    EXPECT_EQ(s.list().item(1).substr(0, 26), "       2 |      1 | Tanaka");
    EXPECT_EQ(s.list().selection(), 1);
    EXPECT_EQ(s.r.h.svc.media.played.size(), 2u);
    EXPECT_EQ(s.window().control("EDIT171").text(), "");
    EXPECT_TRUE(s.titles().empty());

    // The mode box switches to the ID search; "ID7" has the value 0 like "x", so every result
    // with an ID of no number is a hit for a text of no number ("ID search by value").
    s.window().userMouseDown(60, 60);
    s.settle();
    EXPECT_EQ(s.q.results.SEARCH_MODE, "2");
    s.search("abc");
    EXPECT_EQ(s.list().itemCount(), 3);
}

TEST(Search, NothingFoundShowsTheUsualListAndAnEmptyTextAsks) {
    Searching s;
    s.store({"Tanaka"});
    s.openWindow();
    s.r.h.svc.dialogs.boxes.clear();
    s.search("Nobody");
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"No Data"});
    EXPECT_EQ(s.list().itemCount(), 1);
    s.r.h.svc.dialogs.boxes.clear();
    s.search(" ");
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"No Data"});
    EXPECT_NE(s.r.h.svc.dialogs.boxes[0].text.find(rt::sj(u8"氏名を入力して下さい。")), std::string::npos);
}

TEST(Search, EnterSearchesTheWholeTextAndAHeldSpaceDoesNotStopIt) {
    Searching s;
    s.store({"Tanaka", "Suzuki"});
    s.openWindow();
    s.r.h.svc.keys.held.push_back(32);  // Space pressed the Search button and is still down
    s.window().control("EDIT171").userSetText("Ta\r\nnaka");
    s.settle();
    ASSERT_EQ(s.list().itemCount(), 1);
    EXPECT_EQ(s.list().item(0).substr(20, 6), "Tanaka");
    EXPECT_TRUE(s.window().control("EDIT171").hasFocus());
}

// The stop keys are looked at when the search begins and then whenever the reading interval has
// passed (here: each listed hit pauses 10 ms on the scripted clock), never once per record.
TEST(Search, EscOrSpacePressedDuringTheSearchStopsItWithTheHitsSoFar) {
    for (int key : {27, 32}) {
        Searching s;
        s.store({"Tanaka", "Tanabe", "Tanaka", "Tanabe", "Tanaka", "Tanabe"});
        s.openWindow();
        s.r.h.svc.dialogs.boxes.clear();
        auto& keys = s.r.h.svc.keys;
        keys.beforeReading = [&] {
            if (s.r.h.svc.media.played.size() >= 2) keys.held = {key};
        };
        s.search("Tana");
        EXPECT_GE(s.list().itemCount(), 2) << key;
        EXPECT_LT(s.list().itemCount(), 6) << key;
        EXPECT_EQ(s.list().selection(), s.list().itemCount() - 1) << key;
        EXPECT_TRUE(s.titles().empty()) << key;  // hits were listed: no "No Data"
    }
}

TEST(Search, TheKeyboardIsReadOnlyAsTimePassesNotPerRecord) {
    Searching s;
    s.store({"Tanaka", "Suzuki", "Sato", "Ito", "Kato", "Abe", "Ono", "Mori"});
    s.openWindow();
    const long before = s.r.h.svc.keys.readings;
    s.search("Sato");  // one hit: one pause of 10 ms, less than the reading interval
    ASSERT_EQ(s.list().itemCount(), 1);
    EXPECT_EQ(s.r.h.svc.keys.readings - before, 1);  // when the search began
}

TEST(Search, ResetShowsTheUsualList) {
    Searching s;
    s.store({"Tanaka", "Suzuki"});
    s.openWindow();
    s.search("Suzu");
    ASSERT_EQ(s.list().itemCount(), 1);
    s.window().control("BUTTON233").userClick();
    s.settle();
    EXPECT_EQ(s.list().itemCount(), 2);
}

}  // namespace
