/*
 * Routes the print buttons to one of two roads and supplies the print setup with its data. The
 * PrintDialogType setting picks either the window's own print object or
 * Command_PrintPicture_Click1, which starts the configured outside program or, lacking one, opens
 * the setup. ConnectPrint creates the session that OpenPrintSetup needs, so it has to run first.
 * The session's callbacks read the workstation when called and thus follow the current selection
 * and display.
 */
#include "workstation/shell/print_wiring.h"

#include <QApplication>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/printing/print_session.h"
#include "workstation/printing/print_setup_window.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

constexpr int kMinimised = 2;

// The picture of a slot as the setup reads it for its texts: top row first.
std::vector<std::uint8_t> TopRowFirst(const imagetools::ByteGrid& grid) {
    std::vector<std::uint8_t> out(grid.pixels.size());
    const auto w = std::size_t(grid.width);
    // Source row r lands in row height - 1 - r: with three rows, 0 goes to 2, 1 stays and 2 goes
    // to 0. Pixels are one byte each, and the grid must hold width times height of them.
    for (std::int32_t r = 0; r < grid.height; ++r)
        std::copy_n(grid.pixels.begin() + std::ptrdiff_t(std::size_t(r) * w), w,
                    out.begin() + std::ptrdiff_t(std::size_t(grid.height - 1 - r) * w));
    return out;
}

imagetools::OutsidePrintTexts OutsideTexts(Workstation& ws) {
    imagetools::OutsidePrintTexts t;
    t.LangCode = ws.ctx.LangCode;
    t.institution = core::IniGetStrSave(ws.ctx, "DICOM", "InstitutionName", "");
    const examstore::ExamStore& s = ws.store;
    // With no valid selection the language and institution are still returned and the patient's
    // texts stay empty.
    if (s.CurExamIndex < 0 || s.CurExamIndex >= s.ExamCount) return t;
    const examstore::ExamRecord& r = s.ExamList[std::size_t(s.CurExamIndex)];
    t.surname = core::TrimAtControl(r.surname);
    t.firstName = core::TrimAtControl(r.firstName);
    // Stays in the line when there is no book to take the sex texts from.
    std::string sex = "!?";
    if (ws.book) sex = r.sex == 1 ? ws.book->texts.SexText1 : r.sex == 2 ? ws.book->texts.SexText2 : ws.book->texts.UnknownEntryText;
    t.birthLine = r.birthDay + "." + r.birthMonth + "." + r.birthYear + ", " + sex;
    const std::string& d = r.xrayDate;
    // Eight characters are regrouped as two, two and four: "05032021" becomes "05.03.2021". A
    // shorter value leaves the date empty.
    if (d.size() >= 8) t.xrayDate = d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 4);
    return t;
}

// The outside print program's road: the picture with the patient's texts, then the
// program with that picture's path as its one argument. Throws on every failure.
void PrintWithOutsideProgram(Workstation& ws, const std::string& program) {
    const std::filesystem::path executable = platform::ResolveProgram(program);
    std::error_code error;
    // The error_code overload turns a file system error into "not a regular file" instead of
    // another exception. The regular-file test is needed beside access(), because X_OK also
    // succeeds for a directory that may be searched.
    if (executable.empty() || !std::filesystem::is_regular_file(executable, error) ||
        ::access(executable.c_str(), X_OK) != 0)
        throw std::runtime_error("print program is not an executable: " + program);
    const std::string picture = ws.ctx.AppPath + "\\Temp\\print1.gif";
    // The earlier print's picture is removed first, so that a failed creation does not leave
    // another examination's picture under this name.
    core::DeleteFileForce(picture);
    if (!ws.imageTools || !ws.imageTools->СоздатьКартинкуДляПечатиВнешней(picture, OutsideTexts(ws)))
        throw std::runtime_error("print picture not written: " + picture);
    // Kept for the settings' sake: the argument goes as one word, so nothing needs quotes.
    core::IniGetIntSave(ws.ctx, "Print", "UseArgQuotes", 0);
    // A negative result means the start failed. The picture stays on disk for the started program
    // to read; the next print replaces it.
    if (ws.startProgram({executable.string(), platform::ResolvePath(picture).string()}, kMinimised) < 0)
        throw std::runtime_error("print program not started: " + program);
}

}  // namespace

