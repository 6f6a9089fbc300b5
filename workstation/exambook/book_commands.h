#pragma once
// The book menu's own commands: editing a restored row's image number, renumbering the
// whole book, the filter and its end, reloading the book, and the find window.
#include <QPointer>
#include <functional>
#include <memory>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ui/input_box.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/exambook/form_filtr.h"
#include "workstation/exambook/form_find.h"
#include "workstation/examstore/exam_store.h"

namespace exambook {

struct BookCommandLinks {
    FilterLinks filter;
    std::function<void()> hideFilteredLabel;         // Label_DataIsFiltred
    std::function<void(bool on)> enableRenumberItem;  // Menu_NewNumString
};

class BookCommands {
  public:
    BookCommands(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store, ExamBook& book,
                 platform::ui::InputBoxes& inputs, BookCommandLinks links);
    ~BookCommands();

    void Menu_EditNumber_Click();
    void Menu_NewNumString_Click();
    void Menu_Filtr_Click();
    void Menu_Restore_Click();
    void Menu_RefreshList_Click();
    void Menu_Find_Click();

    // The find window while it is open, else null.
    Form_Find* FindWindow() const { return find_; }

  private:
    // The book whole again: flag off, plain background, blink stopped, label hidden, count.
    void EndFilter();
    void ShowMessage(const std::string& text, platform::ui::MsgIcon icon);

    core::AppContext& ctx_;
    core::StationSettings& s_;
    examstore::ExamStore& store_;
    ExamBook& book_;
    platform::ui::InputBoxes& inputs_;
    BookCommandLinks links_;
    QPointer<Form_Find> find_;
};

}  // namespace exambook
