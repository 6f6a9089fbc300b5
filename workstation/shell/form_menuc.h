#pragma once
// The holder of the main window's popup menus: ten top-level menus, never shown themselves,
// popped up by the controls that own them. The main window's load makes it and gives its
// items their captions; each item runs the procedure of the window or subsystem it names.
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/app_context.h"

namespace shell {

class Form_Menuc : public QWidget {
  public:
    explicit Form_Menuc(QWidget* parent = nullptr);

    // The file menu's service items with [TEST] ShowFileMenu = 1; the field-label items in
    // Russian on a Russian station.
    void Form_Load(const core::AppContext& ctx);

    // The item of that name (Menu_ViewData …), nullptr for another name.
    QAction* Item(const std::string& name) const;
    // The ten top-level menus in their order.
    const std::vector<QMenu*>& Menus() const { return menus_; }

    QMenu* Menu_ScreenTest;
    QMenu* m1;
    QMenu* Menu_Shortcat;  // the examination book's menu
    QMenu* Menu_Applications;
    QMenu* Menu_File;
    QMenu* Menu_ReportEdit;
    QMenu* Menu_MedDisk;
    QMenu* Menu_Print;
    QMenu* Menu_Thumhals;
    QMenu* Menu_Labels;
    // Older names of two of them.
    QMenu* Menu_List;      // Menu_Shortcat
    QMenu* Menu_Template;  // Menu_ReportEdit

    QAction* Menu_ShowHideBook;
    QAction* Menu_DelTemplate;
    QAction* Menu_AddTemplate;
    QAction* Menu_EditTemplate;
    // The Applications menu: item 0 shown from the start, 1 … 9 hidden and empty.
    std::array<QAction*, 10> Menu_App;

  private:
    std::map<std::string, QAction*> items_;
    std::vector<QMenu*> menus_;
};

}  // namespace shell
