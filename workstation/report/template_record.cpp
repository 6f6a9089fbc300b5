/*
 * Turns a template's settings record into a fixed 84-byte image and back, and loads or saves that
 * image as a file. Both directions use the same fixed offsets, so a change to one must be made in
 * the other. Reading lays the file's bytes over the image of the record passed in, which is how a
 * short file leaves the remaining fields alone.
 */
#include "workstation/report/template_record.h"

#include <unistd.h>

#include <cstring>

#include "platform/sys/files.h"

namespace report {

namespace {

// Low byte first whatever the machine: 258 is stored as 02 01 00 00. The caller must leave four
// bytes from the offset on.
void PutInt(std::string& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t GetInt(std::string_view b, std::size_t at) {
    std::uint32_t u = 0;
    // Without the cast to unsigned char, a byte such as 0xFF could be sign-extended and spoil the
    // higher bytes.
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(b[at + std::size_t(i)])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// The text's bytes, cut to the width; what the text does not fill stays zero.
void PutText(std::string& b, std::size_t at, std::size_t width, const std::string& text, platform::CodePage cp) {
    const std::string ansi = platform::ToAnsi(text, cp);
    std::memcpy(b.data() + at, ansi.data(), std::min(width, ansi.size()));
}

// Trailing zero bytes are the part never written.
std::string GetText(std::string_view b, std::size_t at, std::size_t width, platform::CodePage cp) {
    std::string_view field = b.substr(at, width);
    while (!field.empty() && field.back() == '\0') field.remove_suffix(1);
    return platform::FromAnsi(field, cp);
}

}  // namespace

std::string TemplateRecordToBytes(const TemplateSettingsRecord& r, platform::CodePage cp) {
    // Bytes 6 and 7 are not assigned and stay zero; the numbers start at 8, the texts at 20 and
    // 80.
    std::string b(kTemplateRecordSize, '\0');
    b[0] = static_cast<char>(r.InsertTitle);
    b[1] = static_cast<char>(r.InsertData);
    b[2] = static_cast<char>(r.InsertImage);
    b[3] = static_cast<char>(r.AutoPhysic);
    b[4] = static_cast<char>(r.AutoConclusion);
    b[5] = static_cast<char>(r.ConclusionType);
    PutInt(b, 8, r.OutInstit);
    PutInt(b, 12, r.OutDiag);
    PutInt(b, 16, r.PhysDiag);
    PutText(b, 20, kPhysicTextLength, r.PhysicText, cp);
    PutText(b, 80, 4, r.FullMark, cp);
    return b;
}

void TemplateRecordFromBytes(std::string_view bytes, platform::CodePage cp, TemplateSettingsRecord& r) {
    // With 14 bytes given, the flags and OutInstit are replaced, but only the low two bytes of
    // OutDiag; its upper two keep their old value.
    std::string b = TemplateRecordToBytes(r, cp);
    const std::size_t n = std::min(bytes.size(), kTemplateRecordSize);
    std::memcpy(b.data(), bytes.data(), n);
    r.InsertTitle = static_cast<std::uint8_t>(b[0]);
    r.InsertData = static_cast<std::uint8_t>(b[1]);
    r.InsertImage = static_cast<std::uint8_t>(b[2]);
    r.AutoPhysic = static_cast<std::uint8_t>(b[3]);
    r.AutoConclusion = static_cast<std::uint8_t>(b[4]);
    r.ConclusionType = static_cast<std::uint8_t>(b[5]);
    r.OutInstit = GetInt(b, 8);
    r.OutDiag = GetInt(b, 12);
    r.PhysDiag = GetInt(b, 16);
    // A text the input does not reach is not decoded again, so it escapes the cut to field width
    // and the code page conversion.
    if (n > 20) r.PhysicText = GetText(b, 20, kPhysicTextLength, cp);
    if (n > 80) r.FullMark = GetText(b, 80, 4, cp);
}

bool ReadTemplateSettings(const std::string& ridPath, platform::CodePage cp, TemplateSettingsRecord& r) {
    const int fd = platform::OpenFileFd(ridPath, platform::OpenMode::Read);
    if (fd < 0) return false;
    std::string bytes(kTemplateRecordSize, '\0');
    std::size_t got = 0;
    // One read may deliver less than asked, so it is repeated until 84 bytes are in or nothing
    // more comes.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(got);
    TemplateRecordFromBytes(bytes, cp, r);
    return true;
}

bool WriteTemplateSettings(const std::string& ridPath, const TemplateSettingsRecord& r, platform::CodePage cp) {
    // A read-only record is replaced as the editor's delete-and-create would replace it.
    if (const auto attributes = platform::GetAttributes(ridPath); attributes && (*attributes & platform::kAttrReadOnly))
        platform::SetAttributes(ridPath, *attributes & ~std::uint32_t(platform::kAttrReadOnly));
    return platform::WriteFileAtomic(ridPath, TemplateRecordToBytes(r, cp));
}

std::string SettingsPathOf(const std::string& rtfPath) {
    // A path shorter than three characters has nothing to replace and comes back unchanged.
    if (rtfPath.size() < 3) return rtfPath;
    return rtfPath.substr(0, rtfPath.size() - 3) + "rid";
}

}  // namespace report
