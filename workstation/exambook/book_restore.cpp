#include "workstation/exambook/book_restore.h"

#include <cstdio>
#include <optional>
#include <unordered_map>

#include "core/control_text.h"
#include "core/event_log.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/folder_listing.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"
#include "workstation/exambook/exam_rows.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/store_paths.h"

namespace exambook {

namespace {

std::string Two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return b;
}

}  // namespace

std::string DatedListCopyPath(const core::AppContext& ctx, const platform::LocalTime& t) {
    return ctx.AppPath + "\\SaveConfig\\exams" + std::to_string(t.year) + Two(t.month) + Two(t.day) + Two(t.hour) +
           Two(t.minute) + Two(t.second) + ".dat";
}

BookRestore::BookRestore(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                         ExamBook& book, ExamAppend& append)
    : ctx_(ctx), s_(settings), store_(store), book_(book), append_(append) {}

void BookRestore::SafetyCopy() {
    const std::string list = examstore::ExamListPath(ctx_);
    // A list whose size does not match its count is damaged: a copy of it would pass for a
    // good one later.
    const std::optional<std::int64_t> size = platform::FileSize(list);
    std::string header(examstore::kExamListHeaderSize, '\0');
    std::FILE* f = size ? std::fopen(platform::ResolvePath(list).c_str(), "rb") : nullptr;
    if (!f) return;
    const bool read = std::fread(header.data(), 1, header.size(), f) == header.size();
    std::fclose(f);
    if (!read ||
        *size != examstore::ExpectedExamListSize(examstore::ExamListHeaderFromBytes(header, ctx_.codePage).recordCount))
        return;
    const std::string copy = DatedListCopyPath(ctx_, ctx_.clock->Now());
    if (platform::PathExists(copy)) platform::SetAttributes(copy, platform::kAttrArchive);
    platform::CopyFileTo(list, copy, false);
}

void BookRestore::MarkTaken(int row, const std::string& examId) {
    core::LogRestore(ctx_, "exist" + examId);
    const std::int32_t i = FindExamIndex(store_, examId);
    if (i >= 0) store_.ExamList[std::size_t(i)].imageTaken = 1;
    ExamListModel& model = book_.Panel().ListView_Exam->Model();
    std::array<std::string, kBookColumns> texts;
    for (int c = 0; c < kBookColumns; ++c) texts[std::size_t(c)] = model.Text(row, c);
    // Day 10-11, month 8-9, hour 12-13, minute 14-15 of the identifier.
    examstore::ExamRecord fromId;
    fromId.xrayDate = examId.substr(9, 2) + examId.substr(7, 2) + examId.substr(3, 4);
    fromId.xrayTime = examId.substr(11, 4) + "0000";
    texts[1] = ExposureTimeText(fromId, s_.ListDateFormat);  // the time column, sub-item 1
    model.SetRow(row, texts, model.IconName(row), RowColour::Blue);
    book_.SelectRow(row);
    book_.ListView_Exam_ItemClick(row);
    if (book_.display) book_.display->RefreshPreview();
}

void BookRestore::RestoreImages(ExamListView& list) {
    // Each image asks for files it has not got yet (its report, previews) in folders that
    // grow by one file an image: each folder is listed once for the whole run.
    const platform::ListedFolderScope listedFolders;
    // Each image is opened, shown and previewed in turn; only the last stays on screen, so
    // the picture is drawn once, after the run.
    const struct PictureHold {
        BookDisplay* d;
        explicit PictureHold(BookDisplay* display) : d(display) {
            if (d) d->HoldPictures(true);
        }
        ~PictureHold() {
            if (d) d->HoldPictures(false);
        }
    } hold(book_.display.get());
    // The rows come and are selected one after the other; the list is laid out once, after.
    const struct ViewHold {
        ExamListView& l;
        explicit ViewHold(ExamListView& list) : l(list) { l.HoldView(true); }
        ~ViewHold() { l.HoldView(false); }
    } listHold(list);
    // Every text of every row, found once: the book may hold 9,999 rows. Rows the restore
    // adds come last and are never looked up again.
    std::unordered_map<std::string, int> rowOf;
    for (int r = 0; r < list.RowCount(); ++r)
        for (int c = 0; c < kBookColumns; ++c) rowOf.emplace(list.Text(r, c), r);
    const std::vector<platform::FindEntry> images = platform::FindFiles(ctx_.WorkPath + "\\IXO\\*.ixo");

    // Leaving each row saves its report the usual way: written, synced and in place when the
    // save returns, a failed save keeping its text in the Error folder. The folders of those
    // renames are flushed once, when the images are done and before the list naming them is
    // saved.
    const platform::FolderSyncBatch folderSyncs;
    for (const platform::FindEntry& e : images) {
        const std::string name = core::TrimAtControl(e.name);
        if ((e.attributes & platform::kAttrDirectory) || !IsBookImageName(name)) continue;
        const std::string examId = name.substr(0, 19);
        const auto row = rowOf.find(examId);
        if (row == rowOf.end()) {
            core::LogRestore(ctx_, "begin" + name);
            const int rows = list.RowCount();
            append_.AppendRestoreIxoFile(name);
            core::LogRestore(ctx_, "end" + name);
            // The same identifier under another spelling of the name finds this row.
            if (list.RowCount() > rows) rowOf.emplace(examId, list.RowCount() - 1);
        } else if (core::TrimAtControl(list.Text(row->second, 1)).empty()) {
            MarkTaken(row->second, examId);
        }
    }
}

void BookRestore::Menu_RestoreCurDatFile_Click() {
    if (store_.ArchiveMode || store_.TempArchiveMode || s_.UserMode == 2) return;
    ExamListView* list = book_.Panel().ListView_Exam;
    if (!list) return;
    // Seven lines an image go into Restore.Log: it is not read again at each one.
    const platform::ProfileLogScope logs;
    SafetyCopy();
    if (book_.window) book_.window->SetWaitCursor(true);
    try {
        RestoreImages(*list);
        list->Model().SortByColumn(0, Qt::AscendingOrder);
        examstore::СохранитьФайлСнимковБыстро(ctx_, s_, store_);
        // The counts of the image tab follow the rows added, as after a deletion.
        if (s_.ConsoleCur == 1 && book_.display) book_.display->ПодсчитатьОтобразитьОбъемДанныхВесь();
    } catch (const std::exception& e) {
        core::LogError(ctx_, "Restore database failed", e.what());
        if (ctx_.messages)
            ctx_.messages->Show("Error Restoring of 'exams.dat'. Connect to developers", "Lumbra",
                                platform::ui::MsgIcon::Warning, platform::ui::MsgButtons::Ok);
    }
    if (book_.window) book_.window->SetWaitCursor(false);
}

}  // namespace exambook
