#pragma once
// One object list of one legacy-store patient: black-and-white images, colour images or
// documents, listed from the store's Man folder, previewed above the list and opened in
// the viewer windows on a double click. The store and the patient are taken at load.
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "archiveviewer/shell/viewer.h"
#include "platform/ui/file_dialog.h"

namespace archiveviewer::search {

// What the legacy-store windows ask of the program around them.
struct LegacyLinks {
    // Shows a created window as a child of the main window, with its caption.
    std::function<void(QWidget*, const std::string& caption)> showChild;
    // Opens a viewer window on a store object: 1 the image window, 2 the bitmap window, 3
    // the report window on a rich-text file.
    std::function<void(int kind, const std::string& path, const std::string& caption)> openViewer;
    // The main window's pictures of the three kinds.
    std::function<QIcon(int kind)> icon;
    platform::ui::FileDialogs* dialogs = nullptr;
    std::function<int(const std::vector<std::string>&)> startProgram;
    // Shows a modal box; exec() when not set (tests answer the box themselves).
    std::function<void(QDialog&)> runModal;
};

// The patient of the selected grid row, each text cut or blank-padded to its width.
struct UxfPatient {
    std::string NumPat, Propert, Surname, Name, SecName, BirthDay, PatientID, Sex;
};

enum UxfListKind : int { kUxfImages = 1, kUxfColourImages = 2, kUxfDocuments = 3 };

class Form_ListImageUXF : public QWidget {
  public:
    Form_ListImageUXF(archiveviewer::Viewer& v, LegacyLinks links, UxfPatient patient, int kind, int store,
                      QWidget* parent = nullptr);

    void Form_Load();
    void ЗагрузитьСписок(int kind);
    void ListView1_ColumnClick(int column);
    void ListView1_ItemClick();
    void ListView1_DblClick();

    // <store>\Image\, Img24\ or Docum\ and the row's file, when the name stays in the store.
    std::string ObjectPath(int row) const;
    std::string StoreFolder() const { return store_; }

    QTreeWidget* ListView1;
    QLabel* Image1;
    QPlainTextEdit* Text_Report;

  private:
    archiveviewer::Viewer& v_;
    LegacyLinks links_;
    UxfPatient patient_;
    int kind_;
    int storeNumber_;
    std::string store_;
    int sortColumn_ = -1;
    bool descending_ = false;
};

}  // namespace archiveviewer::search
