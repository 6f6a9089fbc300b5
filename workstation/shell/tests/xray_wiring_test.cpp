// The main window's new-examination and X-ray buttons on the data-card and acquisition
// subsystems, pressed after a real load of a capture station.
#include <gtest/gtest.h>

#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/ini.h"
#include "workstation/shell/subsystem_wiring.h"
#include "ws_station.h"

namespace shell_test {
namespace {

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// The camera delivers at once and the capture window ticks every millisecond; `cancelAt`
// (from 1) is the capture a person cancels, 0 none.
void ReadyCamera(WsStation& st, int cancelAt = 0) {
    testkit::WriteBytes(st.App() / "c5810.ini", "[Camera]\r\nFrameDelayMs=0\r\n");
    st.ws.settings.CameraOnOff = 1;  // powered through the parallel port
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "Device", "CameraOnOff", "1", st.ws.ctx.codePage);
    ASSERT_EQ(st.ws.Acquisition().grava.GrabReset((st.App() / "c5810.ini").string()), 1);
    st.ws.xrayLinks.runModal = [cancelAt, captures = 0](QDialog& d, QTimer& t) mutable {
        t.setInterval(1);
        if (d.objectName() == "Form_Capture" && ++captures == cancelAt) {
            QTimer::singleShot(0, &d, [&d] { d.reject(); });
            t.stop();
        }
        d.exec();
    };
}

TEST(XRayWiring, NewExamButtonAddsASelectedRowAndTheXRayButtonTakesItsImage) {
    IxoReset ixo;
    WsStation st;
    st.ws.settings.LoginFlag = '0';  // no data card to fill in here
    st.WriteList(2, [](examstore::ExamRecord& r, int) {  // both taken: the waiting list starts empty
        r.imageTaken = 1;
        r.xrayDate = "01012025";
        r.xrayTime = "09000000";
    });
    shell::Form_Main w(st.ws);
    ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    ASSERT_EQ(w.ListView_Exam->RowCount(), 2);
    EXPECT_FALSE(st.ws.capture.isNull());  // loaded with the window on the capture station

    w.Command_AddString->click();
    ASSERT_EQ(st.ws.store.ExamCount, 3) << st.Shown();
    ASSERT_EQ(w.ListView_Exam->RowCount(), 3);
    const int row = w.ListView_Exam->CurrentRow();
    ASSERT_GE(row, 0);
    const std::string id = st.ws.store.ExamList[2].ExamId;
    EXPECT_EQ(w.ListView_Exam->Text(row, 11), id);
    EXPECT_EQ(st.ws.store.CurExamIndex, 2);
    EXPECT_EQ(w.ListView_Add->RowCount(), 1);
    EXPECT_EQ(w.Picture_ListIsNotEmpty->property("picture").toString(), "list_ok");

    ReadyCamera(st);
    // Without the login a press makes a new examination of its own first.
    st.ws.settings.LoginFlag = '1';
    w.Command_XRay->click();
    EXPECT_EQ(st.ws.store.ExamList[2].imageTaken, 1) << st.Shown();
    EXPECT_TRUE(fs::exists(st.Work() / "IXO" / (id + ".ixo"))) << st.Shown();
    EXPECT_FALSE(w.ListView_Exam->Text(row, 1).empty());
    // The taken examination leaves the waiting list, which shows it is empty again.
    EXPECT_EQ(w.ListView_Add->RowCount(), 0);
    EXPECT_EQ(w.Picture_ListIsNotEmpty->property("picture").toString(), "list_none");
}

// The service button's exposure series: fifty exposures, each on a new row of its own, or
// up to the first that brings no image; the login flag is set again afterwards.
TEST(XRayWiring, ExposureSeriesMakesARowPerImageAndStopsAtTheFirstWithout) {
    for (const auto& [cancelAt, rows] : {std::pair{0, 50}, std::pair{3, 3}}) {
        SCOPED_TRACE(cancelAt);
        IxoReset ixo;
        WsStation st;
        st.ws.settings.LoginFlag = '0';
        // One examination with its image shown: the service frame is open.
        st.WriteList(1, [&st](examstore::ExamRecord& r, int) {
            r.imageTaken = 1;
            r.xrayDate = "01012025";
            r.xrayTime = "09000000";
            platform::ixo::Error err;
            platform::ixo::WriteIxoFile(st.Work() / "IXO" / (r.ExamId + ".ixo"), platform::ixo::NewHeader(),
                                        platform::ixo::MakeChestPhantom(1).pixels, false, err);
        });
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        ReadyCamera(st, cancelAt);
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "TEST", "But50X-Ray", "1", st.ws.ctx.codePage);
        w.ВставитьТестовыеКнопки();
        ASSERT_FALSE(w.Command_Univers->isHidden());
        ASSERT_TRUE(w.Command_Univers->isEnabled());
        w.Command_Univers->click();
        ASSERT_EQ(st.ws.store.ExamCount, 1 + rows) << st.Shown();
        int taken = 0;
        for (int i = 1; i <= rows; ++i) {
            const examstore::ExamRecord& r = st.ws.store.ExamList[std::size_t(i)];
            taken += r.imageTaken == 1;
            EXPECT_EQ(r.imageTaken == 1, fs::exists(st.Work() / "IXO" / (r.ExamId + ".ixo"))) << i;
        }
        EXPECT_EQ(taken, cancelAt == 0 ? rows : rows - 1);
        EXPECT_EQ(st.ws.settings.LoginFlag, '1');
    }
}

}  // namespace
}  // namespace shell_test
