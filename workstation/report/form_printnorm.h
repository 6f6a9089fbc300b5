#pragma once
// The norm print sheet: the standard conclusions of the examinations browsed while it is
// open, collected in one text and printed together on the current printer.
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "core/app_context.h"
#include "platform/ui/rich_text_box.h"

namespace report {

class Form_PrintNorm final : public QWidget {
  public:
    Form_PrintNorm(const core::AppContext& ctx, QWidget* parent = nullptr);
    void Command_Print_Click();
    void Command_Close_Click() { close(); }

    platform::ui::RichTextBox* RichTextBox1;
    QPushButton* Command_Print;
    QPushButton* Command_Close;

  private:
    const core::AppContext& ctx_;
};

}  // namespace report
