/*
 * Keeps data sets in a map by file number and writes each as a DICOM file on request. AddFile
 * hands out the number that SetTagValue, SetImageData and WriteFile look up through Find; a number
 * that is not in the map ends as kUnknownFile. A file's data set stays in the map after WriteFile,
 * until FreeFiles drops them all.
 */
#include "platform/dicom/file_set_writer.h"

#include <filesystem>

#include "platform/dicom/cr_file.h"
#include "platform/dicom/value_forms.h"
#include "platform/sys/paths.h"

namespace platform::dicom {

namespace {
constexpr std::int16_t kUnknownFile = 31;
constexpr std::uint32_t kPatientId = 0x00100020;
constexpr std::uint32_t kStudyId = 0x00200010;
}  // namespace

std::int16_t FileSetWriter::AddFile(std::string_view path) {
    namespace fs = std::filesystem;
    const fs::path resolved = platform::ResolvePath(path);
    std::error_code ec;
    if (resolved.filename().empty() || !fs::is_directory(resolved.parent_path(), ec) || fs::is_directory(resolved, ec))
        return -1;
    // The counter runs on after FreeFiles, so a freed number is not handed straight out again.
    const std::int16_t n = next_++;
    files_[n].path = resolved.string();
    return n;
}

FileSetWriter::File* FileSetWriter::Find(std::int16_t number) {
    const auto f = files_.find(number);
    return f == files_.end() ? nullptr : &f->second;
}

std::int16_t FileSetWriter::SetClassIOD(std::int16_t kind, std::int16_t number) {
    return kind == 0 && Find(number) ? 0 : kUnknownFile;
}

std::int32_t FileSetWriter::SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t number) {
    File* f = Find(number);
    return f ? f->set.SetTagValue(text, tag) : kUnknownFile;
}

std::int32_t FileSetWriter::SetImageData(const std::uint8_t* pixels, std::int64_t bytes, std::int32_t, std::int32_t,
                                         std::int16_t number) {
    File* f = Find(number);
    return f ? f->set.SetImageData(pixels, bytes) : kUnknownFile;
}

std::int16_t FileSetWriter::WriteFile(std::int16_t number) {
    File* f = Find(number);
    if (!f) return kUnknownFile;
    // The set is completed before it is written, with both IDs joined: patient "7" and study "12"
    // give "7|12".
    CompleteCrImage(f->set, f->set.Value(kPatientId) + "|" + f->set.Value(kStudyId));
    return std::int16_t(WriteDataSetFile(f->set, f->path));
}

void FileSetWriter::FreeFiles() { files_.clear(); }

}  // namespace platform::dicom
