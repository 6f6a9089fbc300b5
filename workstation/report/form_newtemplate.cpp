/*
 * Asks the user for the name of a new report template in a modal dialog. The constructor builds
 * the controls, applies the language and wires the buttons; Ask then runs the dialog and returns
 * the name that the OK handler stored, or nothing if the user left another way. A refused name
 * keeps the dialog open with the focus back in the text box.
 */
#include "workstation/report/form_newtemplate.h"

#include <QPixmap>

#include "core/apply_language.h"
#include "core/language.h"
#include "platform/sys/paths.h"
#include "platform/ui/make_control.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/report/report_additions.h"

namespace report {

using platform::ui::Make;

Form_NewTemplate::Form_NewTemplate(const core::AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("Form_NewTemplate");
    setWindowTitle(QString::fromUtf8("Новый шаблон"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is given in twips at 15 to a pixel, so the window is 358 by 146 pixels, while the
    // controls below are placed in pixels.
    setFixedSize(5370 / 15, 2190 / 15);
    Label_NewTemplate = Make<QLabel>(this, "Label_NewTemplate", 8, 8, 342, 34,
                                     "Введите имя шаблона. Символы \" . , / \\  | : ;  < >\" запрещены");
    Label_NewTemplate->setWordWrap(true);
    Text_NewTemplate = Make<QLineEdit>(this, "Text_NewTemplate", 8, 48, 342, 24);
    Command_OK = Make<QPushButton>(this, "Command_OK", 96, 96, 120, 28, "ОК");
    Command_Cancel = Make<QPushButton>(this, "Command_Cancel", 230, 96, 120, 28, "Отмена");
    Command_C = Make<QPushButton>(this, "Command_C", 0, 0, 1, 1);
    Command_C->hide();
    Image_Icon = Make<QLabel>(this, "Image_Icon", 8, 96, 32, 32);
    Image_Icon->hide();
    Command_OK->setDefault(true);
    // Runs after the controls exist and have their texts, so that the built-in Russian captions
    // can be replaced.
    core::ApplyLanguage(ctx_, *this);
    const QPixmap icon(QString::fromStdString(platform::ResolvePath(ctx_.AppPath + "\\ICO\\NewTemplate.bmp").string()));
    Image_Icon->setPixmap(icon);
    if (ctx_.LangCode != "Rus" && !icon.isNull()) setWindowIcon(QIcon(icon));
    connect(Command_OK, &QPushButton::clicked, this, [this] { Command_OK_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command_C, &QPushButton::clicked, this, [this] { Command_C_Click(); });
}

std::optional<std::string> Form_NewTemplate::Ask() {
    // Cleared before every run, because Cancel and closing the window do not touch it and an
    // earlier name would otherwise be returned again.
    accepted_.reset();
    exec();
    return accepted_;
}

void Form_NewTemplate::Command_OK_Click() {
    const std::string name = Text_NewTemplate->text().toStdString();
    auto refuse = [&](const char* key, int caret) {
        examstore::ShowBox(ctx_, core::LangText(ctx_, "Form_NewTemplate", "Messages", key),
                           platform::ui::MsgIcon::Warning);
        Text_NewTemplate->setFocus();
        if (caret >= 0) Text_NewTemplate->setCursorPosition(caret);
    };
    // A name that is empty or only spaces is refused, and -1 leaves the caret where it is. A name
    // that passes is stored as typed, including any outer spaces.
    if (name.find_first_not_of(' ') == std::string::npos) return refuse("String4001", -1);
    // The position is a byte offset in UTF-8, but the caret counts UTF-16 units. Converting the
    // text up to and including the bad character gives the right count: in "Ж/" the slash is at
    // byte 2, and the three bytes become two units, so the caret lands just after it.
    if (const int at = ForbiddenNameCharacter(name); at >= 0)
        return refuse("String4002", QString::fromStdString(name.substr(0, std::size_t(at) + 1)).size());
    accepted_ = name;
    accept();
}

void Form_NewTemplate::Command_C_Click() {
    core::WriteLanguageFile(ctx_, *this, ctx_.AppPath + "\\Form_NewTemplate.rus");
}

}  // namespace report
