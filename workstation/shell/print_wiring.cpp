#include "workstation/shell/print_wiring.h"

#include "workstation/printing/print_session.h"
#include "workstation/printing/print_setup_window.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/workstation.h"

namespace shell {

void ConnectPrint(Workstation& ws, Form_Main& /*window*/) {
    printing::PrintLinks links;
    links.selectedExam = [&ws]() -> std::optional<examstore::ExamRecord> {
        const examstore::ExamStore& s = ws.store;
        if (s.CurExamIndex < 0 || s.CurExamIndex >= s.ExamCount) return std::nullopt;
        return s.ExamList[std::size_t(s.CurExamIndex)];
    };
    links.slotSource = [&ws] {
        printing::SlotSource source;
        source.LangCode = ws.ctx.LangCode;
        if (ws.book) {
            const exambook::BookTexts& t = ws.book->texts;
            source.SexText1 = t.SexText1;
            source.SexText2 = t.SexText2;
            source.UnknownEntryText = t.UnknownEntryText;
            source.ExamCaptions = t.ExamCaptions;
            source.ProjectionCaptions = t.ProjectionCaptions;
        }
        source.DistanceUnitNameLang = ws.settings.DistanceUnitNameLang;
        source.DistanceUnitNameEng = ws.settings.DistanceUnitNameEng;
        if (ws.mainDisplay) {
            const display::DisplayState& d = ws.mainDisplay->state();
            source.DisplayMin = d.window.DisplayMin;
            source.DisplayMax = d.window.DisplayMax;
            source.ImageResolution = d.window.ImageResolution;
            source.FullResolutionMode = d.FullResolutionOn;
        }
        return source;
    };
    links.makeSlotPicture = [&ws](const std::string&, int, int, int) -> std::optional<printing::SlotPicture> {
        NotAvailableYet(ws, "PrintLinks::СоздатьКартинкуДляПечатиФормой1", true);
        return std::nullopt;
    };
    ws.print = std::make_unique<printing::PrintSession>(ws.ctx, std::move(links));
}

void OpenPrintSetup(Workstation& ws, Form_Main& window) {
    if (!ws.print) return;
    ws.print->Open(&window);
    if (printing::Form_PrintSetup* setup = ws.print->Setup()) DisablePlaceholderControls(*setup, "Form_PrintSetup");
}

}  // namespace shell
