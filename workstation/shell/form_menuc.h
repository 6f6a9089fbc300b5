#pragma once
// The holder of the main window's popup menus. The main window's load makes it and gives
// its items their captions; what the items do belongs to the popup-menu host.
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <array>
#include <map>
#include <string>

namespace shell {

class Form_Menuc : public QWidget {
  public:
    explicit Form_Menuc(QWidget* parent = nullptr);

    // The item of that name (Menu_ViewData …), nullptr for another name.
    QAction* Item(const std::string& name) const;

    QMenu* Menu_List;  // the examination-list menu
    QMenu* Menu_File;
    QMenu* Menu_Template;
    QAction* Menu_ShowHideBook;
    QAction* Menu_DelTemplate;
    QAction* Menu_AddTemplate;
    QAction* Menu_EditTemplate;
    // The Applications menu: item 0 shown from the start, 1 … 9 hidden and empty.
    QMenu* Menu_Applications;
    std::array<QAction*, 10> Menu_App;

  private:
    std::map<std::string, QAction*> items_;
};

}  // namespace shell
