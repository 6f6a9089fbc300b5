// Runs one writer of the power-cut check (power_cut_check/writers.h) on a root folder:
// the program the check records.
#include <QApplication>
#include <cstdio>

#include "power_cut_check/writers.h"

int main(int argc, char** argv) {
    const powercut::Writer* writer = argc == 3 ? powercut::FindWriter(argv[1]) : nullptr;
    if (!writer) {
        std::fprintf(stderr, "usage: power_cut_writer <writer> <root folder>\n");
        return 2;
    }
    // The report editor's writer needs its widgets; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    writer->write(argv[2]);
    return 0;
}
