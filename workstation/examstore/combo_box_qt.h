#pragma once
// The dictionary helpers' view of a QComboBox; an editable box takes any text.
#include "workstation/examstore/combo_box.h"

class QComboBox;

namespace examstore {

class QtComboBox final : public ComboBoxAccess {
  public:
    explicit QtComboBox(QComboBox& box) : box_(box) {}
    std::string Text() const override;
    bool SetText(std::string_view text) override;
    int ListCount() const override;
    std::string List(int index) const override;
    void AddItem(std::string_view text) override;
    void Clear() override;
    int ListIndex() const override;
    void SetListIndex(int index) override;

  private:
    QComboBox& box_;
};

}  // namespace examstore
