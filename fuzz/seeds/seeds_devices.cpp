// Seeds of the generators' answers, as the simulated generators of both protocols send them.
#include "fuzz/seeds/seed_writers.h"
#include "platform/devices/dantor_generator.h"
#include "platform/devices/kerwald_generator.h"

namespace fuzz_seeds {

void WriteDeviceSeeds(Seeds& seeds) {
    using namespace platform::devices;
    DantorState usual;
    DantorState dle;  // values equal to DLE, which the port doubles
    dle.kv = kDle;
    dle.masIndex = kDle;
    dle.timeTenthsMs = 0x1010;
    DantorState long_;
    long_.kv = 150;
    long_.masStep = 50000;
    long_.masTimes10 = 50000;
    long_.timeTenthsMs = 60000;
    int n = 0;
    for (const DantorState& s : {usual, dle, long_}) {
        auto frame = BuildDantorStateFrame(s);
        seeds.Add("generator1", "state" + std::to_string(n++),
                  std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()));
    }

    KerwaldReport plain;
    KerwaldReport small{0.25, 40, 0.5, 10, 1};
    KerwaldReport large{999.9, 150, 500.0, 99, 99};
    n = 0;
    for (const KerwaldReport& r : {plain, small, large})
        seeds.Add("generator2", "report" + std::to_string(n++), KerwaldReportText(r));
}

}  // namespace fuzz_seeds
