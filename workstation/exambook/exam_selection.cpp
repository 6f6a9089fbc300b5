/*
 * Moves the exam book from one examination to another when a row is clicked, sorted to or searched
 * for. Everything meets in ListViewExamItemClick, which first settles the exam being left (report,
 * header text, blinds), then resolves the new record, runs the lock step and shows the picture or
 * preview, and last picks the report to show. Until step 13 store_.ShownExamId still names the
 * exam being left, so the order of the steps matters. CurExamIndex, CurImagePath and
 * ExamLockedElsewhere are shared the same way and change hands part-way through.
 */
#include <QImage>
#include <QLocale>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/exambook/exam_locks.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/store_paths.h"

namespace exambook {

using core::TrimAtControl;
using examstore::ExamRecord;

namespace {

// Rows on each side of the clicked one, so at most 65 rows are looked at.
constexpr int kThumbnailReach = 32;
// Records before the current one: for index 100 the search covers 99 down to 68.
constexpr int kEarlierReportReach = 32;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Brings an identifier to the fixed length, padding with spaces or cutting, so that it can equal a
// padded one from the list.
std::string Pad19(std::string id) {
    id.resize(examstore::kExamIdLength, ' ');
    return id;
}

// Patient identity taken from the shown texts, not from the records, so neighbours can be compared
// in whatever order the list is sorted at the moment.
std::string RowPatientKey(const platform::ui::ReportList* list, int row) {
    return ItemText(list, row, 2) + ItemText(list, row, 3) + ItemText(list, row, 5) + ItemText(list, row, 6);
}

// Two-digit form for the log stamp: 7 gives "07", 12 stays "12".
std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// What the leaving exam still has to write into its image header once the new one is shown.
struct LeftExam {
    // The header text as it should stand in the image file, built from the record while that exam
    // was still current.
    std::string header;
    std::string imagePath;
    Blinds blinds;
    // Stays false when no exam was left or its record was not found, which makes step 12 do
    // nothing.
    bool mayWrite = false;
};

}  // namespace

// Mark "1" means the report window may hold an earlier exam's report (see LeaveAndReport). Saving
// then would store that text under this exam's identifier, so such a record is refused, as are
// read-only, archive and locked states.
bool ExamBook::ReportSavedOnLeave(const ExamRecord& r, bool locked) const {
    return r.previousReportMark != "1" && s_.UserMode != 3 && s_.ReadOnlyMode != 1 && !store_.ArchiveMode && !locked;
}

// Applies the leaving rule to the exam on display now; false when none is shown or its record is
// not in ExamList.
bool ExamBook::ShownReportSaved() const {
    if (TrimAtControl(store_.ShownExamId).empty()) return false;
    const std::int32_t index = FindExamIndex(store_, store_.ShownExamId);
    return index >= 0 && ReportSavedOnLeave(store_.ExamList[std::size_t(index)], ExamLockedElsewhere);
}

// Drops a click on the exam already shown, so that it is not saved and reloaded for nothing.
// Column 11 holds the identifier, and ShownExamId may be padded or not, hence both comparisons.
void ExamBook::ListView_Exam_ItemClick(int item) {
    try {
        const ExamListView* list = panel_.ListView_Exam;
        if (!list || item < 0 || item >= list->RowCount()) return;
        const std::string id = list->Text(item, 11);
        if (id == Pad19(store_.ShownExamId) || id == store_.ShownExamId) return;
        ListViewExamItemClick(item);
    } catch (...) {
    }
}

// Does the whole change without asking whether the exam is already shown, so a direct call can
// redisplay the same one; step 11 allows for that.
void ExamBook::ListViewExamItemClick(int item) {
    if (!panel_.ListView_Exam || item < 0 || item >= panel_.ListView_Exam->RowCount()) return;
    try {
        // 1. A physician's console never reads an exam the capture station is still writing.
        if (s_.UseReadControl && s_.ConsoleCur != 1 &&
            core::FileSizeOrMissing(ctx_.WorkPath + "\\IsCapture.123") >= 0)
            window->CaptureMarkerWait();

        // 2.
        const std::string newId = ItemText(panel_.ListView_Exam, item, 11);

        // 3. Leaving the previous exam. Its record is found by its identifier: a reload may
        // have moved the records under the old index.
        LeftExam left;
        // Both values are copied before anything changes: step 7 passes the same lock member for
        // the new exam, and step 13 overwrites the identifier.
        const std::string shownId = store_.ShownExamId;
        const bool leftLocked = ExamLockedElsewhere;
        if (!TrimAtControl(shownId).empty() && !store_.SkipPreviousExamSave) {
            std::int32_t leftIndex = store_.CurExamIndex;
            if (leftIndex < 0 || leftIndex >= store_.ExamCount ||
                TrimAtControl(store_.ExamList[std::size_t(leftIndex)].ExamId) != TrimAtControl(shownId))
                leftIndex = FindExamIndex(store_, shownId);
            if (leftIndex >= 0) {
                const ExamRecord& lr = store_.ExamList[std::size_t(leftIndex)];
                if (ReportSavedOnLeave(lr, leftLocked)) report->СохранитьОчиститьПротокол(shownId);
                // Only this console's own, writable exam may have its image header rewritten.
                bool mayWrite = !leftLocked && s_.ReadOnlyMode != 1 && !store_.ArchiveMode;
                std::string header = examstore::ПолучитьСтрокуДанныхСнимкаДляЗаголовкаIXO(store_, leftIndex);
                // With SaveEditMaxMin set the header is written at once, while CurImagePath still
                // names the exam being left. Otherwise text, path and blinds are kept for step 12,
                // which runs only when SaveEditMaxMin is 0. The blinds must be read here, because
                // the display goes on to another picture.
                if (s_.SaveEditMaxMin != 0 && mayWrite && !header.empty() && lr.imageTaken != 0) {
                    examstore::WriteExamHeaderText(ctx_, CurImagePath, header);
                } else {
                    left.header = header;
                    left.imagePath = CurImagePath;
                    left.blinds = display->CurrentBlinds();
                    left.mayWrite = mayWrite;
                }
            }
        }

        // 4.
        CurImagePath = examstore::ExamFilePath(ctx_.WorkPath + "\\IXO", newId, "", ".ixo");
        // Four bytes for each byte of the path and one more zero: a path of 30 gives a buffer of
        // 121.
        CurImagePathBytes.assign(CurImagePath.size() * 4 + 1, 0);
        core::TextToAnsiBytes(ctx_, CurImagePath, CurImagePathBytes);

        // 5.
        window->SetWaitCursor(true);
        display->ReleasePreview();

        // 6.
        std::int32_t index = FindExamIndex(store_, newId);
        // A missing record gets one more try after ОбновитьСписокПО_1. The clicked row number may
        // no longer fit then, so the row is found again by identifier and selected; if either
        // search fails, the program ends.
        if (index == -1) {
            ОбновитьСписокПО_1();
            index = FindExamIndex(store_, newId);
            if (index == -1) {
                Critical("Critical error: 600111. Reboot computer");
                window->SetWaitCursor(false);
                window->EndProgram();
                return;
            }
            item = FindRowById(newId);
            if (item < 0) {
                Critical("Critical error: 600112. Reboot computer");
                window->SetWaitCursor(false);
                window->EndProgram();
                return;
            }
            SelectRow(item);
        }
        store_.CurExamIndex = index;
        // The reference is taken only now, since a refresh in step 6 may move the records.
        ExamRecord& r = store_.ExamList[std::size_t(index)];

        // 7.
        ПроверитьЗафиксироватьИсследование(ctx_, s_, Mode(), newId, ExamLockedElsewhere);

        // 8. The stored mAs is in tenths only when the record says so.
        if (r.imageTaken == 1) {
            // A stored 125 shows as 12.5 mAs with masTenths set and as 125 mAs without it.
            double mas = r.masTenths != 0 ? r.mas / 10.0 : double(r.mas);
            if (panel_.Lb_kV) panel_.Lb_kV->setText(QString::number(r.kv) + " kV");
            if (panel_.Lb_mAs)
                panel_.Lb_mAs->setText(QLocale::system().toString(mas, 'g', QLocale::FloatingPointShortest) +
                                       " mAs");
        } else {
            if (panel_.Lb_kV) panel_.Lb_kV->clear();
            if (panel_.Lb_mAs) panel_.Lb_mAs->clear();
        }

        // 9.
        if (ExamLockedElsewhere)
            display->ЗапретитьРедактированиеКартинки();
        else
            display->РазрешитьРедактированиеКартинки();

        // 10.
        FillThumbnails(item);

        // 11.
        const bool redisplay = TrimAtControl(shownId) == TrimAtControl(newId);
        // Gives up the lock on the exam left. On a redisplay both identifiers are the same, and
        // releasing would drop the lock that step 7 has just dealt with for this very exam.
        auto releaseLeft = [&] {
            if (TrimAtControl(shownId).empty()) return;
            store_.SkipPreviousExamSave = false;
            if (!redisplay) УдалитьФиксациюИсследования(ctx_, s_, Mode(), shownId);
        };
        // With the book view hidden the full image is opened from the path of step 4; with it
        // shown the small frame is enough.
        if (!BookViewShown()) {
            releaseLeft();
            display->УстановитьНачальныеДанныеВыводаКартинки();
            store_.SkipPreviousExamSave = false;
            display->ОткрытьРастр1024(CurImagePath, ExamLockedElsewhere);
            display->УстановитьЛифтГамма();
            display->УстановитьНегатив();
            display->УстановитьHF();
            NewPictureFlag = true;
        } else {
            ShowBookPreview(item, newId);
            releaseLeft();
            if (report->PrintNormOpen()) report->ВставитьДанныеПечатиНормыВЛист();
        }

        // 12. The header of the exam left, compared before every write.
        if (s_.UserMode != 2 && left.mayWrite && !TrimAtControl(left.imagePath).empty() &&
            s_.SaveEditMaxMin == 0 && !store_.ArchiveMode && !TrimAtControl(left.header).empty()) {
            bool written = false;
            std::string stored;
            examstore::ReadExamHeaderText(ctx_, left.imagePath, stored);
            if (TrimAtControl(stored) != TrimAtControl(left.header))
                written |= examstore::WriteExamHeaderText(ctx_, left.imagePath, left.header) > 0;
            const std::int32_t values[4] = {left.blinds.Left, left.blinds.Top, left.blinds.Right,
                                            left.blinds.Bottom};
            // Left, Top, Right and Bottom go to Blind1 to Blind4. A value that cannot be read
            // counts as 0, so a blind at 0 without a stored value causes no write.
            for (int k = 0; k < 4; ++k) {
                std::string key = "Blind" + std::to_string(k + 1);
                std::int32_t v = 0;
                if (platform::IxoGetDword(left.imagePath, "Blinds", key, v) <= 0) v = 0;
                if (v != values[k])
                    written |= platform::IxoSetDword(left.imagePath, "Blinds", key, values[k]) > 0;
            }
            // Logged only if at least one write succeeded. The stamp looks like 2024.03.07
            // 09:05:00.
            if (written && s_.WriteLogFileReplaceHeader == 1) {
                platform::LocalTime t = ctx_.clock ? ctx_.clock->Now() : platform::LocalTime{};
                std::string stamp = std::to_string(t.year) + "." + Two(t.month) + "." + Two(t.day) + " " +
                                    Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second);
                core::WriteErrorEntry(ctx_, "IxoSetDword", stamp, left.imagePath, "IxoUpdate1.log");
            }
        }

        // 13.
        store_.ShownExamId = newId;
        // ShownExamId names the new exam from here on, so the next click will treat it as the one
        // to leave.
        links->ПослатьSyng(index);

        // 14, 15.
        LeaveAndReport(index);
    } catch (...) {
        // A failure before step 13 leaves ShownExamId on the old exam while CurExamIndex may
        // already point to the new one; the identifier check in step 3 copes with that on the next
        // click.
        Critical("Critical error: 60011. Reboot computer");
        window->SetWaitCursor(false);
    }
}

