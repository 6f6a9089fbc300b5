#pragma once
// A report-style list (rows of column texts) as the windows' code uses it: rows counted
// from 0 in the order shown, column 0 the row text. The main window's lists implement it
// over a model; callers never touch per-cell widgets.
#include <string>
#include <string_view>

namespace platform::ui {

class ReportList {
  public:
    virtual ~ReportList() = default;
    virtual int RowCount() const = 0;
    virtual std::string Text(int row, int column) const = 0;
    virtual void SetText(int row, int column, const std::string& text) = 0;
    // The current row, −1 when there is none.
    virtual int CurrentRow() const = 0;
    // Makes the row current and selected and scrolls it into view.
    virtual void SelectRow(int row) = 0;
    virtual bool RowSelected(int row) const = 0;
    // The first row whose column equals `text` (the whole text), −1 when none.
    virtual int FindRow(int column, std::string_view text) const = 0;
    virtual void RemoveRow(int row) = 0;
    virtual void Clear() = 0;
};

}  // namespace platform::ui
