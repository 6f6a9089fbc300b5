/*
 * Rebuilds a list file by reading the header block of each image in a folder, turning it into a
 * record and numbering the records in sequence. The menu handler takes the folder from the chosen
 * catalogue and calls RebuildListFile, which collects all records in memory before it touches the
 * disk. Frame numbers are made anew, each from the one before, so they follow the order in which
 * the folder is listed.
 */
#include "workstation/exambook/list_rebuild.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/exambook/exam_append.h"
#include "workstation/examstore/exam_block_read.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/text_field.h"

namespace exambook {

namespace {

constexpr std::size_t kBookSlots = 10000;

// Pads with zeros but never cuts: 7 in width 3 gives "007", while 12345 in width 4 stays "12345".
std::string Digits(long value, int width) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*ld", width, value);
    return b;
}

// Takes every digit within the window and skips other characters, so "1a2" gives 12. A window
// without digits, or past the end of the text, gives 0.
long LeadingNumber(const std::string& s, std::size_t from, std::size_t length) {
    long v = 0;
    for (std::size_t i = from; i < from + length && i < s.size(); ++i)
        if (s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i] - '0');
    return v;
}

// An empty name gives false, which is how a cancelled dialog ends up doing nothing.
bool EndsWithCat(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return tail == ".cat";
}

}  // namespace

std::string NextRebuiltNumber(const std::optional<std::string>& previous, std::int32_t numberSize) {
    // The remainder is taken before adding 1, so the count wraps to 1 and not to 0: 998 gives 999,
    // and 999 gives 0 + 1 = "001". The added space fills the four-character field.
    if (numberSize == 3) return (previous ? Digits(LeadingNumber(*previous, 0, 3) % 999 + 1, 3) : "001") + " ";
    if (numberSize == 4) return previous ? Digits(LeadingNumber(*previous, 0, 4) % 9999 + 1, 4) : "0001";
    if (!previous) return "0001";
    // Five digits, of which the field keeps the last four: 9999 is followed by 0000.
    const std::string p = previous->size() > 4 ? previous->substr(previous->size() - 4) : *previous;
    // 9999 + 1 is written as "10000" and loses its first digit, leaving "0000"; 42 becomes
    // "00043", then "0043".
    return Digits(LeadingNumber(p, 0, 4) % 29999 + 1, 5).substr(1);
}

bool RebuildListFile(const core::AppContext& ctx, const core::StationSettings& s, const std::string& folder) {
    std::string records;
    std::size_t count = 0;
    std::optional<std::string> number;
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\*.ixo")) {
        const std::string name = core::TrimAtControl(e.name);
        if ((e.attributes & platform::kAttrDirectory) || !IsBookImageName(name)) continue;
        std::string block;
        const std::int32_t read = examstore::ReadExamHeaderText(ctx, folder + "\\" + name, block);
        core::LogRestore(ctx, "RestoreExt " + name + " IxoGetString=" + std::to_string(read));
        // Images without a readable block are logged above but use up neither a slot nor a frame
        // number.
        if (read < 1 || block.empty()) continue;
        // Checked before the record is added, so exactly 10000 pass and the next one ends the run
        // while nothing has been written yet.
        if (count == kBookSlots) return false;
        examstore::ExamRecord r = examstore::RebuiltRecordFromExamHeaderBlock(block);
        r.ExamId = name.substr(0, examstore::kExamIdLength);
        // Must come after ExamId is set from the file name, because the date and time are taken
        // from it.
        examstore::TakeDateAndTimeFromId(r);
        number = NextRebuiltNumber(number, s.ExamNumberSize);
        r.imageNumber = *number;
        records += examstore::ExamRecordToBytesEmptyAsZero(r, ctx.codePage);
        ++count;
    }
    // Only the record count is set in the header.
    std::string header(examstore::kExamListHeaderSize, '\0');
    // Low byte first: 300 records give the bytes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) header[std::size_t(i)] = char((count >> (8 * i)) & 0xFF);
    const std::string target = folder + "\\exams_.dat", temp = folder + "\\exams_.tmp";
    {
        std::ofstream out(platform::ResolvePath(temp), std::ios::binary | std::ios::trunc);
        out.write(header.data(), std::streamsize(header.size()));
        out.write(records.data(), std::streamsize(records.size()));
        out.close();
        // The stream is closed before this test, so buffered bytes are flushed and a late write
        // error shows in its state; the size check then confirms the full length.
        if (!out || platform::FileSize(temp) != std::int64_t(header.size() + records.size())) {
            core::DeleteFileForce(temp);
            return false;
        }
    }
    std::error_code ec;
    // The error_code form reports a failure without throwing; the temporary file is then removed
    // and the target is not replaced.
    std::filesystem::rename(platform::ResolvePath(temp), platform::ResolvePath(target), ec);
    if (ec) core::DeleteFileForce(temp);
    return !ec;
}

RestoreExt::RestoreExt(core::AppContext& ctx, core::StationSettings& settings, ExamBook& book,
                       platform::ui::FileDialogs& dialogs, RestoreExtHooks hooks)
    : ctx_(ctx), s_(settings), book_(book), dialogs_(dialogs), hooks_(std::move(hooks)) {}

void RestoreExt::Menu_RestoreDatFile_Click() {
    // True only if this call switched the hold on. A hold that was already active is therefore not
    // released at the end.
    const bool held = hooks_.holdMainPicture && hooks_.holdMainPicture();
    const std::optional<std::string> chosen = dialogs_.OpenFile("", kRestoreExtFilter);
    const std::string catalogue = chosen ? core::TrimAtControl(*chosen) : std::string();
    if (EndsWithCat(catalogue)) {
        if (book_.window) book_.window->SetWaitCursor(true);
        // Read only: the catalogue is left as it was.
        const std::string folder = core::TrimAtControl(core::IniFileGetStr(ctx_, "Restore", "Path", "", catalogue));
        // An empty path ends the command silently, while a failed rebuild is written to the error
        // log and the handler shows no message.
        if (!folder.empty() && !RebuildListFile(ctx_, s_, folder))
            core::LogError(ctx_, "Restore Ext: exams_.dat not written", folder);
        if (book_.window) book_.window->SetWaitCursor(false);
    }
    if (held && hooks_.releaseMainPicture) hooks_.releaseMainPicture();
}

}  // namespace exambook
