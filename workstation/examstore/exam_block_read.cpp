/*
 * Decodes the fixed-position text of an image header block into an examination record. Both public
 * readers go through FromBlock, which cuts the text up with Block: one passes the store, so
 * numbers are held to the limits and dictionary counts, the other passes none and then copies
 * chosen fields into a fresh record. A value that fails its check turns into 0, blank or a default
 * and the rest is still read, so callers get no error. TakeDateAndTimeFromId is a separate step
 * for the caller once ExamId is set.
 */
#include "workstation/examstore/exam_block_read.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/text_helpers.h"
#include "core/utf8_chars.h"
#include "platform/sys/numtext.h"
#include "workstation/examstore/match_keys.h"

namespace examstore {

namespace {

// Positions count characters, not bytes, so a Cyrillic letter of two UTF-8 bytes still takes one
// position.
class Block {
  public:
    explicit Block(std::string_view text) : chars_(core::SplitUtf8Chars(text)) {}
    // Characters `from` … `from` + `length` − 1, counted from 1; beyond the end reads as empty.
    std::string Field(std::size_t from, std::size_t length) const {
        std::string out;
        // `from` must be at least 1, because the unsigned from − 1 wraps at 0. Field(4, 2) takes
        // indexes 3 and 4; a block ending inside a field gives the part that is there.
        for (std::size_t i = from - 1; i < from - 1 + length && i < chars_.size(); ++i) out += chars_[i];
        return out;
    }
    // The field's whole number (rounded), when it reads as a number.
    std::optional<std::int64_t> Number(std::size_t from, std::size_t length) const {
        return platform::ParseScaled(Field(from, length), 0);
    }
    // The number when it lies in lo … hi, else 0.
    std::int32_t InRange(std::size_t from, std::size_t length, std::int64_t lo, std::int64_t hi) const {
        std::optional<std::int64_t> n = Number(from, length);
        // Out of range gives 0 and not the nearest limit, even where 0 is itself outside the
        // range: a kV of 0200 against 40 … 150 becomes 0.
        return n && *n >= lo && *n <= hi ? std::int32_t(*n) : 0;
    }
    // The characters as they stand when their number lies in lo … hi, else blank.
    std::string TextInRange(std::size_t from, std::size_t length, std::int64_t lo, std::int64_t hi) const {
        std::optional<std::int64_t> n = Number(from, length);
        // Keeps the spelling of the block, so day "07" stays "07" and is not rebuilt from the
        // number 7.
        return FixedWidth(n && *n >= lo && *n <= hi ? Field(from, length) : "", length);
    }
    // A code of a dictionary in memory: valid from 0 to below its count.
    std::int32_t Code(std::size_t from, std::size_t length, std::int32_t count) const {
        // With 12 entries, codes 0 to 11 pass. A refused code becomes 0, which is the unknown
        // entry, so the record never points past the list.
        return count > 0 ? InRange(from, length, 0, std::int64_t(count) - 1) : 0;
    }

