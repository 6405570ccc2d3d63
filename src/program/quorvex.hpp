#pragma once
// The Quorvex program object: the run-time context and every subsystem's module variables.
// Event procedures and shared routines take it as their first argument.
#include "counting/counting_state.hpp"
#include "groups/groups_state.hpp"
#include "histogram/histogram_state.hpp"
#include "images/images_state.hpp"
#include "keys/keys_state.hpp"
#include "people/people_state.hpp"
#include "program/program_state.hpp"
#include "reference/reference_state.hpp"
#include "report/report_state.hpp"
#include "results/results_state.hpp"
#include "rt/runtime.hpp"
#include "shell/shell_state.hpp"

struct Quorvex {
    explicit Quorvex(rt::Runtime& runtime) : rt(runtime) {}
    Quorvex(const Quorvex&) = delete;
    Quorvex& operator=(const Quorvex&) = delete;

    rt::Runtime& rt;
    ProgramState program;
    ShellState shell;
    CountingState counting;
    GroupsState groups;
    HistogramState histogram;
    ReferenceState reference;
    PeopleState people;
    ResultsState results;
    KeysState keys;
    ImagesState images;
    ReportState report;
};
