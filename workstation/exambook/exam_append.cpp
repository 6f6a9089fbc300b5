/*
 * Turns image files into records and rows of the book. Both ways in read the header block, let
 * AddRecord put the record at the end of the table, insert its row and then select and click it.
 * Appending gives a new identifier and running number and copies the file into the work folder
 * under that identifier; restoring takes the identifier from the file name and leaves the file
 * where it is. AddRecord must succeed before the row is inserted, since the row is built from the
 * last record.
 */
#include "workstation/exambook/exam_append.h"

#include <algorithm>
#include <exception>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/match_keys.h"

namespace exambook {

using examstore::BlockUse;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

namespace {

constexpr std::size_t kIdLength = 19;

bool LeadingDigits(const std::string& name, std::size_t n) {
    // The length test comes first, so a name shorter than n is refused before the iterator could
    // pass its end.
    return name.size() >= n && std::all_of(name.begin(), name.begin() + std::ptrdiff_t(n),
                                           [](char c) { return c >= '0' && c <= '9'; });
}

bool EndsWithCatalogueExtension(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // The tail is lowered first, so ".CAT" and ".Cat" count as catalogues too.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".cat";
}

}  // namespace

bool IsBookImageName(const std::string& name) {
    return name.size() == kIdLength + 4 && LeadingDigits(name, kIdLength);
}

std::vector<std::string> CatalogueImageFiles(const core::AppContext& ctx, const std::string& catalogueFile) {
    const std::string folder = core::TrimAtControl(core::IniFileGetStrSave(ctx, "Append", "Path", "", catalogueFile));
    std::vector<std::string> files;
    if (folder.empty()) return files;
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\*.ixo")) {
        // A folder whose name happens to match the pattern is not an image.
        if (e.attributes & platform::kAttrDirectory) continue;
        files.push_back(folder + "\\" + core::TrimAtControl(e.name));
    }
    return files;
}

ExamAppend::ExamAppend(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                       ExamBook& book, platform::ui::FileDialogs& dialogs, AppendHooks hooks)
    : ctx_(ctx), s_(settings), store_(store), book_(book), dialogs_(dialogs), hooks_(std::move(hooks)) {}

void ExamAppend::Warn(const std::string& text) {
    if (ctx_.messages) ctx_.messages->Show(text, "Lumbra", MsgIcon::Warning, MsgButtons::Ok);
}

// A full table is refused before anything changes, so on false the count, the running number and
// CurrentExam are as before. ExamList is used as a table of fixed size in which ExamCount marks
// the filled part; nothing here makes it grow.
bool ExamAppend::AddRecord(const std::string& block, BlockUse use, const std::string& examId) {
    if (store_.ExamCount < 0 || std::size_t(store_.ExamCount) >= store_.ExamList.size()) return false;
    examstore::BlockLimits limits = hooks_.captionCounts ? hooks_.captionCounts() : examstore::BlockLimits{};
    // Set after the hook, so the clock's year replaces whatever the hook left there; without a
    // clock it is 0.
    limits.currentYear = ctx_.clock ? ctx_.clock->Now().year : 0;
    examstore::ExamRecord r = examstore::RecordFromExamHeaderBlock(block, store_, limits, use);
    // The identifier is set before the date and time are taken, because they are derived from it
    // and not from the block.
    r.ExamId = examId;
    examstore::TakeDateAndTimeFromId(r);
    // Only an appended image uses up a running number; a restored one leaves LastExamNumber alone.
    if (use == BlockUse::Append) {
        store_.LastExamNumber = examstore::NextImageNumber(store_.LastExamNumber, s_.ExamNumberSize);
        r.imageNumber = examstore::FixedWidth(store_.LastExamNumber, 4);
    }
    ++store_.ExamCount;
    // The header's count must follow ExamCount at every change, as both describe the same table.
    store_.ExamFileHeader.recordCount = store_.ExamCount;
    // Copied before the move on the next line, which leaves r without its texts.
    store_.CurrentExam = r;
    store_.ExamList[std::size_t(store_.ExamCount - 1)] = std::move(r);
    return true;
}

void ExamAppend::ShowRow(int row) {
    book_.SelectRow(row);
    book_.ListView_Exam_ItemClick(row);
    if (book_.display) book_.display->RefreshPreview();
}

