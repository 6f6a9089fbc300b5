#include "workstation/archivedb/legacy_record.h"

#include <string_view>

#include "core/utf8_chars.h"
#include "workstation/examstore/match_keys.h"

namespace archivedb {

namespace {

struct Field {
    std::size_t offset, width;
};
constexpr Field fSurname{0, 30}, fFirstName{30, 20}, fSecondName{50, 20}, fDay{70, 3}, fMonth{73, 3},
    fYear{76, 5}, fNumber{81, 8}, fAddress{90, 167}, fArchiveLabel{257, 13}, fOccupation{270, 128},
    fTelephone{398, 12}, fAddData{411, 128};
constexpr std::size_t kSexOffset = 89, kArchivedOffset = 410, kAddFieldOffset = 539, kAddFieldWidth = 11;

using Bytes = std::span<const std::uint8_t, kLegacyRecordSize>;

// The bytes of a field up to its first control byte; the surname keeps its first byte
// whatever it is (0 marks a deleted patient).
std::string_view Raw(Bytes r, Field f, bool keepFirst = false) {
    const auto* p = reinterpret_cast<const char*>(r.data() + f.offset);
    std::size_t n = keepFirst && f.width > 0 ? 1 : 0;
    while (n < f.width && static_cast<unsigned char>(p[n]) >= 32) ++n;
    return {p, n};
}

// Whether every byte is one the code page defines (bytes undefined there come back as
// C1 control characters, U+0080 … U+009F).
bool Defined(std::string_view raw, platform::CodePage cp) {
    for (char ch : raw) {
        const std::string_view u = platform::AnsiByteUtf8(static_cast<unsigned char>(ch), cp);
        if (u.size() == 2 && static_cast<unsigned char>(u[0]) == 0xC2 && static_cast<unsigned char>(u[1]) < 0xA0)
            return false;
    }
    return true;
}

bool DigitsAndBlanks(std::string_view raw) {
    for (char ch : raw)
        if (ch != ' ' && (ch < '0' || ch > '9')) return false;
    return true;
}

std::string CutToChars(std::string text, int size) {
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(text);
    if (chars.size() <= std::size_t(size)) return text;
    return text.substr(0, std::size_t(chars[std::size_t(size)].data() - text.data()));
}

std::string SixDigits(std::int32_t n) {
    std::string s = std::to_string(n);
    return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

}  // namespace

std::optional<PatientRow> LegacyPatientRowOf(Bytes r, std::int32_t number, platform::CodePage cp) {
    const std::string_view day = Raw(r, fDay), month = Raw(r, fMonth), year = Raw(r, fYear);
    if (!DigitsAndBlanks(day) || !DigitsAndBlanks(month) || !DigitsAndBlanks(year)) return std::nullopt;
    std::array<Field, 6> addFields{};
    for (std::size_t i = 0; i < addFields.size(); ++i) addFields[i] = {kAddFieldOffset + i * kAddFieldWidth, kAddFieldWidth};
    const std::string_view surname = Raw(r, fSurname, true);
    for (Field f : {fFirstName, fSecondName, fNumber, fAddress, fArchiveLabel, fOccupation, fTelephone, fAddData})
        if (!Defined(Raw(r, f), cp)) return std::nullopt;
    for (Field f : addFields)
        if (!Defined(Raw(r, f), cp)) return std::nullopt;
    if (!Defined(surname.substr(surname.empty() || surname[0] != '\0' ? 0 : 1), cp)) return std::nullopt;

    auto clean = [&](Field f) { return examstore::UpperTrimOrQuery(platform::FromAnsi(Raw(r, f), cp)); };
    PatientRow row;
    row[kNumPat] = SixDigits(number);
    const bool deleted = r[0] == 0;
    row[kPropert] = deleted ? "D" : r[kArchivedOffset] == 1 ? "@" : "C";
    row[kSurname] = examstore::UpperCutOrQuery(platform::FromAnsi(surname, cp));
    row[kName] = clean(fFirstName);
    row[kSecName] = clean(fSecondName);
    row[kBirthDay] = clean(fYear) + "/" + clean(fMonth) + "/" + clean(fDay);
    row[kPatientID] = clean(fNumber);
    const std::uint8_t sex = r[kSexOffset];
    row[kSex] = sex == 1 ? "F" : sex == 2 ? "M" : "O";
    row[kAddress] = clean(fAddress);
    row[kOccupat] = clean(fOccupation);
    row[kTelephon] = clean(fTelephone);
    row[kAddData] = clean(fAddData);
    for (std::size_t i = 0; i < addFields.size(); ++i) row[std::size_t(kAddField1) + i] = clean(addFields[i]);
    row[kArcLabel] = clean(fArchiveLabel);
    for (int c = kPropert; c < kPatientColumnCount; ++c) row[std::size_t(c)] = CutToChars(std::move(row[std::size_t(c)]), kPatientColumnSizes[std::size_t(c)]);
    return row;
}

}  // namespace archivedb
