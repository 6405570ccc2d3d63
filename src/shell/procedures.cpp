/*
 * Wraps routines as named event procedures; each closure holds q by reference, so q must outlive
 * them.
 */
#include "shell/procedures.hpp"

void addProcedure(Quorvex& q, std::string_view name, PlainProcedure fn) {
    q.rt.procedures().add(name, [&q, fn](rt::EventArgs&) { fn(q); });
}

void addProcedure(Quorvex& q, std::string_view name, ArgsProcedure fn) {
    q.rt.procedures().add(name, [&q, fn](rt::EventArgs& a) { fn(q, a); });
}
