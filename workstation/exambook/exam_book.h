#pragma once
// The examination book of the main window: its rows, the choice of the current
// examination, the refresh from the shared list file, the book and image views, the
// thumbnails and the data-card round trip. One object per program; the shell owns it,
// fills ExamBookPanel from Form_Main and wires its events here.
#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/housekeeping.h"
#include "core/station_settings.h"
#include "platform/ui/thumbnail_strip.h"
#include "workstation/exambook/book_services.h"
#include "workstation/exambook/book_texts.h"
#include "workstation/exambook/column_widths.h"
#include "workstation/exambook/exam_list_view.h"
#include "workstation/exambook/exam_rows.h"
#include "workstation/display/window_level.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/examstore/examlist_load.h"

namespace exambook {

// The controls of Form_Main the book drives; any may be null.
struct ExamBookPanel {
    QWidget* Form_Main = nullptr;  // cursor and the origin of popup menus
    ExamListView* ListView_Exam = nullptr;
    ExamListView* ListView_Add = nullptr;
    QLabel* Picture_ListIsNotEmpty = nullptr;
    QPushButton* Command_ShowListExam = nullptr;
    QPushButton* Command_AddString = nullptr;
    QWidget* Picture_Main = nullptr;
    QWidget* Picture_Frame = nullptr;
    QWidget* Frame_Palette = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLabel* Lb_kV = nullptr;
    QLabel* Lb_mAs = nullptr;
    QLabel* Image_Frame = nullptr;
    QLabel* Label_InfoFrame = nullptr;
    platform::ui::ThumbnailStrip* OvImageList1 = nullptr;
    QAction* Menu_Delete = nullptr;
    QAction* Menu_NewString = nullptr;
    QAction* Menu_RefreshList = nullptr;
    QAction* Menu_NewNumString = nullptr;
    QAction* Menu_PrintNorm = nullptr;
    QAction* Menu_ShowHideBook = nullptr;
    QMenu* Menu_Shortcat = nullptr;
    QMenu* Menu_Thumhals = nullptr;
};

// FindExamIndex: the first record whose identifier equals `examId`, both cut at their first
// control character and trimmed; −1 when there is none.
std::int32_t FindExamIndex(const examstore::ExamStore& store, std::string_view examId);

// The same-patient key of a record: names, birth date, sex and case-history number.
std::string PatientKey(const examstore::ExamRecord& r);


class ExamBook {
  public:
    ExamBook(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
             ExamBookPanel panel);
    ~ExamBook();
    ExamBook(const ExamBook&) = delete;
    ExamBook& operator=(const ExamBook&) = delete;

    core::DataMode Mode() const { return {store_.ArchiveMode, store_.TempArchiveMode}; }

    // Services, all to be put in place by the program before the book is used.
    std::unique_ptr<BookDisplay> display;
    std::unique_ptr<BookReport> report;
    std::unique_ptr<BookLinks> links;
    std::unique_ptr<BookWindow> window;
    std::unique_ptr<DataCardHost> dataCard;

    BookTexts texts;
    // Tooltips of Command_ShowListExam (image view, book view) and Command_AddString (refresh).
    std::string ShowListExamTip0, ShowListExamTip1, AddStringTip1;
    // Image lists: exam icons by three-character name, and "list_none" / "list_ok".
    std::map<std::string, QIcon> ImageList1;
    std::map<std::string, QPixmap> ImageList4;

    // Module-wide values of the book.
    bool ReferringLookupOn = true;
    bool ExamLockedElsewhere = false;
    std::string CurImagePath;
    std::vector<std::uint8_t> CurImagePathBytes;
    bool NewPictureFlag = false;
    std::uint64_t ListFileTime = 0;  // last-write time of the list file at the last refresh
    std::string ThumbnailKey;        // the ExamId of the thumbnail last chosen
    BookWidths Widths{};

