/*
 * Prepares and runs the login window. Form_Load has to succeed before the window is of use,
 * because it loads the texts and fills the role list according to the console settings. OK turns
 * the chosen text back into a role, checks that role's password, stores its number in the shared
 * settings and calls the two hooks around hiding the window. Cancel, Esc and a failed load end the
 * program instead. done_ marks that one of these ends has been reached, so that a later reject
 * does nothing.
 */
#include "archiveviewer/shell/form_user_arh_view.h"

#include <QFont>
#include <QPalette>

#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_startup.h"
#include "core/apply_language.h"
#include "core/language.h"
#include "core/password_setting.h"
#include "platform/ui/make_control.h"

namespace archiveviewer {

namespace {

using platform::ui::Make;

// Ties a language key to the UserMode it stands for and the password that opens it. Two roles
// share the physician password, so the password alone does not tell the role.
struct Role {
    const char* key;
    std::int32_t userMode;
    const core::PasswordSetting* password;
};
// The order in which a chosen name is matched.
const Role kRoles[] = {
    {"As_Ph", 1, &core::kPhysicianPassword},
    {"Physician", 2, &core::kPhysicianPassword},
    {"Asistent", 3, &core::kAssistantPassword},
};

}  // namespace

// 603 × 339 outer pixels, centred, light grey, MS Sans Serif 12 point bold.
Form_UserArhView::Form_UserArhView(Viewer& v, ViewerLoginHooks hooks, QWidget* parent)
    : QDialog(parent), v_(v), hooks_(std::move(hooks)) {
    setObjectName("Form_UserArhView");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The client area: the 603 × 339 outer size less 8 pixels of frame width and 27 of frame and
    // title height.
    setFixedSize(595, 312);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f("MS Sans Serif");
    f.setPointSize(12);
    f.setBold(true);
    setFont(f);

    Label_User = Make<QLabel>(this, "Label_User", 88, 104, 401, 25);
    Label_User->setAlignment(Qt::AlignCenter);
    Combo_User = Make<QComboBox>(this, "Combo_User", 120, 136, 345, 28);
    Combo_User->setEditable(false);
    Text_Password = Make<QLineEdit>(this, "Text_Password", 120, 176, 345, 27);
    Text_Password->setEchoMode(QLineEdit::Password);
    Command_OK = Make<QPushButton>(this, "Command_OK", 120, 216, 145, 33);
    Command_Cancel = Make<QPushButton>(this, "Command_Cancel", 328, 216, 137, 33);
    Command_OK->setDefault(true);
    Command_OK->setAutoDefault(true);
    // Focus on Cancel does not make it the default button, so Enter still presses OK.
    Command_Cancel->setAutoDefault(false);
    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
}

// Used both to fill the list and to recognise the choice, so the two texts agree while the
// language stays the same.
std::string Form_UserArhView::RoleText(const char* key) const {
    return core::LangTextNoFallback(v_.ctx, "Form_UserArhView", "Global", key);
}

bool Form_UserArhView::ПодготовитьФорму() {
    if (!core::ApplyLanguageNoFallback(v_.ctx, *this, true)) return false;
    Combo_User->clear();
    const ViewerSettings& s = v_.settings;
    auto add = [&](const char* key) { Combo_User->addItem(QString::fromStdString(RoleText(key))); };
    // One console gives As_Ph; with three, console 1 gives Asistent and As_Ph, console 2 gives
    // Physician. A ConsoleNum of 0 leaves the list empty, and OK then returns at once.
    if (s.ConsoleNum == 1) {
        add("As_Ph");
    } else if (s.ConsoleNum >= 2 && s.ConsoleCur == 1) {
        add("Asistent");
        add("As_Ph");
    } else if (s.ConsoleNum >= 2) {
        add("Physician");
    }
    if (Combo_User->count() > 0) Combo_User->setCurrentIndex(0);
    return true;
}

bool Form_UserArhView::Form_Load() {
    if (!ПодготовитьФорму()) {
        ShowViewerMessage(v_.ctx, "File \"Form_UserArhView." + v_.ctx.LangCode + "\" not found",
                          platform::ui::MsgIcon::None);
        // Set before the program is ended, so that a reject arriving meanwhile does not run Cancel
        // as well.
        done_ = true;
        v_.EndProgram();
        return false;
    }
    return true;
}

void Form_UserArhView::Command_OK_Click() {
    if (Combo_User->count() == 0) return;
    const std::string chosen = Combo_User->currentText().toStdString();
    const Role* role = nullptr;
    // Compares texts, not positions, because the list differs between stations. If two roles had
    // the same text, the earlier one would win.
    for (const Role& r : kRoles) {
        if (chosen == RoleText(r.key)) {
            role = &r;
            break;
        }
    }
    if (!role) return;
    // The typed text is compared as a salted hash, never kept or logged; a plain value left
    // in the settings is taken this once and replaced by its hash.
    if (!core::CheckPassword(v_.ctx, *role->password, Text_Password->text().toStdString())) {
        ShowViewerMessage(v_.ctx, core::LangTextNoFallback(v_.ctx, "Form_UserArhView", "Messages", "String3001"),
                          platform::ui::MsgIcon::Critical);
        Text_Password->clear();
        Text_Password->setFocus();
        return;
    }
    // Stored before the settings and the main window load, so both find the role of this login.
    v_.settings.UserMode = role->userMode;
    done_ = true;
    LoadSettingsAfterLogin(v_, this);
    if (hooks_.loadMainWindow) hooks_.loadMainWindow();
    hide();
    if (hooks_.showMainWindow) hooks_.showMainWindow();
}

void Form_UserArhView::Command_Cancel_Click() {
    done_ = true;
    hide();
    v_.EndProgram();
}

// The base reject is not called, so after a finished login this does nothing.
void Form_UserArhView::reject() {
    if (!done_) Command_Cancel_Click();
}

}  // namespace archiveviewer
