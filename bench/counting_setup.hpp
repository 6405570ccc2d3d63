#pragma once
// The started program the counting benchmarks share: Quorvex started with the shipped templates,
// all 32 items named with one add key each, reference bounds set on rows 1..boundedRows (male
// 1-5, female 2-4), a woman's sex, sound off, group sums as percentages.
#include <string>

#include "program/kisodata_file.hpp"
#include "support/fixture.hpp"

namespace bench_support {

inline bool startCounting(testing_support::Harness& h, int boundedRows = 32) {
    testing_support::copyTemplates(h.folder);
    if (!h.startUp() || !h.runLoop()) return false;
    Quorvex& q = *h.q;
    q.keys.ASSIGNED_KEYS.clear();
    for (int i = 1; i <= 32; ++i) {
        kisodata::itemName(q.program, i) = "ITEM" + std::to_string(i);
        q.keys.ADD_KEY(i) = std::string(1, static_cast<char>('!' + i));
        q.keys.SUBTRACT_KEY(i) = "";
        q.keys.ASSIGNED_KEYS += q.keys.ADD_KEY(i);
    }
    for (int row = 1; row <= boundedRows; ++row) {
        q.reference.REF_LOWER_MALE(row) = "1";
        q.reference.REF_UPPER_MALE(row) = "5";
        q.reference.REF_LOWER_FEMALE(row) = "2";
        q.reference.REF_UPPER_FEMALE(row) = "4";
    }
    q.counting.SOUND_ON = "0";
    q.program.SUBJECT_SEX = 2;
    q.groups.GROUP_DISPLAY_MODE = "1";
    return true;
}

// The add key of the next item typed, and every event it queues run; returns the events run.
inline long countNextKey(testing_support::Harness& h, int& item) {
    h.q->counting.bound.key->userSetText(h.q->keys.ADD_KEY(item % 32 + 1));
    ++item;
    long events = 0;
    while (h.rt->dispatchOne()) ++events;
    return events;
}

}  // namespace bench_support
