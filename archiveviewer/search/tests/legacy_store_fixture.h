/*
 * Lays out two legacy stores on a test drive, starts the viewer on them and lets a test drive its
 * windows without a user. Store data goes in through WriteStore; Main then starts the viewer,
 * installs LegacyWindows as its window factory and loads the main window, after which OpenStore
 * works through the toolbar. Modal dialogs and started programs are recorded by hooks instead of
 * being run. ReadRows opens the built databases with sqlite3 directly, so results are checked
 * apart from the program's own database code. Store folders count from 1, settings and database
 * files from 0.
 */
#pragma once
// A program folder laid out by the installation with legacy stores on drive O:, their
// patient files, object lists, documents and pictures written here byte by byte, the main
// window with the program's windows, and the databases read back through sqlite3 itself.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <string>
#include <vector>

#include "archiveviewer/search/form_arh_data_mdb_uxf.h"
#include "archiveviewer/search/form_arh_data_mdb_uxf_links.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "archiveviewer/viewers/shell_windows.h"
#include "workstation/archivedb/tests/man_dat_writer.h"

namespace archiveviewer::search::testing {

namespace fs = std::filesystem;
using archivedb_test::ManRecord;
using archivedb_test::Patient;

// The program's windows as archiveviewer/app builds them, for the legacy stores.
class LegacyWindows final : public archiveviewer::ViewerWindows {
  public:
    // main is a reference to the pointer because the main window does not exist yet when this
    // object is made; the later value is seen through it.
    LegacyWindows(archiveviewer::Viewer& v, archiveviewer::MDIForm1*& main, platform::ui::FileDialogs* d)
        : v_(v), main_(main), dialogs_(d), shell(v, main, d) {}
    // The kinds refused here are the ones whose Create methods return null, so callers must ask
    // Available first or cope with null.
    bool Available(archiveviewer::ViewerWindowKind k) const override {
        return k == archiveviewer::ViewerWindowKind::Image || k == archiveviewer::ViewerWindowKind::LegacyStore;
    }
    QWidget* CreateImageWindow() override { return shell.CreateImageWindow(); }
    QWidget* CreateExamListWindow() override { return nullptr; }
    QWidget* CreateAllArchivesWindow() override { return nullptr; }
    QWidget* CreateLegacyStoreWindow() override {
        // The program's own links are taken first and two of them replaced, so the hooks have to
        // be set before a store window is created.
        LegacyLinks l = ProgramLegacyLinks(v_, main_, shell, dialogs_);
        l.runModal = runModal;
        l.startProgram = startProgram;
        return new Form_ArhDataMDB_UXF(v_, l);
    }
    void ShowCalendar() override {}

    archiveviewer::Viewer& v_;
    archiveviewer::MDIForm1*& main_;
    platform::ui::FileDialogs* dialogs_;
    viewers::ShellViewerWindows shell;
    std::function<void(QDialog&)> runModal;
    std::function<int(const std::vector<std::string>&)> startProgram;
};

// The rows of a table as sqlite3 reads them, all columns as text.
inline std::vector<std::vector<std::string>> ReadRows(const fs::path& db, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* h = nullptr;
    // Opening read-only makes a missing file an error instead of creating an empty database. The
    // caller then gets no rows, and the handle must be closed even though the open failed.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // sqlite3 returns a null pointer for NULL and the text is valid only until the
                // next step, so it is copied at once. The marker <null> keeps NULL apart from an
                // empty string.
                const unsigned char* t = sqlite3_column_text(st, c);
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            rows.push_back(std::move(row));
        }
    }
    // After a failed prepare the statement is null, which sqlite3_finalize accepts; a wrong query
    // therefore also ends in an empty result.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

// Records follow one another with no header or trailer, so a test can append stray bytes to the
// result; no records give an empty file.
inline std::string ManDat(const std::vector<ManRecord>& records) {
    std::string bytes;
    for (const ManRecord& r : records) bytes += archivedb_test::RecordBytes(r);
    return bytes;
}

class LegacyStation : public archiveviewer::testing::ViewerStation {
  public:
    LegacyStation() {
        Set("UXF", "UXFNum", "2");
        // UXFPath0 points to folder Uxf1, so Store(1) and Base(0) belong to the same store.
        Set("UXF", "UXFPath0", "O:\\Uxf1");
        Set("UXF", "UXFPath1", "O:\\Uxf2");
        for (const char* s : {"Uxf1", "Uxf2"})
            for (const char* f : {"Man", "Image", "Img24", "Docum"}) fs::create_directories(Drive("O") / s / f);
    }
    fs::path Store(int n = 1) const { return Drive("O") / ("Uxf" + std::to_string(n)); }
    void WriteStore(const std::vector<ManRecord>& records, int n = 1) {
        testkit::WriteBytes(Store(n) / "man.dat", ManDat(records));
    }
    fs::path Base(int k = 0) const { return App() / ("uxfbase" + std::to_string(k) + ".mdb"); }

    // The viewer started on the folder, its main window loaded with the program's windows.
    archiveviewer::MDIForm1& Main(const char* lang = "Eng") {
        Set("Main", "Lang", lang);
        EXPECT_EQ(Start(), archiveviewer::ViewerStartResult::Running);
        // mainPtr is still null at this point and is filled in below, before MDIForm_Load runs.
        windows = std::make_unique<LegacyWindows>(*v, mainPtr, &dialogs);
        // The dialog is not executed: its title is noted and answer, if set, acts on it. Without
        // answer the call returns at once.
        windows->runModal = [this](QDialog& d) {
            modal.push_back(d.windowTitle().toStdString());
            if (answer) answer(d);
        };
        // Nothing is launched; the arguments are kept for the test and a fixed result is returned.
        windows->startProgram = [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return 4242;
        };
        // The factory is installed before the main window is built and loaded, so both can already
        // find it.
        v->windows = windows.get();
        archiveviewer::LoadSettingsAfterLogin(*v, nullptr);
        main = std::make_unique<archiveviewer::MDIForm1>(*v);
        mainPtr = main.get();
        main->MDIForm_Load();
        return *main;
    }
    template <class W>
    std::vector<W*> Children() const {
        // Child windows of other types fail the cast and are skipped.
        std::vector<W*> out;
        for (QMdiSubWindow* s : main->mdiArea->subWindowList())
            if (auto* w = dynamic_cast<W*>(s->widget())) out.push_back(w);
        return out;
    }
    // Opens store window n as its toolbar entry does.
    Form_ArhDataMDB_UXF* OpenStore(int n) {
        for (QAction* e : main->Entries("Uxf"))
            if (e->data().toString() == QString("Uxf%1").arg(n)) main->Toolbar1_ButtonMenuClick(e);
        // The window is looked up after the click, so null means that no window for store n is
        // open.
        for (Form_ArhDataMDB_UXF* w : Children<Form_ArhDataMDB_UXF>())
            if (w->Store() == n) return w;
        return nullptr;
    }

    platform::ui::ScriptedFileDialogs dialogs;
    archiveviewer::MDIForm1* mainPtr = nullptr;
    // Members are destroyed in reverse order, so main goes first, while the factory and the file
    // dialogs it may use still exist.
    std::unique_ptr<LegacyWindows> windows;
    std::unique_ptr<archiveviewer::MDIForm1> main;
    std::vector<std::string> modal;
    std::function<void(QDialog&)> answer;
    std::vector<std::vector<std::string>> started;
};

}  // namespace archiveviewer::search::testing
