#pragma once
// Form_FindMDB: the search dialog of the all-archives window. Only the criteria that
// window's query uses are live: surname, first name, second name, birth year, sex,
// referring institution, examination, projection, result, final diagnosis and physician;
// the dictionaries come from the archive drive (<ArcDrive>\Dat), the examination and
// projection names from the working folder's catalogue loaded at start.
#include "archiveviewer/search/form_find_fields.h"

namespace archiveviewer::search {

class Form_FindMDB : public FindDialog {
  public:
    explicit Form_FindMDB(Viewer& v, QWidget* parent = nullptr);

    // False when a dictionary was too damaged to read (the critical message is shown).
    bool Form_Load();
    void СоздатьКомбоИсследования();

  protected:
    // Exactly 50 characters: cut, or filled with blanks (all blanks when the text is missing).
    std::string DayWarning() const override;

  private:
    void LayOut();
};

}  // namespace archiveviewer::search
