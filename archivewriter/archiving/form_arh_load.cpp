// The load of the archive writer's main window, step by step, its column-width file and its
// operator layout. The selection adds its own load steps (icons, list) where marked.
#include <QHeaderView>
#include <QScreen>
#include <algorithm>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/common/save_if_missing.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_logs.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/numtext.h"
#include "workstation/exambook/column_width_file.h"

namespace archivewriter {

namespace {

QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWidthColumns = 12;

}  // namespace

void Form_Arh::Form_Load() {
    core::AppContext& ctx = w_.ctx;
    WriterSettings& s = w_.settings;

    // 1. A fresh step log for this run of the window.
    core::DeleteFileForce(ctx.AppPath + "\\Error\\" + std::string(kArchiveTimeLog));
    LogArchiveStep(ctx, "LoadBeg");

    // 2. Texts and fonts of the window.
    ApplyLanguageArchival(ctx, *this);

    // 3. The repair button, for the service engineer.
    const auto repair = platform::ParseNumber(core::IniGetStr(ctx, "Archive", "CommandRepVisTrue", "0"));
    Cmnd_Reparire->setVisible(repair && *repair == 1.0);

    // 4. Column titles from the workstation main window's language file.
    for (std::size_t k = 0; k < kExamListColumnKeys.size(); ++k)
        ExamList->SetTitle(int(k), Q(core::LangTextNoFallback(ctx, "form_main", "ListView",
                                                              std::string(kExamListColumnKeys[k]) + "_T")));
    LoadListPictures();

    // 5. The seven steps of the run.
    const char* stepKeys[] = {"Label_Work_C0", "Label_Work_C7", "Label_Work_C1", "Label_Work_C9",
                              "Label_Work_C11", "Label_Work_C3", "Label_Work_C5"};
    for (std::size_t i = 0; i < Label_ContWork.size(); ++i)
        Label_ContWork[i]->setText(Q(core::LangTextNoFallback(ctx, "Form_Arh", "Captions", stepKeys[i])));

    // 6. The burn button.
    Command_Burn->setText(Q(LangTextSaveArchival(ctx, "Command", "Command_Burn_C", "Burn disk", "Form_Arh")));
    const bool useBurn = IniGetIntSaveIfMissing(ctx, "Archive", "UseBurn", 0) == 1;
    Command_Burn->setVisible(useBurn);
    Cmd_Explor->setVisible(useBurn);

    // 7. The image library needs no warming up here, and nothing is opened at a drive root.
    LogArchiveStep(ctx, "LoadBeg1");

    // 8. Logs that have grown too large.
    TrimLogs();

    // 9. Column widths.
    УстановитьДлиныЛиста();

    // 10. Where the data come from and go to.
    std::string source = core::LangTextNoFallback(ctx, "Form_Arh", "Captions", "Label_IsData_C0") + " " +
                         ctx.WorkPath + " " +
                         core::LangTextNoFallback(ctx, "Form_Arh", "Captions", "Label_IsData_C1") + " " + s.TempDrive;
    if (s.UseDualTempDrive == 1) source += ", " + s.SecondaryTempDrive;
    Label_IsData->setText(Q(source));

    // 11. The run's check report waits behind the list.
    RichTextBox1->setEnabled(false);
    RichTextBox1->lower();

    // 12. The examination icons: the selection's load step goes here.

    // 13. Names for the list and the index of all archives.
    LoadTables();

    // 14. Without sorting the step button grows to the left and the list keeps its order. It
    // begins beside the "-" and "+" buttons, which stand at the left of its row.
    if (IniGetIntSaveIfMissing(ctx, "Archive", "SortEnable", 0) == 0) {
        const int left = std::max(168, Cmd_Minus->geometry().right() + 5);
        Command_Begin->setGeometry(left, Command_Begin->y(), 168 + 233 - left, Command_Begin->height());
        ListSorted = false;
    }

    // 15. The compact operator panel.
    if (core::IniGetInt(ctx, "Archive", "RusOperator", 0) == 1) ApplyOperatorLayout();

    if (QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
    LogArchiveStep(ctx, "LoadEnd");
}

void Form_Arh::TrimLogs() {
    struct Limit {
        std::string path;
        std::int64_t bytes;
    };
    const std::string& app = w_.ctx.AppPath;
    const Limit limits[] = {
        {app + "\\Pyrel.log", 1024000},
        {app + "\\Error\\" + std::string(kArcHistoryLog), 10240000},
        {app + "\\Error\\" + std::string(kArchiveLog), 10240000},
        {app + "\\Error\\" + std::string(kArchive1Log), 10240000},
        {app + "\\Error\\" + std::string(kArchive2Log), 10240000},
        {app + "\\Error\\" + std::string(kArchiveTimeLog), 10240000},
        {app + "\\Error\\" + std::string(kBurningLog), 1024000},
    };
    for (const Limit& l : limits) {
        // The whole size counts: a log of 4 GB and a little is not small.
        const auto size = platform::FileSize(l.path);
        if (size && *size > l.bytes && !platform::IsFolder(l.path)) core::DeleteFileForce(l.path);
    }
}

void Form_Arh::УстановитьДлиныЛиста() {
    const std::string path = w_.ctx.AppPath + "\\KwlFormArh.dat";
    auto stored = exambook::ReadColumnWidthFile(path, kWidthColumns);
    if (!stored) {
        // Missing, unreadable or short: made anew with 70 a column.
        core::DeleteFileForce(path);
        exambook::WriteColumnWidthFile(w_.ctx.AppPath + "\\KwlFormArh.tmp", path,
                                       std::vector<std::int16_t>(kWidthColumns, 70), false);
        stored = exambook::ReadColumnWidthFile(path, kWidthColumns);
    }
    ColumnWidths.fill(70);
    if (stored) std::copy(stored->begin(), stored->end(), ColumnWidths.begin());
    for (std::size_t k = 0; k < ColumnWidths.size(); ++k)
        ListView_Exam->header()->resizeSection(int(k), std::max<int>(0, ColumnWidths[k]));
}

void Form_Arh::СохранитьДлиныЛиста() {
    for (std::size_t k = 0; k < ColumnWidths.size(); ++k)
        ColumnWidths[k] = static_cast<std::int16_t>(ListView_Exam->header()->sectionSize(int(k)));
    // The old widths stay until the new file is whole; the copy replaces them in one rename.
    exambook::WriteColumnWidthFile(w_.ctx.AppPath + "\\KwlFormArh.tmp", w_.ctx.AppPath + "\\KwlFormArh.dat",
                                   std::vector<std::int16_t>(ColumnWidths.begin(), ColumnWidths.end()), false);
}

void Form_Arh::LoadTables() {
    const core::AppContext& ctx = w_.ctx;
    LoadExamCatalogueLang(ctx, Captions);
    LoadProjectionCatalogueLang(ctx, Captions);
    UnknownEntryText = "!?";
    SexTexts[0].clear();
    SexTexts[1] = core::LangTextNoFallback(ctx, "Form_Main", "Global", "Sex1");
    SexTexts[2] = core::LangTextNoFallback(ctx, "Form_Main", "Global", "Sex2");
    for (std::size_t i = 0; i < ResultTexts.size(); ++i)
        ResultTexts[i] = core::LangTextNoFallback(ctx, "Form_DataExam", "Global", "Message200" + std::to_string(i + 1));
}

void Form_Arh::ApplyOperatorLayout() {
    operatorLayout_ = true;
    setFixedSize(Twips(0, 0, 6225, 5280).size());
    Picture_RusOperator->show();
    Picture_RusOperator->raise();
    QWidget* op = Picture_RusOperator;
    const struct {
        QWidget* w;
        QRect at;
    } moves[] = {
        {Command_Exit, Twips(120, 3240, 5775, 615)},
        {Command_Burn, Twips(120, 840, 5055, 615)},
        {Cmd_Explor, Cmd_Explorer->geometry()},
        {ProgressBar1, Twips(120, 2280, 5775, 255)},
        {Label_Count, Twips(120, 2640, 5775, 255)},
        {Label_Volume, Twips(120, 2880, 5775, 255)},
        {Label_LabelVol, QRect(QPoint(3600 / 15, 4080 / 15), Label_LabelVol->size())},
    };
    for (const auto& m : moves) {
        const bool visible = m.w->isVisibleTo(this);
        m.w->setParent(op);
        m.w->setGeometry(m.at);
        m.w->setVisible(visible);
    }
    Command_Burn->setText(QString::fromUtf8("Записать на CD/DVD предыдущий архив"));
    for (QWidget* hidden : {static_cast<QWidget*>(RichTextBox1), static_cast<QWidget*>(ListView_Exam)})
        hidden->setGeometry(416, hidden->y(), 0, hidden->height());
    Picture1->hide();
    // Only the panel shows: what the main layout keeps beside it would peek out at its edge.
    for (QWidget* outside : {static_cast<QWidget*>(Label_IsData), static_cast<QWidget*>(Image1),
                             static_cast<QWidget*>(Cmd_Minus), static_cast<QWidget*>(Cmd_Plus),
                             static_cast<QWidget*>(Cmnd_Reparire)})
        outside->hide();
    // Nothing in this layout stops the automatic continuation of the run.
    Timer_Auto->setInterval(50);
}

}  // namespace archivewriter
