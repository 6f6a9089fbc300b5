// A worklist answer's bytes as they come from a peer: lengths that reach beyond the bytes
// are refused before anything is read, and texts are read in the declared set, or in the
// configured one when the answer declares none.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <gtest/gtest.h>

#include "platform/dicom/declared_lengths.h"
#include "platform/dicom/worklist_answer.h"

namespace platform::dicom {
namespace {

// The braces build a string of exactly two bytes, zeros included: Le16(10) is 0A 00.
std::string Le16(unsigned v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
// Group and element are written as two separate 16-bit numbers, group first. Le32 of the combined
// tag would put the element first.
std::string Tag(unsigned group, unsigned element) { return Le16(group) + Le16(element); }

// A real answer: a name, and the scheduled step sequence with its item.
std::string AnswerOf(bool explicitVr) {
    DcmDataset set;
    set.putAndInsertString(DCM_PatientName, "Smith^John");
    DcmItem* step = nullptr;
    // Item number -2 makes DCMTK append a new item; the data set owns it, and `step` merely points
    // into it.
    set.findOrCreateSequenceItem(DCM_ScheduledProcedureStepSequence, step, -2);
    step->putAndInsertString(DCM_Modality, "CR");
    const E_TransferSyntax ts = explicitVr ? EXS_LittleEndianExplicit : EXS_LittleEndianImplicit;
    // DCMTK keeps its progress in the objects while writing, so write() has to stand between
    // transferInit() and transferEnd().
    set.transferInit();
    // The stream writes straight into this string, so the string must be large enough beforehand;
    // the 64 bytes are spare room.
    std::string bytes(set.calcElementLength(ts, EET_UndefinedLength) + 64, '\0');
    DcmOutputBufferStream out(bytes.data(), offile_off_t(bytes.size()));
    set.write(out, ts, EET_UndefinedLength, nullptr);
    set.transferEnd();
    void* written = nullptr;
    offile_off_t size = 0;
    out.flushBuffer(written, size);
    // Cuts the unused zeros off the end, which would otherwise be walked as further elements.
    bytes.resize(std::size_t(size));
    return bytes;
}

// The nested cases have enough bytes in some enclosing part, so checking against the end of the
// buffer alone would not do. A sequence of 8 bytes has room for an item's header and nothing more,
// yet its item declares 100, and 100 bytes do follow. The item of 10 bytes holds an 8-byte header
// and "CR", while that element declares 200.
TEST(DeclaredLengths, LengthsBeyondTheBytesAreRefusedBeforeReading) {
    const std::string name = Tag(0x0010, 0x0010) + "PN" + Le16(10) + "Smith^John";
    const std::string step = Tag(0x0040, 0x0100) + "SQ" + Le16(0);
    struct Case {
        const char* what;
        std::string bytes;
        bool fits;
    } cases[] = {
        {"a whole element", name, true},
        {"nothing", "", true},
        // 13 bytes that declare a value of 4 GB.
        {"four gigabytes declared", Tag(0x0010, 0x0010) + "UN" + Le16(0) + Le32(0xFFFFFFF0) + "A", false},
        // A VR no standard names has a 4-byte length.
        {"four gigabytes behind an unknown VR", Tag(0x0010, 0x0001) + "AM" + Le16(0) + Le32(0xFFFDFFC0) + "AB", false},
        {"a VR that is no VR", Tag(0x006C, 0x0050) + std::string(2, '\0') + Le16(0) + Le32(0), false},
        {"a short value cut off", Tag(0x0010, 0x0010) + "PN" + Le16(10) + "Smith", false},
        {"a header cut off", name + Tag(0x0010, 0x0020) + "L", false},
        {"an item longer than its sequence",
         step + Le32(8) + Tag(0xFFFE, 0xE000) + Le32(100) + std::string(100, '\0'), false},
        {"an element longer than its item",
         step + Le32(18) + Tag(0xFFFE, 0xE000) + Le32(10) + Tag(0x0008, 0x0060) + "CS" + Le16(200) + "CR", false},
        {"a sequence that never ends", step + Le32(0xFFFFFFFF) + Tag(0xFFFE, 0xE000) + Le32(0xFFFFFFFF), false},
        {"an item delimiter at the top", Tag(0xFFFE, 0xE00D) + Le32(0), false},
        {"our own answer, explicit VR", AnswerOf(true), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeclaredLengthsFit(c.bytes, true), c.fits) << c.what;
        DcmDataset answer;
        // Bytes that do not fit must be refused by the reader as well, not just by the check. For
        // those that fit, this loop tests the check alone.
        if (!c.fits) {
            EXPECT_FALSE(AnswerFromBytes(c.bytes, answer)) << c.what;
        }
    }
    // Implicit VR: the sequence known from the dictionary, its items walked.
    const std::string implicitAnswer = AnswerOf(false);
    EXPECT_TRUE(DeclaredLengthsFit(implicitAnswer, false));
    DcmDataset answer;
    ASSERT_TRUE(AnswerFromBytes(implicitAnswer, answer, false));
    // The modality stands inside the sequence's item, so finding it shows that the item was read
    // too.
    EXPECT_EQ(WorklistRowFromAnswer(answer)[17], "CR");
    // Implicit VR has no VR field: the 4-byte length follows the tag directly.
    EXPECT_FALSE(DeclaredLengthsFit(Tag(0x0010, 0x0010) + Le32(0xFFFFFFF0) + "A", false));
}

// A declared set wins over the configured one. With none declared, bytes that form whole UTF-8 are
// read as such, and the configured set serves for the rest: B8, the first byte of the Cyrillic
// name, cannot begin a UTF-8 character. In "A\xC3" the C3 opens a two-byte character that never
// ends and becomes "?".
TEST(WorklistAnswer, TextsInTheDeclaredOrElseTheConfiguredSet) {
    const std::string cyrillic = "\xB8\xD2\xD0\xDD\xDE\xD2^\xBF\xF1\xE2\xE0";  // Иванов^Пётр in ISO 8859-5
    struct Case {
        const char* what;
        const char* declared;  // nullptr: no (0008,0005)
        std::string name;
        CharacterSet configured;
        std::string row;
    } cases[] = {
        {"ISO 8859-5, none declared, configured ISO_IR 144", nullptr, cyrillic, CharacterSet::Cyrillic,
         "Иванов^Пётр"},
        {"ISO 8859-5 declared, configured Latin-1", "ISO_IR 144", cyrillic, CharacterSet::Latin1, "Иванов^Пётр"},
        {"Latin-1, none declared", nullptr, "M\xFCller^Hans", CharacterSet::Latin1, "Müller^Hans"},
        {"whole UTF-8, none declared, configured ISO_IR 144", nullptr, "Орлова^Вера", CharacterSet::Cyrillic,
         "Орлова^Вера"},
        {"UTF-8 declared", "ISO_IR 192", "O'Brien^Seán", CharacterSet::Latin1, "O'Brien^Seán"},
        {"broken UTF-8 declared", "ISO_IR 192", "A\xC3", CharacterSet::Latin1, "A?"},
    };
    for (const Case& c : cases) {
        DcmDataset answer;
        // A null pointer leaves the element out altogether, which is the case of an answer that
        // declares no set.
        if (c.declared) answer.putAndInsertString(DCM_SpecificCharacterSet, c.declared);
        answer.putAndInsertOFStringArray(DCM_PatientName, OFString(c.name.data(), c.name.size()));
        EXPECT_EQ(WorklistRowFromAnswer(answer, c.configured)[2], c.row) << c.what;
    }
}

}  // namespace
}  // namespace platform::dicom
