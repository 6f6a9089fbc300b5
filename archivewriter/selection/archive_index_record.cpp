#include "archivewriter/selection/archive_index_record.h"

#include <array>
#include <cstring>

#include "workstation/examstore/text_field.h"

namespace selection {

namespace {

struct TextField {
    std::string ArchiveIndexRecord::*member;
    std::size_t offset, width;
};

constexpr std::array<TextField, 23> kTextFields{{
    {&ArchiveIndexRecord::iconCode, 0, 3},
    {&ArchiveIndexRecord::frameNumber, 3, 4},
    {&ArchiveIndexRecord::organName, 7, 10},
    {&ArchiveIndexRecord::projectionName, 17, 15},
    {&ArchiveIndexRecord::xrayDate, 33, 8},
    {&ArchiveIndexRecord::radiographer, 41, 15},
    {&ArchiveIndexRecord::surname, 56, 30},
    {&ArchiveIndexRecord::firstName, 86, 30},
    {&ArchiveIndexRecord::secondName, 116, 30},
    {&ArchiveIndexRecord::birthDay, 146, 2},
    {&ArchiveIndexRecord::birthMonth, 148, 2},
    {&ArchiveIndexRecord::birthYear, 150, 4},
    {&ArchiveIndexRecord::contingent, 155, 10},
    {&ArchiveIndexRecord::occupation, 165, 20},
    {&ArchiveIndexRecord::referringInstitution, 185, 20},
    {&ArchiveIndexRecord::department, 205, 10},
    {&ArchiveIndexRecord::supposedDiagnosis, 215, 20},
    {&ArchiveIndexRecord::referredTo, 236, 20},
    {&ArchiveIndexRecord::finalDiagnosis, 256, 20},
    {&ArchiveIndexRecord::diagnosisDate, 276, 8},
    {&ArchiveIndexRecord::physician, 284, 15},
    {&ArchiveIndexRecord::discLabel, 299, 11},
    {&ArchiveIndexRecord::ExamId, 310, 19},
}};

struct ByteField {
    std::uint8_t ArchiveIndexRecord::*member;
    std::size_t offset;
};

constexpr std::array<ByteField, 3> kByteFields{{
    {&ArchiveIndexRecord::imageTaken, 32},
    {&ArchiveIndexRecord::sex, 154},
    {&ArchiveIndexRecord::analysisResult, 235},
}};

void PutLe(char* out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = char((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetLe(const char* in, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return v;
}

}  // namespace

std::string ArchiveIndexHeaderToBytes(const ArchiveIndexHeader& header) {
    std::string out(kArchiveIndexHeaderSize, '\0');
    PutLe(out.data(), std::uint32_t(header.count), 4);
    std::string text = header.text;
    text.resize(19, 'z');
    std::memcpy(out.data() + 4, text.data(), 19);
    PutLe(out.data() + 24, std::uint32_t(header.reserved24), 4);
    PutLe(out.data() + 28, header.reserved28, 3);
    return out;
}

std::optional<ArchiveIndexHeader> ArchiveIndexHeaderFromBytes(std::string_view bytes) {
    if (bytes.size() < kArchiveIndexHeaderSize) return std::nullopt;
    ArchiveIndexHeader h;
    h.count = std::int32_t(GetLe(bytes.data(), 4));
    h.text.assign(bytes.data() + 4, 19);
    h.reserved24 = std::int32_t(GetLe(bytes.data() + 24, 4));
    h.reserved28 = GetLe(bytes.data() + 28, 3);
    return h;
}

void ArchiveIndexRecordToBytes(const ArchiveIndexRecord& record, platform::CodePage cp, char* out) {
    for (const TextField& f : kTextFields) examstore::EncodeTextField(record.*f.member, f.width, cp, out + f.offset);
    for (const ByteField& f : kByteFields) out[f.offset] = char(record.*f.member);
}

std::string ArchiveIndexRecordToBytes(const ArchiveIndexRecord& record, platform::CodePage cp) {
    std::string out(kArchiveIndexRecordSize, ' ');
    ArchiveIndexRecordToBytes(record, cp, out.data());
    return out;
}

ArchiveIndexRecord ArchiveIndexRecordFromBytes(std::string_view bytes, platform::CodePage cp) {
    ArchiveIndexRecord r;
    for (const TextField& f : kTextFields) r.*f.member = examstore::DecodeTextField(bytes.substr(f.offset, f.width), cp);
    for (const ByteField& f : kByteFields) r.*f.member = static_cast<std::uint8_t>(bytes[f.offset]);
    return r;
}

std::string_view StoredDiscLabel(std::string_view recordBytes) { return recordBytes.substr(299, kDiscLabelLength); }

}  // namespace selection
