/*
 * Walks the bytes of a data set by recursive descent, keeping nothing but a position. Elements
 * reads a header and steps over the value; a sequence goes to Items, which calls Elements for the
 * content of its items, and encapsulated pixels go to Fragments. The position is passed by
 * reference and moves forward, while each level gets an end that its content may not pass. The
 * first false ends the whole walk.
 */
#include "platform/dicom/declared_lengths.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctag.h>

#include <cstdint>

namespace platform::dicom {

namespace {

constexpr std::uint32_t kUndefined = 0xFFFFFFFF;
constexpr std::uint16_t kItemGroup = 0xFFFE;
constexpr std::uint16_t kItem = 0xE000, kItemEnd = 0xE00D, kSequenceEnd = 0xE0DD;
// Bounds the recursion, and with it the stack. A sequence and the content of its items count one
// level each, so 16 sequences inside one another reach level 32 and a 17th is refused.
constexpr int kMaxDepth = 32;

class Walk {
  public:
    explicit Walk(std::string_view bytes) : b_(bytes) {}

    // Elements from `pos` up to `end`, or, when `until` is given, up to that delimiter
    // (which is consumed). False at the first length that does not fit.
    bool Elements(std::size_t& pos, std::size_t end, std::uint16_t until, bool explicitVr, int depth) {
        if (depth > kMaxDepth) return false;
        // With a delimiter awaited, reaching the end is no way out: the next Tag fails there, so a
        // missing delimiter gives false.
        while (until != 0 || pos < end) {
            std::uint16_t group = 0, element = 0;
            if (!Tag(pos, end, group, element)) return false;
            // Items and delimiters carry no VR even in explicit VR, so their 4-byte length follows
            // the tag directly.
            if (group == kItemGroup) {
                std::uint32_t length = 0;
                if (!U32(pos + 4, end, length)) return false;
                pos += 8;
                if (element == until && until != 0) return length == 0;
                return false;  // an item or delimiter where an element belongs
            }
            std::uint32_t length = 0;
            bool sequence = false, unknown = false, fragments = false;
            if (explicitVr) {
                if (pos + 6 > end) return false;
                const char vr[2] = {b_[pos + 4], b_[pos + 5]};
                // A VR of other than two capitals is read by guesswork, never sent by a sound peer.
                const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
                if (!capital(vr[0]) || !capital(vr[1])) return false;
                const auto is = [&](const char* v) { return vr[0] == v[0] && vr[1] == v[1]; };
                sequence = is("SQ");
                unknown = is("UN");
                fragments = is("OB") || is("OW");
                // Only these have a 2-byte length; any other VR, also one no standard names,
                // is read with a 4-byte length (as DCMTK reads it).
                bool shortForm = false;
                for (const char* v : {"AE", "AS", "AT", "CS", "DA", "DS", "DT", "FL", "FD", "IS", "LO", "LT", "PN",
                                      "SH", "SL", "SS", "ST", "TM", "UI", "UL", "US"})
                    shortForm = shortForm || is(v);
                // The long form has two reserved bytes after the VR, then a 4-byte length: 12
                // bytes of header. The short form has its 2-byte length right after the VR: 8
                // bytes.
                if (!shortForm) {
                    if (!U32(pos + 8, end, length)) return false;
                    pos += 12;
                } else {
                    std::uint16_t shortLength = 0;
                    if (!U16(pos + 6, end, shortLength)) return false;
                    length = shortLength;
                    pos += 8;
                }
            } else {
                if (!U32(pos + 4, end, length)) return false;
                pos += 8;
                // Implicit VR does not state the type, so the DCMTK dictionary has to tell whether
                // the value is a sequence to descend into.
                sequence = DcmTag(group, element).getEVR() == EVR_SQ;
            }
            if (length == kUndefined) {
                // Implicit VR: an element of undefined length can only be a sequence.
                if (!explicitVr || sequence) {
                    if (!Items(pos, end, kUndefined, explicitVr, depth + 1)) return false;
                } else if (unknown) {
                    // A UN value of undefined length holds items in implicit VR, even within an
                    // explicit VR data set.
                    if (!Items(pos, end, kUndefined, false, depth + 1)) return false;
                } else if (fragments) {
                    if (!Fragments(pos, end)) return false;
                } else {
                    return false;
                }
                continue;
            }
            // Comparing with what is left avoids a sum that could wrap. The header reads above
            // ensure pos is not past end: at pos 20 with end 30, length 10 fits and 11 does not.
            if (length > end - pos) return false;
            const std::size_t valueEnd = pos + length;
            // The sequence's own end becomes the limit for its items, so an inner length cannot
            // reach into the element that follows.
            if (sequence && !Items(pos, valueEnd, length, explicitVr, depth + 1)) return false;
            pos = valueEnd;
        }
        return pos == end || until != 0;
    }

