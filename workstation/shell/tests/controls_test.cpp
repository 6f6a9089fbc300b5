// The preparation of the main window's controls and its start values.
#include <gtest/gtest.h>

#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "workstation/shell/initial_values.h"
#include "ws_station.h"

namespace shell_test {
namespace {

// Runs only the preparation of the controls, without Form_Load. Menuc has to exist before the
// preparation, which also sets the captions of its menu items.
std::unique_ptr<shell::Form_Main> Prepared(WsStation& st) {
    auto w = std::make_unique<shell::Form_Main>(st.ws);
    w->Menuc = std::make_unique<shell::Form_Menuc>(w.get());
    w->ПодготовитьКонтролы();
    return w;
}

TEST(PrepareControls, WithoutALanguageFileOnlyTheBuiltInDefaultsShow) {
    WsStation st;
    // Request type 1 hides Frame_Sex; the next test uses 0 and finds it shown.
    st.ws.settings.RequestType = 1;
    auto w = Prepared(st);
    // Controls without a built-in default end up with an empty text, not with the name of the
    // missing key.
    EXPECT_EQ(w->SSTab1->tabText(0), "");
    EXPECT_EQ(w->SSTab2->tabText(2), "");
    EXPECT_EQ(w->ListView_Exam->model()->headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_EQ(w->ListView_Add->model()->headerData(11, Qt::Horizontal).toString(), "");
    EXPECT_EQ(w->Command_ShowListExam->toolTip(), "");
    EXPECT_EQ(w->Menuc->Item("Menu_Delete")->text(), "Delete string");  // keeps its own caption
    EXPECT_EQ(w->Menuc->Menu_DelTemplate->text(), "Delete template");
    EXPECT_EQ(w->Command_LoadRequest->text(), "Load request");
    EXPECT_EQ(w->Label_Syng->text(), "Syng");
    EXPECT_EQ(w->ListView_Req->headerItem()->text(6), "Pat_ID");
    EXPECT_TRUE(w->Frame_Sex->isHidden());
    // The defaults and the saved menu keys complete a new language file.
    std::string file = (st.App() / "Lang" / "Form_Main.Eng").string();
    // The lookup's own default is empty, so getting "Add template" back proves that the
    // preparation wrote its default into the file.
    EXPECT_EQ(core::IniFileGetStr(st.ws.ctx, "Toolbar_Menu", "AddTemplate_C", "", file), "Add template");
    std::string out;
    // The saved menu keys go to the file the preparation found, here the program folder's fallback.
    std::string fallback = (st.App() / "Form_Main.Eng").string();
    EXPECT_EQ(platform::GetProfileString(fallback, "Menu", "Menu_Find_C", "missing", out, st.ws.ctx.codePage),
              0);
}

TEST(PrepareControls, LanguageTextsBitmapsAndSwitches) {
    WsStation st;
    st.ws.settings.RequestType = 0;
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "VIEW", "HideRLMarker", "1", st.ws.ctx.codePage);
    // The file must be in place before Prepared runs, since the preparation reads its texts from
    // it.
    testkit::WriteBytes(
        st.App() / "Lang" / "Form_Main.Eng",
        "[Command]\r\nCommand_XRay_C=X-ray\r\nCommand_Exit_C=Exit\r\nCommand_OvLup_C=Loupe\r\n"
        "Command_ShowListExam_TTT=x\r\n[SSTab]\r\nTab0_C=Image\r\nTab4_C=Report\r\n"
        "[ListView]\r\nCode_T=Code\r\n[Variant]\r\nCommand_ShowListExam_C(0)=Hide book\r\n"
        "[Menu]\r\nMenu_Delete_C=Remove\r\n");
    fs::create_directories(st.App() / "ICO" / "Eng");
    testkit::WriteBytes(st.App() / "ICO" / "Eng" / "exit.bmp", "");  // size 0 counts as missing
    auto w = Prepared(st);
    // The caption of the X-ray button goes to the label beside it, and the button's own text stays
    // empty.
    EXPECT_EQ(w->Label_X_RayCap->text(), "X-ray");
    EXPECT_EQ(w->Command_XRay->text(), "");
    EXPECT_EQ(w->Command_Exit->text(), "");
    // The empty exit.bmp gives no icon, and the button does not fall back to its caption "Exit"
    // either.
    EXPECT_TRUE(w->Command_Exit->icon().isNull());
    EXPECT_EQ(w->Command_OvLup->text(), "");
    EXPECT_EQ(w->SSTab1->tabText(0), "Image");
    // The number in a tab key is not the index within its tab control: Tab4_C names the tab at
    // index 2 of SSTab2, while Tab0_C names the one at index 0 of SSTab1.
    EXPECT_EQ(w->SSTab2->tabText(2), "Report");
    // One key, Code_T, heads column 11 of both lists.
    EXPECT_EQ(w->ListView_Exam->model()->headerData(11, Qt::Horizontal).toString(), "Code");
    EXPECT_EQ(w->ListView_Add->model()->headerData(11, Qt::Horizontal).toString(), "Code");
    // The tooltip comes from variant (0) of the caption and not from the key
    // Command_ShowListExam_TTT, whose "x" appears nowhere. The menu item for the book takes the
    // same variant.
    EXPECT_EQ(w->Command_ShowListExam->toolTip(), "Hide book");
    EXPECT_EQ(w->Menuc->Menu_ShowHideBook->text(), "Hide book");
    EXPECT_EQ(w->Menuc->Item("Menu_Delete")->text(), "Remove");
    EXPECT_FALSE(w->Frame_Sex->isHidden());
    // HideRLMarker=1 in the main ini file disables this button.
    EXPECT_FALSE(w->Command_Lbl_Pict_L->isEnabled());
}

TEST(InitialValues, DefaultsAndLanguageTexts) {
    WsStation st;
    testkit::WriteBytes(
        st.App() / "Lang" / "Form_Main.Eng",
        "[Variant]\r\nCommand_OvLup_C(1)=Loupe off\x01tail\r\n[StatusBar]\r\nPanels(2)= Contrast\r\n");
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "Processing", "ApertL", "7", st.ws.ctx.codePage);
    // Set to true beforehand so that the check below can tell a real reset from a flag that was
    // never touched.
    st.ws.store.ArchiveMode = true;
    shell::MainWindowValues v;
    shell::ПодготовитьНачальныеЗначенияПеременных(st.ws.ctx, st.ws.store, v);
    EXPECT_FALSE(st.ws.store.ArchiveMode);
    EXPECT_EQ(v.TempPicturePath, st.ws.ctx.AppPath + "\\Temp\\MyPictE.bmp");
    EXPECT_EQ(v.SharpenParams.Apert, 7);
    // KoefS has no key in the ini file, so this is the built-in default standing next to the
    // configured aperture of 7.
    EXPECT_EQ(v.SharpenParams.KoefS, 100);
    EXPECT_EQ(v.ImageRect.Left, 50);
    EXPECT_EQ(v.FineHistRect.Height, 1948);
    // The text ends at the \x01 character: "Loupe off\x01tail" gives "Loupe off". Variant (0) is
    // not in the file and stays empty.
    EXPECT_EQ(v.OvLupTip1, "Loupe off");
    EXPECT_EQ(v.OvLupTip0, "");
    // Panels are numbered from 1 in the file and from 0 in the array, so Panels(2) fills element
    // 1; the blank after the equals sign is dropped.
    EXPECT_EQ(v.StatusPanelText[1], "Contrast");
}

}  // namespace
}  // namespace shell_test
