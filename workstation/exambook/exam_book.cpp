#include "workstation/exambook/exam_book.h"

#include <QTimer>
#include <algorithm>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/store_paths.h"

namespace exambook {

using core::TrimAtControl;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

namespace {

// TrimAtControl as a view into the text: the search below looks at every row of the book at
// every selection, and a copy of each identifier cost more than the comparison.
std::string_view TrimmedAtControl(std::string_view text) {
    const auto control = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    text = text.substr(0, std::size_t(control - text.begin()));
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    text = text.substr(0, last + 1);
    return text.substr(text.find_first_not_of(' '));
}

}  // namespace

std::int32_t FindExamIndex(const examstore::ExamStore& store, std::string_view examId) {
    const std::string_view wanted = TrimmedAtControl(examId);
    // Every search looks at thousands of records (the restore: one more at every image). An
    // identifier that starts with a printable byte is trimmed from there, so it must begin
    // with the wanted text: most differ within their first bytes.
    const auto same = [wanted](std::string_view id) {
        if (!wanted.empty() && !id.empty() && static_cast<unsigned char>(id[0]) > ' ' &&
            id.compare(0, wanted.size(), wanted) != 0)
            return false;
        return TrimmedAtControl(id) == wanted;
    };
    for (std::int32_t i = 0; i < store.ExamCount && std::size_t(i) < store.ExamList.size(); ++i)
        if (same(store.ExamList[std::size_t(i)].ExamId)) return i;
    return -1;
}

std::string PatientKey(const examstore::ExamRecord& r) {
    return TrimAtControl(r.surname) + TrimAtControl(r.firstName) + TrimAtControl(r.secondName) +
           TrimAtControl(r.birthDay) + TrimAtControl(r.birthMonth) + TrimAtControl(r.birthYear) +
           std::to_string(r.sex) + TrimAtControl(r.historyNumber);
}

QColor ColourFromBgr(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::string ItemText(const platform::ui::ReportList* list, int row, int column) {
    return list && row >= 0 && row < list->RowCount() ? list->Text(row, column) : std::string();
}

ExamBook::ExamBook(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                   ExamBookPanel panel)
    : ctx_(ctx), s_(settings), store_(store), panel_(panel), bookList_(panel.ListView_Exam),
      waitingList_(panel.ListView_Add) {
    ImageList1[kNoIcon] = QIcon();
    for (ExamListView* list : {panel_.ListView_Exam, panel_.ListView_Add})
        if (list) list->Model().Attach(&store_, &ImageList1);
}

ExamBook::~ExamBook() {
    // The lists may outlive the book; their rows keep the store's table but not our icons.
    for (ExamListView* list : {bookList_.data(), waitingList_.data()})
        if (list) list->Model().Attach(&store_, nullptr);
}

std::string ExamBook::IconKnown(const std::string& icon) const {
    // An icon name the image list does not know shows the icon of exams without a picture.
    return ImageList1.count(icon) ? icon : std::string(kNoIcon);
}

void ExamBook::ApplyRow(int row, const ExamRow& texts) {
    if (panel_.ListView_Exam)
        panel_.ListView_Exam->Model().SetRow(row, texts.text, IconKnown(texts.icon), texts.colour);
}

ExamRow ExamBook::RowOf(int row) const {
    ExamRow texts;
    if (!panel_.ListView_Exam) return texts;
    const ExamListModel& m = panel_.ListView_Exam->Model();
    for (int c = 0; c < kBookColumns; ++c) texts.text[std::size_t(c)] = m.Text(row, c);
    texts.icon = m.IconName(row);
    texts.colour = m.Colour(row);
    return texts;
}

void ExamBook::CopyToWaiting(int bookRow, int waitingRow) {
    if (!panel_.ListView_Exam || !panel_.ListView_Add) return;
    ExamRow texts = RowOf(bookRow);
    // The waiting list shows the row's texts in its own colour.
    if (waitingRow < 0)
        panel_.ListView_Add->Model().AppendFixedRow(texts.text, texts.icon, RowColour::Default);
    else
        panel_.ListView_Add->Model().SetRow(waitingRow, texts.text, texts.icon, RowColour::Default);
}

void ExamBook::ShowWaitingListPicture(const char* name) {
    if (!panel_.Picture_ListIsNotEmpty) return;
    auto it = ImageList4.find(name);
    panel_.Picture_ListIsNotEmpty->setPixmap(it != ImageList4.end() ? it->second : QPixmap());
    panel_.Picture_ListIsNotEmpty->setProperty("picture", QString::fromUtf8(name));
}

std::shared_ptr<const RowFormat> ExamBook::FormatForInsert() {
    if (fillFormat_ && format_) return format_;
    // A single row added later may follow a change of the dictionaries or texts.
    RowFormat now = MakeRowFormat(s_, store_, texts);
    if (!format_ || !(*format_ == now)) format_ = std::make_shared<const RowFormat>(std::move(now));
    if (fillResults_) fillFormat_ = true;
    return format_;
}

void ExamBook::ВставитьI_тыйСнимокВСписок(std::int32_t i) {
    RowFacts facts;
    if (!BuildExamRowFacts(ctx_, s_, store_, texts, ReferringLookupOn, i, facts, fillResults_.get())) return;
    if (!panel_.ListView_Exam) return;
    facts.icon = IconKnown(facts.icon);
    std::shared_ptr<const RowFormat> format = FormatForInsert();
    panel_.ListView_Exam->Model().AppendRow(facts, format);
    if (facts.failed != 0 || !facts.waiting || !panel_.ListView_Add) return;
    if (fillResults_) {
        // Decided at the end of the fill, its file read first.
        if (facts.pending) fillResults_->ReadSoon(facts.slot);
        waitingLater_.push_back({panel_.ListView_Exam->Model().Rows() - 1, std::move(format)});
        return;
    }
    AppendWaiting(facts, format);
    ShowWaitingListPicture("list_ok");
}

void ExamBook::AppendWaiting(RowFacts facts, std::shared_ptr<const RowFormat> format) {
    // The waiting list shows the row's texts in its own colour.
    facts.colour = RowColour::Default;
    panel_.ListView_Add->Model().AppendRow(facts, std::move(format));
}

void ExamBook::EndFill() {
    if (!fillResults_) return;
    for (const WaitingLater& w : waitingLater_) {
        if (w.bookRow >= panel_.ListView_Exam->Model().Rows()) break;
        const RowFacts facts = panel_.ListView_Exam->Model().Facts(w.bookRow);
        if (facts.failed != 0) continue;
        AppendWaiting(facts, w.format);
        waitingShown_ = true;
    }
    waitingLater_.clear();
    fillResults_.reset();
    fillFormat_ = false;
    for (ExamListView* list : {panel_.ListView_Exam, panel_.ListView_Add})
        if (list) list->Model().EndFill();
    if (waitingShown_) ShowWaitingListPicture("list_ok");
    waitingShown_ = false;
}

examstore::ExamListLoadResult ExamBook::ЗагрузитьСписокСнимков() {
    examstore::ExamListLoadHooks hooks;
    hooks.insertRow = [this](std::int32_t i) {
        if (!fillResults_) {
            // One listing of the result folder serves every row of this fill, its files read
            // on a few threads while the rows are built and shown; the next fill takes a new
            // one, so files other stations write meanwhile are found then.
            fillResults_ = std::make_shared<FillResults>(ctx_, store_);
            // A row's file read after its row was built is reported once the event in hand
            // (a paint, say) is over.
            fillResults_->lateFailure = [list = QPointer<QObject>(panel_.ListView_Exam),
                                         ctx = &ctx_](std::int32_t code) {
                if (list) QTimer::singleShot(0, list, [ctx, code] { ShowInsertError(*ctx, code); });
            };
            for (ExamListView* list : {panel_.ListView_Exam, panel_.ListView_Add})
                if (list) list->Model().BeginFill();
        }
        ВставитьI_тыйСнимокВСписок(i);
    };
    hooks.selectLastRow = [this] {
        EndFill();
        ExamListView* list = panel_.ListView_Exam;
        if (!list) return true;
        if (list->RowCount() == 0) return false;
        SelectRow(list->RowCount() - 1);
        return true;
    };
    hooks.startNewExam = [this] { window->Command_AddString_Click(); };
    hooks.restoreFromImages = [this] { window->Menu_RestoreCurDatFile_Click(); };
    hooks.waitCursor = [this](bool busy) { window->SetWaitCursor(busy); };
    examstore::ExamListLoadResult res = examstore::ЗагрузитьСписокСнимков(ctx_, s_, store_, hooks);
    EndFill();
    // Records may have moved in the reloaded table; the index of the exam on screen must
    // follow it, or the next save or card would take another patient's record.
    if (std::int32_t shown = FindExamIndex(store_, store_.ShownExamId); shown >= 0)
        store_.CurExamIndex = shown;
    if (res.end != examstore::LoadEnd::GoOn) window->EndProgram();
    return res;
}

int ExamBook::FindRowById(std::string_view examId) const {
    return panel_.ListView_Exam ? panel_.ListView_Exam->FindRow(11, examId) : -1;
}

void ExamBook::SelectRow(int row) {
    if (panel_.ListView_Exam) panel_.ListView_Exam->SelectRow(row);
}

void ExamBook::ClearLists() {
    if (panel_.ListView_Exam) panel_.ListView_Exam->Clear();
    if (panel_.ListView_Add) panel_.ListView_Add->Clear();
    ShowWaitingListPicture("list_none");
}

void ExamBook::Critical(const std::string& text) {
    if (ctx_.messages) ctx_.messages->Show(text, "Lumbra", platform::ui::MsgIcon::Critical);
}

void ExamBook::SetButtonPicture(const char* file) {
    if (!panel_.Command_ShowListExam) return;
    std::string path = ctx_.AppPath + "\\ICO\\" + ctx_.LangCode + "\\" + file;
    if (core::FileExists(path) != 1) return;
    panel_.Command_ShowListExam->setIcon(
        QIcon(QPixmap(QString::fromStdString(platform::ResolvePath(path).string()))));
}

void ExamBook::ПодготовитьКнопкиРаботыСоСписком() {
    auto refreshRole = [this] {
        if (!panel_.Command_AddString) return;
        panel_.Command_AddString->setToolTip(Q(AddStringTip1));
        std::string path = ctx_.AppPath + "\\ICO\\" + ctx_.LangCode + "\\refrbook168.bmp";
        panel_.Command_AddString->setIcon(
            QIcon(QPixmap(QString::fromStdString(platform::ResolvePath(path).string()))));
        panel_.Command_AddString->setProperty("picture", QString("refrbook168.bmp"));
    };
    if (s_.UserMode == 2 || store_.ArchiveMode) {
        refreshRole();
        if (panel_.Menu_Delete) panel_.Menu_Delete->setEnabled(false);
    }
    if (store_.TempArchiveMode) {
        if (panel_.Command_AddString) panel_.Command_AddString->setEnabled(false);
        if (panel_.Menu_Delete) panel_.Menu_Delete->setEnabled(false);
    }
    if (core::IniGetInt(ctx_, "MAIN", "UserSpec", 0) == 1) refreshRole();
}

void ExamBook::ПодготовитьМенюРаботыСоСписком() {
    auto enable = [](QAction* a, bool on) {
        if (a) a->setEnabled(on);
    };
    enable(panel_.Menu_NewNumString, false);
    bool physician = s_.UserMode == 2;
    enable(panel_.Menu_Delete, !physician);
    enable(panel_.Menu_NewString, !physician);
    enable(panel_.Menu_RefreshList, true);
    if (core::IniGetIntSave(ctx_, "VIEW", "ShowNormPrintMenu", 0) == 1 && panel_.Menu_PrintNorm)
        panel_.Menu_PrintNorm->setVisible(true);
    if (store_.ArchiveMode || store_.TempArchiveMode) {
        enable(panel_.Menu_NewString, false);
        enable(panel_.Menu_RefreshList, false);
        enable(panel_.Menu_Delete, false);
    }
}

void ExamBook::ПодготовитьImageList() {
    auto hasIcons = [](const std::string& folder) {
        for (const platform::FindEntry& e : platform::FindFiles(folder + "\\*.ico"))
            if (platform::WildcardMatch("???.ico", e.name, true)) return true;
        return false;
    };
    std::string folder = ctx_.WorkPath + "\\Exams";
    if (!hasIcons(folder)) {
        folder = ctx_.AppPath + "\\ICO";
        if (!hasIcons(folder)) return;
    }
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\*.ico")) {
        if (!platform::WildcardMatch("???.ico", e.name, true)) continue;
        const std::string name = core::CutAtControlUntrimmed(e.name);
        if (name == "NPR.ico" || name == "ico.ico") continue;
        QPixmap picture;
        std::string key = name.substr(0, 3);
        if (!picture.load(QString::fromStdString(platform::ResolvePath(folder + "\\" + name).string())))
            return;
        if (ImageList1.count(key)) return;
        ImageList1[key] = QIcon(picture);
    }
}

}  // namespace exambook
