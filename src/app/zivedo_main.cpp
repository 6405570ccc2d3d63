// Zivedo, the result-file deleter that Quorvex starts when the whole result database is deleted.
// Its deleting is not built yet: it refuses rather than pretend to have deleted anything.
#include <cstdio>

int main() {
    std::fputs("Zivedo: deleting result files is not available in this build; nothing was deleted.\n", stderr);
    return 2;
}
