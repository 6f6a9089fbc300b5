/*
 * Puts the main window's values and the examination store into their starting state: identifiers
 * emptied, flags reset, and temporary picture paths set below the application folder. Sharpening,
 * rectangles and texts are then read from the settings and language files. Members it does not
 * name keep what they hold, so values set by the load survive a second call.
 */
#include "workstation/shell/initial_values.h"

#include "core/file_helpers.h"
#include "core/language.h"
#include "core/language_value.h"
#include "core/settings_access.h"
#include "core/settings_file_cache.h"

namespace shell {

void ПодготовитьНачальныеЗначенияПеременных(const core::AppContext& ctx, examstore::ExamStore& store,
                                            MainWindowValues& v) {
    store.ShownExamId.clear();
    v.FrameCaptured = false;
    v.TempPicturePath = ctx.AppPath;
    v.TempPicturePath.append("\\Temp\\MyPictE.bmp");
    v.LoupePicturePath = ctx.AppPath;
    v.LoupePicturePath.append("\\Temp\\sm.bmp");
    // Three bytes for each byte of the path and one more, all zeroed before the conversion: a path
    // of 18 bytes gives a buffer of 55.
    v.LoupePicturePathBytes.assign(v.LoupePicturePath.size() * 3 + 1, 0);
    core::TextToAnsiBytes(ctx, v.LoupePicturePath, v.LoupePicturePathBytes);
    v.LoupeRestart = true;
    store.ArchiveMode = false;
    store.TempArchiveMode = false;
    v.CurTemplateName.clear();
    v.ListInsertState = 1;
    v.ExamSentFlag = false;

    // Every start sharpens small structures.
    v.SharpenParams = imagetools::ReadSharpenSet(ctx, "L");
    // Both rectangles read the same four keys and so start equal; with the defaults they run from
    // 50 to 50 + 1948 = 1998 each way.
    for (RectValues* r : {&v.ImageRect, &v.FineHistRect}) {
        r->Left = core::IniGetInt(ctx, "Rect", "Left", 50);
        r->Top = core::IniGetInt(ctx, "Rect", "Top", 50);
        r->Width = core::IniGetInt(ctx, "Rect", "Width", 1948);
        r->Height = core::IniGetInt(ctx, "Rect", "Height", 1948);
    }

    // Nine texts of one file: read it once.
    const auto file = core::ReadSettingsFile(ctx, core::LanguageFilePath(ctx, "form_main"), core::LanguageCodePage(ctx));
    auto text = [&](const char* section, const char* key) {
        return core::ReadLanguageValue(ctx, *file, section, key);
    };
    v.ShowListExamTip0 = text("Variant", "Command_ShowListExam_C(0)");
    v.ShowListExamTip1 = text("Variant", "Command_ShowListExam_C(1)");
    v.OvLupTip0 = text("Variant", "Command_OvLup_C(0)");
    v.OvLupTip1 = text("Variant", "Command_OvLup_C(1)");
    v.AddStringTip0 = text("Variant", "Command_AddString_C(0)");
    v.AddStringTip1 = text("Variant", "Command_AddString_C(1)");
    // The array counts from 0, the keys from 1.
    v.StatusPanelText[0] = text("StatusBar", "Panels(1)");
    v.StatusPanelText[1] = text("StatusBar", "Panels(2)");
    v.StatusPanelText[2] = text("StatusBar", "Panels(3)");
}

}  // namespace shell
