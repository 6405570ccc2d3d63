// Linked into the suites only when they are built with the sanitizers. Qt keeps allocations
// until the process exits, which the leak checker would report as ours; an undefined behaviour
// ends the run so that its test fails. The names are the sanitizers' own hooks.
extern "C" {
const char* __asan_default_options() { return "detect_leaks=0"; }  // NOLINT(bugprone-reserved-identifier)
const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}  // NOLINT(bugprone-reserved-identifier)
}
