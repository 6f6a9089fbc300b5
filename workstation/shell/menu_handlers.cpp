// The items of Form_Menuc that act by themselves: the screen-test restore, the book's
// column widths, the generator port test, the medical disc's summary and check, the print
// profiles, the thumbnail's choice and its insertion into the report. The items of the other subsystems are connected by
// their wiring; the ones not built yet stay disabled (placeholder_links).
#include <QHeaderView>
#include <cmath>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/exposure/generator_protocol2.h"
#include "workstation/report/report_additions.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/form_tfttest.h"
#include "workstation/shell/menu_handlers.h"

namespace shell {

namespace {

using platform::ui::MsgIcon;

bool Russian(const core::AppContext& ctx) {
    std::string lang = ctx.LangCode;
    for (char& c : lang) c = char(std::toupper(static_cast<unsigned char>(c)));
    return lang == "RUS";
}

void On(Form_Main& w, const char* item, std::function<void()> act) {
    if (QAction* a = w.Menuc->Item(item)) QObject::connect(a, &QAction::triggered, &w, std::move(act));
}

}  // namespace

std::string MedicalDiscSummary(const core::AppContext& ctx, const std::string& indexFile) {
    const std::string size = core::IniFileGetStr(ctx, "MD", "TS", "0", indexFile);
    const std::string count = core::IniFileGetStr(ctx, "MD", "Cnt", "0", indexFile);
    auto number = [](const std::string& t) {
        char* end = nullptr;
        const double v = std::strtod(t.c_str(), &end);
        return end != t.c_str() && std::isfinite(v) ? v : 0.0;
    };
    // Megabytes to the nearest whole number, halves to the even one.
    const auto mb = static_cast<long long>(std::nearbyint(number(size) / 1024.0 / 1024.0));
    const auto files = static_cast<long long>(number(count));
    if (Russian(ctx)) {
        return "На медицинском диске: DICOM файлов = " + std::to_string(files) +
               ", DICOMDIR файлов = 1, суммарный объем = " + std::to_string(mb) + " Мб";
    }
    return "On medical disc: DICOM files = " + std::to_string(files) +
           ", DICOMDIR files = 1, total size = " + std::to_string(mb) + " Mb";
}

void RestorePrintProfiles(const core::AppContext& ctx) {
    for (const std::string& folder : {ctx.AppPath, ctx.AppPath + "\\Print"}) {
        const std::string saved = folder + "\\OvPrintModuleS.INI";
        if (core::FileSizeOrMissing(saved) > 0) platform::CopyFileTo(saved, folder + "\\OvPrintModule.INI", false);
    }
}

void ConnectMenuHandlers(Workstation& ws, Form_Main& w) {
    core::AppContext& ctx = ws.ctx;
    On(w, "Menu_ScreenRestore", [&ws, &w] {
        if (ws.book && w.ListView_Exam->CurrentRow() >= 0) ws.book->ListViewExamItemClick(w.ListView_Exam->CurrentRow());
    });
    On(w, "Menu_RestoreHeaderSize", [&w] {
        // A column the user narrowed to nothing comes back too.
        for (int c = 0; c < 14; ++c) {
            w.ListView_Exam->setColumnHidden(c, false);
            w.ListView_Exam->setColumnWidth(c, 100);
        }
    });
    On(w, "Menu_COMTest", [&ws] {
        std::int32_t answer = 0;
        // The test gives -1 when the exchange took place and 0 when the port was not usable.
        if (exposure::TestGeneratorComPort(ws.devices, answer) != 0) {
            examstore::ShowBox(ws.ctx, answer > 0 ? "Successfull!" : "Connect error",
                               answer > 0 ? MsgIcon::Information : MsgIcon::Warning);
        } else {
            examstore::ShowBox(ws.ctx, "ERROR COM Port!", MsgIcon::Critical);
        }
    });
    On(w, "Menu_Info", [&ctx] {
        examstore::ShowBox(ctx, MedicalDiscSummary(ctx, "C:\\MedDisk\\in.dat"), MsgIcon::None);
    });
    // Nothing on the disc is run: a disc that carries the viewer is opened with the
    // viewer installed here. Our discs carry it under its installed name, older ones as
    // Dovex.exe.
    On(w, "Menu_CheckMedicalDisk", [&ws] {
        const std::string drive = core::IniGetStr(ws.ctx, "MAIN", "CDWriteDrive", "L:");
        if (core::FileSizeOrMissing(drive + "\\Dovex.exe") <= 0 && core::FileSizeOrMissing(drive + "\\Dovex") <= 0)
            return;
        const std::string viewer = platform::ResolveProgram(ws.ctx.AppPath + "\\Dovex.exe").string();
        if (viewer.empty()) return;
        ws.startProgram({viewer, platform::ResolvePath(drive + "\\").string()}, 2);
    });
    On(w, "Menu_TFTTest", [&ctx, &w] {
        Form_TFTTest test(ctx, &w);
        w.ShowModal(test);
    });
    On(w, "Menu_RestorePrintProfiles", [&ctx] { RestorePrintProfiles(ctx); });
    On(w, "Menu_Выбрать", [&ws] {
        if (ws.book) ws.book->ВыбратьИзображениеИзThumhals(ws.book->ThumbnailKey);
    });
    // The thumbnail's preview goes into the report at the caret, behind a selection's first
    // character; a key without its row or a row without its preview does nothing.
    On(w, "Menu_ВставитьВПротокол", [&ws, &w] {
        if (!ws.book || !ws.reportAdditions) return;
        const int row = ws.book->RowOfThumbnailKey(ws.book->ThumbnailKey);
        if (row < 0) return;
        const std::string id = core::TrimAtControl(w.ListView_Exam->Text(row, 11));
        const std::string preview = ws.ctx.WorkPath + "\\BMP\\m" + id + ".bmp";
        if (core::FileExists(preview) != 1) return;
        ws.reportAdditions->EmbedFileAtCaret(preview);
    });
}

}  // namespace shell