// Shows the exam's own report and turns mark "1" into a space, which lets ReportSavedOnLeave
// accept it when the exam is left.
void ExamBook::ShowOwnReport(ExamRecord& r) {
    report->SetPreviousCheck(false);
    report->PlaceReport(32, 518, true);
    report->ClearReport();
    report->ПоказатьПротокол(examstore::ExamFilePath(ctx_.WorkPath + "\\RTF", r.ExamId, "", ".rtf"));
    if (r.previousReportMark == "1") r.previousReportMark = " ";
}

// Shows an earlier report of the same patient for a record marked "1", else the record's own. The
// search starts only if the record directly before belongs to the same patient.
void ExamBook::LeaveAndReport(std::int32_t index) {
    ExamRecord& r = store_.ExamList[std::size_t(index)];
    auto finish = [this] {
        report->CaretToStart();
        window->SetWaitCursor(false);
    };
    if (r.previousReportMark != "1" || index == 0 ||
        PatientKey(store_.ExamList[std::size_t(index - 1)]) != PatientKey(r)) {
        ShowOwnReport(r);
        finish();
        return;
    }
    const std::string key = PatientKey(r);
    for (std::int32_t k = index - 1; k >= 0 && k >= index - kEarlierReportReach; --k) {
        const ExamRecord& e = store_.ExamList[std::size_t(k)];
        // Records marked "1" themselves are passed over. If record 10 and 9 are marked and 8 is
        // not, all of one patient, the report of 8 is shown and 10 keeps its mark, so it is not
        // saved on leaving.
        if (e.previousReportMark == "1" || PatientKey(e) != key) continue;
        report->SetPreviousCheck(true);
        report->ПоказатьПротокол(examstore::ExamFilePath(ctx_.WorkPath + "\\RTF", e.ExamId, "", ".rtf"));
        report->PlaceReport(0, 550, false);
        finish();
        return;
    }
    // No unmarked report within reach: the exam falls back to its own, and its mark is cleared.
    ShowOwnReport(r);
    finish();
}

