#include "workstation/examstore/exam_list_header.h"

#include <cstring>

#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/text_field.h"

namespace examstore {
namespace {

void PutI32(char* out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[i] = char((u >> (8 * i)) & 0xFF);
}

std::int32_t GetI32(const char* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

}  // namespace

ExamListHeader NewExamListHeader() {
    ExamListHeader h;
    h.reserved9 = std::string(256, ' ');
    h.reserved266 = std::string(10, ' ');
    return h;
}

void ExamListHeaderToBytes(const ExamListHeader& h, platform::CodePage cp, char* out) {
    std::memset(out, 0, kExamListHeaderSize);
    PutI32(out, h.recordCount);
    PutI32(out + 4, h.checksum);
    out[8] = char(h.reserved8);
    EncodeTextField(h.reserved9, 256, cp, out + 9);
    out[265] = char(h.reserved265);
    EncodeTextField(h.reserved266, 10, cp, out + 266);
    PutI32(out + 276, h.reserved276);
    PutI32(out + 280, h.reserved280);
}

std::string ExamListHeaderToBytes(const ExamListHeader& header, platform::CodePage cp) {
    std::string out(kExamListHeaderSize, '\0');
    ExamListHeaderToBytes(header, cp, out.data());
    return out;
}

ExamListHeader ExamListHeaderFromBytes(std::string_view bytes, platform::CodePage cp) {
    ExamListHeader h;
    if (bytes.size() < kExamListHeaderSize) return h;
    const char* in = bytes.data();
    h.recordCount = GetI32(in);
    h.checksum = GetI32(in + 4);
    h.reserved8 = static_cast<std::uint8_t>(in[8]);
    h.reserved9 = DecodeTextField(bytes.substr(9, 256), cp);
    h.reserved265 = static_cast<std::uint8_t>(in[265]);
    h.reserved266 = DecodeTextField(bytes.substr(266, 10), cp);
    h.reserved276 = GetI32(in + 276);
    h.reserved280 = GetI32(in + 280);
    return h;
}

std::int64_t ExpectedExamListSize(std::int64_t n) {
    return std::int64_t(kExamListHeaderSize) + std::int64_t(kExamRecordSize) * n;
}

}  // namespace examstore
