#pragma once
// The values the generator actually used, read back after an exposure: by the first
// protocol's state request and 39-byte state answer, from the second protocol's report
// collected since the exposure button, or made up from the organ program in demonstration
// mode. No message is shown here; the caller reports the result codes.
#include <cstdint>
#include <span>

#include "workstation/examstore/exam_record.h"
#include "workstation/exposure/exposure_devices.h"

namespace exposure {

inline constexpr std::size_t kStateAnswerSize = 39;

// Result codes.
inline constexpr std::int32_t kStateValid = 1;
inline constexpr std::int32_t kStateRepaired = 0;  // doubled DLE bytes undone, checksum right
inline constexpr std::int32_t kStateNoAnswer = -1;
inline constexpr std::int32_t kStateChecksum = -2;
inline constexpr std::int32_t kStateData = -3;

// kV, step index, time (ms) and technique whole; mAs fixed-point scaled by 10,000.
struct GeneratorValues {
    std::int32_t kv = 0;
    std::int32_t masIndex = 0;
    std::int64_t mas = 0;
    std::int32_t timeMs = 0;
    std::int32_t technique = 0;
};

bool PlausibleGeneratorValues(std::int32_t kv, std::int64_t mas, std::int32_t timeMs);

void СформироватьDantorRequest(ExposureDevices& d);

// Doubled DLE bytes in bytes 3 … 34 of a state answer as the recovery finds them (3 means
// more than two).
std::int32_t DoubledDleCount(std::span<const std::uint8_t> answer);

// Judges a state answer of 39 bytes, followed by the bytes that came after it when DLE
// bytes were doubled. A frame whose checksum fails never gives values: with
// IgnoreErrorCheckSum 1 and GeneratorType 0 doubled DLE bytes are undone and the checksum is
// tried again on the repaired frame; anything else is -2.
std::int32_t EvaluateStateAnswer(std::span<const std::uint8_t> answer, std::int32_t generatorType,
                                 std::int32_t ignoreErrorCheckSum, GeneratorValues& out);

// By GeneratorType; the second protocol also stores the dose in the current record.
std::int32_t ПолучитьСостояниеГенератора(ExposureDevices& d, examstore::ExamRecord& current, std::int32_t& kv,
                                         std::int32_t& masIndex, std::int64_t& mas, std::int32_t& timeMs,
                                         std::int32_t& technique);
// The organ program's values for the current record: 1 when plausible, else -3.
std::int32_t ПолучитьСостояниеГенератораДемо(ExposureDevices& d, const examstore::ExamRecord& current,
                                             std::int32_t& kv, std::int32_t& masIndex, std::int64_t& mas,
                                             std::int32_t& timeMs, std::int32_t& technique);

}  // namespace exposure
