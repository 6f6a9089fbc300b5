#include "workstation/exambook/exam_book.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace exambook {

using core::TrimAtControl;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::int32_t FindExamIndex(const examstore::ExamStore& store, std::string_view examId) {
    const std::string wanted = TrimAtControl(examId);
    for (std::int32_t i = 0; i < store.ExamCount && std::size_t(i) < store.ExamList.size(); ++i)
        if (TrimAtControl(store.ExamList[std::size_t(i)].ExamId) == wanted) return i;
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

std::string ItemText(const QTreeWidgetItem* item, int column) {
    return item ? item->text(column).toStdString() : std::string();
}

ExamBook::ExamBook(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                   ExamBookPanel panel)
    : ctx_(ctx), s_(settings), store_(store), panel_(panel) {
    ImageList1[kNoIcon] = QIcon();
}

void ExamBook::ApplyRow(QTreeWidgetItem* item, const ExamRow& row) {
    for (int c = 0; c < kBookColumns; ++c) item->setText(c, Q(row.text[std::size_t(c)]));
    // An icon name the image list does not know shows the icon of exams without a picture.
    std::string icon = ImageList1.count(row.icon) ? row.icon : kNoIcon;
    item->setIcon(0, ImageList1[icon]);
    item->setData(0, Qt::UserRole, Q(icon));
    QBrush brush;
    switch (row.colour) {
        case RowColour::Green:
            brush = QBrush(QColor(0, 255, 0));
            break;
        case RowColour::Red:
            brush = QBrush(QColor(255, 0, 0));
            break;
        case RowColour::Blue:
            brush = QBrush(QColor(0, 0, 255));
            break;
        case RowColour::Default:
            break;
    }
    for (int c = 0; c < kBookColumns; ++c) item->setForeground(c, brush);
}

ExamRow ExamBook::RowOf(QTreeWidgetItem* item) const {
    ExamRow row;
    for (int c = 0; c < kBookColumns; ++c) row.text[std::size_t(c)] = ItemText(item, c);
    row.icon = item->data(0, Qt::UserRole).toString().toStdString();
    return row;
}

void ExamBook::ShowWaitingListPicture(const char* name) {
    if (!panel_.Picture_ListIsNotEmpty) return;
    auto it = ImageList4.find(name);
    panel_.Picture_ListIsNotEmpty->setPixmap(it != ImageList4.end() ? it->second : QPixmap());
    panel_.Picture_ListIsNotEmpty->setProperty("picture", QString::fromUtf8(name));
}

void ExamBook::ВставитьI_тыйСнимокВСписок(std::int32_t i) {
    ExamRow row;
    if (!BuildExamRow(ctx_, s_, store_, texts, ReferringLookupOn, i, row)) return;
    if (!panel_.ListView_Exam) return;
    auto* item = new QTreeWidgetItem(panel_.ListView_Exam);
    ApplyRow(item, row);
    if (row.failed != 0 || !row.waiting || !panel_.ListView_Add) return;
    auto* wait = new QTreeWidgetItem(panel_.ListView_Add);
    for (int c = 0; c < kWaitingColumns; ++c) wait->setText(c, item->text(c));
    wait->setIcon(0, item->icon(0));
    wait->setData(0, Qt::UserRole, item->data(0, Qt::UserRole));
    ShowWaitingListPicture("list_ok");
}

examstore::ExamListLoadResult ExamBook::ЗагрузитьСписокСнимков() {
    examstore::ExamListLoadHooks hooks;
    hooks.insertRow = [this](std::int32_t i) { ВставитьI_тыйСнимокВСписок(i); };
    hooks.selectLastRow = [this] {
        QTreeWidget* list = panel_.ListView_Exam;
        if (!list) return true;
        if (list->topLevelItemCount() == 0) return false;
        SelectRow(list->topLevelItem(list->topLevelItemCount() - 1));
        return true;
    };
    hooks.startNewExam = [this] { window->Command_AddString_Click(); };
    hooks.restoreFromImages = [this] { window->Menu_RestoreCurDatFile_Click(); };
    hooks.waitCursor = [this](bool busy) { window->SetWaitCursor(busy); };
    examstore::ExamListLoadResult res = examstore::ЗагрузитьСписокСнимков(ctx_, s_, store_, hooks);
    // Records may have moved in the reloaded table; the index of the exam on screen must
    // follow it, or the next save or card would take another patient's record.
    if (std::int32_t shown = FindExamIndex(store_, store_.ShownExamId); shown >= 0)
        store_.CurExamIndex = shown;
    if (res.end != examstore::LoadEnd::GoOn) window->EndProgram();
    return res;
}

QTreeWidgetItem* ExamBook::FindRowById(std::string_view examId) const {
    if (!panel_.ListView_Exam) return nullptr;
    const QString wanted = QString::fromUtf8(examId.data(), qsizetype(examId.size()));
    for (int i = 0; i < panel_.ListView_Exam->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = panel_.ListView_Exam->topLevelItem(i);
        if (item->text(11) == wanted) return item;
    }
    return nullptr;
}

void ExamBook::SelectRow(QTreeWidgetItem* item) {
    if (!item || !panel_.ListView_Exam) return;
    panel_.ListView_Exam->setCurrentItem(item);
    item->setSelected(true);
    panel_.ListView_Exam->scrollToItem(item);
}

void ExamBook::ClearLists() {
    if (panel_.ListView_Exam) panel_.ListView_Exam->clear();
    if (panel_.ListView_Add) panel_.ListView_Add->clear();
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
