#include "workstation/examstore/exam_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <variant>

#include "workstation/examstore/text_field.h"

namespace examstore {
namespace {

using TextMember = std::string ExamRecord::*;
using I32Member = std::int32_t ExamRecord::*;
using I16Member = std::int16_t ExamRecord::*;
using U8Member = std::uint8_t ExamRecord::*;

struct Field {
    std::size_t offset;
    std::size_t width;
    std::variant<TextMember, I32Member, I16Member, U8Member> member;
};

constexpr Field T(std::size_t offset, std::size_t width, TextMember m) { return {offset, width, m}; }
constexpr Field I(std::size_t offset, I32Member m) { return {offset, 4, m}; }
constexpr Field S(std::size_t offset, I16Member m) { return {offset, 2, m}; }
constexpr Field B(std::size_t offset, U8Member m) { return {offset, 1, m}; }

using R = ExamRecord;
constexpr std::array<Field, 85> kFields = {{
    T(0, 19, &R::ExamId),
    T(19, 4, &R::imageNumber),
    I(24, &R::organNumber),
    I(28, &R::projectionNumber),
    B(32, &R::bodyBuild),
    I(36, &R::kv),
    I(40, &R::mas),
    I(44, &R::exposureMs),
    I(48, &R::masTenths),
    T(52, 4, &R::fullMark),
    T(56, 6, &R::doseText),
    B(62, &R::imageTaken),
    T(63, 8, &R::xrayDate),
    T(71, 8, &R::xrayTime),
    T(79, 1, &R::standCode),
    T(80, 12, &R::requestId),
    T(92, 4, &R::extraText),
    T(96, 3, &R::gammaPercent),
    I(100, &R::radiographerCode),
    B(104, &R::previousPatient),
    T(105, 30, &R::surname),
    T(135, 30, &R::firstName),
    T(165, 30, &R::secondName),
    T(195, 2, &R::birthDay),
    T(197, 2, &R::birthMonth),
    T(199, 4, &R::birthYear),
    T(203, 4, &R::reserved203),
    B(207, &R::sex),
    B(208, &R::idRepaired),
    T(209, 30, &R::reserved209),
    T(239, 10, &R::reserved239),
    T(249, 10, &R::reserved249),
    I(260, &R::reserved260),
    T(264, 15, &R::reserved264),
    T(279, 30, &R::reserved279),
    T(309, 30, &R::reserved309),
    I(340, &R::reserved340),
    I(344, &R::reserved344),
    I(348, &R::reserved348),
    B(352, &R::reserved352),
    B(353, &R::reserved353),
    S(354, &R::reserved354),
    T(356, 8, &R::reserved356),
    B(364, &R::reserved364),
    I(368, &R::contingent),
    T(372, 10, &R::historyNumber),
    T(382, 2, &R::reserved382),
    T(384, 2, &R::reserved384),
    T(386, 4, &R::reserved386),
    T(390, 64, &R::occupation),
    T(454, 16, &R::reserved454),
    T(470, 16, &R::reserved470),
    T(486, 80, &R::address),
    T(566, 15, &R::telephone),
    I(584, &R::referringCode),
    T(588, 10, &R::department),
    T(598, 10, &R::ward),
    T(608, 64, &R::anamnesis),
    T(672, 64, &R::reserved672),
    T(736, 64, &R::studyInstanceUid),
    T(800, 32, &R::reserved800),
    T(832, 16, &R::reserved832),
    T(848, 8, &R::reserved848),
    T(856, 4, &R::reserved856),
    T(860, 1, &R::dicomState),
    T(861, 1, &R::previousReportMark),
    T(862, 1, &R::reserved862),
    T(863, 1, &R::reserved863),
    T(864, 64, &R::medicalAlerts),
    T(928, 32, &R::reserved928),
    T(960, 32, &R::reserved960),
    T(992, 64, &R::complaints),
    I(1056, &R::supposedDiagCode),
    B(1060, &R::analysisResult),
    I(1064, &R::referredToCode),
    I(1068, &R::finalDiagCode),
    T(1072, 8, &R::diagDate),
    T(1080, 4, &R::diagTime),
    I(1084, &R::physicianCode),
    T(1088, 10, &R::additionalData),
    T(1098, 4, &R::reserved1098),
    T(1102, 3, &R::reserved1102),
    T(1105, 3, &R::reserved1105),
    T(1108, 4, &R::imageState),
    T(1112, 4, &R::endMark),
}};

// The table is the layout: fields in order, numbers aligned, and exactly 16 gap bytes.
constexpr bool LayoutIsSound() {
    std::size_t end = 0, gaps = 0;
    for (const Field& f : kFields) {
        if (f.offset < end) return false;
        if (f.width == 4 && !std::holds_alternative<TextMember>(f.member) && f.offset % 4 != 0) return false;
        if (f.width == 2 && std::holds_alternative<I16Member>(f.member) && f.offset % 2 != 0) return false;
        gaps += f.offset - end;
        end = f.offset + f.width;
    }
    return end == kExamRecordSize && gaps == 16;
}
static_assert(LayoutIsSound());

// Numbers are little-endian on disk; on a little-endian host that is a plain copy.
template <typename T>
void PutLe(char* out, T value) {
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(out, &u, sizeof u);
    else
        for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = char((u >> (8 * i)) & 0xFF);
}

template <typename T>
T GetLe(const char* in) {
    std::make_unsigned_t<T> u = 0;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&u, in, sizeof u);
    else
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u |= std::make_unsigned_t<T>(static_cast<unsigned char>(in[i])) << (8 * i);
    return static_cast<T>(u);
}

}  // namespace

