// The main window as the login opens it: its toolbar, drop-downs, left panel and the
// list windows it opens once per kind.
#include "archiveviewer/shell/mdi_form1.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "archiveviewer/shell/archive_locations.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "platform/sys/volume.h"

namespace archiveviewer::testing {
namespace {

// The windows of later folders as a stand-in: each Create makes a plain window and
// records which pending flag it found.
class RecordingWindows final : public ViewerWindows {
  public:
    explicit RecordingWindows(std::unique_ptr<Viewer>& v, bool available = true) : v_(v), available_(available) {}
    bool Available(ViewerWindowKind) const override { return available_; }
    QWidget* CreateImageWindow() override { return Made("image"); }
    QWidget* CreateExamListWindow() override {
        std::string kind = v_->CurrentListPending ? "current" : v_->TemporaryListPending ? "temporary" : "";
        for (int i = 0; i < kArchiveLocations && kind.empty(); ++i)
            if (v_->ArchiveListPending[std::size_t(i)]) kind = "archive" + std::to_string(i);
        return Made(kind);
    }
    QWidget* CreateAllArchivesWindow() override { return Made("all"); }
    QWidget* CreateLegacyStoreWindow() override { return Made("uxf" + std::to_string(v_->CurrentUxfStore)); }
    void ShowCalendar() override { made.push_back("calendar"); }

    std::vector<std::string> made;

  private:
    QWidget* Made(const std::string& what) {
        made.push_back(what);
        return new QWidget;
    }
    std::unique_ptr<Viewer>& v_;
    bool available_;
};

class MainWindow : public ViewerStation {
  public:
    std::unique_ptr<MDIForm1> Load(ViewerWindows* windows) {
        EXPECT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        v->windows = windows;
        LoadSettingsAfterLogin(*v, nullptr);
        auto w = std::make_unique<MDIForm1>(*v);
        w->MDIForm_Load();
        return w;
    }
    static std::vector<std::string> Offered(const MDIForm1& w, const std::string& button) {
        std::vector<std::string> out;
        for (QAction* a : w.Entries(button))
            if (a->isVisible()) out.push_back(a->text().toStdString() + "|" + a->data().toString().toStdString());
        return out;
    }
};

TEST_F(MainWindow, EveryButtonHasItsPictureAndCaptionInEitherLanguage) {
    struct Case {
        const char* lang;
        const char* title;
        const char* arc;
    };
    for (const Case c : {Case{"Rus", "Просмотр данных Tarvix", "Все архивы"}, Case{"Eng", "Data analysis", "All archives"}}) {
        SCOPED_TRACE(c.lang);
        Set("Main", "Lang", c.lang);
        auto w = Load(nullptr);
        EXPECT_EQ(w->windowTitle().toStdString(), c.title);
        EXPECT_EQ(w->Button("Arc")->text().toStdString(), c.arc);
        for (const char* key : {"Arc", "Cur", "Tmp", "ArcData", "Uxf", "Cal", "App", "Help", "Exit"}) {
            QToolButton* b = w->Button(key);
            ASSERT_TRUE(b) << key;
            EXPECT_FALSE(b->text().isEmpty()) << key;
            EXPECT_FALSE(b->icon().pixmap(32, 32).toImage().isNull()) << key;
        }
    }
}

TEST_F(MainWindow, CommandsWhoseWindowIsNotBuiltStayDisabledAndSaySo) {
    RecordingWindows none(v, false);
    auto w = Load(&none);
    for (const char* key : {"Arc", "Cur", "Tmp", "ArcData", "Uxf", "Cal"}) {
        EXPECT_FALSE(w->Button(key)->isEnabled()) << key;
        EXPECT_EQ(w->Button(key)->toolTip().toStdString(), kNotAvailableTooltip) << key;
    }
    for (const char* key : {"App", "Help", "Exit"}) EXPECT_TRUE(w->Button(key)->isEnabled()) << key;
}

}  // namespace
}  // namespace archiveviewer::testing
