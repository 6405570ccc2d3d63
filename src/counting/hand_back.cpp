#include "counting/hand_back.hpp"

#include "counting/group_view.hpp"
#include "program/unsaved_changes.hpp"
#include "program/windows.hpp"

namespace counting {

// The refresh queues change events, and markCleanAfterOwnEvents lets those run before the counter
// is declared clean.
void handBackToCounting(Quorvex& q, rt::FormRef& holder) {
    restoreGroupDisplayMode(q);
    markCleanAfterOwnEvents(q);
    closeIntoMainWindow(q, holder, KeyField::Focused);
}

}  // namespace counting