// The capture writes the small preview in the station's type; one written while the
// station used the other type is still the exam's preview.
std::string ExamBook::SmallPreviewFile(const std::string& examId) const {
    const std::string own = core::SmallPreviewType(s_);
    // The subfolder is the fourth to ninth characters of the identifier: "ABC123456789" gives
    // "123456". An identifier shorter than three characters makes substr throw.
    const std::string folder = ctx_.BigExamsPath + "\\BMPS\\" + examId.substr(3, 6);
    for (const std::string& type : {own, std::string(own == "bmp" ? "gif" : "bmp")}) {
        const std::string file = examstore::ExamFilePath(folder, examId, "s", "." + type);
        if (!file.empty() && core::FileExists(file) == 1) return file;
    }
    return "";
}

// Refills the strip with previews of the same patient's exams lying near the clicked row, in list
// order.
void ExamBook::FillThumbnails(int item) {
    platform::ui::ThumbnailStrip* strip = panel_.OvImageList1;
    const ExamListView* list = panel_.ListView_Exam;
    if (!strip || !list || item < 0) return;
    strip->Clear();
    const int pos = item + 1;
    const int rows = list->RowCount();
    const std::string key = RowPatientKey(list, item);
    // Positions count from 1 here. For row 4 the loop runs from −27 to 37, and those outside the
    // list are skipped.
    for (int p = pos - kThumbnailReach; p <= pos + kThumbnailReach; ++p) {
        if (p < 1 || p > rows) continue;
        const int row = p - 1;
        // An empty column 1 means there is no exposure time to show, so the row is left out.
        if (RowPatientKey(list, row) != key || TrimAtControl(list->Text(row, 1)).empty()) continue;
        const std::string id = TrimAtControl(list->Text(row, 11));
        // SmallPreviewFile cuts its folder name out of the first nine characters.
        if (id.size() < 9) continue;
        const std::string file = SmallPreviewFile(id);
        if (file.empty()) continue;
        // Image numbers wrap round; the identifier names one exam for sure.
        strip->Add(id, file, list->Text(row, 0));
    }
}

