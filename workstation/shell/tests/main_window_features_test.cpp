// Features that join several subsystems, driven through the main window as the program
// assembles and loads it, with the simulated devices.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <chrono>
#include <thread>

#include "installed_station.h"
#include "station_doubles.h"
#include "platform/devices/kolmex_collimator.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/joystick/simulated_joystick.h"
#include "platform/serial/port_map.h"
#include "platform/sys/ini.h"
#include "workstation/acquisition/collimator_preparation.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/dictionary_record.h"

namespace shell_test {
namespace {

// Drives a loaded main window through features that span the exam store, collimator, joystick,
// display and file folders, and checks the result in widgets, records and files. The tests write
// the exam list and settings into an InstalledStation before loading a Form_Main built on its
// workspace, because loading acts on them. They then click real buttons or call the handlers
// directly. The ixo library keeps state outside any station, so an IxoReset is declared ahead of
// each station: it clears the library before the station exists and again after window and station
// are destroyed.
struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// Changes the station's ini file and leaves the settings already in memory alone. A test that
// needs both must set both, as the thumbnail test does with CameraOnOff.
void SetMain(WsStation& st, const char* section, const char* key, const std::string& value) {
    platform::WriteProfileString(st.ws.ctx.MainIniPath, section, key, value, st.ws.ctx.codePage);
}

// Answers the next modal window with `act` once it is up.
void WhenModal(std::function<void(QDialog&)> act) {
    // The zero timer fires once an event loop runs, which is the dialog's own loop, so this must
    // be armed before the click that opens the dialog. If no modal QDialog is up at that moment
    // the cast gives null and act is skipped without a failure.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act(*d);
    });
}

TEST(MainWindowFeatures, AnEmptyListStartsOneNewExamOnTheCaptureStationAndEndsAPhysicianConsole) {
    // Role 1 is the capture station and role 2 the physician's console; both start from the same
    // empty list, so the role alone decides between a new exam and an ended program.
    for (int role : {1, 2}) {
        SCOPED_TRACE(role);
        IxoReset ixo;
        InstalledStation st("Eng");
        st.WriteList(0);
        // The role has to be set before Form_Load, which decides what to do with an empty list.
        st.ws.settings.UserMode = role;
        // The new exam opens its data card, which the radiographer closes.
        if (role == 1) testkit::WhenShown<QDialog>([](QDialog& card) { card.reject(); });
        shell::Form_Main w(st.ws);
        const shell::LoadEnd end = w.Form_Load();
        if (role == 1) {
            ASSERT_EQ(end, shell::LoadEnd::Shown) << st.Shown();
            ASSERT_EQ(st.ws.store.ExamCount, 1) << st.Shown();
            ASSERT_EQ(w.ListView_Exam->RowCount(), 1);
            // Column 11 of the list holds the exam id, which ties the visible row to the stored
            // record.
            EXPECT_EQ(w.ListView_Exam->Text(0, 11), st.ws.store.ExamList[0].ExamId);
            EXPECT_EQ(w.ListView_Exam->CurrentRow(), 0);
            EXPECT_EQ(st.ws.store.CurExamIndex, 0);
            EXPECT_EQ(st.ends, 0);
        } else {
            // For role 2 the load result is not compared; the untouched store, one counted end and
            // the message are the evidence.
            EXPECT_EQ(st.ws.store.ExamCount, 0);
            EXPECT_EQ(st.ends, 1);
            EXPECT_NE(st.Shown().find("The examination list is empty"), std::string::npos) << st.Shown();
        }
    }
}

