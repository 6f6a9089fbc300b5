/*
 * Builds the main window, ties its timers and buttons to the services held in the Workstation, and
 * dresses its controls in the texts and pictures of the current language. A timer tick is passed
 * straight to the service that owns the work, and book calls go on to the book. The constructor
 * must finish before ПодготовитьКонтролы can run, since that method fills controls which already
 * exist. Modal windows opened through ShowModal hold back the console messages until they close.
 */
#include "workstation/shell/form_main.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

#include "core/apply_language.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/pictures/button_pictures.h"
#include "workstation/pictures/sex_box_faces.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/link_check.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/small_dialogs.h"

namespace shell {

namespace {

// Both conversions go through UTF-8, so Cyrillic text survives only if the std::string side holds
// UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

// The order matters: the services are checked before any widget exists, BuildControls creates the
// pointers that every later call uses, and the three services attach last, to a window whose
// controls are ready. The Workstation is kept by reference and must outlive the window.
Form_Main::Form_Main(Workstation& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    RequireConnected(UnconnectedServices(ws_));
    BuildControls();
    DisablePlaceholderControls(*this, "Form_Main");
    ConnectTimers();
    ConnectButtons();
    ws_.exposure->AttachWindow(*this);
    ws_.acquisition->AttachWindow(*this);
    ws_.requestLinks->AttachWindow(*this);
}

// The body runs before the members and child widgets are destroyed, so the controls still exist
// while the book and display let go of them.
Form_Main::~Form_Main() { DetachExamBookAndDisplay(ws_); }

// Takes ownership; a wait window already held is destroyed by the assignment.
void Form_Main::SetWaitWindow(std::unique_ptr<core::Form5> form5) { Form5 = std::move(form5); }

void Form_Main::Step(const char* name) { trace_.emplace_back(name); }

// Only connects; no timer is started here. Each lambda looks its service up at the tick, so that
// service must be present whenever its timer runs. Having the window as context object ends the
// connections with it.
void Form_Main::ConnectTimers() {
    connect(Timer_Message, &QTimer::timeout, this, [this] { ws_.messageLinks->Timer_Message_Timer(); });
    connect(Timer_ОбновитьЗапросы, &QTimer::timeout, this,
            [this] { ws_.requestLinks->Timer_ОбновитьЗапросы_Timer(); });
    connect(Timer_ОжиданиеПослания, &QTimer::timeout, this,
            [this] { ws_.messageLinks->Timer_ОжиданиеПослания_Timer(); });
    connect(Timer_TurbomedRequest, &QTimer::timeout, this,
            [this] { ws_.requestLinks->Timer_TurbomedRequest_Timer(); });
    connect(Timer_DataIsFiltred, &QTimer::timeout, this, [this] { ws_.messageLinks->Timer_DataIsFiltred_Timer(); });
    connect(Timer_TestPath, &QTimer::timeout, this, [this] {
        ws_.requestPathCheck.CheckRequestAndWorkPaths(
            ws_.ctx, ws_.settings, ws_.Mode(), [this](core::RequestIndicator s) {
                core::RgbColour c = core::RequestIndicatorColour(s);
                QString style =
                    QString("background-color: rgb(%1, %2, %3);").arg(c.red).arg(c.green).arg(c.blue);
                // A new style sheet replaces the label's earlier one entirely. A colour of 255,
                // 128, 0 gives "background-color: rgb(255, 128, 0);".
                for (QLabel* l : {Label_ReqkV, Label_ReqmAs}) l->setStyleSheet(style);
                // The page's own back colour only, not its lists and boxes.
                Picture_Request->setStyleSheet("#Picture_Request { " + style + " }");
            });
    });
    connect(Timer_DICOM, &QTimer::timeout, this, [this] { ws_.dicom->Timer_DICOM_Timer(); });
    connect(Timer_Wklst, &QTimer::timeout, this, [this] { ws_.dicom->Timer_Wklst_Timer(); });
    connect(Timer_Joystic, &QTimer::timeout, this, [this] { ws_.exposure->Timer_Joystic_Timer(); });
    connect(Timer_Fon, &QTimer::timeout, this, [this] { ws_.acquisition->Timer_Fon_Timer(); });
    // Both buttons go through close(), so that closeEvent runs the unload; hiding the window
    // instead would skip it.
    connect(Command_Exit, &QPushButton::clicked, this, [this] { close(); });
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { close(); });
    connect(Cmd_Min, &QPushButton::clicked, this, [this] { showMinimized(); });
}

// With a single console the timer stays stopped. With more it starts whether or not it was running
// before, and a running one begins its interval anew.
void Form_Main::RestartMessageTimer() {
    if (ws_.settings.ConsoleNum > 1) Timer_Message->start();
}

// exec() runs its own event loop, in which timers go on firing; without the stop, a console
// message could be handled underneath the open dialog.
int Form_Main::ShowModal(QDialog& dialog) {
    Timer_Message->stop();
    int r = dialog.exec();
    RestartMessageTimer();
    return r;
}

void Form_Main::CaptureMarkerWait() {
    if (!ws_.settings.UseReadControl || ws_.settings.ConsoleCur == 1) return;
    // Only a negative size means there is no marker: an empty file, size 0, still brings up the
    // wait.
    if (core::FileSizeOrMissing(ws_.ctx.WorkPath + "\\IsCapture.123") < 0) return;
    Form_ServerIsBusy busy(ws_.ctx, this);
    ShowModal(busy);
}

void Form_Main::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void Form_Main::ShowPicture(QLabel* indicator, const char* name) {
    // The indicator pictures of the image list: green for a working link, grey for none.
    indicator->setProperty("picture", name);
    // The picture is made for the indicator's present width, so a resized indicator needs another
    // call.
    indicator->setPixmap(QPixmap::fromImage(pictures::IndicatorPicture(name, indicator->width())));
}

void Form_Main::ПодготовитьКонтролы() {
    PlaceControlsMadeOnDemand();
    const core::AppContext& ctx = ws_.ctx;
    std::string file = core::LanguageFilePath(ctx, "Form_Main");
    auto text = [&](const char* section, const std::string& key) {
        return Q(core::ReadLanguageValue(ctx, file, section, key));
    };
    // Must come before the lines below, which take captions and tooltips from the controls, and
    // after the on-demand controls are placed, so that they are there to receive their texts.
    core::ApplyLanguage(ctx, *this);

    for (QPushButton* b : {Command_ShowListExam, Command_AddString, Command_DataExam, Command_Export,
                           Command_Exit, Command_CloseBin, Command_Syng}) {
        b->setText("");
    }
    // The captions move to the labels first; blanking the buttons earlier would leave the labels
    // empty.
    Label_X_RayCap->setText(Command_XRay->text());
    Label_Comd_View2Monitor->setText(Comd_View2Monitor->text());
    Label_Comd_2Image->setText(Comd_2Image->text());
    for (QPushButton* b : {Command_XRay, Comd_View2Monitor, Comd_2Image}) b->setText("");
    Command_OvLup->setToolTip(Command_OvLup->text());
    Command_OvLup->setText("");

    const std::pair<const char*, QAbstractButton*> bitmaps[] = {
        {"issled168.bmp", Command_ShowListExam},
        {"novzap168.bmp", Command_AddString},
        {"param168.bmp", Command_DataExam},
        {"export168.bmp", Command_Export},
        {"bufer_use.bmp", Check_UseBuffer},
        {"cut_save32.bmp", Command_Crop},
        {"dicom_store32.bmp", Command_ImageSendToServer},
        {"left24.bmp", Command_Lbl_Pict_L},
        {"right24.bmp", Command_Lbl_Pict_R},
        {"exit.bmp", Command_Exit},
    };
    for (const auto& [name, button] : bitmaps) {
        std::string path = ctx.AppPath + "\\ICO\\" + ctx.LangCode + "\\" + name;
        // A missing or empty file leaves the button's icon as it is, and so does one that Qt can't
        // read.
        if (core::FileSizeOrMissing(path) <= 0) continue;
        QPixmap picture(Q(platform::ResolvePath(path).string()));
        if (picture.isNull()) continue;
        button->setIcon(QIcon(picture));
        // Each side is limited separately, leaving room for the button's edge: a 168 × 40 picture
        // on a 100 × 50 button gets an icon size of 96 × 40.
        button->setIconSize(picture.size().boundedTo(button->size() - QSize(4, 4)));
    }

    if (!ctx.UserFont.empty()) {
        QFont f = Lbl_Text->font();
        // Only the family changes; the label's size and weight stay.
        f.setFamily(Q(ctx.UserFont));
        Lbl_Text->setFont(f);
    }
    // The keys number the tabs of both controls in one run: SSTab1 has Tab0 and Tab1, so page 2
    // here reads Tab4_C.
    for (int i = 0; i < 3; ++i) SSTab2->setTabText(i, text("SSTab", "Tab" + std::to_string(i + 2) + "_C"));
    for (int i = 0; i < 12; ++i) {
        // The key comes from the book's list but the caption goes to both lists, so their first 12
        // columns must keep the same order.
        std::string key = S(ListView_Exam->Model().ColumnKey(i));
        QString caption = text("ListView", key + "_T");
        ListView_Exam->Model().SetCaption(i, caption);
        ListView_Add->Model().SetCaption(i, caption);
    }
    SSTab1->setTabText(0, text("SSTab", "Tab0_C"));
    SSTab1->setTabText(1, text("SSTab", "Tab1_C"));
    Command_ShowListExam->setToolTip(text("Variant", "Command_ShowListExam_C(0)"));
    Command_OvLup->setToolTip(text("Variant", "Command_OvLup_C(0)"));
    Command_AddString->setToolTip(text("Variant", "Command_AddString_C(0)"));

    for (const char* item :
         {"Menu_ViewData", "Menu_Delete", "Menu_Export", "Menu_NewString", "Menu_PrintNorm", "Menu_Filtr",
          "Menu_Restore", "Menu_RefreshList", "Menu_RefreshPreview", "Menu_NewNumString", "Menu_NewMedDisk",
          "Menu_AddImageInMedDisk", "Menu_Info", "Menu_CheckDisk", "Menu_BurnMedDisk", "Menu_FindArc",
          "Menu_Find", "Menu_EditNumber"}) {
        std::string key = std::string(item) + "_C";
        bool saved = key == "Menu_FindArc_C" || key == "Menu_Find_C" || key == "Menu_EditNumber_C";
        std::string caption = saved ? core::IniFileGetStrSave(ctx, "Menu", key, "", file)
                                    : core::ReadLanguageValue(ctx, file, "Menu", key);
        // An empty caption leaves the menu item's existing text.
        if (!caption.empty()) Menuc->Item(item)->setText(Q(caption));
    }
    // Reads the tooltip set above from the Variant section, so it has to follow that line.
    Menuc->Menu_ShowHideBook->setText(Command_ShowListExam->toolTip());
    Menuc->Menu_DelTemplate->setText(
        Q(core::LangTextSave(ctx, "Form_Main", "Toolbar_Menu", "DelTemplate_C", "Delete template")));
    Menuc->Menu_AddTemplate->setText(
        Q(core::LangTextSave(ctx, "Form_Main", "Toolbar_Menu", "AddTemplate_C", "Add template")));
    Menuc->Menu_EditTemplate->setText(
        Q(core::LangTextSave(ctx, "Form_Main", "Toolbar_Menu", "EditTemplate_C", "Edit template")));

    const std::pair<const char*, QPushButton*> toolbarTips[] = {
        {"Title", Command_Title},
        {"PatData", Command_InsertDataExam},
        {"InsTemp", Command_InsertTemplateText},
        {"Norm", Command_TemplateNorm},
        {"InsImage", Command_Paste},
        {"RecSound", Command_Sound},
        {"Print", Command_PrintReport},
        {"Word", Command_MSWord},
    };
    for (QAction* a : Toolbar1->actions()) {
        for (const auto& [key, button] : toolbarTips) {
            // Actions are matched by object name; one without a partner in the table keeps its own
            // tooltip.
            if (a->objectName() == key) a->setToolTip(button->toolTip());
        }
        // Clear has no hidden button to borrow from, so its tip is read directly.
        if (a->objectName() == "Clear") {
            a->setToolTip(
                Q(core::LangTextSave(ctx, "Form_Main", "Command", "Command_Clear_TTT", "Clear report")));
        }
    }

    for (QAction* a : Toolbar31->actions()) {
        // The object name is the key: "task_del" reads task_del_C and task_del_TTT.
        // Toolbar31_ButtonClick relies on the same names. Unnamed actions are skipped.
        const std::string key = S(a->objectName());
        if (key.empty()) continue;
        a->setText(Q(core::LangText(ctx, "Form_Main", "Toolbar31", key + "_C")));
        a->setToolTip(Q(core::LangText(ctx, "Form_Main", "Toolbar31", key + "_TTT")));
    }

    for (QAction* a : Toolbar3->actions()) {
        // Unlike Toolbar31, this toolbar keeps the key in the action's data.
        const std::string key = S(a->data().toString());
        if (key.empty()) continue;
        a->setText(Q(core::LangText(ctx, "Form_Main", "Toolbar3", key + "_C")));
        a->setToolTip(Q(core::LangText(ctx, "Form_Main", "Toolbar3", key + "_TTT")));
    }
    pictures::ShowSexBoxPictures(ctx.AppPath, Option_Sex);

    Label_ReqkV->setText(Q(core::LangTextSave(ctx, "Form_Main", "Labels", "Label_ReqkV_C", "kV")));
    Label_Syng->setText(Q(core::LangTextSave(ctx, "Form_Main", "Labels", "Label_Syng_C", "Syng")));
    Label_ReqmAs->setText(Q(core::LangTextSave(ctx, "Form_Main", "Labels", "Label_ReqmAs_C", "mAs")));
    Command_DeleteRequest->setText(
        Q(core::LangTextSave(ctx, "Form_Main", "Command", "Command_DeleteRequest_C", "Delete request")));
    Command_LoadRequest->setText(
        Q(core::LangTextSave(ctx, "Form_Main", "Command", "Command_LoadRequest_C", "Load request")));
    for (int i = 0; i < ListView_Req->columnCount(); ++i) {
        // The key lives in the header's user data, apart from the visible caption, so a second run
        // still finds it. It also serves as the default text.
        std::string key = S(ListView_Req->headerItem()->data(i, Qt::UserRole).toString());
        ListView_Req->headerItem()->setText(
            i, Q(core::LangTextSave(ctx, "Form_Main", "ListView_Req", key + "_T", key)));
    }
    if (ws_.settings.RequestType == 0) Frame_Sex->show();
    // Only the value 1 disables the two marker buttons; nothing here enables them again.
    if (core::IniGetIntSave(ctx, "VIEW", "HideRLMarker", 0) == 1) {
        Command_Lbl_Pict_L->setEnabled(false);
        Command_Lbl_Pict_R->setEnabled(false);
    }
}

// Does nothing while no book is attached.
void Form_Main::ВставитьI_тыйСнимокВСписок(std::int32_t i) {
    if (ws_.book) ws_.book->ВставитьI_тыйСнимокВСписок(i);
}

void Form_Main::ListView_Exam_ItemClick(int row) {
    if (ws_.book) ws_.book->ListView_Exam_ItemClick(row);
    // Must follow the book's own handler, so that the values copied belong to the row just
    // selected.
    CopyBookValues(ws_);
}

}  // namespace shell
