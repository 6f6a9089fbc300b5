// The second protocol's exposure report as text from the port. A report taken as read
// holds non-negative values, and plausible values lie in the plausibility limits.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/exposure/generator_readback.h"
#include "workstation/exposure/kerwald_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace exposure;
    const std::string_view text = fuzz::AsText(data, size);
    std::int64_t number = 0;
    GetPlusNumeric(text.substr(0, 32), number);
    if (number < 0 && number != -10000) std::abort();  // -1, scaled, says "not a number"
    std::int32_t kv = 0, timeMs = 0;
    std::int64_t mas = 0;
    float dose = 0;
    if (ПолучитьПараметрыОтГенератораKerwald(text, kv, mas, timeMs, dose) == 1) {
        if (kv < 0 || mas < 0 || timeMs < 0 || !(dose >= 0)) std::abort();
        PlausibleGeneratorValues(kv, mas, timeMs);
    }
    return 0;
}