void ExamBook::ShowBookPreview(int item, std::string_view examId) {
    const std::string file = examstore::ExamFilePath(ctx_.WorkPath + "\\BMP", examId, "m", ".bmp");
    platform::SetAttributes(file, platform::kAttrArchive);
    if (!panel_.Image_Frame) return;
    // The frame is emptied when there is no exposure or no file, otherwise the previous exam's
    // picture would stay beside the new row.
    if (TrimAtControl(ItemText(panel_.ListView_Exam, item, 1)).empty() || core::FileExists(file) != 1) {
        panel_.Image_Frame->clear();
        return;
    }
    QImage picture(Q(platform::ResolvePath(file).string()));
    // The file keeps view levels; the frame shows them as the screen does.
    if (ShownNegative(FindExamIndex(store_, examId))) {
        // On an indexed image invertPixels flips palette indexes, not colours, so the picture is
        // made 32-bit first; a grey of 40 then becomes 215.
        picture = picture.convertToFormat(QImage::Format_RGB32);
        picture.invertPixels();
    }
    panel_.Image_Frame->setPixmap(QPixmap::fromImage(picture));
}

void ExamBook::ListView_Exam_ColumnClick(int columnPosition) {
    ExamListView* list = panel_.ListView_Exam;
    if (!list) return;
    // The direction flips on each click, even when another column is chosen. Positions count from
    // 1 and model columns from 0, so position 3 sorts by column 2.
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    list->Model().SortByColumn(columnPosition - 1, sortOrder_);
    if (list->RowCount() > 0) {
        // Goes through the filtered handler, so nothing is reloaded if the current row still holds
        // the exam shown.
        ListView_Exam_ItemClick(list->CurrentRow());
        window->ПоказатьСортировку(columnPosition);
    }
}

void ExamBook::ListView_Exam_KeyPress(int keyCode) {
    if (keyCode == 17) НайтиСледующегоНеОписанного();
}

void ExamBook::ListView_Exam_MouseUp(int button, int /*shift*/, int x, int y) {
    if (button != 2 || !panel_.Menu_Shortcat) return;
    // The division brings the coordinates to form pixels (300 gives 20), and popup needs a screen
    // position, hence the mapping through the form.
    QPoint at(x / 15, y / 15);
    panel_.Menu_Shortcat->popup(panel_.Form_Main ? panel_.Form_Main->mapToGlobal(at) : at);
}

// Looks only below the current row, without starting again from the top, for a row whose column 10
// equals the first exam type text exactly. If none is found, the selection stays as it is.
void ExamBook::НайтиСледующегоНеОписанного() {
    const ExamListView* list = panel_.ListView_Exam;
    if (!list) return;
    const std::string& undescribed = texts.ExamTypeTexts[0];
    for (int i = list->CurrentRow() + 1; i < list->RowCount(); ++i) {
        if (list->Text(i, 10) != undescribed) continue;
        SelectRow(i);
        ListView_Exam_ItemClick(i);
        return;
    }
}

}  // namespace exambook
