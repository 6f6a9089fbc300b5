// The X-ray button of the real main window with a generator of the second protocol and a
// dose chamber on pseudo-terminals: no library file in the program folder, only the
// settings that ask for the serial library.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <tuple>

#include "platform/devices/dose_chamber.h"
#include "platform/devices/kerwald_generator.h"
#include "platform/devices/settling_clock.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/serial/port_map.h"
#include "platform/sys/ini.h"
#include "workstation/shell/subsystem_wiring.h"
#include "ws_station.h"

namespace shell_test {
namespace {

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

template <class F>
bool Eventually(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SerialDevicesAtXRay : public ::testing::Test {
  protected:
    SerialDevicesAtXRay() {
        EXPECT_TRUE(generator.Start());
        EXPECT_TRUE(chamber.Start());
        platform::serial::PortMap map;
        map.Map(2, generator.SlavePath());
        map.Map(3, chamber.SlavePath());
        ports.emplace(map);
        chamber.SetDoseText("3.75");
        st.WriteList(2);
        st.ws.devices.wire = &wire;
    }

    void Ini(const char* section, const char* key, const char* value) {
        platform::WriteProfileString(st.ws.ctx.MainIniPath, section, key, value, st.ws.ctx.codePage);
    }

    // Loads the window on two examinations and readies the camera, the generator's second
    // protocol and the chamber; the generator reports while the capture window waits.
    void Load(shell::Form_Main& w) {
        st.ws.settings.LoginFlag = '0';  // no data card to fill in here
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        st.ws.settings.LoginFlag = '1';
        ASSERT_EQ(w.ListView_Exam->RowCount(), 2);
        testkit::WriteBytes(st.App() / "c5810.ini", "[Camera]\r\nFrameDelayMs=0\r\n");
        std::vector<std::uint8_t> err(128, 0);
        const std::int32_t reset = st.ws.Acquisition().grava.GrabReset((st.App() / "c5810.ini").string());
        st.ws.Acquisition().grava.GetGravaErr(err);
        ASSERT_EQ(reset, 1) << reinterpret_cast<const char*>(err.data());
        core::StationSettings& s = st.ws.settings;
        s.CameraOnOff = 1;  // powered through the parallel port
        Ini("Device", "CameraOnOff", "1");
        s.GeneratorType = 2;
        s.GeneratorLinkOn = true;
        s.GetGeneratorStateOn = true;
        Ini("Generator", "ComName", "COM2");
        Ini("MeasChamber", "MeasChamberUse", "1");
        Ini("MeasChamber", "ComName", "COM3");
        Ini("MeasChamber", "ResetDelay", "60");
        Ini("MeasChamber", "AnswerDelay", "60");
        st.ws.xrayLinks.runModal = [this](QDialog& d, QTimer& t) {
            if (d.objectName() == "Form_Capture" && st.ws.devices.Gen2PortHandle > 0) {
                platform::devices::KerwaldReport report;
                report.kv = 77;
                report.mas = 16.0;
                report.timeMs = 45;
                generator.SendReport(report);
                exposure::ExposureDevices& dev = st.ws.devices;
                EXPECT_TRUE(Eventually([&] { return dev.mirsk.GetReceiveBytesCount(dev.Gen2PortHandle) >= 64; }));
            }
            t.setInterval(1);
            d.exec();
        };
    }

    void PressOnRow(shell::Form_Main& w, int row) {
        st.ws.book->SelectRow(row);
        st.ws.book->ListView_Exam_ItemClick(row);
        w.Command_XRay->click();
    }

    IxoReset ixo;
    // The waits of the exchanges, for the devices below; it outlives the station using it.
    platform::devices::SettlingClock wire{&generator, &chamber};
    WsStation st;
    platform::devices::KerwaldGenerator generator;
    platform::devices::DoseChamber chamber;
    std::optional<platform::serial::ScopedPortMap> ports;
};

TEST_F(SerialDevicesAtXRay, GeneratorReportAndChamberDoseReachTheRecord) {
    ASSERT_FALSE(fs::exists(st.App() / "Mirsk.dll"));
    shell::WireSubsystems(st.ws);
    shell::Form_Main w(st.ws);
    Load(w);

    PressOnRow(w, 0);
    const examstore::ExamRecord& r = st.ws.store.ExamList[0];
    ASSERT_EQ(r.imageTaken, 1) << st.Shown();
    // The chamber was reset before the exposure and read after it.
    EXPECT_EQ(chamber.ResetCount(), 1);
    EXPECT_EQ(chamber.ReadCount(), 1);
    EXPECT_EQ(r.doseText, "3.75  ");
    // The values the generator reported replace the ones set before.
    EXPECT_EQ(std::tie(r.kv, r.exposureMs), std::make_tuple(77, 45));
    // and show under the exposure button.
    EXPECT_EQ(w.Lb_kV->text().toStdString(), "77 kV");
    EXPECT_EQ(w.Lb_mAs->text().toStdString(), "16 mAs");
    EXPECT_EQ(st.ws.devices.Gen2PortHandle, 0);  // read and closed
    EXPECT_NE(testkit::ReadBytes(st.App() / "Error" / "Chamber.Log").find("CheckChamber=1"), std::string::npos);
}

// With the dose column on, the chamber's reading shows in the row of the examination taken.
TEST_F(SerialDevicesAtXRay, ChamberDoseIsShownInTheRowOfItsExamination) {
    st.ws.settings.AddAssOrPhys = 2;
    shell::WireSubsystems(st.ws);
    shell::Form_Main w(st.ws);
    Load(w);

    PressOnRow(w, 1);
    ASSERT_EQ(st.ws.store.ExamList[1].imageTaken, 1) << st.Shown();
    const int row = st.ws.book->FindRowById(st.ws.store.ExamList[1].ExamId);
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.ListView_Exam->Text(row, 9), "3.75");
}

TEST_F(SerialDevicesAtXRay, AnAbsentLibraryLeavesTheDevicesAlone) {
    shell::WireSubsystems(st.ws);
    shell::Form_Main w(st.ws);
    Load(w);
    st.ws.devices.mirsk.SetForcedAbsent(true);

    PressOnRow(w, 0);
    const examstore::ExamRecord& r = st.ws.store.ExamList[0];
    ASSERT_EQ(r.imageTaken, 1) << st.Shown();  // the exposure itself goes on
    EXPECT_EQ(chamber.ResetCount(), 0);
    EXPECT_EQ(chamber.ReadCount(), 0);
    EXPECT_NE(r.kv, 77);
}

}  // namespace
}  // namespace shell_test
