// The examination catalogue and organ programs an installation ships, on a program folder
// laid out by the install: the data card offers what the shipped files hold, in Russian from
// the authorised organ.ini and in English from the main window's language file; every
// examination and projection that has an organ program fills the request page's kV and mAs
// from it, and the simulated generator receives those values.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>
#include <regex>

#include "installed_station.h"
#include "platform/devices/dantor_generator.h"
#include "platform/serial/port_map.h"
#include "platform/sys/ini.h"
#include "testkit/ini_lines.h"
#include "workstation/exposure/exposure_parameters.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

using testkit::IniValue;

// The ini keys and the list entries both carry two-digit numbers, so 7 becomes "07" and 12 stays
// "12". Every key and every " | NN" suffix in these tests is built through this.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Text(const std::string& value, platform::CodePage cp) { return platform::FromAnsi(value, cp); }

// Loaded without the login, so without the working-data choice.
std::unique_ptr<shell::Form_Main> Load(InstalledStation& st) {
    // Settings, exposed list and wiring all go onto st.ws before the form is built over it.
    // Callers declare the station before the window, so the window is destroyed first.
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(2, true);
    shell::WireSubsystems(st.ws);
    auto w = std::make_unique<shell::Form_Main>(st.ws);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot stand in a function that returns one. After a failed load the window is still handed
    // back.
    EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    return w;
}

// Builds the expected lists straight from the ini source, then reads what the open card really
// shows and compares the two. The whole check runs once for each language on a station of its own.
TEST(InstalledCatalogue, DataCardOffersTheShippedExaminationsAndProjections) {
    for (const char* lang : {"Rus", "Eng"}) {
        InstalledStation st(lang);
        const bool rus = std::string(lang) == "Rus";
        // A Russian capture station works from the authorised copy; an English one from its
        // language file.
        const testkit::IniLines source = testkit::ReadIniLines(
            rus ? st.App() / "Author" / "organ.ini" : st.App() / "Lang" / "Form_Main.Eng");
        // The ini values are bytes in the station's code page while Qt gives UTF-8, so each
        // expected text goes through Text() with this page before it is compared.
        const platform::CodePage cp = st.ws.ctx.codePage;
        // The card also offers an entry numbered 00 that the source's numbered captions, which
        // start at 01, do not give, so it is put in by hand.
        std::vector<std::string> expected = {"!? | 00"};
        const int exams = std::stoi(IniValue(source, "Examinations", "NumExam"));
        // Stops here if the source is too short, since a nearly empty catalogue would otherwise be
        // compared with an equally empty list and pass.
        ASSERT_GE(exams, 25) << lang;
        for (int n = 1; n <= exams; ++n) {
            // An examination is expected only when its switch is "1". The others leave a gap in
            // the numbering: with 03 switched off the list goes from " | 02" to " | 04".
            if (IniValue(source, "Examinations_On", "ExamCaption" + Two(n)) != "1") continue;
            expected.push_back(Text(IniValue(source, "Examinations", "ExamCaption" + Two(n)), cp) + " | " + Two(n));
        }
        // Both lists are sorted before the comparison, so it checks the entries and their number
        // but not the order in which the box shows them.
        std::sort(expected.begin(), expected.end());
        auto w = Load(st);
        std::vector<std::string> offered, projections;
        // The click on Command_DataExam returns only when the modal card has closed, so the
        // reading has to be queued first. The zero timer then fires inside the card's own event
        // loop, and the locals it captures by reference are still alive.
        QTimer::singleShot(0, [&] {
            auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!card) return;
            if (auto* box = card->findChild<QComboBox*>("Combo_ObjExam"))
                for (int i = 0; i < box->count(); ++i) offered.push_back(box->itemText(i).toStdString());
            // A missing button adds nothing, which makes the list shorter than nine. That is why
            // its size is asserted before the captions are read by index.
            for (int p = 1; p <= 9; ++p)
                if (auto* o = card->findChild<QRadioButton*>(QString("Option_ViewDirect(%1)").arg(p)))
                    projections.push_back(o->text().toStdString());
            // Closes the card without accepting it. Until this runs, the click below does not
            // return.
            card->reject();
        });
        w->Command_DataExam->click();
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, expected) << lang;
        ASSERT_EQ(projections.size(), 9u) << lang;
        for (int p = 1; p <= 9; ++p)
            EXPECT_EQ(projections[std::size_t(p - 1)],
                      Text(IniValue(source, "Projection", "ProjectionCaption" + Two(p)), cp))
                << lang << " " << p;
        EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
    }
}