  private:
    // The items of a sequence, to its end or its delimiter.
    bool Items(std::size_t& pos, std::size_t end, std::uint32_t length, bool explicitVr, int depth) {
        if (depth > kMaxDepth) return false;
        while (length != kUndefined ? pos < end : true) {
            std::uint16_t group = 0, element = 0;
            std::uint32_t itemLength = 0;
            if (!Tag(pos, end, group, element) || !U32(pos + 4, end, itemLength)) return false;
            pos += 8;
            if (group != kItemGroup) return false;
            // A sequence delimiter is valid only where the length was undefined; in a sequence of
            // known length it fails the item test below.
            if (element == kSequenceEnd && length == kUndefined) return itemLength == 0;
            if (element != kItem) return false;
            if (itemLength == kUndefined) {
                if (!Elements(pos, end, kItemEnd, explicitVr, depth + 1)) return false;
                continue;
            }
            if (itemLength > end - pos) return false;
            const std::size_t itemEnd = pos + itemLength;
            // Without a delimiter to look for, Elements must stop exactly at itemEnd, which also
            // moves pos to the next item.
            if (!Elements(pos, itemEnd, 0, explicitVr, depth + 1)) return false;
        }
        return pos == end;
    }

    // Encapsulated pixel fragments: items of raw bytes up to the sequence delimiter.
    bool Fragments(std::size_t& pos, std::size_t end) {
        for (;;) {
            std::uint16_t group = 0, element = 0;
            std::uint32_t length = 0;
            if (!Tag(pos, end, group, element) || !U32(pos + 4, end, length)) return false;
            pos += 8;
            if (group != kItemGroup) return false;
            if (element == kSequenceEnd) return length == 0;
            // Fragments are raw bytes with nothing inside to mark their end, so an undefined
            // length is refused here.
            if (element != kItem || length == kUndefined || length > end - pos) return false;
            pos += length;
        }
    }

    bool Tag(std::size_t pos, std::size_t end, std::uint16_t& group, std::uint16_t& element) const {
        return U16(pos, end, group) && U16(pos + 2, end, element);
    }
    bool U16(std::size_t pos, std::size_t end, std::uint16_t& v) const {
        if (pos + 2 > end) return false;
        // Bytes are made unsigned first; where char is signed, 0xFE would otherwise extend into
        // the high bits. Bytes FE FF give 0xFFFE.
        v = std::uint16_t(std::uint8_t(b_[pos]) | std::uint8_t(b_[pos + 1]) << 8);
        return true;
    }
    bool U32(std::size_t pos, std::size_t end, std::uint32_t& v) const {
        if (pos + 4 > end) return false;
        v = 0;
        // Starts at the last byte, the most significant one: 10 27 00 00 gives 0x2710, or 10000.
        for (int k = 3; k >= 0; --k) v = v << 8 | std::uint8_t(b_[pos + std::size_t(k)]);
        return true;
    }

    std::string_view b_;
};

}  // namespace

// Empty input is accepted: the loop does not start and the position already equals the end.
bool DeclaredLengthsFit(std::string_view bytes, bool explicitVr) {
    Walk walk(bytes);
    std::size_t pos = 0;
    return walk.Elements(pos, bytes.size(), 0, explicitVr, 0);
}

}  // namespace platform::dicom
