/*
 * Reads the file that says which examinations and projections each spot of the body map offers,
 * and converts between its texts, numbers and menu captions. ReadOrganView sorts the entries into
 * sections by spot number; the other functions work on those texts and keep no state. A menu value
 * is two digits, a separator and two digits, and SpotsOffering searches for exactly that form with
 * "_" between. Bad input gives defaults or empty results, not errors.
 */
#include "workstation/datacard/organ_view.h"

#include <algorithm>
#include <cctype>

#include "core/control_text.h"
#include "core/utf8_chars.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "workstation/datacard/field_checks.h"

namespace datacard {
namespace {

// ZeroPad takes a 16-bit number; the caller here passes 0 to 99, checked beforehand.
std::string Two(int n) { return core::ZeroPad(static_cast<std::int16_t>(n), 2); }

// The range is tested on the double before conversion, so a huge number is refused rather than
// narrowed. A fraction above the limit is refused too: 9.4 fails for a maximum of 9.
std::optional<int> NumberIn(std::string_view text, int min, int max) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    const std::optional<double> v = platform::ParseNumber(text);
    if (!v || *v < min || *v > max) return std::nullopt;
    return WholeNumberOrZero(text);
}

std::string Trimmed(std::string_view s) { return core::TrimAtControl(s); }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Compared byte by byte. The casts are needed because tolower is undefined for negative char
    // values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// "Organ" and two digits (any letter case): the section's number.
std::optional<int> SectionNumber(std::string_view name) {
    // The length is tested first, which keeps the indexing below inside the text; "organ07" gives
    // 7, "Organ7" and "Organ123" give nothing.
    if (name.size() != 7 || !SameName(name.substr(0, 5), "Organ") || !std::isdigit((unsigned char)name[5]) ||
        !std::isdigit((unsigned char)name[6]))
        return std::nullopt;
    return (name[5] - '0') * 10 + (name[6] - '0');
}

// Visible 0, Number 1, Menu0 … Menu5 2 … 7.
std::optional<int> KeySlot(std::string_view key) {
    if (SameName(key, "Visible")) return 0;
    if (SameName(key, "Number")) return 1;
    if (key.size() == 5 && SameName(key.substr(0, 4), "Menu") && key[4] >= '0' && key[4] < '0' + kSpotMenuItems)
        return 2 + (key[4] - '0');
    return std::nullopt;
}

}  // namespace

// When the file cannot be read, present stays false and the sections keep their defaults.
OrganViewFile ReadOrganView(const std::string& path, platform::CodePage cp) {
    OrganViewFile out;
    const std::optional<platform::ProfileFile> f = platform::ProfileFile::Read(path, cp);
    if (!f) return out;
    out.present = true;
    // One pass over the file's keys; the first of duplicate keys is the one read.
    std::array<std::array<bool, 2 + kSpotMenuItems>, kSpotSections> seen{};
    for (const platform::ProfileFile::Entry& e : f->Entries()) {
        const std::optional<int> n = SectionNumber(e.section);
        const std::optional<int> k = n ? KeySlot(e.key) : std::nullopt;
        // k is empty whenever n is, so testing k alone protects both dereferences.
        if (!k || seen[std::size_t(*n)][std::size_t(*k)]) continue;
        // Marked whatever the value, so an empty first key still wins over a filled duplicate.
        seen[std::size_t(*n)][std::size_t(*k)] = true;
        OrganViewSection& s = out.sections[std::size_t(*n)];
        // Slot 5, for example, is Menu3 and goes to Menu[3].
        std::string& slot = *k == 0 ? s.Visible : *k == 1 ? s.Number : s.Menu[std::size_t(*k - 2)];
        slot = core::TrimAtControl(e.value);
    }
    return out;
}

int SpotMenuCountOf(std::string_view number) {
    if (!platform::IsNumeric(number)) return 0;
    const std::optional<double> v = platform::ParseNumber(number);
    if (!v || *v < 1) return 0;
    // Large values are answered before the conversion to int, so "99999999999" gives the full
    // menu.
    if (*v > kSpotMenuItems) return kSpotMenuItems;
    return std::clamp(WholeNumberOrZero(number), 0, kSpotMenuItems);
}

std::pair<std::string, std::string> MenuPairTexts(std::string_view value) {
    const std::vector<std::string_view> chars = core::SplitUtf8Chars(value);
    // Counted in characters, the third being skipped unread: "12_03" gives "12" and "03". The
    // pairs are not checked to be digits.
    if (chars.size() != 5) return {"00", "00"};
    return {std::string(chars[0]) + std::string(chars[1]), std::string(chars[3]) + std::string(chars[4])};
}

std::string СоздатьCaption(std::string_view exam, std::string_view projection,
                           const std::vector<std::string>& examCaptions,
                           const std::vector<std::string>& projectionCaptions) {
    auto caption = [](const std::vector<std::string>& list, int i) {
        return i >= 0 && std::size_t(i) < list.size() ? Trimmed(list[std::size_t(i)]) : std::string();
    };
    // Both numbers must be valid or both fall back to entry 0; "12" and "03" give examination 12
    // and projection 3. A valid number past the end of its list gives an empty part, the "/"
    // staying.
    const std::optional<int> e = NumberIn(exam, 0, 99), p = NumberIn(projection, 0, 9);
    if (e && p) return caption(examCaptions, *e) + "/" + caption(projectionCaptions, *p);
    return caption(examCaptions, 0) + "/" + caption(projectionCaptions, 0);
}

// Splits at the first "/", as its counterpart below does: "A/B/C" gives "A" here and "B/C" there.
// A slash inside an examination's caption would therefore move the split.
std::string НайтиОрганИзCaptionMenu(std::string_view caption) {
    const std::size_t at = caption.find('/');
    return at == std::string_view::npos ? std::string() : std::string(caption.substr(0, at));
}

std::string НайтиПроекциюИзCaptionMenu(std::string_view caption) {
    const std::size_t at = caption.find('/');
    return at == std::string_view::npos ? std::string() : std::string(caption.substr(at + 1));
}

std::vector<int> SpotsOffering(const OrganViewFile& file, int exam, int projection) {
    std::vector<int> out;
    if (exam < 0 || exam > 99 || projection < 0 || projection > 99) return out;
    // Compared as text, so examination 5 with projection 1 matches "05_01" but not "5_1".
    const std::string wanted = Two(exam) + "_" + Two(projection);
    for (int n = 0; n < kSpotSections; ++n) {
        for (const std::string& value : file.sections[std::size_t(n)].Menu) {
            if (value != wanted) continue;
            // Sections from kSpotCount on have no spot on the map, and n only grows, so the search
            // can end here.
            if (n >= kSpotCount) return out;
            out.push_back(n);
            // One match is enough; without the break a spot offering the same pair twice would be
            // listed twice.
            break;
        }
    }
    return out;
}

}  // namespace datacard
