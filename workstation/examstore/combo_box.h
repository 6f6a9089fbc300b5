#pragma once
// What the dictionary helpers need of a drop-down list control, so that they stay free of
// any window toolkit.
#include <string>
#include <string_view>

namespace examstore {

class ComboBoxAccess {
  public:
    virtual ~ComboBoxAccess() = default;
    virtual std::string Text() const = 0;
    // Sets the shown text. A box whose text must be one of its items accepts only an item's
    // exact text (and selects that item); false otherwise.
    virtual bool SetText(std::string_view text) = 0;
    virtual int ListCount() const = 0;
    virtual std::string List(int index) const = 0;
    virtual void AddItem(std::string_view text) = 0;
    virtual void Clear() = 0;
    virtual int ListIndex() const = 0;         // −1: none
    virtual void SetListIndex(int index) = 0;  // −1 selects none
};

}  // namespace examstore
