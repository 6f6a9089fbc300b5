#pragma once
// Locations with examination lists written by the workstation's own record and list code,
// their pick lists, and the exam list windows opened from a main window as the toolbar opens
// them.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <string>
#include <vector>

#include "archiveviewer/shell/archive_locations.h"
#include "archiveviewer/shell/form_arh_data.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_startup.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "core/control_text.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace archiveviewer::testing {

// One examination with an image, of a patient whose names the test gives.
inline examstore::ExamRecord Exam(const std::string& id, const std::string& surname, const std::string& first = "ANNA",
                                  const std::string& second = "PETROVNA") {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = id;
    r.imageNumber = "12  ";
    r.organNumber = 1;
    r.projectionNumber = 1;
    r.imageTaken = 1;
    r.xrayDate = id.size() >= 11 ? id.substr(9, 2) + id.substr(7, 2) + id.substr(3, 4) : "01012004";
    r.surname = surname;
    r.firstName = first;
    r.secondName = second;
    r.birthDay = "07";
    r.birthMonth = "11";
    r.birthYear = "1961";
    r.sex = 1;
    r.diagDate = "02032004";
    return r;
}

inline std::string ListBytes(const std::vector<examstore::ExamRecord>& records, std::int32_t headerCount) {
    examstore::ExamListHeader h = examstore::NewExamListHeader();
    h.recordCount = headerCount;
    std::string bytes = examstore::ExamListHeaderToBytes(h, platform::CodePage::Cp1252);
    for (const auto& r : records) bytes += examstore::ExamRecordToBytes(r, platform::CodePage::Cp1252);
    return bytes;
}

// The count as given, then the entries as given, however few.
inline std::string DictionaryBytes(const std::vector<std::string>& entries, std::int32_t count) {
    examstore::DictionaryList list;
    for (const auto& e : entries) list.push_back({1, e});
    std::string bytes = examstore::DictionaryToBytes(list, std::int32_t(list.size()), platform::CodePage::Cp1252);
    for (int i = 0; i < 4; ++i) bytes[std::size_t(i)] = char((std::uint32_t(count) >> (8 * i)) & 0xFF);
    return bytes;
}

// The program's windows as far as the list needs them: the list itself, and stand-ins
// that record what the list hands the preview and quick view.
class ListWindows : public ViewerWindows {
  public:
    ListWindows(std::unique_ptr<Viewer>& v, MDIForm1*& main) : v_(v), main_(main) {}
    bool Available(ViewerWindowKind k) const override {
        return k == ViewerWindowKind::ExamList || k == ViewerWindowKind::Image;
    }
    QWidget* CreateImageWindow() override { return new QWidget; }
    QWidget* CreateExamListWindow() override {
        auto* w = new Form_ArhData(*v_, main_);
        if (w->Form_Load()) return w;
        delete w;
        return nullptr;
    }
    QWidget* CreateAllArchivesWindow() override { return nullptr; }
    QWidget* CreateLegacyStoreWindow() override { return nullptr; }
    void ShowCalendar() override {}
    QWidget* CreatePreviewWindow() override { return new QWidget; }
    void ShowPreviewPicture(QWidget*, const std::string& path) override { previews.push_back(path); }
    QWidget* CreateQuickViewWindow(const std::string& id) override {
        quickViews.push_back(id);
        return new QWidget;
    }

    std::vector<std::string> previews, quickViews;

  private:
    std::unique_ptr<Viewer>& v_;
    MDIForm1*& main_;
};

class ExamListStation : public ViewerStation {
  public:
    // The program after its login, with its main window loaded.
    std::unique_ptr<MDIForm1> Load(const char* lang = "Eng") {
        Set("Main", "Lang", lang);
        EXPECT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        if (!windows) windows = std::make_unique<ListWindows>(v, mainPtr);
        v->windows = windows.get();
        LoadSettingsAfterLogin(*v, nullptr);
        auto w = std::make_unique<MDIForm1>(*v);
        mainPtr = w.get();
        w->MDIForm_Load();
        return w;
    }

    void WriteList(std::string_view drive, const std::vector<examstore::ExamRecord>& records,
                   std::int32_t headerCount = -1, std::string_view folder = "") {
        const fs::path exams = Drive(drive) / folder / "Exams";
        fs::create_directories(exams);
        testkit::WriteBytes(exams / "exams.dat",
                            ListBytes(records, headerCount < 0 ? std::int32_t(records.size()) : headerCount));
    }
    void WriteDictionary(std::string_view drive, const char* name, const std::vector<std::string>& entries,
                         std::int32_t count) {
        const fs::path dat = Drive(drive) / "Dat";
        fs::create_directories(dat);
        testkit::WriteBytes(dat / name, DictionaryBytes(entries, count));
    }

    // The list windows open in the main window, in the order opened.
    static std::vector<Form_ArhData*> Lists(MDIForm1& w) {
        std::vector<Form_ArhData*> out;
        for (QMdiSubWindow* s : w.mdiArea->subWindowList(QMdiArea::CreationOrder))
            if (auto* f = dynamic_cast<Form_ArhData*>(s->widget())) out.push_back(f);
        return out;
    }
    Form_ArhData* OpenCurrent(MDIForm1& w) {
        OpenCurrentExamList(w);
        auto lists = Lists(w);
        return lists.empty() ? nullptr : lists.back();
    }

    MDIForm1* mainPtr = nullptr;
    std::unique_ptr<ListWindows> windows;
};

}  // namespace archiveviewer::testing
