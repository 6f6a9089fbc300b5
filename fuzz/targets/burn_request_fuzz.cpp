// The burn request WriteRq.xml as the burning tool reads it: any bytes a program or person
// leaves there give a request or a reason, never more.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/pyrel/burn_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const platform::CodePage cp = in.ConsumeBool() ? platform::CodePage::Cp1251 : platform::CodePage::Cp1252;
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    std::string why;
    const auto r = pyrel::ReadBurnRequest(bytes, cp, why);
    if (!r && why.empty()) std::abort();
    if (r && r->rootDir.empty()) std::abort();
    const std::string id = pyrel::VolumeIdOf(r ? r->volumeLabel : bytes);
    if (id.empty() || id.size() > 32) std::abort();
    for (const char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) std::abort();
    return 0;
}
