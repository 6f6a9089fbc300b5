// The first protocol's 39-byte state answer (and what follows it when DLE bytes were
// doubled), judged under each generator type and checksum switch. Values that pass never
// hold a negative time or mAs.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "workstation/exposure/generator_readback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace exposure;
    const std::span<const std::uint8_t> answer(data, size);
    DoubledDleCount(answer);
    for (std::int32_t type : {0, 1}) {
        for (std::int32_t ignore : {0, 1}) {
            GeneratorValues v;
            std::int32_t code = EvaluateStateAnswer(answer, type, ignore, v);
            if ((code == kStateValid || code == kStateRepaired) && (v.kv < 0 || v.mas < 0 || v.timeMs < 0))
                std::abort();
        }
    }
    return 0;
}
