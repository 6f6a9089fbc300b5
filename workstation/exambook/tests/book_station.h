/*
 * Builds a whole book in the order it needs: application, folders and language files, context and
 * settings, widgets, then the book and its services. A test fills the store with Add, writes it
 * with Save and reads it into the book with Load; Click and Cell then work on the rows shown.
 * Stations given the same work path meet only in its files, as each has its own store, settings,
 * clock and program folder. The work folder must exist before Save.
 */
#pragma once
// One workstation's examination book on a temporary program folder, over a work folder
// that several such stations may share; the main window's controls are plain widgets and
// the neighbouring subsystems record what the book asks of them.
#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/exambook/tests/book_fakes.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/examlist_save.h"

namespace exambook_test {

namespace fs = std::filesystem;

// Creates the application once for all tests of the process. QApplication keeps references to argc
// and argv for as long as it lives, so they are static and not locals.
inline void EnsureQApplication() {
    static int argc = 1;
    static char arg0[] = "exambook_tests";
    static char* argv[] = {arg0, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// A fresh shared work folder with the data folders the book reads.
inline void MakeWorkFolder(const fs::path& work) {
    // Folders that already exist are no error, so a second call on the same work folder does no
    // harm.
    for (const char* sub : {"Exams", "SaveExams", "Physdat", "IXO", "RTF", "Dat", "Temp", "BMP"})
        fs::create_directories(work / sub);
}

class BookStation {
  public:
    // The clock stands at a fixed moment, so results do not depend on the day of the run.
    BookStation(const fs::path& work, int console, int consoles) : clock({2025, 3, 25, 14, 5, 30, 120}) {
        EnsureQApplication();
        fs::path app = appDir.path();
        for (const char* sub : {"Error", "Lang", "Temp", "SaveConfig"}) fs::create_directories(app / sub);
        ctx.AppPath = app.string();
        ctx.MainIniPath = (app / "Lumbra.Ini").string();
        ctx.WorkPath = work.string();
        ctx.BigExamsPath = (work / "Big").string();
        ctx.ErrorText = "Error:  ";
        ctx.AddressText = " Call the service engineer ";
        ctx.RebootText = " Reboot the computer now. ";
        // ctx keeps the addresses of clock and boxes, so a station must stay where it was built.
        ctx.clock = &clock;
        ctx.messages = &boxes;
        s.UserMode = 1;
        s.ExamNumberSize = 4;
        s.StationCode = "00" + std::to_string(console);
        s.ConsoleCur = console;
        s.ConsoleNum = consoles;
        testkit::WriteBytes(app / "Lang" / "Form_Main.Rus",
                            "[Messages]\r\nString1061=is shown on console\r\nString1062=, read only.\r\n"
                            "String1012=Bad referring code\r\nString1027=The book is empty\r\n");
        testkit::WriteBytes(
            app / "Lang" / "Form_DataExam.Rus",
            "[Global]\r\nMessage2001=Not described\r\nMessage2002=Report\r\nMessage2003=Norm\r\n"
            "Message2004=Technical\r\nMessage2005=Pathology control\r\nMessage2006=Pathology\r\n");

        ListView_Exam = MakeList("ListView_Exam", exambook::kBookColumns);
        ListView_Add = MakeList("ListView_Add", exambook::kWaitingColumns);
        auto label = [this](const char* name) {
            auto* l = new QLabel(&window);
            l->setObjectName(name);
            return l;
        };
        exambook::ExamBookPanel p;
        p.Form_Main = &window;
        p.ListView_Exam = ListView_Exam;
        p.ListView_Add = ListView_Add;
        p.Picture_ListIsNotEmpty = label("Picture_ListIsNotEmpty");
        p.Lb_kV = label("Lb_kV");
        p.Lb_mAs = label("Lb_mAs");
        p.Image_Frame = label("Image_Frame");
        p.Label_InfoFrame = label("Label_InfoFrame");
        p.Command_ShowListExam = new QPushButton(&window);
        // Same text as ShowListExamTip0, the tip of the image view; the first click on the button
        // changes it to ShowListExamTip1.
        p.Command_ShowListExam->setToolTip("image view");
        p.OvImageList1 = new platform::ui::ThumbnailStrip(&window);
        book = std::make_unique<exambook::ExamBook>(ctx, s, store, p);
        book->ShowListExamTip0 = "image view";
        book->ShowListExamTip1 = "book view";
        book->texts.SexText1 = "M";
        book->texts.SexText2 = "F";
        book->texts.ExamTypeTexts = {"Not described",     "Report",   "Norm", "Technical",
                                     "Pathology control", "Pathology"};
        book->texts.ExamCaptions = {"!?", "Chest", "Skull"};
        book->texts.ProjectionCaptions = {"!?", "Front", "Side"};
        // A hundred empty entries, of which only organ 1 with projection 1, the pair that Exam
        // sets, names an icon. An organ number such as 150 lies outside the table.
        book->texts.ExamIconTable.assign(100, {});
        book->texts.ExamIconTable[1][1] = "CHF";
        auto d = std::make_unique<RecordingDisplay>();
        auto r = std::make_unique<RecordingReport>();
        auto w = std::make_unique<RecordingWindow>();
        auto c = std::make_unique<ScriptedCard>();
        // Typed pointers are taken before the move, because the book's own members give access
        // through the interfaces, which lack the recorded fields.
        display = d.get();
        report = r.get();
        win = w.get();
        card = c.get();
        book->display = std::move(d);
        book->report = std::move(r);
        book->window = std::move(w);
        book->dataCard = std::move(c);
        book->links = std::make_unique<QuietLinks>();
    }

    // Loads the list file into the book and selects the last row, as the main window's load does.
    void Load() {
        book->ЗагрузитьСписокСнимков();
        // An empty book has no row to click.
        if (ListView_Exam->RowCount() > 0) book->ListView_Exam_ItemClick(ListView_Exam->CurrentRow());
    }
    void Save() { examstore::СохранитьФайлСнимковБыстро(ctx, s, store); }
    // Changes the store only: rows appear after Save and a load. The record goes into the slot at
    // ExamCount, which must already exist, and the header's recordCount is kept equal to the
    // count.
    void Add(const examstore::ExamRecord& r) {
        store.ExamList[std::size_t(store.ExamCount)] = r;
        ++store.ExamCount;
        store.ExamFileHeader.recordCount = store.ExamCount;
    }
    std::string Cell(int row, int col) const { return ListView_Exam->Text(row, col); }
    // The colour the book shows the row's texts in; no brush for the list's own colour.
    QBrush Foreground(int row) const {
        return ListView_Exam->Model().data(ListView_Exam->Model().index(row, 0), Qt::ForegroundRole).value<QBrush>();
    }
    // A mouse click: the list selects the row, then reports the click.
    void Click(int row) {
        book->SelectRow(row);
        book->ListView_Exam_ItemClick(row);
    }
    // Joins the texts of the boxes shown so far, in order, as "first|second", or gives an empty
    // string if there were none. A test that wants only new messages calls boxes.Clear() first.
    std::string Shown() const {
        std::string all;
        for (const auto& b : boxes.shown()) all += (all.empty() ? "" : "|") + b.text;
        return all;
    }

    // Members are built in declaration order before the constructor's body runs, so the call there
    // would come too late for window.
    struct QtFirst {
        QtFirst() { EnsureQApplication(); }
    } qtFirst;  // widgets below need the application
    testkit::TempDir appDir;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings s;
    examstore::ExamStore store;
    QWidget window;
    // The lists belong to window as their Qt parent and must not be deleted here.
    exambook::ExamListView* ListView_Exam;
    exambook::ExamListView* ListView_Add;
    // Declared after the context, settings, store and window it is given, so it is destroyed
    // before them. The four pointers below lead to services that the book owns.
    std::unique_ptr<exambook::ExamBook> book;
    RecordingDisplay* display;
    RecordingReport* report;
    RecordingWindow* win;
    ScriptedCard* card;

  private:
    exambook::ExamListView* MakeList(const char* name, int columns) {
        auto* list = new exambook::ExamListView(columns, &window);
        list->setObjectName(name);
        return list;
    }
};

// An exposed examination of a patient: identifier from its number, exposure on 25.03.2009
// at 14:05:30.12, chest front.
inline examstore::ExamRecord Exam(int n, const std::string& surname, const std::string& firstName = "Ivan") {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    std::string digits = std::to_string(n);
    // Sixteen fixed characters and n in three digits: 7 ends in "007", and GoldenBook::Order
    // prints just this ending. n must lie between 0 and 999, since for 1000 the unsigned 3 - 4
    // wraps to a huge length. Exams made here share one exposure time, so n and the names tell
    // them apart.
    r.ExamId = "0012009032514053" + std::string(3 - digits.size(), '0') + digits;
    std::string num = std::to_string(n);
    r.imageNumber = std::string(4 - num.size(), '0') + num;
    r.surname = surname;
    r.firstName = firstName;
    r.birthDay = "03";
    r.birthMonth = "07";
    r.birthYear = "1956";
    r.sex = 1;
    r.organNumber = 1;
    r.projectionNumber = 1;
    r.imageTaken = 1;
    r.xrayDate = "25032009";
    r.xrayTime = "14053012";
    r.kv = 70;
    r.mas = 44;
    r.masTenths = 1;
    r.analysisResult = 2;
    return r;
}

}  // namespace exambook_test