// Plays the operator for each organ program file: choose the pair on the request page, compare the
// page with the file, then send the page's values and read them back from the generator's last
// packet.
TEST(InstalledCatalogue, EveryOrganProgramReachesTheGeneratorFromTheRequestPage) {
    InstalledStation st("Rus");
    auto w = Load(st);
    GeneratorOnPty pty(st);
    ASSERT_TRUE(pty.started);
    platform::devices::DantorGenerator& generator = pty.generator;
    const exposure::ExposureTables& tables = st.ws.catalogue.tables;
    ASSERT_GT(tables.MasStepCount, 20);
    // Kept so that the end of the test can tell boxes shown during the loop from those of the
    // load.
    const std::size_t boxesAtLoad = st.boxes.shown().size();  // a first start's dictionary notes

    // The two groups are the examination and the projection: OrganAuto03_02.ini gives 3 and 2.
    // Names without two numbers, such as OrganAutoOther.ini, do not match and are passed over.
    const std::regex name(R"(OrganAuto(\d\d)_(\d\d)\.ini)");
    int programs = 0;
    for (const auto& e : fs::directory_iterator(st.App() / "Organ")) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        ++programs;
        const int exam = std::stoi(m[1]), projection = std::stoi(m[2]);
        const testkit::IniLines organ = testkit::ReadIniLines(e.path());
        const int kv = std::stoi(IniValue(organ, "Generator", "kV"));
        const int mas = std::stoi(IniValue(organ, "Generator", "mAs"));
        EXPECT_TRUE(kv >= 40 && kv <= 150) << file;
        // Only the first MasStepCount entries are in use, so a value that is not found gives
        // begin() + MasStepCount and not end(). The position found is what the list index and the
        // packet are compared with later.
        const auto* step = std::find(tables.MasStepTable.begin(), tables.MasStepTable.begin() + tables.MasStepCount, mas);
        ASSERT_NE(step, tables.MasStepTable.begin() + tables.MasStepCount) << file << ": mAs off the steps";

        // The operator's choice on the request page.
        const int item = w->Combo_ObjExam->findText(" | " + QString::fromStdString(Two(exam)), Qt::MatchEndsWith);
        // The entry is found by its number at the end of the text, whatever the caption. findText
        // gives -1 when there is none, which must not go on to setCurrentIndex.
        ASSERT_GE(item, 0) << file << ": examination not offered";
        w->Combo_ObjExam->setCurrentIndex(item);
        // Qt sends activated only for a user's choice and not for setCurrentIndex, so it is
        // emitted by hand to run what is connected to it.
        emit w->Combo_ObjExam->activated(item);
        // Here the projection number is itself the list index, unlike the examination, which is
        // looked up by its text.
        w->Combo_ViewDirect->setCurrentIndex(projection);
        emit w->Combo_ViewDirect->activated(projection);
        EXPECT_EQ(w->Combo_kVXray->currentText().toInt(), kv) << file;
        EXPECT_EQ(w->Combo_mAsXRay->currentIndex(), step - tables.MasStepTable.begin()) << file;
        EXPECT_EQ(st.ws.catalogue.PanelTechniqueText, IniValue(organ, "Generator", "OSTechnik")) << file;

        // The values sent come from the page's controls and not from the organ file, so a page
        // filled wrongly would show up in the packet as well.
        std::int32_t sentKv = w->Combo_kVXray->currentText().toInt();
        std::int32_t sentMas = tables.MasStepTable[std::size_t(w->Combo_mAsXRay->currentIndex())];
        std::int32_t ffd = 0, filter = 0;
        exposure::SetExposureParameters(st.ws.devices, exam, projection, sentKv, sentMas,
                                        st.ws.catalogue.PanelStandCode, "1970", "01", ffd, filter, 0);
        ASSERT_TRUE(generator.LastSetPacket()) << file << st.Shown();
        const auto packet = *generator.LastSetPacket();
        EXPECT_EQ(packet[3], kv) << file;
        // The packet carries kV as the value itself but mAs as its position in the step table: a
        // program whose mAs is the table's eighth entry must give 7 here.
        EXPECT_EQ(packet[4], step - tables.MasStepTable.begin()) << file;
        EXPECT_EQ(packet[6], 5) << file;  // density 0 for the normal build
    }
    // Without a lower limit an empty or half-filled Organ folder would pass, as the loop would
    // have nothing to check.
    EXPECT_GE(programs, 60);
    EXPECT_EQ(generator.CrcErrorCount(), 0);
    EXPECT_EQ(st.boxes.shown().size(), boxesAtLoad) << st.Shown();
}

