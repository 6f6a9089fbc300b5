/*
 * Runs the login dialog: the constructor builds the controls, Form_Load fills them from the
 * language file, and the buttons either let the operator in or end the program. The role captions
 * link these steps, since the combo box holds just their text and the OK handler compares it with
 * the same language entries. Form_Load has to run before the window is used, because the combo box
 * is empty until then. The done_ flag marks a settled outcome, so that a later close does not end
 * the program.
 */
#include "archivewriter/archiving/form_user_arh.h"

#include <QFont>
#include <QPalette>

#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_messages.h"
#include "core/apply_language.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/password_setting.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/ui/make_control.h"

namespace archivewriter {

namespace {

using platform::ui::Make;

// The role names stand in this section of the window's language file.
constexpr const char* kRoleSection = "Global";

}  // namespace

// w_ is kept as a reference, so the ArchiveWriter must outlive this window.
Form_UserArh::Form_UserArh(ArchiveWriter& w, WriterLoginHooks hooks, QWidget* parent)
    : QDialog(parent), w_(w), hooks_(std::move(hooks)) {
    setObjectName("Form_UserArh");
    setWindowTitle(QString::fromUtf8("Архиватор данных"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(360, 178);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    Label_User = Make<QLabel>(this, "Label_User", 12, 12, 336, 24, "Введите имя пользователя и пароль");
    Label_User->setAlignment(Qt::AlignCenter);
    Combo_User = Make<QComboBox>(this, "Combo_User", 40, 48, 280, 26);
    Combo_User->setEditable(false);
    Text_Password = Make<QLineEdit>(this, "Text_Password", 40, 84, 280, 26);
    Text_Password->setEchoMode(QLineEdit::Password);
    Command_OK = Make<QPushButton>(this, "Command_OK", 40, 128, 134, 30, "ОК");
    Command_Cancel = Make<QPushButton>(this, "Command_Cancel", 186, 128, 134, 30, "Отмена");
    Комманда1 = Make<QPushButton>(this, "Комманда1", 330, 140, 25, 25, "Комманда1");
    // Hidden, so the operator cannot reach it by mouse or keyboard; its handler runs just when
    // code triggers it.
    Комманда1->hide();
    // Enter in the password field presses OK. Cancel gives up autoDefault, or it would become the
    // Enter button as soon as it got the focus.
    Command_OK->setDefault(true);
    Command_OK->setAutoDefault(true);
    Command_Cancel->setAutoDefault(false);

    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    connect(Комманда1, &QPushButton::clicked, this, [this] { Комманда1_Click(); });
}

std::string Form_UserArh::RoleText(const char* key) const {
    return core::LangTextNoFallback(w_.ctx, "Form_UserArh", kRoleSection, key);
}

bool Form_UserArh::ПодготовитьФорму() {
    // A missing file was reported at start and leaves the captions empty; a file that is
    // there but cannot be read ends the program.
    const std::string file = WriterLanguageFile(w_.ctx, "Form_UserArh");
    const bool unreadable = platform::PathExists(file) && core::FileExists(file) != 1;
    if (unreadable || !ApplyLanguageArchival(w_.ctx, *this)) {
        ShowWriterMessage(w_.ctx, "File \"Form_UserArh." + w_.ctx.LangCode + "\" not found",
                          platform::ui::MsgIcon::None);
        return false;
    }
    // Emptied first, so that a second call does not list the roles twice.
    Combo_User->clear();
    const WriterSettings& s = w_.settings;
    auto add = [&](const char* key) { Combo_User->addItem(QString::fromStdString(RoleText(key))); };
    if (s.ConsoleNum == 1) {
        add("As_Ph");
        Combo_User->setCurrentIndex(0);
    } else if (s.ConsoleNum > 1 && s.ConsoleCur == 1) {
        // ConsoleNum 2 with ConsoleCur 1 gives two entries, Asistent preselected and As_Ph below
        // it; ConsoleNum 0 matches no branch and leaves the list empty.
        add("Asistent");
        add("As_Ph");
        Combo_User->setCurrentIndex(0);
    } else if (s.ConsoleNum > 1) {
        add("Physician");
        Combo_User->setCurrentIndex(0);
    }
    return true;
}

bool Form_UserArh::Form_Load() {
    if (!ПодготовитьФорму()) {
        // Set before EndProgram, so that a reject arriving during the shutdown does not run Cancel
        // and end the program a second time.
        done_ = true;
        w_.EndProgram();
        return false;
    }
    Label_User->show();
    return true;
}

void Form_UserArh::Command_OK_Click() {
    const std::string chosen = Combo_User->currentText().toStdString();
    std::int32_t role = 0;
    const core::PasswordSetting* password = nullptr;
    if (chosen == RoleText("As_Ph")) {
        role = 1;
        password = &core::kPhysicianPassword;
    } else if (chosen == RoleText("Asistent")) {
        role = 3;
        password = &core::kAssistantPassword;
    } else {
        // Text that matches neither caption leaves the window open, with no message and no setting
        // changed.
        return;
    }
    // The typed text is compared, never kept or logged.
    if (!core::CheckPasswordReadOnly(w_.ctx, *password, Text_Password->text().toStdString())) {
        ShowWriterMessage(w_.ctx, core::LangTextNoFallback(w_.ctx, "Form_UserArh", "Messages", "String3001"),
                          platform::ui::MsgIcon::Critical);
        Text_Password->clear();
        Text_Password->setFocus();
        return;
    }
    // The role is stored before the hooks run, so the main window's load sequence already finds it
    // in the settings.
    w_.settings.UserMode = role;
    platform::WriteProfileString(w_.ctx.MainIniPath, "MAIN", "User", role == 1 ? "1" : "3", w_.ctx.codePage);
    done_ = true;
    if (hooks_.loadMainWindow) hooks_.loadMainWindow();
    hide();
    if (hooks_.showMainWindow) hooks_.showMainWindow();
}

void Form_UserArh::Command_Cancel_Click() {
    done_ = true;
    hide();
    w_.EndProgram();
}

void Form_UserArh::reject() {
    // The base reject is not called: Cancel hides the window itself, and once done_ is set Esc and
    // the close box do nothing.
    if (!done_) Command_Cancel_Click();
}

void Form_UserArh::Комманда1_Click() {
    core::WriteLanguageFile(w_.ctx, *this, w_.ctx.AppPath + "\\Form_UserArh.rus");
}

}  // namespace archivewriter
