// Zivedo, the result-file deleter that Quorvex starts when the whole result database is deleted.
// It works in Quorvex's world (the same environment variables) and has no pictures of its own.
#include <cstdio>
#include <string>

#include "deleter/zivedo.hpp"
#include "rt/identity.hpp"

int main() {
    rt::setIdentity({"Zivedo", "QUORVEX", ".local/share/quorvex-system", ""});
    deleter::Zivedo program;
    std::string report;
    const int exitCode = program.run(report);
    std::fputs(report.c_str(), stderr);
    return exitCode;
}
