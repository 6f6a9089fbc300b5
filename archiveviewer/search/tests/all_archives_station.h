#pragma once
// A viewer station with the index of all archives in D:\BibExams, written by the archive
// writer's own record layout, and the all-archives window opened as the program opens it.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "archiveviewer/search/form_arh_data_mdb.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "archiveviewer/viewers/shell_windows.h"
#include "archivewriter/selection/archive_index_record.h"

namespace archiveviewer::testing {

// The image window as a stand-in: it records what it was handed at its load.
class RecordingWindows final : public ViewerWindows {
  public:
    explicit RecordingWindows(std::unique_ptr<Viewer>& v) : v_(v) {}
    bool Available(ViewerWindowKind) const override { return true; }
    QWidget* CreateImageWindow() override {
        const auto& b = v_->ViewerImagePathBytes;
        images.push_back(std::string(b.begin(), b.end() - (b.empty() ? 0 : 1)));
        captions.push_back(v_->ViewerWindowCaption);
        return new QWidget;
    }
    QWidget* CreateExamListWindow() override { return nullptr; }
    QWidget* CreateAllArchivesWindow() override { return nullptr; }
    QWidget* CreateLegacyStoreWindow() override { return nullptr; }
    void ShowCalendar() override {}
    std::vector<std::string> images, captions;

  private:
    std::unique_ptr<Viewer>& v_;
};

// One examination of the index; texts as typed on the workstation (UTF-8 here).
inline selection::ArchiveIndexRecord Exam(std::string surname, std::string first, std::string second,
                                          std::string id, std::uint8_t sex = 2) {
    selection::ArchiveIndexRecord r;
    r.frameNumber = "1";
    r.organName = "CHEST";
    r.projectionName = "PA";
    r.xrayDate = "25122004";
    r.surname = std::move(surname);
    r.firstName = std::move(first);
    r.secondName = std::move(second);
    r.birthDay = "07";
    r.birthMonth = "03";
    r.birthYear = "1961";
    r.sex = sex;
    r.analysisResult = 2;
    r.diagnosisDate = "26122004";
    r.discLabel = "ARC_0001";
    r.ExamId = std::move(id);
    return r;
}

// "0012004120000000001" and on: 19 digits, month folder 200412.
inline std::string IdOf(int n) {
    std::string digits = std::to_string(n);
    return "001200412" + std::string(10 - digits.size(), '0') + digits;
}

class AllArchivesStation : public ViewerStation {
  public:
    AllArchivesStation() { fs::create_directories(Drive("D") / "BibExams"); }

    fs::path Index() const { return Drive("D") / "BibExams" / "bigexams.dat"; }
    fs::path Database() const { return Drive("D") / "BibExams" / "bigexams.mdb"; }
    fs::path WorkingCopy() const { return App() / "Temp" / "be.mdb"; }

    // The index with these records in code page 1251; `count` in the header (−1: their
    // number), `tail` bytes after them.
    void WriteIndex(const std::vector<selection::ArchiveIndexRecord>& records, std::int32_t count = -1,
                    std::string tail = "") {
        selection::ArchiveIndexHeader h;
        h.count = count < 0 ? std::int32_t(records.size()) : count;
        std::string bytes = selection::ArchiveIndexHeaderToBytes(h);
        for (const auto& r : records) bytes += selection::ArchiveIndexRecordToBytes(r, platform::CodePage::Cp1251);
        testkit::WriteBytes(Index(), bytes + tail);
    }

    // The program started and logged in, its main window loaded.
    void Login() {
        ASSERT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        v->windows = &windows;
        LoadSettingsAfterLogin(*v, nullptr);
        main = std::make_unique<MDIForm1>(*v);
        mainPtr = main.get();
        main->MDIForm_Load();
        shell = std::make_unique<viewers::ShellViewerWindows>(*v, mainPtr);
    }
    // The window as the main window's command makes it; nullptr when its load failed.
    search::Form_ArhDataMDB* Open() {
        if (!main) Login();
        auto* w = new search::Form_ArhDataMDB(*v, *main, *shell);
        v->AllArchivesShown = true;
        if (!w->Form_Load()) {
            delete w;
            return nullptr;
        }
        main->ShowChild(w, "All archives", 9900, 5600);
        return w;
    }

    // The grey value at (x, y) of a 128 × 128 tree icon.
    static int IconGrey(const QIcon& icon, int x, int y) { return qRed(icon.pixmap(128).toImage().pixel(x, y)); }

    // Column `c` of every row of the grid.
    static std::vector<std::string> Column(const search::Form_ArhDataMDB& w, int c) {
        std::vector<std::string> out;
        for (int r = 0; r < w.DBGrid1->RowCount(); ++r) out.push_back(w.DBGrid1->Cell(r, c));
        return out;
    }

    // Rows of a database file read back by the engine itself, columns joined by '|'.
    static std::vector<std::string> ReadBack(const fs::path& file, const char* sql = "SELECT * FROM Examination_Archives") {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return {"<no database>"};
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const auto* t = sqlite3_column_text(st, i);
                    row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "<null>");
                }
                rows.push_back(row);
            }
        } else {
            rows.push_back("<no table>");
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }

    // A statement of another writer of the database.
    static bool Execute(const fs::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

    // Closes the next modal box as soon as it is shown.
    static void CloseNextModal() {
        QTimer::singleShot(0, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
    }

    RecordingWindows windows{v};
    std::unique_ptr<MDIForm1> main;
    MDIForm1* mainPtr = nullptr;
    std::unique_ptr<viewers::ShellViewerWindows> shell;
};

}  // namespace archiveviewer::testing
