/*
 * Reads the texts of the archive writer's windows from the Lang folder and puts the parts of the
 * critical messages into the context. LoadGlobalTextsArchival has to run before a critical message
 * is built, as that message joins the prepared texts.
 */
#include "archivewriter/common/writer_language.h"

#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_messages.h"
#include "core/apply_language.h"
#include "core/control_text.h"
#include "core/language.h"
#include "platform/sys/ini.h"
#include "workstation/examstore/text_field.h"

namespace archivewriter {

std::string WriterLanguageFile(const core::AppContext& ctx, std::string_view form) {
    return ctx.AppPath + "\\Lang\\" + std::string(form) + "." + ctx.LangCode;
}

std::string LangTextSaveArchival(const core::AppContext& ctx, std::string_view section, std::string_view key,
                                 std::string_view def, std::string_view form) {
    const std::string path = WriterLanguageFile(ctx, form);
    std::string value;
    std::string result;
    // A missing key and an empty value both end in the default, which is taken untrimmed; only a
    // text from the file is cut at control characters.
    if (platform::GetProfileString(path, section, key, " ", value, core::LanguageCodePage(ctx)) <= 0) {
        result = std::string(def);
    } else {
        result = core::TrimAtControl(value);
    }
    // Writing back also replaces a stored text by its trimmed form, so a read changes the file.
    platform::WriteProfileString(path, section, key, result, core::LanguageCodePage(ctx));
    return result;
}

bool ApplyLanguageArchival(const core::AppContext& ctx, QWidget& window) {
    return core::ApplyLanguageNoFallback(ctx, window);
}

void LoadGlobalTextsArchival(core::AppContext& ctx) {
    auto text = [&](std::string_view key) { return core::LangTextNoFallback(ctx, "Form_Arh", "Global", key); };
    // The added blanks separate the text from its neighbours: "Error" becomes "Error   ", directly
    // followed by the code.
    ctx.ErrorText = examstore::FitText(text("Error") + " ", 8);
    ctx.AddressText = examstore::FitText(" " + text("AddressToDevelopers") + " ", 27);
    ctx.RebootText = examstore::FitText(" " + text("RebootComputer") + " ", 26);
}

void CheckLanguageFilesArchival(const core::AppContext& ctx) {
    for (std::string_view form : {"Form_Arh", "Form_UserArh"}) {
        if (FileExistsFlag(WriterLanguageFile(ctx, form)) > 0) continue;
        ShowWriterMessage(ctx, "File " + std::string(form) + "." + ctx.LangCode + " is not found",
                          platform::ui::MsgIcon::Critical);
    }
}

}  // namespace archivewriter
