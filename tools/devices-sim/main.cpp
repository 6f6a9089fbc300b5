// xr-devices [--folder DIR] [--generator 1|2]
//
// Starts the simulated devices on pseudo-terminals and writes DIR/ports.ini (DIR defaults
// to the current folder) naming them: COM1 the collimator, COM2 the generator of the first
// (default) or second protocol, COM3 the dose chamber. Runs until SIGINT or SIGTERM. With
// the second protocol, a line "report" on standard input makes the generator send its
// exposure report.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "platform/devices/dantor_generator.h"
#include "platform/devices/dose_chamber.h"
#include "platform/devices/kerwald_generator.h"
#include "platform/devices/kolmex_collimator.h"
#include "platform/serial/port_map.h"

namespace {

constexpr int kCollimatorPort = 1;
constexpr int kGeneratorPort = 2;
constexpr int kChamberPort = 3;

// Returns the exit code for main to pass on: 2 for a bad command line, where a failed start gives
// 1.
int Usage() {
    std::fprintf(stderr, "usage: xr-devices [--folder DIR] [--generator 1|2]\n");
    return 2;
}

// Writes a temporary file beside the target and renames it over the old one, so a reader finds
// either the previous map or the complete new one, never half a file.
bool WritePortMap(const std::filesystem::path& folder, const platform::serial::PortMap& map) {
    const auto target = folder / platform::serial::kPortMapFileName;
    const auto temp = folder / (std::string(platform::serial::kPortMapFileName) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << map.ToIniText();
        // Flushing here brings a write error out before the rename; the block's end then closes
        // the file.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = ".";
    int protocol = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The value is consumed by ++i: with "--folder out --generator 2", i goes from 1 to 2 here
        // and the loop moves on to 3. An option standing last, without its value, falls through to
        // Usage().
        if (arg == "--folder" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--generator" && i + 1 < argc) {
            const std::string p = argv[++i];
            if (p != "1" && p != "2") return Usage();
            protocol = p == "1" ? 1 : 2;
        } else {
            return Usage();
        }
    }

    // Blocked before any thread starts, so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. One left with the signals unblocked could take SIGINT's
    // default action and end the process past sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    platform::devices::KolmexCollimator collimator;
    platform::devices::DoseChamber chamber;
    std::unique_ptr<platform::devices::DantorGenerator> dantor;
    std::unique_ptr<platform::devices::KerwaldGenerator> kerwald;
    // Points at whichever generator was built, without owning it. The typed pointers stay because
    // SendReport is called on kerwald, and a null kerwald marks the first protocol.
    platform::devices::PtyDevice* generator = nullptr;
    if (protocol == 1) {
        dantor = std::make_unique<platform::devices::DantorGenerator>();
        generator = dantor.get();
    } else {
        kerwald = std::make_unique<platform::devices::KerwaldGenerator>();
        generator = kerwald.get();
    }
    // Stops at the first device that fails. The slave paths are read only after all three have
    // started.
    if (!collimator.Start() || !generator->Start() || !chamber.Start()) {
        std::fprintf(stderr, "xr-devices: cannot open pseudo-terminals: %s\n", std::strerror(errno));
        return 1;
    }

    platform::serial::PortMap map;
    map.Map(kCollimatorPort, collimator.SlavePath());
    map.Map(kGeneratorPort, generator->SlavePath());
    map.Map(kChamberPort, chamber.SlavePath());
    if (!WritePortMap(folder, map)) {
        std::fprintf(stderr, "xr-devices: cannot write %s\n",
                     (folder / platform::serial::kPortMapFileName).c_str());
        return 1;
    }
    std::printf("COM%d collimator        %s\n", kCollimatorPort, collimator.SlavePath().c_str());
    std::printf("COM%d generator (protocol %d) %s\n", kGeneratorPort, protocol,
                generator->SlavePath().c_str());
    std::printf("COM%d dose chamber      %s\n", kChamberPort, chamber.SlavePath().c_str());
    std::printf("ports.ini written to %s\n", std::filesystem::absolute(folder).c_str());
    // Output into a pipe or file is buffered, and main is about to block: without the flush,
    // whoever started the program would not see these lines until it ended.
    std::fflush(stdout);

    if (kerwald) {
        // Detached because getline may block for as long as standard input stays open, so a join
        // would hold up the exit. End of input ends only this thread, and other lines are ignored.
        std::thread([gen = kerwald.get()] {
            std::string line;
            while (std::getline(std::cin, line)) {
                if (line == "report") gen->SendReport(platform::devices::KerwaldReport{});
            }
        }).detach();
    }

    int signal = 0;
    // Sleeps until either signal arrives, then leaves by an ordinary return, so the devices'
    // destructors run. The written ports.ini stays in the folder.
    sigwait(&stopSignals, &signal);
    return 0;
}
