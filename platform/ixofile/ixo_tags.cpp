/*
 * Reads typed tags out of a header's tag area into a list of entries, answers lookups on that
 * list, and writes it back into a header. Parse builds the store, the getters go through Find, the
 * setters through Set, and WriteInto lays the entries out in the byte form Parse reads. Changes
 * live only in the store until WriteInto returns a new header string. The view functions at the
 * end keep a display window as four number tags in one section.
 */
#include "platform/ixofile/ixo_tags.h"

#include <algorithm>

#include "platform/ixofile/ixo_format.h"

namespace platform::ixo {

namespace {

constexpr std::string_view kMagic = "ITAG";
constexpr std::size_t kEntryHead = 6;

// Folds only A to Z, so the result doesn't depend on the locale; bytes above 127 must match
// exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Callers pass zero-terminated names and texts: what follows a zero is not part of them.
std::string_view CutAtZero(std::string_view s) { return s.substr(0, std::min(s.find('\0'), s.size())); }

}  // namespace

std::optional<TagStore> TagStore::Parse(std::string_view header) {
    TagStore store;
    if (header.size() <= kTagsAt) return store;
    const std::string_view area = header.substr(kTagsAt);
    if (area.substr(0, 4) != kMagic) {
        // An area of nothing but zeros means no tags and gives an empty store; other bytes without
        // the magic are an error.
        if (std::all_of(area.begin(), area.end(), [](char c) { return c == '\0'; })) return store;
        return std::nullopt;
    }
    if (header.size() < kTagEntriesAt) return std::nullopt;
    const std::size_t n = GetU32(header, kTagsAt + 4);
    // The size check above keeps this subtraction from wrapping below zero.
    if (n > header.size() - kTagEntriesAt) return std::nullopt;
    std::string_view rest = header.substr(kTagEntriesAt, n);
    while (!rest.empty()) {
        if (rest.size() < kEntryHead) return std::nullopt;
        const auto* h = reinterpret_cast<const unsigned char*>(rest.data());
        // Lengths are read as unsigned bytes, the value's low byte first: 0x2C then 0x01 gives
        // 300. Byte 3 is not looked at.
        const std::size_t sectionLen = h[1], keyLen = h[2], valueLen = h[4] | std::size_t(h[5]) << 8;
        // A section of 4, a key of 3 and a number make 6 + 4 + 3 + 4 = 17 bytes. The total must
        // fit in what is left before any part is cut out.
        const std::size_t total = kEntryHead + sectionLen + keyLen + valueLen;
        if ((h[0] != kNumber && h[0] != kText) || total > rest.size()) return std::nullopt;
        // GetNumber reads the value without checking its size, so it relies on this.
        if (h[0] == kNumber && valueLen != 4) return std::nullopt;
        Entry e{Kind(h[0]), std::string(rest.substr(kEntryHead, sectionLen)),
                std::string(rest.substr(kEntryHead + sectionLen, keyLen)),
                std::string(rest.substr(kEntryHead + sectionLen + keyLen, valueLen))};
        store.entries_.push_back(std::move(e));
        rest.remove_prefix(total);
    }
    return store;
}

// Parse keeps repeated names, and the first match wins here as in Set. The pointer goes stale once
// an entry is added.
const TagStore::Entry* TagStore::Find(std::string_view section, std::string_view key) const {
    section = CutAtZero(section);
    key = CutAtZero(key);
    for (const Entry& e : entries_)
        if (SameName(e.section, section) && SameName(e.key, key)) return &e;
    return nullptr;
}

std::optional<std::int32_t> TagStore::GetNumber(std::string_view section, std::string_view key) const {
    const Entry* e = Find(section, key);
    if (!e || e->kind != kNumber) return std::nullopt;
    return std::int32_t(GetU32(e->value, 0));
}

std::optional<std::string> TagStore::GetText(std::string_view section, std::string_view key) const {
    const Entry* e = Find(section, key);
    if (!e || e->kind != kText) return std::nullopt;
    return e->value;
}

bool TagStore::Set(Kind kind, std::string_view section, std::string_view key, std::string value) {
    section = CutAtZero(section);
    key = CutAtZero(key);
    // These limits are what the one-byte name lengths and the two-byte value length can hold when
    // WriteInto stores them.
    if (section.empty() || key.empty() || section.size() > 255 || key.size() > 255 || value.size() > 0xFFFF)
        return false;
    for (Entry& e : entries_) {
        if (SameName(e.section, section) && SameName(e.key, key)) {
            // The kind changes along with the value, so a text set over a number is no longer
            // found by GetNumber. The entry keeps its place and the spelling of its names.
            e.kind = kind;
            e.value = std::move(value);
            return true;
        }
    }
    entries_.push_back(Entry{kind, std::string(section), std::string(key), std::move(value)});
    return true;
}

bool TagStore::SetNumber(std::string_view section, std::string_view key, std::int32_t value) {
    std::string bytes;
    PutU32(bytes, 0, std::uint32_t(value));
    return Set(kNumber, section, key, std::move(bytes));
}

bool TagStore::SetText(std::string_view section, std::string_view key, std::string_view text) {
    return Set(kText, section, key, std::string(CutAtZero(text)));
}

std::string TagStore::WriteInto(std::string_view header) const {
    std::string entries;
    for (const Entry& e : entries_) {
        entries += char(e.kind);
        entries += char(e.section.size());
        entries += char(e.key.size());
        entries += '\0';
        entries += char(e.value.size() & 0xFF);
        entries += char(e.value.size() >> 8);
        entries += e.section;
        entries += e.key;
        entries += e.value;
    }
    // Starts from the larger of the two sizes and only grows, so the resize below never cuts the
    // given header.
    std::size_t length = std::max(header.size(), kMinHeader);
    while (length < kTagEntriesAt + entries.size()) length += kHeaderStep;

    std::string out(header);
    out.resize(length, '\0');
    // Clears the old tags first, so that no remains of a longer list follow the new one. With no
    // entries the area stays zero, which Parse takes as an empty store.
    std::fill(out.begin() + kTagsAt, out.end(), '\0');
    if (!entries_.empty()) {
        out.replace(kTagsAt, 4, kMagic);
        PutU32(out, kTagsAt + 4, std::uint32_t(entries.size()));
        out.replace(kTagEntriesAt, entries.size(), entries);
    }
    // The header carries its own total length at offset 8, which has to follow any growth.
    PutU32(out, 8, std::uint32_t(length));
    return out;
}

std::optional<ViewValues> ReadView(const TagStore& store) {
    const auto low = store.GetNumber(kViewSection, "Low");
    const auto high = store.GetNumber(kViewSection, "High");
    // A window needs both ends; a missing Mid or Resolution just becomes 0. A tag of the text kind
    // counts as missing.
    if (!low || !high) return std::nullopt;
    return ViewValues{*low, *high, store.GetNumber(kViewSection, "Mid").value_or(0),
                      store.GetNumber(kViewSection, "Resolution").value_or(0)};
}

void WriteView(TagStore& store, const ViewValues& v) {
    store.SetNumber(kViewSection, "Low", v.low);
    store.SetNumber(kViewSection, "High", v.high);
    store.SetNumber(kViewSection, "Mid", v.mid);
    store.SetNumber(kViewSection, "Resolution", v.resolution);
}

// Compares names by the same rules as Find, so any spelling that would reach a view tag is
// recognised.
bool IsViewKey(std::string_view section, std::string_view key) {
    key = CutAtZero(key);
    return SameName(CutAtZero(section), kViewSection) &&
           (SameName(key, "Low") || SameName(key, "High") || SameName(key, "Mid") ||
            SameName(key, "Resolution"));
}

}  // namespace platform::ixo
