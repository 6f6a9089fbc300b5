#include "workstation/shell/form_menuc.h"

namespace shell {

namespace {

// The examination-list items with their own captions.
constexpr const char* kListItems[][2] = {
    {"Menu_ViewData", "View data"},
    {"Menu_Delete", "Delete"},
    {"Menu_Export", "Export"},
    {"Menu_NewString", "New string"},
    {"Menu_PrintNorm", "Print norm"},
    {"Menu_Filtr", "Filter"},
    {"Menu_Restore", "Restore"},
    {"Menu_RefreshList", "Refresh list"},
    {"Menu_RefreshPreview", "Refresh preview"},
    {"Menu_NewNumString", "New numbers"},
    {"Menu_NewMedDisk", "New medical disc"},
    {"Menu_AddImageInMedDisk", "Add to medical disc"},
    {"Menu_Info", "Info"},
    {"Menu_CheckDisk", "Check disc"},
    {"Menu_BurnMedDisk", "Burn medical disc"},
    {"Menu_FindArc", "Find in archive"},
    {"Menu_Find", "Find"},
    {"Menu_EditNumber", "Edit number"},
};

// The file menu's service items, shown only with [TEST] ShowFileMenu = 1.
constexpr const char* kServiceFileItems[][2] = {
    {"Menu_AppendFile", "Append"},
    {"Menu_Univers", "Univers"},
};

}  // namespace

Form_Menuc::Form_Menuc(QWidget* parent)
    : QWidget(parent),
      Menu_List(new QMenu(this)),
      Menu_File(new QMenu("File", this)),
      Menu_Template(new QMenu(this)),
      Menu_Applications(new QMenu(this)) {
    setObjectName("Form_Menuc");
    Menu_List->setObjectName("Menu_List");
    Menu_File->setObjectName("Menu_File");
    Menu_Template->setObjectName("Menu_Template");
    for (const auto& [name, caption] : kListItems) {
        QAction* a = Menu_List->addAction(caption);
        a->setObjectName(name);
        items_[name] = a;
    }
    for (const auto& [name, caption] : kServiceFileItems) {
        QAction* a = Menu_File->addAction(caption);
        a->setObjectName(name);
        a->setVisible(false);
        items_[name] = a;
    }
    QAction* renumber = Menu_File->addAction("Renumber records");
    renumber->setObjectName("Menu_NewNumString1");
    items_["Menu_NewNumString1"] = renumber;
    Menu_ShowHideBook = Menu_List->addAction("Show/hide book");
    Menu_ShowHideBook->setObjectName("Menu_ShowHideBook");
    Menu_DelTemplate = Menu_Template->addAction("");
    Menu_AddTemplate = Menu_Template->addAction("");
    Menu_EditTemplate = Menu_Template->addAction("");
    Menu_DelTemplate->setObjectName("Menu_DelTemplate");
    Menu_AddTemplate->setObjectName("Menu_AddTemplate");
    Menu_EditTemplate->setObjectName("Menu_EditTemplate");
    for (QAction* a : {Menu_ShowHideBook, Menu_DelTemplate, Menu_AddTemplate, Menu_EditTemplate}) {
        items_[a->objectName().toStdString()] = a;
    }
    QAction* repeat = Menu_File->addAction("Repeat capture");
    repeat->setObjectName("Menu_RepeatCapture");
    items_["Menu_RepeatCapture"] = repeat;
    Menu_Applications->setObjectName("Menu_Applications");
    for (std::size_t i = 0; i < Menu_App.size(); ++i) {
        Menu_App[i] = Menu_Applications->addAction("");
        Menu_App[i]->setObjectName(QString("Menu_App(%1)").arg(i));
        Menu_App[i]->setVisible(i == 0);
    }
    Menu_File->menuAction()->setVisible(false);
    hide();
}

QAction* Form_Menuc::Item(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

}  // namespace shell
