#include "counting/hand_back.hpp"

#include "counting/group_view.hpp"
#include "counting/refresh.hpp"
#include "program/unsaved_changes.hpp"
#include "program/windows.hpp"

namespace counting {

void handMainWindowBack(Quorvex& q, rt::FormRef& holder) { closeIntoMainWindow(q, holder, KeyField::Focused); }

void handBackToCounting(Quorvex& q, rt::FormRef& holder) {
    restoreGroupDisplayMode(q);
    markCleanAfterOwnEvents(q);
    handMainWindowBack(q, holder);
}

}  // namespace counting
