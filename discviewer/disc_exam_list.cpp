/*
 * Finds the examination list belonging to a folder and turns it into a count text, display rows
 * and messages. LoadDiscList asks FindDiscList for a file and passes its path to one of two
 * readers: one takes fixed-size binary records through a file handle, the other pulls a text index
 * into memory whole. Both decode texts with the code page held by DiscCodePage, and both turn
 * exceptions from decoding into a message, so rows already added stay in the result.
 */
#include "discviewer/disc_exam_list.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/file_helpers.h"
#include "discviewer/disc_exam_row.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/codepage.h"
#include "platform/sys/paths.h"
#include "platform/sys/station_codepage.h"
#include "workstation/dicom/med_disc_index.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace discviewer {

namespace fs = std::filesystem;

namespace {

// The code page of the station the viewer is installed on; started from a disc, which
// carries no such setting, it reads the texts as Cyrillic.
platform::CodePage DiscCodePage() {
    // Looked up on first use and kept for the process, so the records that follow do not repeat
    // the lookup.
    static const platform::CodePage cp = platform::StationCodePage(platform::ExecutableFolder());
    return cp;
}

// The file `name` below `folder` when it is a regular file; "" otherwise.
std::string FileBelow(const std::string& folder, const std::string& name) {
    const fs::path path = platform::ResolvePath(folder + "\\" + name);
    // With an error code a missing path gives false instead of an exception.
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? path.string() : std::string();
}

std::string CountMismatch(std::int32_t header, std::int64_t held) {
    return "Exams.dat is bad: the header counts " + std::to_string(header) + " records, the file holds " +
           std::to_string(held) + ".";
}

}  // namespace

// The order of the tests is the precedence: a folder with both Exams\exams.dat and in.dat gives
// the former. The path returned is the resolved one, and no match leaves kind None with an empty
// path.
DiscListFile FindDiscList(const std::string& folder) {
    if (std::string p = FileBelow(folder, "exams.dat"); !p.empty()) return {DiscListKind::ExamList, p};
    if (std::string p = FileBelow(folder, "Exams\\exams.dat"); !p.empty()) return {DiscListKind::ExamList, p};
    if (std::string p = FileBelow(folder, "in.dat"); !p.empty()) return {DiscListKind::MedDiskIndex, p};
    return {};
}

DiscListLoad LoadExamListFile(const std::string& path) {
    DiscListLoad load;
    int handle = core::OpenFileRead(path);
    if (handle <= 0) {
        load.messages.push_back(kListMissing);
        return load;
    }
    // Declared outside the try because the catch prints it; it is still 0 if decoding the header
    // throws.
    std::int32_t count = 0;
    try {
        std::string header(examstore::kExamListHeaderSize, '\0');
        // A file shorter than the header ends here with countText empty. This return bypasses the
        // close at the end, so the handle is closed first.
        if (platform::FfRead(handle, header.data(), std::int32_t(header.size())) != std::int32_t(header.size())) {
            platform::FfClose(handle);
            load.messages.push_back(kHeaderBad);
            return load;
        }
        count = examstore::ExamListHeaderFromBytes(header, DiscCodePage()).recordCount;
        load.countText = std::to_string(count);
        // Only whole records that lie in the file are listed, whatever the header claims.
        std::error_code ec;
        const std::int64_t size = std::int64_t(fs::file_size(platform::ResolvePath(path), ec));
        // The division drops a partial last record: with a 284-byte header and 1116-byte records,
        // a file of 3631 bytes gives 3347 / 1116 = 2. An unreadable size counts as 0 records.
        const std::int64_t held =
            ec ? 0 : (size - std::int64_t(examstore::kExamListHeaderSize)) / std::int64_t(examstore::kExamRecordSize);
        // A negative count becomes 0 before it reaches reserve, where the unsigned cast would make
        // it huge.
        const std::int64_t listed = count < 0 ? 0 : std::min<std::int64_t>(count, held);
        load.rows.reserve(std::size_t(listed));
        std::string bytes(examstore::kExamRecordSize, '\0');
        examstore::ExamRecord record;
        for (std::int64_t i = 0; i < listed; ++i) {
            if (platform::FfRead(handle, bytes.data(), std::int32_t(bytes.size())) != std::int32_t(bytes.size()))
                throw std::runtime_error("the list became shorter while it was read");
            examstore::ExamRecordFromBytes(bytes, DiscCodePage(), record);
            load.rows.push_back(ExamRecordRow(record));
        }
        // Compared with held, not listed, so a file with more records than counted is reported
        // too.
        if (count != held) load.messages.push_back(CountMismatch(count, held));
    } catch (const std::exception&) {
        // This number is the header's count, not the number of rows read.
        load.messages.push_back(kCriticalError + std::to_string(count));
    }
    platform::FfClose(handle);
    return load;
}

DiscListLoad LoadMedDiskIndexFile(const std::string& path) {
    DiscListLoad load;
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) {
        load.messages.push_back(kListMissing);
        return load;
    }
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const dicom::MedDiskListing listing = dicom::ReadMedDiskListing(content);
        load.countText = std::to_string(listing.count);
        // A copy, because the fields are decoded in place through pointers into it.
        for (dicom::MedDiskItem item : listing.items) {
            for (auto& [key, field] : dicom::MedDiskItemFields(item)) *field = platform::FromAnsi(*field, DiscCodePage());
            load.rows.push_back(MedDiskItemRow(item));
        }
    } catch (const std::exception&) {
        load.messages.push_back(kCriticalError + std::to_string(load.rows.size()));
    }
    return load;
}

DiscListLoad LoadDiscList(const std::string& folder) {
    const DiscListFile file = FindDiscList(folder);
    switch (file.kind) {
        case DiscListKind::ExamList: return LoadExamListFile(file.path);
        case DiscListKind::MedDiskIndex: return LoadMedDiskIndexFile(file.path);
        case DiscListKind::None: break;
    }
    DiscListLoad none;
    none.messages.push_back(kListMissing);
    return none;
}

}  // namespace discviewer