void Command_PrintPicture_Click1(Workstation& ws, Form_Main& window) {
    try {
        const std::string program = core::IniGetStrSave(ws.ctx, "Print", "PrintPath", "");
        // A missing or empty program file is treated as "not configured yet" and leads to the
        // setup, without a warning.
        if (core::FileSizeOrMissing(program) < 1) {
            OpenPrintSetup(ws, window);
            return;
        }
        PrintWithOutsideProgram(ws, program);
    } catch (const std::exception& e) {
        // Takes back one override cursor in case a step threw while it was set; Qt ignores the
        // call when there is none. The log gets the exact reason, the operator a general message.
        QApplication::restoreOverrideCursor();
        core::LogError(ws.ctx, "print", e.what());
        examstore::ShowBox(ws.ctx, ws.ctx.ErrorText + "1014" + core::LangText(ws.ctx, "Form_Main", "Messages", "String1031"),
                           platform::ui::MsgIcon::Warning);
    }
}

void Command_PrintPicture_Click(Workstation& ws, Form_Main& window) {
    const std::string road = core::IniGetStrSave(ws.ctx, "Print", "PrintDialogType", "0");
    // atoi reads text that does not start with a number as 0, which selects the print object's
    // dialog. A setting of "1" goes to Command_PrintPicture_Click1.
    if (std::atoi(road.c_str()) != 0) {
        Command_PrintPicture_Click1(ws, window);
        return;
    }
    if (window.objPrintOBJ) window.objPrintOBJ->ShowPrintDialog();
}

// Skips the PrintDialogType setting. The button is hidden after a failed print too, since
// Command_PrintPicture_Click1 handles std::exception itself.
void Command_PrintPictureSpec_Click(Workstation& ws, Form_Main& window) {
    Command_PrintPicture_Click1(ws, window);
    window.Command_PrintPictureSpec->hide();
}

// Call it once for each window: a second call on the same one would connect the buttons twice, and
// each click would print twice. It also replaces ws.print with a new session.
void ConnectPrint(Workstation& ws, Form_Main& window) {
    printing::PrintLinks links;
    links.selectedExam = [&ws]() -> std::optional<examstore::ExamRecord> {
        const examstore::ExamStore& s = ws.store;
        if (s.CurExamIndex < 0 || s.CurExamIndex >= s.ExamCount) return std::nullopt;
        return s.ExamList[std::size_t(s.CurExamIndex)];
    };
    // Builds a fresh source at each call. Without a book or a main display the fields they would
    // fill keep the defaults of SlotSource.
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
    links.makeSlotPicture = [&ws](const std::string& path, int sharpen, int gammaTenths,
                                  int twoUp) -> std::optional<printing::SlotPicture> {
        if (!ws.imageTools) return std::nullopt;
        const auto made = ws.imageTools->СоздатьКартинкуДляПечатиФормой1(path, sharpen, gammaTenths, twoUp);
        if (!made) return std::nullopt;
        return printing::SlotPicture{made->PrintScale, TopRowFirst(made->printCopy)};
    };
    // Goes through the same choice of road as the main window's print button.
    links.printCommand = [&ws, &window] { Command_PrintPicture_Click(ws, window); };
    ws.print = std::make_unique<printing::PrintSession>(ws.ctx, std::move(links));
    QObject::connect(window.Command_PrintPicture, &QPushButton::clicked, &window,
                     [&ws, &window] { Command_PrintPicture_Click(ws, window); });
    QObject::connect(window.Command_PrintPictureSpec, &QPushButton::clicked, &window,
                     [&ws, &window] { Command_PrintPictureSpec_Click(ws, window); });
}

void OpenPrintSetup(Workstation& ws, Form_Main& window) {
    if (!ws.print) return;
    ws.print->Open(&window);
    // The setup window is asked for after Open.
    if (printing::Form_PrintSetup* setup = ws.print->Setup()) DisablePlaceholderControls(*setup, "Form_PrintSetup");
    using printing::PageLayout;
    const PageLayout layouts[] = {PageLayout::One, PageLayout::Two, PageLayout::Four};
    // Indexes 0, 1 and 2 take the pages for the one-, two- and four-picture layouts. They are
    // fetched again at each opening, so the window holds what the session has now.
    for (std::size_t i = 0; i < 3; ++i) window.PrintPages[i] = ws.print->Page(layouts[i]);
}

}  // namespace shell
