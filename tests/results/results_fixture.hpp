#pragma once
// Quorvex started in a temporary folder with an examination on its main window, and helpers to
// read the three result files.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>

#include "counting/register.hpp"
#include "results/result_records.hpp"
#include "rt/paths.hpp"
#include "rt/text.hpp"
#include "../shell/running_fixture.hpp"

namespace results_test {

using rt::box::AnsCancel;
using rt::box::AnsNo;
using rt::box::AnsOk;
using rt::box::AnsYes;

inline const char* const kFiles[] = {"DATA_A.QV", "DATA_B.QV", "DATA_C.QV"};

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QV_FIXTURES) + "/results/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data folder of `owner`, as a prefix of the result folder.
inline rt::Bytes dataFolderOf(testing_support::Harness& owner) {
    return rt::programName(owner.folder.path().string()) + "\\";
}

// A started program with the helpers the result tests share.
struct Station {
    testing_support::RunningProgram r;
    Quorvex& q = *r.h.q;

    // `prepare` lays files into the folder before start-up.
    explicit Station(const std::function<void(testing_support::Harness&)>& prepare = {}) : r(prepare) {
        EXPECT_TRUE(r.started);
        settle();
        r.h.svc.dialogs.boxes.clear();
    }
    void settle() { r.h.rt->runPending(); }
    rt::Control& control(const char* name) { return r.control(name); }

    std::string file(const char* name) {
        const std::string path = std::string("Zornak_F/") + name;
        return r.h.folder.exists(path) ? r.h.folder.read(path) : std::string();
    }
    long records(const char* name) { return static_cast<long>(file(name).size() / 2000); }
    std::string record(const char* name, long k) { return file(name).substr(static_cast<size_t>(k - 1) * 2000, 2000); }
    std::array<std::string, 3> allFiles() { return {file("DATA_A.QV"), file("DATA_B.QV"), file("DATA_C.QV")}; }
    rt::Bytes storedName(long k) { return results::storedName(record("DATA_A.QV", k)); }

    // An examination typed in: a patient, counts typed as the operator would, an optional value,
    // a sheet text and a comment line.
    void typeExamination(const char* name, int counts = 3) {
        control("EDIT84").userSetText(name);
        control("EDIT87").userSetText(rt::sj(u8"男"));
        control("EDIT88").userSetText("ID7");
        control("EDIT72").userSetText("4.5");
        rt::Control& key = *q.counting.bound.key;
        for (int i = 0; i < counts; ++i) r.h.rt->postInput([&key] { key.userSetText(key.text() + "1"); });
        r.h.rt->runPending();
        q.images.IMAGE_SHEET_TEXT(1) = rt::sj(u8"画像の説明");
        q.images.COMMENT_LINE(2) = " comment";
        settle();
    }
    // A press of a main-window button, answered from `answers`, then the loop.
    void click(const char* button, const std::vector<int>& answers = {}) {
        for (int a : answers) r.h.svc.dialogs.answer(a);
        control(button).userClick();
        settle();
    }
    std::vector<rt::Bytes> titles() { return r.boxTitles(); }
    // Stores examinations with SAVE, one per name.
    void store(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            typeExamination(name);
            click("BUTTON169", {AnsYes});
        }
        r.h.svc.dialogs.boxes.clear();
    }
};

// The result files and the journal as they are on the disk.
struct Left {
    std::array<std::string, 3> files;
    std::optional<std::string> journal;
    bool operator==(const Left&) const = default;
};

inline Left leftBy(Station& s) {
    Left left{s.allFiles(), std::nullopt};
    if (s.r.h.folder.exists("Zornak_F/JOURNAL.QV")) left.journal = s.r.h.folder.read("Zornak_F/JOURNAL.QV");
    return left;
}

}  // namespace results_test
