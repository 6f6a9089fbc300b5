#include "workstation/archivedb/legacy_record.h"

#include <array>
#include <string_view>

#include "platform/sys/codepage.h"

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

// Bytes the code page leaves undefined (they would come back as C1 control characters).
const std::array<bool, 256>& UndefinedBytes(platform::CodePage cp) {
    auto make = [](platform::CodePage page) {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::string_view u = platform::AnsiByteUtf8(static_cast<unsigned char>(b), page);
            t[std::size_t(b)] = u.size() == 2 && static_cast<unsigned char>(u[0]) == 0xC2 && static_cast<unsigned char>(u[1]) < 0xA0;
        }
        return t;
    };
    static const std::array<bool, 256> t1251 = make(platform::CodePage::Cp1251), t1252 = make(platform::CodePage::Cp1252);
    return cp == platform::CodePage::Cp1251 ? t1251 : t1252;
}

bool Defined(std::string_view raw, platform::CodePage cp) {
    const std::array<bool, 256>& undefined = UndefinedBytes(cp);
    for (char ch : raw)
        if (undefined[static_cast<unsigned char>(ch)]) return false;
    return true;
}

bool DigitsAndBlanks(std::string_view raw) {
    for (char ch : raw)
        if (ch != ' ' && (ch < '0' || ch > '9')) return false;
    return true;
}

// The text cut to `size` characters (UTF-8 continuation bytes belong to their character).
void CutToChars(std::string& text, int size) {
    if (text.size() <= std::size_t(size)) return;
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (chars++ == size) {
            text.resize(i);
            return;
        }
    }
}

// A field cut at its first control byte (done by Raw), trimmed of blanks and upper-cased in
// its own code page, as UTF-8; "?" when nothing is left.
std::string Cleaned(std::string_view raw, platform::CodePage cp, std::string& scratch) {
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return "?";
    raw = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    scratch.assign(raw);
    for (char& ch : scratch) ch = char(platform::UpperAnsiByte(static_cast<unsigned char>(ch), cp));
    std::string out;
    platform::FromAnsiInto(scratch, cp, out);
    return out;
}

// The surname's key: its first byte kept whatever it is (0, a deleted patient, becomes "?"),
// cut at a later control byte, trailing blanks removed, upper-cased; "?" when empty.
std::string SurnameKey(std::string_view raw, platform::CodePage cp, std::string& scratch) {
    if (raw.empty()) return "?";
    std::size_t end = raw.size();
    while (end > 1 && raw[end - 1] == ' ') --end;
    if (end == 1 && raw[0] == ' ') return "?";
    scratch.assign(raw.substr(0, end));
    if (scratch[0] == '\0') scratch[0] = '?';
    for (char& ch : scratch) ch = char(platform::UpperAnsiByte(static_cast<unsigned char>(ch), cp));
    std::string out;
    platform::FromAnsiInto(scratch, cp, out);
    return out;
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

    std::string scratch;
    auto clean = [&](Field f) { return Cleaned(Raw(r, f), cp, scratch); };
    PatientRow row;
    row[kNumPat] = SixDigits(number);
    const bool deleted = r[0] == 0;
    row[kPropert] = deleted ? "D" : r[kArchivedOffset] == 1 ? "@" : "C";
    row[kSurname] = SurnameKey(surname, cp, scratch);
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
    for (int c = kPropert; c < kPatientColumnCount; ++c) CutToChars(row[std::size_t(c)], kPatientColumnSizes[std::size_t(c)]);
    return row;
}

}  // namespace archivedb
