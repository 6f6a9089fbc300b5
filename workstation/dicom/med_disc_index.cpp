/*
 * Converts between examination records and the text of the disc's index, in both directions. The
 * adding makes an item from a record and writes its keys; reading goes through the file's keys
 * once and rebuilds either the set of paths already on the disc or the full list for a viewer.
 * Both readers accept only section names that MedDiskSectionName would produce, let the first
 * value of a key count, and ignore sections beyond [MD] Cnt. No state is kept between calls.
 */
#include "workstation/dicom/med_disc_index.h"

#include <cctype>
#include <charconv>
#include <map>
#include <utility>
#include <vector>

#include "core/control_text.h"
#include "core/utf8_chars.h"
#include "platform/sys/ini_format.h"

namespace dicom {

namespace {

// Works byte by byte, which leaves UTF-8 text whole, as the bytes of its longer characters are all
// above 127. One blank replaces one character, so lengths stay the same.
std::string Blanked(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return s;
}

// Counts characters, not bytes, so the cut never falls inside a UTF-8 character. A shorter text
// comes back complete.
std::string FirstChars(std::string_view text, std::size_t n) {
    std::string out;
    std::size_t k = 0;
    for (const std::string_view ch : core::SplitUtf8Chars(text)) {
        if (k++ == n) break;
        out += ch;
    }
    return out;
}

// A record's fixed-width text field, as stored, padded or cut to `width`.
std::string Field(const std::string& s, std::size_t width) {
    // The result has exactly `width` bytes, so the fixed cuts made from it cannot run past the
    // end, even for an empty field.
    std::string out = s.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Reads the part before the first point or comma: "384535,5000" gives 384535. Empty text, other
// characters as in "12a", a leading plus and a value too large for 64 bits clear `ok` and give 0;
// a minus sign is accepted, so callers check the range.
std::int64_t Number(std::string_view v, bool& ok) {
    v = platform::ini::TrimBlanks(v);
    std::int64_t n = 0;
    const std::size_t dot = v.find_first_of(".,");
    const std::string_view whole = v.substr(0, dot);
    const auto r = std::from_chars(whole.data(), whole.data() + whole.size(), n);
    ok = r.ec == std::errc() && r.ptr == whole.data() + whole.size() && !whole.empty();
    return ok ? n : 0;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The number of a section as the index names it ("Im001", "Im1000"), 0 for any other name.
std::int32_t SectionNumber(std::string_view section) {
    if (section.size() <= 2 || !SameNoCase(section.substr(0, 2), "Im")) return 0;
    bool ok = false;
    const std::int64_t n = Number(section.substr(2), ok);
    // Building the name again and comparing it refuses other spellings of a number, such as "Im1",
    // "Im0001" or "Im1.5", while "IM001" passes. The upper bound keeps the casts to 32 bits within
    // range.
    if (!ok || n < 1 || n >= 2147483640 || !SameNoCase(section, MedDiskSectionName(std::int32_t(n)))) return 0;
    return std::int32_t(n);
}

// [MD] Cnt: a number from 0 below 2147483640, else 0.
std::int32_t CountValue(std::string_view value) {
    bool ok = false;
    const std::int64_t n = Number(value, ok);
    // The bound lies below the largest 32-bit value, so a loop that counts up to and including
    // this number ends without overflow.
    return ok && n >= 0 && n < 2147483640 ? std::int32_t(n) : 0;
}

}  // namespace

std::string MedDiskSectionName(std::int32_t n) {
    std::string digits = std::to_string(n);
    // 7 becomes "Im007" and 1000 stays "Im1000". The test below 1000 also keeps the unsigned `3 -
    // digits.size()` from wrapping.
    if (n >= 0 && n < 1000) digits.insert(0, 3 - digits.size(), '0');
    return "Im" + digits;
}

MedDiskItem MakeMedDiskItem(const examstore::ExamRecord& r, std::string_view examCaption,
                            std::string_view projectionCaption, std::string_view pathBelowRoot,
                            std::string_view reportText) {
    MedDiskItem m;
    m.ImN = core::TrimAtControl(r.imageNumber);
    m.PID = core::TrimAtControl(r.historyNumber);
    // The blanks between the parts are written even when a part is empty.
    m.Nm = core::TrimAtControl(r.surname) + " " + core::TrimAtControl(r.firstName) + " " +
           core::TrimAtControl(r.secondName);
    m.S = r.sex == 1 ? "F" : r.sex == 2 ? "M" : "O";
    // Short parts are padded and not zero-filled: year "1970", month "3" and an empty day give
    // "1970/3 /  ".
    m.BD = Field(r.birthYear, 4) + "/" + Field(r.birthMonth, 2) + "/" + Field(r.birthDay, 2);
    m.BPE = std::string(examCaption) + "/" + std::string(projectionCaption);
    // The stored date is turned round: "05032024" becomes "2024/03/05". The time only gets its
    // separators: "10153012" becomes "10:15:30,12".
    const std::string d = Field(r.xrayDate, 8), t = Field(r.xrayTime, 8);
    m.ID = d.substr(4, 4) + "/" + d.substr(2, 2) + "/" + d.substr(0, 2);
    m.IT = t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2) + "," + t.substr(6, 2);
    m.IP = std::string(pathBelowRoot);
    m.Com = FirstChars(reportText, 64);
    // Done last, over the finished values, so that captions and report text are covered too. A new
    // field must be added here and in both key tables below.
    for (std::string* v : {&m.ImN, &m.PID, &m.Nm, &m.S, &m.BD, &m.BPE, &m.ID, &m.IT, &m.IP, &m.Com}) *v = Blanked(*v);
    return m;
}

// The pointers lead into `m` and are valid only as long as it lives. Keys and order must match
// MedDiskItemKeys, or a viewer would not find what the adding wrote.
std::array<std::pair<const char*, std::string*>, 10> MedDiskItemFields(MedDiskItem& m) {
    return {{{"ImN", &m.ImN}, {"PID", &m.PID}, {"Nm", &m.Nm}, {"S", &m.S}, {"BD", &m.BD},
             {"BPE", &m.BPE}, {"ID", &m.ID}, {"IT", &m.IT}, {"IP", &m.IP}, {"Com", &m.Com}}};
}

std::array<std::pair<const char*, std::string>, 10> MedDiskItemKeys(const MedDiskItem& m) {
    return {{{"ImN", m.ImN}, {"PID", m.PID}, {"Nm", m.Nm}, {"S", m.S}, {"BD", m.BD},
             {"BPE", m.BPE}, {"ID", m.ID}, {"IT", m.IT}, {"IP", m.IP}, {"Com", m.Com}}};
}

// Serves comparison only: "tarvix/001/20240305/10153012" and the same path with backslashes and
// capitals give one key. Stored and looked-up paths must both pass through here.
std::string IndexPathKey(std::string_view path) {
    std::string k(platform::ini::TrimBlanks(path));
    for (char& c : k) c = c == '/' ? '\\' : char(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

MedDiskIndex ReadMedDiskIndex(std::string_view content) {
    MedDiskIndex index;
    bool tsSeen = false, cntSeen = false;
    // The paths are only gathered during the pass, because [MD] Cnt may stand after the sections
    // in the file.
    std::vector<std::pair<std::int64_t, std::string>> sections;
    std::set<std::int32_t> seen;
    platform::ini::ForEachKey(content, [&](std::string_view section, std::string_view key, std::string_view value) {
        bool ok = false;
        if (SameNoCase(section, "MD") && SameNoCase(key, "TS") && !tsSeen) {
            // Marked before the value is read: a first TS that is no number is not replaced by a
            // later one, and the start size stays.
            tsSeen = true;
            const std::int64_t n = Number(value, ok);
            if (ok) {
                index.totalBytes = n;
                index.hasTotal = true;
            }
        } else if (SameNoCase(section, "MD") && SameNoCase(key, "Cnt") && !cntSeen) {
            cntSeen = true;
            index.count = CountValue(value);
        } else if (SameNoCase(key, "IP")) {
            const std::int32_t n = SectionNumber(section);
            // Only the name the index writes, and its first IP, as the profile reader finds it.
            if (n > 0 && !seen.count(n)) {
                seen.insert(n);
                sections.emplace_back(n, IndexPathKey(value));
            }
        }
    });
    // A section beyond the count was left by an adding that did not finish; the next one
    // takes its place.
    for (const auto& [n, path] : sections)
        if (n >= 1 && n <= index.count) index.paths.insert(path);
    return index;
}

MedDiskListing ReadMedDiskListing(std::string_view content) {
    MedDiskListing listing;
    bool cntSeen = false;
    // Keyed by number, so the order of sections in the file does not matter, and parts of a
    // section that appears twice are merged.
    std::map<std::int32_t, std::pair<MedDiskItem, std::set<std::string>>> sections;
    platform::ini::ForEachKey(content, [&](std::string_view section, std::string_view key, std::string_view value) {
        if (SameNoCase(section, "MD") && SameNoCase(key, "Cnt")) {
            if (!cntSeen) listing.count = CountValue(value);
            cntSeen = true;
            return;
        }
        const std::int32_t n = SectionNumber(section);
        if (n == 0) return;
        // The entry is made at the first key, known or not, so a section with only unknown keys
        // still yields an item with empty values.
        auto& [item, keysSeen] = sections[n];
        std::string upperKey(key);
        // Keys are remembered in capitals, so "ip" after "IP" counts as a repeat.
        for (char& ch : upperKey) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        if (!keysSeen.insert(upperKey).second) return;  // the first value of a key counts
        for (auto& [name, field] : MedDiskItemFields(item))
            if (SameNoCase(key, name)) *field = std::string(platform::ini::TrimBlanks(value));
    });
    // With Cnt 5 and the sections Im001, Im002 and Im004, two items are listed, while `count`
    // stays 5.
    for (std::int32_t n = 1; n <= listing.count; ++n) {
        const auto found = sections.find(n);
        if (found == sections.end()) break;
        listing.items.push_back(found->second.first);
    }
    return listing;
}

// The reverse of MedDiskPlace: "TARVIX\001\20240305\10153012" gives "0012024030510153012". Small
// letters in the station come back as capitals, since the place was made with them.
std::string ExamIdOfMedDiskPath(std::string_view pathBelowRoot) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to close the last part. Leading or doubled separators add no
    // empty parts.
    for (std::size_t i = 0; i <= pathBelowRoot.size(); ++i)
        if (i == pathBelowRoot.size() || pathBelowRoot[i] == '\\' || pathBelowRoot[i] == '/') {
            if (i > start) parts.push_back(pathBelowRoot.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() < 3) return {};
    // Counted from the end, so any folders in front of the station do not matter.
    const std::string_view station = parts[parts.size() - 3], day = parts[parts.size() - 2];
    std::string_view time = parts.back();
    // Cuts the extension, so the preview "10153012.gif" names the same examination as the DICOM
    // file.
    time = time.substr(0, time.find('.'));
    if (station.size() < 3) return {};
    std::string id = std::string(station.substr(station.size() - 3)) + std::string(day) + std::string(time);
    // The parts are not measured one by one; only the joined length and the characters are
    // checked.
    if (id.size() != examstore::kExamIdLength) return {};
    for (const char ch : id)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return {};
    return id;
}

}  // namespace dicom
