// A value text for a DICOM attribute, from a record, a setting or a peer: its first byte
// chooses the attribute's representation, the rest is the text. Taken without harm, and what
// is taken fits the representation.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dicom/charset.h"
#include "platform/dicom/value_forms.h"
#include "platform/dicom/value_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::dicom;
    if (size == 0) return 0;
    const ValueKind kind = kValueKinds[data[0] % kValueKinds.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string out;
    if (ValueForVr(kind.vr, kind.tag, text, out) != kValueAccepted) return 0;
    const auto only = [&](std::string_view allowed) {
        if (out.find_first_not_of(allowed) != std::string::npos) std::abort();
    };
    switch (kind.vr) {
        case EVR_DA: if (!(out.empty() || out.size() == 8)) std::abort(); only("0123456789"); break;
        case EVR_TM: only("0123456789."); break;
        case EVR_IS: only("0123456789+-\\\\"); break;
        case EVR_DS: only("0123456789+-.eE\\\\"); break;
        case EVR_CS: only("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _\\\\"); break;
        case EVR_UI: only("0123456789."); if (out.size() > 64) std::abort(); break;
        default: break;
    }
    for (CharacterSet set : {CharacterSet::Ascii, CharacterSet::Latin1, CharacterSet::Cyrillic, CharacterSet::Utf8})
        (void)EncodeText(out, set);
    return 0;
}
