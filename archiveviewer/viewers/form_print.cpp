/*
 * Prints one picture file through a rich text box, with the whole job run by the constructor.
 * Form_Load loads the picture, prints it only if loading worked, and closes the page on either
 * path. The three button methods are called directly as the steps of that sequence, so their order
 * there matters. Failures reach the user through Warn, which stays silent when the context has no
 * message service.
 */
#include "archiveviewer/viewers/form_print.h"

#include <QTextCursor>

#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "platform/ui/make_control.h"
#include "platform/ui/printers.h"
#include "platform/ui/rich_text_caret.h"

namespace viewers {

using platform::ui::Make;

// The scope is moved into s_, so the body must read s_ and not the emptied parameter.
Form_Print::Form_Print(ViewerScope scope, QWidget* parent) : QWidget(parent), s_(std::move(scope)) {
    setObjectName("Form_Print");
    setWindowTitle("Print");
    setWindowFlags(Qt::Tool);
    setFixedSize(406, 316);  // 6090 × 4740 twips
    RichTextBox_IsReport = new platform::ui::RichTextBox(this);
    RichTextBox_IsReport->setObjectName("RichTextBox_IsReport");
    RichTextBox_IsReport->setGeometry(0, 0, 329, 313);
    RichTextBox_IsReport->SetCodePage(s_.ctx.codePage);
    Command2 = Make<QPushButton>(this, "Command2", 334, 8, 68, 26, "Print");
    Command3 = Make<QPushButton>(this, "Command3", 334, 40, 68, 26, "Close");
    // At y 330 this button lies below the 316-pixel window and is not visible.
    Command1 = Make<QPushButton>(this, "Command1", 334, 330, 68, 26, "Load");
    for (QPushButton* b : {Command2, Command3}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    // Has to stay last, because loading and printing use the text box and buttons created above.
    Form_Load();
}

void Form_Print::Warn(const std::string& text) {
    if (s_.ctx.messages) s_.ctx.messages->Show(text, "", platform::ui::MsgIcon::Warning);
}

void Form_Print::Form_Load() {
    if (platform::UpperText(s_.ctx.LangCode) == "RUS") {
        Command2->setText(QString::fromUtf8("Печать"));
        Command3->setText(QString::fromUtf8("Закрыть"));
    }
    if (!Command1_Click()) {
        // Without the picture the page would come out empty.
        Warn("Printer error, Code 1001");
        Command3_Click();
        return;
    }
    Command2_Click();
}

// Old objects are removed first, so a repeated load leaves one picture and not two. The picture
// goes in at position 0 and the cursor is then moved behind it.
bool Form_Print::Command1_Click() {
    RichTextBox_IsReport->RemoveObjects();
    platform::ui::RichTextCaret caret = RichTextBox_IsReport->Caret();
    caret.SetSelStart(0);
    const bool embedded = caret.InsertPictureFile(s_.ctx.AppPath + "\\Temp\\tmpfP.bmp");
    QTextCursor end = RichTextBox_IsReport->textCursor();
    end.movePosition(QTextCursor::End);
    RichTextBox_IsReport->setTextCursor(end);
    return embedded;
}

void Form_Print::Command2_Click() {
    try {
        const std::int32_t n = core::IniGetIntSave(s_.ctx, "Report", "Printer", 0);
        const std::vector<platform::ui::PrinterEntry> printers =
            platform::ui::InstalledPrinters(s_.ctx.AppPath, s_.ctx.codePage);
        // The setting is a zero-based index. With three printers 0 to 2 are accepted, while 3 or
        // -1 gives code 1002.
        if (n >= 0 && std::size_t(n) < printers.size()) {
            std::unique_ptr<QPrinter> printer = platform::ui::OpenPrinter(printers[std::size_t(n)]);
            RichTextBox_IsReport->PrintTo(*printer, 0, 0);
            RichTextBox_IsReport->RemoveObjects();
            // The state is read after printing, so an error that PrintTo does not throw is still
            // reported.
            if (printer->printerState() == QPrinter::Error) Warn("Printer error, Code 10022");
        } else {
            Warn("Printer error, Code 1002");
        }
    } catch (...) {
        Warn("Printer error, Code 10022");
    }
    // Reached after success, a bad index and an exception alike, so the page does not stay open.
    Command3_Click();
}

void Form_Print::Command3_Click() { close(); }

// The page is a local object: its constructor has done the printing before it is destroyed here.
void PrintPicture(const ViewerScope& scope) {
    Form_Print page(scope);
}

}  // namespace viewers
