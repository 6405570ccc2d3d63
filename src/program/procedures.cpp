/*
 * Wraps each routine in a closure that holds the program object by reference and drops or passes
 * the event arguments; the numbered form also keeps n.
 */
#include "program/procedures.hpp"

void addProcedure(Quorvex& q, std::string_view name, PlainProcedure fn) {
    q.rt.procedures().add(name, [&q, fn](rt::EventArgs&) { fn(q); });
}

void addProcedure(Quorvex& q, std::string_view name, ArgsProcedure fn) {
    q.rt.procedures().add(name, [&q, fn](rt::EventArgs& a) { fn(q, a); });
}

void addProcedure(Quorvex& q, std::string_view name, NumberedProcedure fn, int n) {
    q.rt.procedures().add(name, [&q, fn, n](rt::EventArgs&) { fn(q, n); });
}
