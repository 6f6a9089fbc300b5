#pragma once
// Form_Find: the search dialog over one exam list window. Its pick lists come from the
// dictionaries and the examination catalogue of the list's own data folder (FindListFolder);
// Find leaves the criteria for the list window, which keeps only the matching rows.
#include <QGridLayout>

#include "archiveviewer/search/form_find_fields.h"

namespace archiveviewer::search {

class Form_Find : public FindDialog {
  public:
    explicit Form_Find(Viewer& v, QWidget* parent = nullptr);

    // False when a dictionary was too damaged to read (the critical message is shown).
    bool Form_Load();
    void СоздатьКомбоИсследования();
    void Check_SurNameFind_Click();

    QCheckBox* Check_SurNameFind;

  private:
    void LayOut();

    std::string folder_;
    QGridLayout* patient_ = nullptr;
};

}  // namespace archiveviewer::search