void ExamAppend::AppendOne(const std::string& file) {
    // A file the image library cannot read would give a row without an image: refused.
    std::int32_t w = 0, h = 0, bits = 0;
    if (platform::IxoGetDimFromFile(file, w, h, bits) < 1) {
        Warn("Error of Appending of file " + file);
        return;
    }
    // The identifier is made before the record is added and then names the record, the first
    // report and the image copy, which ties the three together.
    const std::string examId = examstore::MakeUniqueExamId(ctx_, store_, s_.StationCode);
    std::string block;
    examstore::ReadExamHeaderText(ctx_, file, block);
    if (!AddRecord(block, BlockUse::Append, examId)) return;
    book_.ВставитьI_тыйСнимокВСписок(store_.ExamCount - 1);
    if (hooks_.СоздатьНачальныйПротокол) hooks_.СоздатьНачальныйПротокол(examId);
    const std::string target = ctx_.WorkPath + "\\IXO\\" + examId + ".ixo";
    if (!platform::CopyFileTo(file, target, false)) {
        core::LogError(ctx_, "Append: the image was not copied", file + " -> " + target);
        Warn("Error of Appending of file " + file);
    }
    ExamListView* list = book_.Panel().ListView_Exam;
    if (!list || list->RowCount() == 0) return;
    int row = book_.FindRowById(examId);
    // If the row cannot be found by its identifier, the last row is shown instead.
    if (row < 0) row = list->RowCount() - 1;
    ShowRow(row);
}

void ExamAppend::Menu_AppendFile_Click() {
    // Remembers whether this call switched the hold on; a picture that was already persistent is
    // not released at the end.
    const bool held = hooks_.holdMainPicture && hooks_.holdMainPicture();
    try {
        std::optional<std::string> chosen = dialogs_.OpenFile("", kAppendFilter);
        if (chosen) {
            const std::string path = core::TrimAtControl(*chosen);
            std::vector<std::string> files;
            if (EndsWithCatalogueExtension(path))
                files = CatalogueImageFiles(ctx_, path);
            else if (!path.empty())
                files.push_back(path);
            for (const std::string& file : files) {
                // Tested before each file, so a catalogue with more images than free places stops
                // quietly when the table is full: with 3 places left and 10 files, the first 3 are
                // tried.
                if (std::size_t(store_.ExamCount) >= store_.ExamList.size()) break;
                AppendOne(file);
            }
        }
    } catch (const std::exception& e) {
        core::LogError(ctx_, "Append from image files failed", e.what());
    }
    // Stands after the catch so that the picture is released and the cursor reset after a failure
    // or a cancelled dialog as well.
    if (held && hooks_.releaseMainPicture) hooks_.releaseMainPicture();
    if (book_.window) book_.window->SetWaitCursor(false);
}

void ExamAppend::AppendRestoreIxoFile(const std::string& sNameFileOC) {
    // Nothing is restored while an archive is shown or with UserMode 2.
    if (store_.ArchiveMode || store_.TempArchiveMode || s_.UserMode == 2) return;
    try {
        core::LogRestore(ctx_, "beginAppend " + sNameFileOC);
        if (!IsBookImageName(sNameFileOC)) return;
        const std::string path = ctx_.WorkPath + "\\IXO\\" + sNameFileOC;
        std::string block;
        const std::int32_t result = examstore::ReadExamHeaderText(ctx_, path, block);
        core::LogRestore(ctx_, "IxoGetString=" + std::to_string(result));
        // Unlike appending, restoring needs the block itself: without its text there is no record
        // to bring back, and the image is passed over without a warning.
        if (result < 1 || block.empty()) return;
        const std::string examId = sNameFileOC.substr(0, kIdLength);
        if (!AddRecord(block, BlockUse::Restore, examId)) {
            Warn("Error of Appending of file " + sNameFileOC);
            return;
        }
        core::LogRestore(ctx_, "BeginInsertImage");
        book_.ВставитьI_тыйСнимокВСписок(store_.ExamCount - 1);
        const int row = book_.FindRowById(examId);
        if (row < 0) return;
        ExamListModel& model = book_.Panel().ListView_Exam->Model();
        std::array<std::string, kBookColumns> texts;
        for (int c = 0; c < kBookColumns; ++c) texts[std::size_t(c)] = model.Text(row, c);
        // The row is written back with its own texts and icon, so only the colour changes, to the
        // blue that marks a restored exam.
        model.SetRow(row, texts, model.IconName(row), RowColour::Blue);
        book_.SelectRow(row);
        core::LogRestore(ctx_, "EndInsertImage");
        ShowRow(row);
        core::LogRestore(ctx_, "endAppend " + sNameFileOC);
    } catch (const std::exception&) {
        // The exception ends here, so one bad image gives a warning and the caller can go on to
        // the next.
        Warn("Error of Appending of file " + sNameFileOC);
    }
}

}  // namespace exambook
