// The settings an installation ships, read as the start reads them, on the station the run
// command lays out (the simulated generator on COM2): the organ programs reach the exposure.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "core/control_text.h"
#include "core/device_link_switches.h"
#include "core/settings_access.h"
#include "installed_station.h"
#include "platform/devices/dantor_generator.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/serial/port_map.h"
#include "platform/sys/paths.h"
#include "platform/ui/printers.h"
#include "testkit/run_tool.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/printing/export_dialog.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

TEST(ShippedStation, TheGeneratorLinkIsOnSoTheChestProgramSetsKvAndMas) {
    platform::ixo::ResetIxoLibrary();
    InstalledStation st("Eng");
    ShippedGenerator generator(st);
    ASSERT_TRUE(generator.started);
    core::StationSettings& s = st.ws.settings;
    EXPECT_TRUE(s.GeneratorLinkOn);
    EXPECT_TRUE(s.GeneratorPortPresent);
    EXPECT_TRUE(s.SetGeneratorStateOn) << "the organ program's values go to the generator";
    EXPECT_TRUE(s.GetGeneratorStateOn) << "the examination records what the generator reports";
    EXPECT_EQ(st.boxes.shown().size(), 0u) << st.Shown();

    s.LoginFlag = '0';
    s.ExtendedArc = 1;  // as the start reads a settings file without it: the small previews are made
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
    WhenShown<datacard::Form_DataExam>([&](datacard::Form_DataExam& card) { cardKv = ChooseChestFrontalAndConfirm(card); });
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
    // So do the pictures made for people, the small preview (strip, book, viewers, discs)
    // and the book's frame: the view levels turned round, as the negative table turns them on
    // screen. The 512 preview keeps the levels, which the display draws through its table.
    const std::string id = core::TrimAtControl(taken.ExamId);
    const QImage levels(QString::fromStdString((st.Work() / "BMP" / ("m" + id + ".bmp")).string()));
    const QImage small(QString::fromStdString(
        (st.Big() / "BMPS" / id.substr(3, 6) / ("s" + id + "." + core::SmallPreviewType(s))).string()));
    const QImage frame = w.Image_Frame->pixmap().toImage();
    ASSERT_FALSE(levels.isNull());
    ASSERT_FALSE(small.isNull());
    ASSERT_EQ(frame.size(), QSize(512, 512));
    for (const QPoint p : {QPoint(4, 4), QPoint(256, 250), QPoint(128, 400)})
        EXPECT_EQ(qGray(frame.pixel(p)), 255 - qGray(levels.pixel(p))) << p.x() << "," << p.y();
    EXPECT_EQ(qGray(small.pixel(2, 2)), 255 - qGray(levels.pixel(4, 4)));  // a flat corner

    // The examination's DICOM file, read by dcmdump: 125 kV, 2.5 mAs (whole mAs and µAs).
    const fs::path dcm = st.App() / "chest.dcm";
    ASSERT_EQ(st.ws.DicomFiles().CreateDICOM_File(dcm.string(), exam), 1) << st.Shown();
    const testkit::DicomDump d = testkit::DumpDicom(dcm.string());
    EXPECT_EQ(d.Value("0018,0060"), "125");
    EXPECT_EQ(d.Value("0018,1152"), "2");
    EXPECT_EQ(d.Value("0018,1153"), "2500");

    // The export through its dialog, no spreadsheet program: the file is said to be written,
    // as a piece of news, and Python's csv reads the values of the examination's row.
    st.ws.settings.PathExcel.clear();
    st.boxes.Clear();
    WhenShown<printing::Form_ExportDate>([](printing::Form_ExportDate& dialog) { dialog.Command_OK->click(); });
    w.Command_Export->click();
    ASSERT_EQ(st.boxes.shown().size(), 1u) << st.Shown();
    EXPECT_EQ(st.boxes.shown()[0].text.rfind("The file is written", 0), 0u) << st.Shown();
    EXPECT_EQ(st.boxes.shown()[0].icon, platform::ui::MsgIcon::Information);
    const char* script =
        "import csv, sys\n"
        "text = open(sys.argv[1], encoding='latin-1', newline='').read()\n"
        "rows = csv.DictReader(text.splitlines(), dialect=csv.Sniffer().sniff(text.splitlines()[0], ',;\\t'))\n"
        "for r in rows: print(r['l_kVp'] + '|' + r['sng_ExposureInmAs'])\n";
    const testkit::ToolRun csv = testkit::RunTool({"python3", "-c", script, (st.App() / "images.csv").string()});
    ASSERT_EQ(csv.exitCode, 0) << csv.output;
    EXPECT_NE(csv.output.find("125|2.5\n"), std::string::npos) << csv.output;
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
