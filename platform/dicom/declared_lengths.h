#pragma once
// A data set's bytes checked before they are parsed: every declared length, of an element,
// an item or a sequence, must fit in the bytes that hold it, so that an outside peer cannot
// make the parser reserve memory for values that never arrive.
#include <string_view>

namespace platform::dicom {

// True when the bytes (Little Endian, explicit or implicit VR, no meta header) are whole
// elements whose declared lengths stay inside the bytes present and inside their item or
// sequence, nested at most 32 deep.
bool DeclaredLengthsFit(std::string_view bytes, bool explicitVr);

}  // namespace platform::dicom