// The catalogue's own consistency: every icon it names is installed, every organ program
// belongs to a pair of the catalogue, and both catalogues number the same examinations.
TEST(InstalledCatalogue, IconsOrganProgramsAndBothLanguagesAgree) {
    const fs::path app = testkit::InstalledProgramFolder();
    const testkit::IniLines rus = testkit::ReadIniLines(app / "Author" / "organ.ini");
    const testkit::IniLines eng = testkit::ReadIniLines(app / "Author" / "engorgan.ini");
    const testkit::IniLines engLang = testkit::ReadIniLines(app / "Lang" / "Form_Main.Eng");
    const testkit::IniLines rusLang = testkit::ReadIniLines(app / "Lang" / "Form_Main.Rus");
    const int exams = std::stoi(IniValue(rus, "Examinations", "NumExam"));
    const int projections = std::stoi(IniValue(rus, "Projection", "NumProjection"));
    EXPECT_EQ(IniValue(eng, "Examinations", "NumExam"), std::to_string(exams));
    EXPECT_EQ(projections, 9);
    for (int e = 1; e <= exams; ++e) {
        const std::string key = "ExamCaption" + Two(e);
        EXPECT_NE(IniValue(rus, "Examinations", key), "") << key;
        // Captions are compared as raw bytes without decoding, so the two files must agree in
        // encoding as well as in text.
        EXPECT_EQ(IniValue(rusLang, "Examinations", key), IniValue(rus, "Examinations", key)) << key;
        EXPECT_EQ(IniValue(engLang, "Examinations", key), IniValue(eng, "Examinations", key)) << key;
        for (int p = 1; p <= projections; ++p) {
            const std::string icon = IniValue(rus, "IconEP", "ExamProjectionIcon" + Two(e) + "_" + Two(p));
            // A pair may go without an icon and is skipped, but projection 01 of every examination
            // must have one, which is checked after this loop.
            if (icon.empty()) continue;
            EXPECT_EQ(icon.size(), 3u) << e << "/" << p;
            // file_size throws when the file is not there, so a missing icon ends the test with an
            // exception, while an empty one only fails this expectation.
            EXPECT_GT(fs::file_size(app / "ICO" / (icon + ".ico")), 0u) << icon;
            EXPECT_EQ(IniValue(eng, "IconEP", "ExamProjectionIcon" + Two(e) + "_" + Two(p)), icon);
        }
        EXPECT_NE(IniValue(rus, "IconEP", "ExamProjectionIcon" + Two(e) + "_01"), "") << e;
    }
    const std::regex name(R"(OrganAuto(\d\d)_(\d\d)\.ini)");
    for (const auto& f : fs::directory_iterator(app / "Organ")) {
        std::smatch m;
        const std::string file = f.path().filename().string();
        // The one name allowed outside the numbered pattern. Any other stray file in the folder
        // stops the test at the next line, before its empty groups could reach stoi.
        if (file == "OrganAutoOther.ini") continue;
        ASSERT_TRUE(std::regex_match(file, m, name)) << file;
        EXPECT_LE(std::stoi(m[1]), exams) << file;
        EXPECT_LE(std::stoi(m[2]), projections) << file;
        const testkit::IniLines organ = testkit::ReadIniLines(f.path());
        const int ffa = std::stoi(IniValue(organ, "Collimator", "FFA"));
        EXPECT_TRUE(ffa >= 100 && ffa <= 180) << file;
        // The key has to be spelled "Heigth" here, because the lookup goes by the name as the
        // organ programs hold it.
        for (const char* side : {"Width", "Heigth"}) {
            const int cm = std::stoi(IniValue(organ, "Collimator", side));
            EXPECT_TRUE(cm >= 10 && cm <= 43) << file << " " << side;
        }
        const std::string focus = IniValue(organ, "Generator", "Focus");
        EXPECT_TRUE(focus == "L" || focus == "S") << file;
    }
}

}  // namespace
}  // namespace shell_test
