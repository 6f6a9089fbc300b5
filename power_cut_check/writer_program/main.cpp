// Runs one writer of the power-cut check (power_cut_check/writers.h) on a root folder:
// the program the check records.
#include <cstdio>

#include "power_cut_check/writers.h"

int main(int argc, char** argv) {
    const powercut::Writer* writer = argc == 3 ? powercut::FindWriter(argv[1]) : nullptr;
    if (!writer) {
        std::fprintf(stderr, "usage: power_cut_writer <writer> <root folder>\n");
        return 2;
    }
    writer->write(argv[2]);
    return 0;
}