TEST(MainWindowFeatures, IncompletePatientDataGetString2040BeforeAnyExposure) {
    // Each case removes one field from an otherwise complete record, so a refusal can be traced to
    // that field. The check type goes with it: the missing second name is tried under type 2, the
    // missing birth day under type 3.
    struct Case {
        const char* name;
        std::int32_t checkType;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*spoil)(examstore::ExamRecord&);
    } cases[] = {
        {"sex not given", 1, [](examstore::ExamRecord& r) { r.sex = 0; }},
        {"no birth year", 1, [](examstore::ExamRecord& r) { r.birthYear = ""; }},
        {"no second name for type 2", 2, [](examstore::ExamRecord& r) { r.secondName = ""; }},
        {"no birth day for type 3", 3, [](examstore::ExamRecord& r) { r.birthDay = ""; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IxoReset ixo;
        InstalledStation st("Eng");
        st.WriteList(1, [&](examstore::ExamRecord& r, int) {
            r.firstName = "Ivan";
            r.secondName = "Petrovich";
            r.birthDay = "01";
            r.birthMonth = "02";
            r.birthYear = "1970";
            r.sex = 1;
            // Has to come last, or the assignments above would fill the removed field in again.
            c.spoil(r);
        });
        st.ws.settings.PatientDataCheckType = c.checkType;
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        ASSERT_EQ(w.ListView_Exam->CurrentRow(), 0);
        const std::string id = st.ws.store.ExamList[0].ExamId;
        w.Command_XRay->click();
        // The whole shown text is compared, so a further message would fail the test as well.
        EXPECT_EQ(st.Shown(), "The data of the patient are not complete!");
        EXPECT_EQ(st.ws.store.ExamList[0].imageTaken, 0);
        // The refusal must come before the exposure: the record stays unmarked, no image file
        // appears under the exam's id and no frame is flagged as captured.
        EXPECT_FALSE(fs::exists(st.Work() / "IXO" / (id + ".ixo")));
        EXPECT_FALSE(st.ws.xrayState.FrameCaptured);
    }
}

// The simulated collimator on COM2, prepared as the start-up's camera preparation does; the
// data card's OK on console 1 sets the field of the exam's organ program through it.
TEST(MainWindowFeatures, DataCardOkSetsTheSimulatedCollimatorsFieldAndDistance) {
    // Declared first so that the simulated device outlives the station and the window that talk to
    // it; the reference below points into it.
    CollimatorOnCom2 com2;
    ASSERT_TRUE(com2.started);
    platform::devices::KolmexCollimator& device = com2.device;
    IxoReset ixo;
    InstalledStation st("Eng");
    st.WriteExposedList(2, true);
    core::StationSettings& s = st.ws.settings;
    s.CollimatorType = 1;
    s.CollimatorLinkOn = true;
    s.SetCollimatorStateOn = true;
    // The port number goes through the ini file and must match the simulated device's COM2.
    SetMain(st, "Collimator", "CollimatorCOM", "2");
    BriefSleepClock brief(st.clock);
    // The context holds a bare pointer to this local clock, which is destroyed before the station;
    // the last line of the test therefore puts the station's own clock back.
    st.ws.ctx.clock = &brief;
    NoView view;
    // Runs before the window is loaded, and CollimatorPrepared must be set by it, or the data card
    // would have no prepared device to drive.
    acquisition::MakeCollimatorPrepare(st.ws.ctx, s, st.ws.Acquisition(), view);
    ASSERT_TRUE(st.ws.Acquisition().CollimatorPrepared) << st.Shown();

    shell::Form_Main w(st.ws);
    ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    ASSERT_EQ(w.ListView_Exam->CurrentRow(), 1);
    // Armed before the click, since the click does not return until the card is closed. The button
    // is looked up by its object name.
    WhenModal([](QDialog& card) {
        if (auto* ok = card.findChild<QPushButton*>("Command_OK")) ok->click();
    });
    w.Command_DataExam->click();
    // Waits at most 200 times 10 ms, that is 2 seconds, and stops as soon as a field arrives. No
    // Qt events run meanwhile, so the field has to reach the device without this thread's event
    // loop.
    for (int i = 0; i < 200 && !device.Field(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(device.Field().has_value()) << st.Shown();
    EXPECT_GT(device.Field()->heightTimes100, 0);
    EXPECT_GT(device.Field()->widthTimes100, 0);
    ASSERT_TRUE(device.Ffd().has_value());
    EXPECT_GT(*device.Ffd(), 0);
    w.Form_Unload();
    st.ws.ctx.clock = &st.clock;
}

struct JoystickStation {
    // The stick is started and its path, switch and axis meaning are set before Form_Load, after
    // which the joystick timer must be running. The checks are EXPECT because gtest's fatal
    // assertions cannot be used in a constructor.
    explicit JoystickStation(const char* axis) : st("Eng") {
        st.WriteExposedList(2);
        EXPECT_TRUE(stick.Start(st.dir.path() / "js0"));
        st.ws.joystick.SetDevicePath(0, stick.Path().string());
        st.ws.settings.UseJoysticks = 1;
        st.ws.settings.JoystickAxisParameters[0] = axis;
        w = std::make_unique<shell::Form_Main>(st.ws);
        EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        EXPECT_TRUE(w->Timer_Joystic->isActive()) << st.Shown();
    }
    // One timer tick with the stick pushed to the right end.
    void StepRight() {
        stick.MoveAxis(0, platform::joystick::SimulatedJoystick::RawFor(65535));
        // Calls the tick handler directly instead of waiting for the timer, so one call gives
        // exactly one step.
        st.ws.exposure->Timer_Joystic_Timer();
    }
    // Members are built in this order and destroyed in reverse: the window goes first, then the
    // stick and the station, and the library is reset last.
    IxoReset ixo;
    InstalledStation st;
    platform::joystick::SimulatedJoystick stick;
    std::unique_ptr<shell::Form_Main> w;
};

TEST(MainWindowFeatures, AJoystickContrastStepMovesTheContrastSliderAndThePicture) {
    JoystickStation j("CONT");
    QScrollBar* contrast = j.st.ws.displayControls.FlatScrollBar_Contrast;
    ASSERT_NE(contrast, nullptr);
    const int before = contrast->value();
    // A deep copy, so later drawing cannot change the picture kept for comparison.
    const QImage picture = j.st.ws.mainDisplay->state().picture.copy();
    const float contrastBefore = j.st.ws.mainDisplay->state().view.ViewContrast;
    j.StepRight();
    EXPECT_EQ(contrast->value(), before + 2);
    // One step adds 2 to the slider, and contrast is the slider value over 25. A slider going from
    // 25 to 27 gives 1.08, which the panel shows as 27 * 4 = 108 percent.
    EXPECT_FLOAT_EQ(j.st.ws.mainDisplay->state().view.ViewContrast, (before + 2) / 25.0f);
    EXPECT_NE(j.st.ws.mainDisplay->state().view.ViewContrast, contrastBefore);
    EXPECT_NE(j.st.ws.mainDisplay->state().picture, picture);
    // The second status panel, as the language file's Panels(2) names it.
    const std::string panel2 = j.st.ws.displayControls.StatusPanel[1]->text().toStdString();
    // The equals sign and percent sign enclose the number, so a longer number that merely contains
    // these digits does not match.
    EXPECT_NE(panel2.find('=' + std::to_string((before + 2) * 4) + '%'), std::string::npos) << panel2;
}

TEST(MainWindowFeatures, AJoystickHistStepStoresTheWindowShownWithOnlyItsTopChanged) {
    JoystickStation j("HIST");
    const display::DisplayWindow shown = j.st.ws.mainDisplay->state().window;
    // Guards the comparisons below: with a window of zeros, equal values would prove little.
    ASSERT_GT(shown.DisplayMin + shown.DisplayMid + shown.ImageResolution, 0);
    j.StepRight();
    // The expected top follows from where the marker stands after the step: at x = 90 it is (90 +
    // 10) * 32 = 3200. The stored window and the marker's tooltip must both agree with it.
    const std::int32_t top = (j.w->Image_Max->x() + 10) * 32;
    display::DisplayWindow stored;
    // Reads the window back from the ixo library through its output parameters; a result below 1
    // means nothing usable was stored.
    ASSERT_GE(platform::IxoGetGravaPrm(stored.DisplayMin, stored.DisplayMax, stored.DisplayMid,
                                       stored.ImageResolution),
              1);
    EXPECT_EQ(stored.DisplayMax, top);
    EXPECT_EQ(stored.DisplayMin, shown.DisplayMin);
    EXPECT_EQ(stored.DisplayMid, shown.DisplayMid);
    EXPECT_EQ(stored.ImageResolution, shown.ImageResolution);
    EXPECT_EQ(j.w->Image_Max->toolTip().toStdString(), std::to_string(top));
}

// Two stations on one work folder: the capture station adds a diagnosis, the physician's
// console shows it after pressing its refresh button.
TEST(MainWindowFeatures, APhysicianConsolesRefreshShowsADictionaryEntryTheCaptureStationAdded) {
    IxoReset ixo;
    InstalledStation capture("Eng");
    capture.WriteList(2);
    shell::Form_Main cw(capture.ws);
    ASSERT_EQ(cw.Form_Load(), shell::LoadEnd::Shown) << capture.Shown();

    InstalledStation physician("Eng");
    // Both folders are redirected before the physician's window loads, so the two stations work on
    // the same files while keeping separate stores in memory.
    physician.ws.ctx.WorkPath = capture.Work().string();
    physician.ws.ctx.BigExamsPath = capture.Big().string();
    physician.ws.settings.UserMode = 2;
    physician.ws.settings.ConsoleCur = 2;
    physician.ws.settings.ConsoleNum = 2;
    physician.ws.settings.StationCode = "002";
    capture.ws.settings.ConsoleNum = 2;
    shell::Form_Main pw(physician.ws);
    ASSERT_EQ(pw.Form_Load(), shell::LoadEnd::Shown) << physician.Shown();
    const std::int32_t before = physician.ws.store.DiagCount;

    examstore::ExamStore& cs = capture.ws.store;
    // DiagCount, not the vector's size, says how many entries are in use, so the new one goes at
    // index DiagCount: with 5 in use the vector becomes 6 long, slot 5 is filled and the count
    // rises to 6.
    cs.DiagList.resize(std::size_t(cs.DiagCount) + 1);
    cs.DiagList[std::size_t(cs.DiagCount)] = {1, "Pneumonia"};
    ++cs.DiagCount;
    // The file is the only path between the stations; the physician's list stays as loaded until
    // the button is pressed.
    testkit::WriteBytes(capture.Work() / "Dat" / "diag.dat",
                        examstore::DictionaryToBytes(cs.DiagList, cs.DiagCount, capture.ws.ctx.codePage));

    pw.Command_AddString->click();
    ASSERT_EQ(physician.ws.store.DiagCount, before + 1) << physician.Shown();
    // Compares the first 9 characters, the length of the word, so anything that follows it in the
    // stored text is ignored.
    EXPECT_EQ(physician.ws.store.DiagList[std::size_t(before)].text.substr(0, 9), "Pneumonia");
    EXPECT_EQ(physician.ws.store.ExamCount, 2);
}

// Two exposures of one patient taken at the X-ray button; after a restart on the same
// folders the strip holds both small previews, whichever type the station writes.
TEST(MainWindowFeatures, TheThumbnailStripIsWholeAfterARestart) {
    for (const char* type : {"bmp", "gif"}) {
        SCOPED_TRACE(type);
        IxoReset ixo;
        InstalledStation st("Eng");
        st.ws.settings.ExtendedArc = 1;
        st.ws.settings.ExtArcImageType = type;
        // All three records carry the same patient data, but only rows 0 and 1 are exposed, so a
        // strip of two shows that the unexposed one is left out.
        st.WriteList(3, [](examstore::ExamRecord& r, int) {
            r.surname = "Ivanov";
            r.birthYear = "1970";
            r.organNumber = 1;
            r.projectionNumber = 1;
        });
        std::vector<std::string> taken;
        {
            shell::Form_Main w(st.ws);
            ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
            st.ws.settings.CameraOnOff = 1;  // powered through the parallel port
            SetMain(st, "Device", "CameraOnOff", "1");
            // Keeps the exposure dialog real but shortens its timer to 1 ms, so exec returns
            // quickly.
            st.ws.xrayLinks.runModal = [](QDialog& d, QTimer& t) {
                t.setInterval(1);
                d.exec();
            };
            for (int row : {0, 1}) {
                st.ws.book->SelectRow(row);
                // The click handler is called explicitly after the selection, so the row is opened
                // as a click would open it before the exposure starts.
                st.ws.book->ListView_Exam_ItemClick(row);
                w.Command_XRay->click();
                const examstore::ExamRecord& r = st.ws.store.ExamList[std::size_t(row)];
                ASSERT_EQ(r.imageTaken, 1) << st.Shown();
                taken.push_back(r.ExamId);
            }
            EXPECT_EQ(w.OvImageList1->count(), 2);
            w.Form_Unload();
        }
        for (const std::string& id : taken) {
            // Characters 3 to 8 of the id are year and month and name the folder: an id starting
            // 00120240305 gives 202403. The small preview adds an s in front of the id.
            const fs::path small = st.Big() / "BMPS" / id.substr(3, 6) / ("s" + id + "." + type);
            EXPECT_TRUE(fs::exists(small)) << small;
        }

        // A fresh station on the first one's folders plays the restart: nothing is carried over in
        // memory, so the strip must be rebuilt from disk.
        InstalledStation again("Eng");
        again.ws.ctx.WorkPath = st.Work().string();
        again.ws.ctx.BigExamsPath = st.Big().string();
        again.ws.settings.ExtendedArc = 1;
        again.ws.settings.ExtArcImageType = type;
        shell::Form_Main w(again.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << again.Shown();
        again.ws.book->SelectRow(0);
        again.ws.book->ListView_Exam_ItemClick(0);
        // Fatal on a mismatch, because the items are dereferenced by index below.
        ASSERT_EQ(w.OvImageList1->count(), 2);
        std::vector<std::string> ids;
        for (int i = 0; i < 2; ++i) ids.push_back(w.OvImageList1->item(i)->data(Qt::UserRole).toString().toStdString());
        // Checks the order of the strip as well as its content, against the ids noted at exposure.
        EXPECT_EQ(ids, taken);
        EXPECT_FALSE(w.OvImageList1->item(0)->icon().isNull());
    }
}

}  // namespace
}  // namespace shell_test
