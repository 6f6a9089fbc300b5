// The settings an installation ships, read as the start reads them, on the station the run
// command lays out (the simulated generator on COM2): the organ programs reach the exposure.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "core/device_link_switches.h"
#include "core/settings_access.h"
#include "installed_station.h"
#include "platform/devices/dantor_generator.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/serial/port_map.h"
#include "platform/sys/paths.h"
#include "platform/ui/printers.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

TEST(ShippedStation, TheGeneratorLinkIsOnSoTheChestProgramSetsKvAndMas) {
    platform::ixo::ResetIxoLibrary();
    InstalledStation st("Eng");
    platform::devices::DantorGenerator generator;
    ASSERT_TRUE(generator.Start());
    platform::serial::PortMap map;
    map.Map(2, generator.SlavePath());
    platform::serial::ScopedPortMap ports(map);
    core::StationSettings& s = st.ws.settings;
    s.GeneratorLinkOn = s.GeneratorPortPresent = s.GetGeneratorStateOn = s.SetGeneratorStateOn = false;
    core::ReadGeneratorSwitches(st.ws.ctx, s);
    EXPECT_TRUE(s.GeneratorLinkOn);
    EXPECT_TRUE(s.GeneratorPortPresent);
    EXPECT_TRUE(s.SetGeneratorStateOn) << "the organ program's values go to the generator";
    EXPECT_TRUE(s.GetGeneratorStateOn) << "the examination records what the generator reports";
    EXPECT_EQ(st.boxes.shown().size(), 0u) << st.Shown();

    s.LoginFlag = '0';
    st.WriteExposedList(2, true);
    shell::WireSubsystems(st.ws);
    shell::Form_Main w(st.ws);
    ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    s.LoginFlag = '1';  // the X-ray takes the examination chosen, it makes none of its own
    s.MasDivBy10 = core::IniGetInt(st.ws.ctx, "mAs_Ind", "DivBy10", 0);  // as the start reads it
    // Chest, frontal: 125 kV and 2.5 mAs in the shipped organ program.
    const int chest = w.Combo_ObjExam->findText(" | 01", Qt::MatchEndsWith);
    ASSERT_GE(chest, 0);
    w.Combo_ObjExam->setCurrentIndex(chest);
    emit w.Combo_ObjExam->activated(chest);
    w.Combo_ViewDirect->setCurrentIndex(1);
    emit w.Combo_ViewDirect->activated(1);
    EXPECT_EQ(w.Combo_kVXray->currentText().toInt(), 125);
    const exposure::ExposureTables& t = st.ws.catalogue.tables;
    ASSERT_GE(w.Combo_mAsXRay->currentIndex(), 0);
    EXPECT_EQ(t.MasStepTable[std::size_t(w.Combo_mAsXRay->currentIndex())], 25);

    // The same choice on the data card of the examination without an image, then the X-ray:
    // the record holds what the generator reports, the chest program's values.
    const int exam = 1;
    st.ws.book->SelectRow(st.ws.book->FindRowById(st.ws.store.ExamList[exam].ExamId));
    st.ws.book->ListView_Exam_ItemClick(st.ws.book->FindRowById(st.ws.store.ExamList[exam].ExamId));
    std::string cardKv;
    WhenShown<datacard::Form_DataExam>([&](datacard::Form_DataExam& card) {
        const int item = card.Combo_ObjExam->findText(" | 01", Qt::MatchEndsWith);
        card.Combo_ObjExam->setCurrentIndex(item);
        card.Combo_ObjExam_Click();
        card.Combo_ViewDirect->setCurrentIndex(1);
        card.Combo_ViewDirect_Click();
        cardKv = card.Combo_kVXray->currentText().toStdString();
        card.Command_OK->click();
    });
    w.Command_DataExam->click();
    EXPECT_EQ(cardKv, "125") << st.Shown();
    const examstore::ExamRecord& card = st.ws.store.ExamList[exam];
    EXPECT_EQ(card.kv, 125) << st.Shown();
    EXPECT_EQ(card.mas, 25);
    EXPECT_EQ(card.masTenths, 1);
    st.ReadyCamera();
    w.Command_XRay->click();
    const examstore::ExamRecord& taken = st.ws.store.ExamList[exam];
    ASSERT_EQ(taken.imageTaken, 1) << st.Shown();
    EXPECT_EQ(taken.kv, 125) << st.Shown();
    EXPECT_EQ(taken.mas, 25);
    EXPECT_EQ(taken.masTenths, 1);
    // Shown as radiographers read it: the detector's high values (air) dark, bone bright.
    const auto& lut = st.ws.mainDisplay->state().DisplayLut;
    EXPECT_TRUE(w.Check_Negat->isChecked());
    EXPECT_LT(lut[lut.size() - 1], lut[0]);
    platform::ixo::ResetIxoLibrary();
}

// The print button opens the print setup, and the shipped PDF printer writes each print to a
// new file of the work drive's Print folder.
TEST(ShippedStation, TwoPrintsInARowToTheShippedPdfPrinterLeaveTwoFiles) {
    InstalledStation st("Eng");
    // The drive letters beside the station's program folder, as on an installed station.
    platform::ScopedDriveMap drives(platform::DriveMap(st.dir.path() / "drives"));
    EXPECT_EQ(core::IniGetStr(st.ws.ctx, "Print", "PrintDialogType", ""), "1");
    const auto printers = platform::ui::InstalledPrinters(st.ws.ctx.AppPath, st.ws.ctx.codePage);
    const auto pdf = std::find_if(printers.begin(), printers.end(),
                                  [](const platform::ui::PrinterEntry& e) { return e.name == "PDF"; });
    ASSERT_NE(pdf, printers.end());
    std::vector<std::string> written;
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<QPrinter> printer = platform::ui::OpenPrinter(*pdf);
        written.push_back(printer->outputFileName().toStdString());
        QPainter painter(printer.get());
        painter.drawText(200, 200, "page");
        painter.end();
    }
    ASSERT_EQ(written.size(), 2u);
    EXPECT_NE(written[0], written[1]);
    for (const std::string& f : written) {
        EXPECT_TRUE(fs::exists(f)) << f;
        EXPECT_EQ(fs::path(f).parent_path(), st.dir.path() / "drives" / "D" / "Print") << f;
    }
}

TEST(ShippedStation, TheScaleBarUnitIsCmInBothLanguages) {
    InstalledStation st("Rus");
    EXPECT_EQ(core::IniGetStr(st.ws.ctx, "Measurement", "DistanceUnitNameLang", ""), "cm");
    EXPECT_EQ(core::IniGetStr(st.ws.ctx, "Measurement", "DistanceUnitNameEng", ""), "cm");
}

}  // namespace
}  // namespace shell_test
