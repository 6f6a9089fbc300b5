#pragma once
// Named values inside an Ixo header ([Other] PatExam, [Blinds] Blind1..4, [Preprocessing]
// Rotate, the view values ...). Layout, from byte 32 of the header:
//
//   32..35  "ITAG"
//   36..39  N, the bytes of the entries that follow (little-endian 32-bit)
//   40..    entries, each: kind (1 = 32-bit number, 2 = text), section length, key length,
//           0, value length (16-bit), then the section, key and value bytes; a number is
//           4 bytes little-endian, a text its single-byte characters without terminator.
//
// A header that is all zero from byte 32 holds no values and takes new ones. Anything
// else there is a layout we do not know: it is read as holding nothing and never
// overwritten. Section and key names compare without regard to ASCII letter case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ixo {

inline constexpr std::size_t kTagsAt = 32;
inline constexpr std::size_t kTagEntriesAt = 40;

class TagStore {
  public:
    enum Kind : std::uint8_t { kNumber = 1, kText = 2 };

    // nullopt when the bytes after the fixed fields are not a store of ours.
    static std::optional<TagStore> Parse(std::string_view header);

    std::optional<std::int32_t> GetNumber(std::string_view section, std::string_view key) const;
    std::optional<std::string> GetText(std::string_view section, std::string_view key) const;
    // False when a name or value is too long for the layout.
    bool SetNumber(std::string_view section, std::string_view key, std::int32_t value);
    bool SetText(std::string_view section, std::string_view key, std::string_view text);

    // The header with this store written in, grown in 512-byte steps when it no longer
    // fits; the length field follows the new length.
    std::string WriteInto(std::string_view header) const;

  private:
    struct Entry {
        Kind kind;
        std::string section, key, value;
    };
    const Entry* Find(std::string_view section, std::string_view key) const;
    bool Set(Kind kind, std::string_view section, std::string_view key, std::string value);

    std::vector<Entry> entries_;
};

// The view values of IxoSetGravaPrm live in the store under [Grava] Low, High, Mid,
// Resolution; an image has stored view values when Low and High are present.
inline constexpr std::string_view kViewSection = "Grava";

struct ViewValues {
    std::int32_t low = 0, high = 0, mid = 0, resolution = 0;
};
std::optional<ViewValues> ReadView(const TagStore& store);
void WriteView(TagStore& store, const ViewValues& v);
bool IsViewKey(std::string_view section, std::string_view key);

}  // namespace platform::ixo