    // Rows (exam_book.cpp). Rows are counted from 0 in the order the book shows them; −1
    // stands for no row.
    void ВставитьI_тыйСнимокВСписок(std::int32_t i);
    examstore::ExamListLoadResult ЗагрузитьСписокСнимков();
    int FindRowById(std::string_view examId) const;
    void SelectRow(int row);
    void ShowWaitingListPicture(const char* name);
    void ПодготовитьКнопкиРаботыСоСписком();
    void ПодготовитьМенюРаботыСоСписком();
    void ПодготовитьImageList();

    // The current exam (exam_selection.cpp).
    void ListView_Exam_ItemClick(int row);
    void ListViewExamItemClick(int row);
    void ListView_Exam_ColumnClick(int columnPosition);
    void ListView_Exam_KeyPress(int keyCode);
    void ListView_Exam_MouseUp(int button, int shift, int x, int y);
    void ListView_Exam_DblClick() {}
    void НайтиСледующегоНеОписанного();
    // Whether the report of the exam shown is saved when another exam is selected.
    bool ShownReportSaved() const;

    // Refresh, views and thumbnails (book_refresh.cpp).
    void ОбновитьСписок(std::int16_t force);
    void ОбновитьСписокПО_1();
    void Command_ShowListExam_Click();
    bool BookViewShown() const;
    void OvImageList1_ItemEvent(std::int16_t n);
    // The list file read again after rows from the capture station arrived; without a list
    // file String1002 is shown and the program ends.
    void ОбновитьСписокСнимковПриСообщении();
    void ВыбратьИзображениеИзThumhals(const std::string& key);
    // The row of the book whose examination the thumbnail key names; -1 when none.
    int RowOfThumbnailKey(const std::string& key) const;
    // The key (ExamId) of thumbnail n, counted from 1; "" for another number.
    std::string ThumbnailKeyOf(std::int16_t n) const;

    // Both reduced pictures of the selected exam made again with `window`, and the 512 one
    // shown in Image_Frame (preview_refresh.cpp).
    void RefreshPreview(display::DisplayWindow& window);
    // Whether the examination at `index` of the list is shown with the negative on.
    bool ShownNegative(std::int32_t index) const;

    // The data card (data_card_link.cpp).
    void Command_DataExam_Click();
    void ИзменитьДанныеПослеРедактирования(const CardRowTexts& card);
    void ИзменитьДанныеПослеРедактированияПоШаблону(const TemplateResult& t);

    const ExamBookPanel& Panel() const { return panel_; }

  private:
    bool ReportSavedOnLeave(const examstore::ExamRecord& r, bool locked) const;
    void ApplyRow(int row, const ExamRow& texts);
    ExamRow RowOf(int row) const;
    std::string IconKnown(const std::string& icon) const;
    std::shared_ptr<const RowFormat> FormatForInsert();
    void CopyToWaiting(int bookRow, int waitingRow);
    void ClearLists();
    void EndFill();
    void AppendWaiting(RowFacts facts, std::shared_ptr<const RowFormat> format);
    void LeaveAndReport(std::int32_t index);
    void ShowOwnReport(examstore::ExamRecord& r);
    void FillThumbnails(int row);
    std::string SmallPreviewFile(const std::string& examId) const;  // "" when there is none
    void ShowBookPreview(int row, std::string_view examId);
    void SetButtonPicture(const char* file);
    void Critical(const std::string& text);

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ExamBookPanel panel_;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
    // During one fill: its result files and the texts the rows are made with.
    std::shared_ptr<FillResults> fillResults_;
    std::shared_ptr<const RowFormat> format_;
    bool fillFormat_ = false;
    bool waitingShown_ = false;  // a row reached the waiting list during this fill
    // Book rows of this fill that also go to the waiting list once their result files are
    // read: one whose file cannot be read stays out of it.
    struct WaitingLater {
        int bookRow;
        std::shared_ptr<const RowFormat> format;
    };
    std::vector<WaitingLater> waitingLater_;
    // The lists as the book's end finds them: the window may have gone first.
    QPointer<ExamListView> bookList_, waitingList_;
};

// 0x00BBGGRR as a colour.
QColor ColourFromBgr(std::uint32_t bgr);
// The text of a row's column; "" for a missing list or row.
std::string ItemText(const platform::ui::ReportList* list, int row, int column);

}  // namespace exambook
