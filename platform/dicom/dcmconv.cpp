/*
 * Translates module and index pairs into DICOM tags and collects one CR file in set_. The calls
 * run OpenDICOM, CreateModule, PutElement for that module's attributes, and CloseDICOM, which
 * completes and writes the file; CreateImage may come anywhere between opening and closing. A file
 * counts as open while set_ holds a value, and module_ selects the table PutElement looks in, 0
 * meaning none chosen yet. Opening and closing both reset the two.
 */
#include "platform/dicom/dcmconv.h"

#include <array>
#include <filesystem>

#include "platform/dicom/cr_file.h"
#include "platform/sys/paths.h"

namespace platform::dicom {

namespace {

// Slots that a row does not list are zero-filled by the language, so an index beyond the listed
// tags is refused just like the slot of a sequence.
struct ModuleTable {
    std::int32_t module;
    std::array<std::uint32_t, 12> tags;  // by index; 0 where the library takes no text
};

// The modules' attribute tables in the standard's order; sequences are left out (0).
constexpr ModuleTable kModules[] = {
    {kModulePatient, {0x00100010, 0x00100020, 0x00100030, 0x00100040, 0, 0x00100032, 0x00101000, 0x00101001,
                      0x00102160, 0x00104000}},
    {kModuleGeneralStudy, {0x0020000D, 0x00080020, 0x00080030, 0x00080090, 0x00200010, 0x00080050, 0x00081030,
                           0x00081048, 0x00081060}},
    {kModuleGeneralSeries, {0x00080060, 0x0020000E, 0x00200011, 0x00200060, 0x00080021, 0x00080031, 0x00081050,
                            0x00181030, 0x0008103E, 0x00081070, 0, 0x00180015}},
    {kModuleCRSeries, {0x00180015, 0x00185101}},
    {kModuleGeneralEquipment, {0x00080070, 0x00080080, 0x00080081, 0x00081010, 0x00081040, 0x00081090, 0x00181000,
                               0x00181020, 0x00181050}},
    {kModuleGeneralImage, {0x00200013, 0x00200020, 0x00080023, 0x00080033, 0x00080008, 0x00200012, 0x00080022,
                           0x00080032}},
    {kModuleVOILUT, {0, 0x00281050, 0x00281051}},
    {kModuleCRImage, {0x00180060, 0x00181004, 0x00181110, 0x00181111, 0x00181150, 0x00181151, 0x00181152,
                       0x00181153}},
    {kModuleCRM_ImagePlane, {0x00280030}},
};

const ModuleTable* FindModule(std::int32_t module) {
    for (const ModuleTable& m : kModules)
        if (m.module == module) return &m;
    return nullptr;
}

constexpr std::uint32_t kPatientId = 0x00100020;
constexpr std::uint32_t kStudyId = 0x00200010;
constexpr std::uint32_t kStudyDate = 0x00080020;
constexpr std::uint32_t kCharacterSet = 0x00080005;

}  // namespace

// Module 30 with index 1 gives 0x00100020; index 4 holds 0 and gives nothing, as does index 12,
// which is outside the array.
std::optional<std::uint32_t> DcmconvElementTag(std::int32_t module, std::int32_t index) {
    const ModuleTable* m = FindModule(module);
    if (!m || index < 0 || index >= std::int32_t(m->tags.size()) || m->tags[std::size_t(index)] == 0)
        return std::nullopt;
    return m->tags[std::size_t(index)];
}

std::int32_t Dcmconv::OpenDICOM(std::string_view target, std::string_view settings, std::int32_t) {
    namespace fs = std::filesystem;
    // The old file is dropped before the checks, so after a failed open PutElement answers
    // kNotOpen and does not fill the previous file.
    set_.reset();
    module_ = 0;
    std::error_code ec;
    // The settings file only has to exist; its content is not read here.
    if (!fs::is_regular_file(platform::ResolvePath(settings), ec)) return kNoSettingsFile;
    const fs::path resolved = platform::ResolvePath(target);
    if (resolved.filename().empty() || !fs::is_directory(resolved.parent_path(), ec)) return kTargetUnusable;
    target_ = resolved.string();
    set_.emplace();
    // The character set is taken once, at opening, whereas codePage is read at each PutElement;
    // changing characterSet later has no effect on the file in progress.
    set_->SetTagValue(characterSet, kCharacterSet);
    return 0;
}

std::int32_t Dcmconv::CreateModule(std::int32_t module) {
    // An unknown module leaves the one chosen before in force, so a caller ignoring the 0 goes on
    // filling that one.
    if (!set_ || !FindModule(module)) return 0;
    module_ = module;
    return module;
}

std::int32_t Dcmconv::PutElement(std::int32_t index, std::string_view bytes) {
    if (!set_ || module_ == 0) return kNotOpen;
    const auto tag = DcmconvElementTag(module_, index);
    if (!tag) return kNoSuchElement;
    // Text ends at the first NUL, so the unused rest of a fixed-size buffer does not get into the
    // value.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    return set_->SetTagValue(platform::FromAnsi(bytes, codePage), *tag);
}

std::int32_t Dcmconv::CreateImage(std::int32_t rows, std::int32_t columns, std::int32_t bitsAllocated,
                                  std::int32_t bitsStored, std::int32_t highBit, std::int32_t,
                                  const std::uint8_t* pixels) {
    if (!set_) return kNotOpen;
    if (bitsAllocated != 8 && bitsAllocated != 16) return kMalformedPixels;
    // Stored bits start at bit 0: 12 bits stored in 16 need high bit 11.
    if (bitsStored < 1 || bitsStored > bitsAllocated || highBit != bitsStored - 1) return kMalformedPixels;
    return set_->SetPixels(rows, columns, bitsAllocated, bitsStored, highBit, pixels);
}

std::int32_t Dcmconv::CloseDICOM() {
    if (!set_) return kNotOpen;
    // Patient ID, study date and study ID together name the study, so files that agree in all
    // three share one study UID when none was set.
    CompleteCrImage(*set_, set_->Value(kPatientId) + "|" + set_->Value(kStudyDate) + "|" + set_->Value(kStudyId));
    const std::int32_t code = WriteDataSetFile(*set_, target_);
    // The data set is dropped even when writing failed; another try has to begin with OpenDICOM.
    set_.reset();
    module_ = 0;
    return code;
}

}  // namespace platform::dicom
