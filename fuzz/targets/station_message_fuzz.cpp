// A console message left in the work folder by another station: read without harm; what is
// shown holds only wave clips that lie inside their objects, and a sender that is a station.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/wave_file.h"
#include "workstation/links/station_message_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first bytes stand for the number file, the rest for the message.
    const std::size_t cut = size > 0 ? std::size_t(data[0] % 20) : 0;
    const std::string_view number = bytes.substr(1 < size ? 1 : size, cut);
    const std::string_view rtf = bytes.substr(std::min(size, 1 + cut));
    const auto m = links::ParseStationMessage(rtf, number, 5);
    if (!m) return 0;
    if (m->sender && (*m->sender < 1 || *m->sender > 5)) std::abort();
    for (const auto& p : m->document.paragraphs)
        for (const auto& r : p.runs) {
            if (!r.object) continue;
            const auto clip = platform::ui::ParseWave(r.object->wav);
            if (!clip || !r.object->picture.empty() || clip->pcm.size() > r.object->wav.size()) std::abort();
        }
    return 0;
}