ExamRecord BlankExamRecord() {
    ExamRecord r;
    for (const Field& f : kFields)
        if (auto* m = std::get_if<TextMember>(&f.member)) r.*(*m) = std::string(f.width, ' ');
    r.endMark = "endp";
    return r;
}

namespace {

struct Gap {
    std::size_t offset = 0, width = 0;
};

constexpr std::array<Gap, 16> GapsOfLayout() {
    std::array<Gap, 16> gaps{};
    std::size_t end = 0, n = 0;
    for (const Field& f : kFields) {
        if (f.offset > end) gaps[n++] = {end, f.offset - end};
        end = f.offset + f.width;
    }
    return gaps;
}
constexpr std::array<Gap, 16> kGaps = GapsOfLayout();

// Each gap's place and width known at compile time: a few stores, no call per gap.
template <std::size_t... I>
void ClearGaps(char* record, std::index_sequence<I...>) {
    ((kGaps[I].width > 0 ? (void)std::memset(record + kGaps[I].offset, 0, kGaps[I].width) : (void)0), ...);
}

template <std::size_t... I>
bool GapsClear(const char* record, std::index_sequence<I...>) {
    auto clear = [](const char* at, std::size_t width) {
        return std::all_of(at, at + width, [](char c) { return c == 0; });
    };
    return (clear(record + kGaps[I].offset, kGaps[I].width) && ...);
}

template <typename T>
T Load(const char* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <std::size_t... K>
std::uint64_t OrOfWords(const char* at, std::index_sequence<K...>) {
    return (Load<std::uint64_t>(at + 8 * K) | ... | 0);
}

// Whether W bytes are all below 128: whole words, unrolled, the last one overlapping the
// one before instead of a loop over the bytes left.
template <std::size_t W>
bool IsAscii(const char* at) {
    std::uint64_t high;
    if constexpr (W >= 8)
        high = OrOfWords(at, std::make_index_sequence<W / 8>()) | Load<std::uint64_t>(at + W - 8);
    else if constexpr (W >= 4)
        high = Load<std::uint32_t>(at) | Load<std::uint32_t>(at + W - 4);
    else if constexpr (W >= 2)
        high = Load<std::uint16_t>(at) | Load<std::uint16_t>(at + W - 2);
    else
        high = Load<std::uint8_t>(at);
    return (high & 0x8080808080808080ull) == 0;
}

// One field, its place and width known at compile time. A text of its full width in plain
// ASCII (the blank-padded texts a load gives) is one copy; anything else goes through the
// code page.
template <std::size_t I>
void EncodeField(const ExamRecord& r, platform::CodePage cp, char* record, bool emptyAsZero) {
    constexpr Field f = kFields[I];
    char* at = record + f.offset;
    if constexpr (std::holds_alternative<TextMember>(f.member)) {
        const std::string& text = r.*std::get<TextMember>(f.member);
        if (text.size() == f.width && IsAscii<f.width>(text.data()))
            std::memcpy(at, text.data(), f.width);
        else if (!emptyAsZero || !text.empty())
            EncodeTextField(text, f.width, cp, at);
    } else if constexpr (std::holds_alternative<I32Member>(f.member)) {
        PutLe(at, r.*std::get<I32Member>(f.member));
    } else if constexpr (std::holds_alternative<I16Member>(f.member)) {
        PutLe(at, r.*std::get<I16Member>(f.member));
    } else {
        PutLe(at, r.*std::get<U8Member>(f.member));
    }
}

template <std::size_t... I>
void EncodeFields(const ExamRecord& r, platform::CodePage cp, char* out, bool emptyAsZero,
                  std::index_sequence<I...>) {
    (EncodeField<I>(r, cp, out, emptyAsZero), ...);
}

void EncodeRecord(const ExamRecord& record, platform::CodePage cp, char* out, bool emptyAsZero) {
    // Every byte outside the gaps belongs to a field, which writes all of it; only empty
    // texts left as 0 need the whole record cleared first.
    if (emptyAsZero)
        std::memset(out, 0, kExamRecordSize);
    else
        ClearGaps(out, std::make_index_sequence<kGaps.size()>());
    EncodeFields(record, cp, out, emptyAsZero, std::make_index_sequence<kFields.size()>());
}

}  // namespace

void ExamRecordToBytes(const ExamRecord& record, platform::CodePage cp, char* out) {
    EncodeRecord(record, cp, out, false);
}

std::string ExamRecordToBytesEmptyAsZero(const ExamRecord& record, platform::CodePage cp) {
    std::string out(kExamRecordSize, '\0');
    EncodeRecord(record, cp, out.data(), true);
    return out;
}

void NormalizeRecordBytes(char* record) {
    ClearGaps(record, std::make_index_sequence<kGaps.size()>());
    std::memcpy(record + kExamRecordSize - 4, "endp", 4);
}

bool IsNormalRecordBytes(const char* record) {
    return std::memcmp(record + kExamRecordSize - 4, "endp", 4) == 0 &&
           GapsClear(record, std::make_index_sequence<kGaps.size()>());
}

std::string ExamRecordToBytes(const ExamRecord& record, platform::CodePage cp) {
    std::string out(kExamRecordSize, '\0');
    ExamRecordToBytes(record, cp, out.data());
    return out;
}

namespace {

// One field, its place and width known at compile time: a 9,999-record list decodes
// 850,000 fields, so the common case (plain ASCII) is a copy of fixed length into a
// string that mostly has that length already.
template <std::size_t I>
void DecodeField(const char* record, const Utf8Table& cp, ExamRecord& r) {
    constexpr Field f = kFields[I];
    const char* at = record + f.offset;
    if constexpr (std::holds_alternative<TextMember>(f.member)) {
        std::string& out = r.*std::get<TextMember>(f.member);
        if (IsAscii<f.width>(at)) {
            if (out.size() != f.width) out.resize(f.width);
            std::memcpy(out.data(), at, f.width);
        } else {
            DecodeTextFieldInto(std::string_view(at, f.width), cp, out);
        }
    } else if constexpr (std::holds_alternative<I32Member>(f.member)) {
        r.*std::get<I32Member>(f.member) = GetLe<std::int32_t>(at);
    } else if constexpr (std::holds_alternative<I16Member>(f.member)) {
        r.*std::get<I16Member>(f.member) = GetLe<std::int16_t>(at);
    } else {
        r.*std::get<U8Member>(f.member) = GetLe<std::uint8_t>(at);
    }
}

template <std::size_t... I>
void DecodeFields(const char* record, const Utf8Table& cp, ExamRecord& r, std::index_sequence<I...>) {
    (DecodeField<I>(record, cp, r), ...);
}

}  // namespace

bool ExamRecordFromBytes(std::string_view bytes, platform::CodePage cp, ExamRecord& r) {
    if (bytes.size() < kExamRecordSize) return false;
    DecodeFields(bytes.data(), Utf8TableOf(cp), r, std::make_index_sequence<kFields.size()>());
    return true;
}

ExamRecord ExamRecordFromBytes(std::string_view bytes, platform::CodePage cp) {
    ExamRecord r;
    ExamRecordFromBytes(bytes, cp, r);
    return r;
}

}  // namespace examstore
