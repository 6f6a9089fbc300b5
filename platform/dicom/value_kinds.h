#pragma once
// The attributes whose value forms the workstation's data sets use, one of each value
// representation, in a fixed order: a byte of a fuzz input chooses one by its position.
#include <array>
#include <cstdint>

#include <dcmtk/dcmdata/dcvr.h>

namespace platform::dicom {

struct ValueKind {
    DcmEVR vr;
    std::uint32_t tag;
};

inline constexpr std::array<ValueKind, 15> kValueKinds = {{
    {EVR_DA, 0x00100030}, {EVR_TM, 0x00080030}, {EVR_DS, 0x0018115E}, {EVR_IS, 0x00181152},
    {EVR_CS, 0x00180015}, {EVR_CS, 0x00200020}, {EVR_UI, 0x0020000D}, {EVR_PN, 0x00100010},
    {EVR_LO, 0x00100020}, {EVR_SH, 0x00081010}, {EVR_LT, 0x00204000}, {EVR_US, 0x00280010},
    {EVR_AS, 0x00101010}, {EVR_ST, 0x00080081}, {EVR_AE, 0x00400001},
}};

}  // namespace platform::dicom
