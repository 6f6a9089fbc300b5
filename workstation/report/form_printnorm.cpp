#include "workstation/report/form_printnorm.h"

#include "core/apply_language.h"
#include "platform/ui/make_control.h"
#include "platform/ui/printers.h"
#include "workstation/examstore/store_messages.h"

namespace report {

using platform::ui::Make;

namespace {
constexpr int kTwips = 15;
QRect At(int x, int y, int w, int h) { return QRect(x / kTwips, y / kTwips, w / kTwips, h / kTwips); }
}  // namespace

Form_PrintNorm::Form_PrintNorm(const core::AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ctx_(ctx) {
    setObjectName("Form_PrintNorm");
    setWindowTitle("Print norm");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(10890 / kTwips, 15195 / kTwips);
    RichTextBox1 = Make<platform::ui::RichTextBox>(this, "RichTextBox1", At(60, 120, 10755, 14415));
    RichTextBox1->SetCodePage(ctx_.codePage);
    Command_Print = Make<QPushButton>(this, "Command_Print", At(7200, 14700, 1515, 375), "Print");
    Command_Close = Make<QPushButton>(this, "Command_Close", At(9480, 14700, 1275, 375), "Close");
    QFont bold("MS Sans Serif", 10);
    bold.setBold(true);
    Command_Print->setFont(bold);
    Command_Close->setFont(bold);
    core::ApplyLanguage(ctx_, *this);
    connect(Command_Print, &QPushButton::clicked, this, [this] { Command_Print_Click(); });
    connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
}

void Form_PrintNorm::Command_Print_Click() {
    const platform::ui::PrinterEntry entry = platform::ui::CurrentPrinter(ctx_.AppPath, ctx_.codePage);
    std::unique_ptr<QPrinter> printer = entry.name.empty() ? nullptr : platform::ui::OpenPrinter(entry);
    if (!printer) {
        examstore::ShowBox(ctx_, "Printer error, Code 1001", platform::ui::MsgIcon::Warning);
        return;
    }
    RichTextBox1->PrintTo(*printer, 0, 0);
}

}  // namespace report
