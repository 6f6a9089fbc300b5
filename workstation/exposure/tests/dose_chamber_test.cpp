/*
 * Drives the dose chamber exchange against a simulated chamber on a pseudo-terminal: a reset check
 * when the exposure button is pressed, then a dose reading into the exam record. The result of the
 * check is kept in the shared device state, and the reading depends on it, so the two calls must
 * run in that order. Settings come from the [MeasChamber] section, which the tests rewrite between
 * exposures to change the port or the divisor.
 */
#include "workstation/exposure/dose_chamber.h"

#include <gtest/gtest.h>

#include "device_station.h"
#include "platform/devices/dose_chamber.h"

namespace exposure_test {
namespace {

using namespace exposure;
using platform::devices::Fault;

class Chamber : public DeviceStation {
  protected:
    Chamber() {
        Write(MainIni(), "[MeasChamber]\nComName=COM3\nResetDelay=80\nAnswerDelay=80\n");
        record.ExamId = "0012501021405090001";
    }
    // A device that does not start is a fatal failure inside Attach, and raised during SetUp it
    // keeps the test body from running.
    void SetUp() override { Attach(3, chamber); }

    // The exposure button's check, then the capture's reading.
    std::string Exposure() {
        devices.ChamberReady = CheckChamber(devices);
        // The marker tells two failures apart: "old" survives when no reading was attempted, while
        // six blanks mean that a reading was attempted and gave no usable value.
        record.doseText = "old   ";
        GetDataFromChamber(devices, record);
        return record.doseText;
    }
    std::string ChamberLog() const { return Text(App() / "Error" / "Chamber.Log"); }

    platform::devices::DoseChamber chamber;
    examstore::ExamRecord record = examstore::BlankExamRecord();
};

TEST_F(Chamber, ResetThenDoseIntoTheRecord) {
    std::string shownDose;
    settings.AddAssOrPhys = 2;
    devices.onDoseShown = [&](const std::string& id, const std::string& dose) {
        shownDose = id + ":" + dose;
    };
    EXPECT_EQ(Exposure(), "12.5  ");
    // The callback gets the bare text, while the record field is padded to six characters.
    EXPECT_EQ(shownDose, "0012501021405090001:12.5");
    EXPECT_EQ(devices.ChamberPortHandle, 0);
    // The clock stands still here, so the entries of one call share a key and the last stays.
    EXPECT_NE(ChamberLog().find("=GetData_CCurExText=12.5  "), std::string::npos) << ChamberLog();
}

TEST_F(Chamber, ReadingsAndDivisor) {
    struct Case {
        const char* reset;
        const char* dose;
        const char* div;
        Fault fault;
        const char* field;
    } cases[] = {
        {"o.k.", "12.5", "10", Fault::None, "1.25  "},
        {"O.K.", "12,50", "1", Fault::None, "12.5  "},  // a comma reading on any locale
        {"O.K.", "1234.5678", "1", Fault::None, "1234.5"},
        {"O.K.", "--.--", "1", Fault::None, "      "},
        {"O.K.", "12.5", "0", Fault::None, "      "},
    };
    // The reading is divided by Div and fitted to six characters: 12.5 / 10 gives "1.25  ", and
    // 1234.5678 is cut to "1234.5". A zero divisor or a text that is no number blanks the field.
    for (const Case& c : cases) {
        chamber.SetResetAnswer(c.reset);
        chamber.SetDoseText(c.dose);
        Set(MainIni(), "MeasChamber", "Div", c.div);
        EXPECT_EQ(Exposure(), c.field) << c.dose << "/" << c.div;
    }
    // A reading of 20 bytes or fewer is no reading.
    chamber.SetDoseText("12.5");
    chamber.QueueFaults({Fault::None, Fault::ShortAnswer});
    EXPECT_EQ(Exposure(), "      ");
}

TEST_F(Chamber, NoOkNoReading) {
    // "O.K" without its final full stop is refused as firmly as "BUSY"; only the letter case is
    // free.
    for (const char* answer : {"O.K", "BUSY"}) {
        chamber.SetResetAnswer(answer);
        EXPECT_EQ(Exposure(), "old   ");
        EXPECT_EQ(devices.ChamberReady, -1);
        EXPECT_EQ(devices.ChamberPortHandle, 0);
    }
    EXPECT_EQ(chamber.ReadCount(), 0);
}

TEST_F(Chamber, PortNamesAndMissingDevices) {
    platform::devices::DoseChamber far;
    // The first chamber stays mapped to port 3, so its reset count can show that "com3" never
    // reached it.
    Attach(12, far);
    Set(MainIni(), "MeasChamber", "ComName", "COM12");
    EXPECT_EQ(Exposure(), "12.5  ");
    EXPECT_EQ(far.ResetCount(), 1);
    // The first three names fail as names; COM9 is well formed and fails only at the open, hence
    // the different log entry.
    for (std::string name : {"COM0", "COMX", "com3", "COM9"}) {
        Set(MainIni(), "MeasChamber", "ComName", name);
        EXPECT_EQ(Exposure(), "old   ") << name;
        EXPECT_EQ(devices.ChamberReady, -1);
        const std::string logged = name == "COM9" ? "=CheckChamber_hCreateComMeasChamber=-3"
                                                  : "=CheckChamber_ComName=" + name + " is not a port";
        EXPECT_NE(ChamberLog().find(logged), std::string::npos) << ChamberLog();
    }
    EXPECT_EQ(chamber.ResetCount(), 0);
}

}  // namespace
}  // namespace exposure_test
