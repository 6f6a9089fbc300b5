#pragma once
// The viewer's frame window: the toolbar that opens every list, the left panel with the
// patient's thumbnails, tree and preview, the status bar the image windows write into, and
// the MDI area in which the list, image, report and bitmap windows open.
#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "archiveviewer/shell/viewer.h"
#include "platform/ui/thumbnail_strip.h"

namespace archiveviewer {

// An image list: pictures under keys, in the order added.
struct KeyedImageList {
    std::vector<std::pair<std::string, QIcon>> images;
    void Add(const std::string& key, const QIcon& icon) { images.emplace_back(key, icon); }
    int Count() const { return int(images.size()); }
    QIcon Find(const std::string& key) const;
};

class MDIForm1 : public QMainWindow {
  public:
    explicit MDIForm1(Viewer& v, QWidget* parent = nullptr);

    void MDIForm_Load();
    // Opens over the whole screen, also where no window manager maximises it.
    void ShowMaximized();
    void Menu_ShowImageList_Click();
    void Toolbar1_ButtonClick(const std::string& key);
    void Toolbar1_ButtonMenuClick(QAction* entry);
    void Timer1_Timer();

    // The patient panel, filled by the list windows.
    void ОчиститьListImage();
    void TreeView1_Click();
    void TreeView1_DblClick();
    void OvImageList1_ItemEvent(std::int16_t n);
    // Hands the path to a new image window and shows it; every call opens another one.
    void ОткрытьForm1(const std::string& path, const std::string& caption);
    // Looks for <ExamId>.ixo in the working folder, the temporary drive and the archive
    // locations in this order, and opens the first found.
    void OpenExamImage(const std::string& examId);

    // Shows a created child window in the MDI area with its caption and size in twips;
    // nullptr (a load that failed) shows nothing.
    QWidget* ShowChild(QWidget* window, const std::string& caption, int widthTwips, int heightTwips);

    // The toolbar's buttons and the entries of their drop-downs, by key.
    QToolButton* Button(const std::string& key) const;
    std::vector<QAction*> Entries(const std::string& buttonKey) const;

    Viewer& viewer() { return v_; }

    QMdiArea* mdiArea;
    QToolBar* Toolbar1;
    QStatusBar* StatusBar1;
    QWidget* Picture2;
    platform::ui::ThumbnailStrip* OvImageList1;
    QTreeWidget* TreeView1;
    QLabel* Picture3;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    KeyedImageList ImageList3;
    KeyedImageList ImageList4;
    QTimer* Timer1;
    QMenu* Menu_View;
    QAction* Menu_ShowImageList;
    QLabel *Image_Doc, *Image_BW, *Image_Color, *Image_Combo, *Image_Move, *Image_BlackRep, *Image_WeitRep;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void BuildToolbar();
    void СоздатьКнопки();
    void СоздатьМеню();
    void СоздатьМенюUXF();
    void DisableUnbuilt();
    void ПоказатьПациентовUXF(const std::string& caption);

    Viewer& v_;
    std::map<std::string, QToolButton*> buttons_;
    std::map<std::string, QMenu*> menus_;
    QToolBar* leftDock_ = nullptr;
};

}  // namespace archiveviewer
