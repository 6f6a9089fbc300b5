#pragma once
// Post-grab filters: a filter-mode text of up to four two-digit codes becomes the filter code
// word (first code in the lowest byte), and the filters that take parameters get them pushed
// into the camera library: code 4 the Fourier table, codes 6 and 7 the AAB rectangle. The
// parameters come from the organ program or from the filter parameter file (FilterIniPath,
// sections Organ<EE>_<PP>, Organ99_99 for the default mode, OrganOther as the fallback).
// Every failure gives the code word 0: the frame is then saved without post-grab filters.
#include <cstdint>
#include <string>
#include <string_view>

#include "workstation/acquisition/capture_preprocessing.h"

namespace acquisition {

inline constexpr std::int32_t kFourierFilter = 4;

std::int32_t ParseOrganFilterMode(CaptureScope& sc, std::string_view text, const std::string& organPath);
// The text of [Preprocessing] ModeFilt<EE>_<PP> of the main settings file.
std::int32_t ParseExamFilterMode(CaptureScope& sc, std::int32_t exam, std::int32_t projection);
// The text of [Preprocessing] ModeFilt0, with the parameters of examination 99, projection 99.
std::int32_t ParseDefaultFilterMode(CaptureScope& sc);

// 1 when the code needs nothing or its parameters were accepted, -1 otherwise.
std::int32_t PushOrganFilterParams(CaptureScope& sc, std::string_view code, const std::string& organPath);
std::int32_t PushExamFilterParams(CaptureScope& sc, std::string_view code, std::int32_t exam,
                                  std::int32_t projection);
std::int32_t PushOrganAabParams(CaptureScope& sc, const std::string& organPath);
std::int32_t PushExamAabParams(CaptureScope& sc, std::int32_t exam, std::int32_t projection);
std::int32_t PushOrganFourierParams(CaptureScope& sc, const std::string& organPath);
std::int32_t PushExamFourierParams(CaptureScope& sc, std::int32_t exam, std::int32_t projection);

// Fill FourierPointCount and FourierPoints. A count above 210 does not fit the table: it is
// refused with a message ("Critical error, code 4101" for the filter parameter file,
// "... 41011" for the organ program) and the table is left as it was; false then.
bool ReadOrganFourierPoints(CaptureScope& sc, const std::string& organPath);
bool ReadExamFourierPoints(CaptureScope& sc, std::int32_t exam, std::int32_t projection);

}  // namespace acquisition