  private:
    // Views into the caller's text, which has to outlive the Block.
    std::vector<std::string_view> chars_;
};

}  // namespace

namespace {

// `store` null: a list rebuilt away from the book, whose numbers and codes are taken as
// they read.
ExamRecord FromBlock(std::string_view text, const ExamStore* store, const BlockLimits& limits, BlockUse use) {
    const Block b(text);
    // Without a store `count` is ignored, which is why the calls below may pass 0 for it.
    const auto code = [&](std::size_t from, std::size_t length, std::int32_t count) {
        return store ? b.Code(from, length, count) : b.InRange(from, length, INT32_MIN, INT32_MAX);
    };
    const auto number = [&](std::size_t from, std::size_t length, std::int32_t top) {
        // Here `top` itself is allowed, unlike the count of a dictionary: captions are numbered
        // from 1, so with 40 projections 40 passes and 41 becomes 0.
        return store ? b.InRange(from, length, 0, top) : b.InRange(from, length, INT32_MIN, INT32_MAX);
    };
    ExamRecord r = BlankExamRecord();
    r.organNumber = number(1, 3, limits.ExamCaptionCount);
    r.projectionNumber = number(4, 2, limits.ProjectionCount);
    r.kv = b.InRange(6, 4, 40, 150);
    r.mas = b.InRange(10, 4, 0, 5009);
    // Older blocks leave the flag out; only an explicit 0 means whole mAs.
    const std::optional<std::int64_t> tenths = b.Number(14, 1);
    r.masTenths = tenths && (*tenths == 0 || *tenths == 1) ? std::int32_t(*tenths) : 1;
    r.radiographerCode = code(15, 4, store ? store->LabCount : 0);
    r.surname = FixedWidth(b.Field(19, 30), 30);
    r.firstName = FixedWidth(b.Field(49, 30), 30);
    r.secondName = FixedWidth(b.Field(79, 30), 30);
    r.birthDay = b.TextInRange(109, 2, 1, 31);
    r.birthMonth = b.TextInRange(111, 2, 1, 12);
    // An append needs limits.currentYear filled in: at its default 0 no year fits the range and
    // the birth year comes out blank.
    r.birthYear = b.TextInRange(113, 4, 1900, use == BlockUse::Append ? limits.currentYear : INT32_MAX);
    r.sex = std::uint8_t(b.InRange(117, 1, 0, 2));
    r.referringCode = code(118, 4, store ? store->DepInCount : 0);
    r.supposedDiagCode = code(122, 5, store ? store->DiagCount : 0);
    r.referredToCode = code(127, 4, store ? store->DepOutCount : 0);
    r.finalDiagCode = code(131, 5, store ? store->DiagCount : 0);
    r.diagDate = FixedWidth(b.Field(136, 8), 8);
    r.diagTime = FixedWidth(b.Field(144, 4), 4);
    r.physicianCode = code(148, 4, store ? store->PhysCount : 0);
    r.additionalData = FixedWidth(b.Field(152, 10), 10);
    r.historyNumber = FixedWidth(core::NormalizeNumberText(b.Field(162, 10)), 10);
    r.imageNumber = FixedWidth(b.Field(172, 4), 4);
    // Tests three of the image number's four characters, so "012A" still opens the tail. Otherwise
    // these fields keep what BlankExamRecord gave them.
    if (b.Number(172, 3)) {
        r.extraText = FixedWidth(b.Field(176, 4), 4);
        r.contingent = b.InRange(180, 1, 0, 9);
        // The block holds only 20 characters of occupation and of address, so longer texts come
        // back cut, then padded to the record's widths.
        r.occupation = FixedWidth(b.Field(181, 20), 64);
        r.address = FixedWidth(b.Field(201, 20), 80);
        r.telephone = FixedWidth(b.Field(221, 15), 15);
        r.analysisResult = std::uint8_t(b.InRange(236, 1, 0, 5));
    }
    r.imageTaken = 1;
    r.standCode = " ";
    r.endMark = "endp";
    return r;
}

}  // namespace

ExamRecord RecordFromExamHeaderBlock(std::string_view text, const ExamStore& store, const BlockLimits& limits,
                                     BlockUse use) {
    return FromBlock(text, &store, limits, use);
}

ExamRecord RebuiltRecordFromExamHeaderBlock(std::string_view text) {
    // The limits are empty here, so Restore matters: Append would compare birth years with a
    // current year of 0 and blank them.
    const ExamRecord b = FromBlock(text, nullptr, {}, BlockUse::Restore);
    // Only the fields a rebuilt record is made of; every other byte of it stays 0.
    ExamRecord r;
    // A field newly read in FromBlock reaches rebuilt records only when it is copied here too.
    r.organNumber = b.organNumber;
    r.projectionNumber = b.projectionNumber;
    r.kv = b.kv;
    r.mas = b.mas;
    r.masTenths = b.masTenths;
    r.imageTaken = 1;
    r.standCode = " ";
    r.extraText = b.extraText;
    r.radiographerCode = b.radiographerCode;
    r.surname = b.surname;
    r.firstName = b.firstName;
    r.secondName = b.secondName;
    r.birthDay = b.birthDay;
    r.birthMonth = b.birthMonth;
    r.birthYear = b.birthYear;
    r.sex = b.sex;
    r.contingent = b.contingent;
    r.historyNumber = b.historyNumber;
    r.occupation = b.occupation;
    r.address = b.address;
    r.telephone = b.telephone;
    r.referringCode = b.referringCode;
    r.supposedDiagCode = b.supposedDiagCode;
    r.analysisResult = b.analysisResult;
    r.referredToCode = b.referredToCode;
    r.finalDiagCode = b.finalDiagCode;
    r.diagDate = b.diagDate;
    r.diagTime = b.diagTime;
    r.physicianCode = b.physicianCode;
    r.additionalData = b.additionalData;
    r.endMark = "endp";
    return r;
}

void TakeDateAndTimeFromId(ExamRecord& r) {
    const std::string& id = r.ExamId;
    // A short identifier leaves both fields as they were; the guard also keeps substr from
    // throwing on a start past the end.
    if (id.size() < kExamIdLength) return;
    // Reorders year, month, day into day, month, year: 20240315 at offset 3 becomes 15032024. The
    // eight time characters follow at offset 11 unchanged.
    r.xrayDate = id.substr(9, 2) + id.substr(7, 2) + id.substr(3, 4);
    r.xrayTime = id.substr(11, 8);
}

}  // namespace examstore
