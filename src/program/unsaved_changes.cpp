#include "program/unsaved_changes.hpp"

#include <cstdlib>
#include <limits>

namespace {

// The counter's value after start-up, Save, Open and clearing.
constexpr std::int32_t kClean = 1;
// The lowest value at which unsaved work is lost unasked.
constexpr std::int32_t kUnsaved = kClean + 1;
// The value that the own change events of Save, Open and clearing start from.
constexpr std::int32_t kSuspended = -2;

// At least one change by the user since the examination was last clean (a window that changed
// the examination is closed).
void markUnsaved(Quorvex& q) {
    if (!hasUnsavedChanges(q)) q.program.CHANGE_COUNTER = kUnsaved;
}

}  // namespace

void resetChangeCounter(Quorvex& q) { q.program.CHANGE_COUNTER = 0; }

void countChange(Quorvex& q) {
    std::int32_t& counter = q.program.CHANGE_COUNTER;
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

bool hasUnsavedChanges(const Quorvex& q) { return q.program.CHANGE_COUNTER >= kUnsaved; }

std::int32_t changeCounterSnapshot(const Quorvex& q) { return q.program.CHANGE_COUNTER; }

void restoreChangeCounter(Quorvex& q, std::int32_t snapshot, int margin) {
    std::int32_t& counter = q.program.CHANGE_COUNTER;
    if (std::llabs(static_cast<long long>(counter) - snapshot) <= margin) {
        counter = snapshot;
        return;
    }
    markUnsaved(q);
}

void suspendChangeCounting(Quorvex& q) { q.program.CHANGE_COUNTER = kSuspended; }

void markCleanAfterOwnEvents(Quorvex& q) {
    // Runs after every change event the running action has queued (and the events those queue in
    // turn), before any key the operator typed meanwhile: that key still counts as a change.
    setCounterAfterOwnEvents(q, kClean);
}

void setCounterAfterOwnEvents(Quorvex& q, std::int32_t value) {
    q.rt.afterPendingEvents([&q, value] { q.program.CHANGE_COUNTER = value; });
}
