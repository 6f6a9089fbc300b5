#pragma once
// A workstation whose program folder is a copy of the one the install lays out (language
// files, catalogue, organ programs, pictures, settings file), in Russian or in English,
// with a list of examinations that have images.
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/device_link_switches.h"
#include "core/language.h"
#include "core/layout_font.h"
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/phantom.h"
#include "platform/devices/dantor_generator.h"
#include "platform/serial/port_map.h"
#include "platform/sys/ini.h"
#include "platform/sys/station_codepage.h"
#include "testkit/installed_program.h"
#include "testkit/when_shown.h"
#include "testkit/window_check.h"
#include "testkit/window_watch.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/subsystem_wiring.h"
#include "ws_station.h"

namespace shell_test {

using testkit::WhenShown;

struct InstalledStation : WsStation {
    // A station installed in `installed` (the same as `lang` when empty) running in `lang`,
    // as after a switch of [MAIN] Lang: the code page stays the installation's.
    explicit InstalledStation(const std::string& lang, const std::string& installed = "") {
        core::SubstituteLayoutFont();
        testkit::CopyInstalledProgramFolder(App(), installed.empty() ? lang : installed);
        for (const char* sub : {"Error", "Temp", "SaveConfig", "Template"}) fs::create_directories(App() / sub);
        ws.ctx.MainIniPath = (App() / "lumbra.ini").string();
        ws.ctx.LangCode = lang;
        ws.ctx.codePage = platform::StationCodePage(App());
        if (!installed.empty() && installed != lang)
            platform::WriteProfileString(ws.ctx.MainIniPath, "MAIN", "Lang", lang, ws.ctx.codePage);
        // The data-volume limits as the installed settings give them.
        ws.settings.ArchiveCriticalSize = core::IniGetCurrencySave(ws.ctx, "Archive", "CriticalSize", 0);
        ws.settings.ArchiveWarningSize = core::IniGetCurrencySave(ws.ctx, "Archive", "WarningSize", 0);
        // The blinds' field as a settings file without [Blind] gives it.
        ws.settings.BlindMinLeft = 10;
        ws.settings.BlindMinTop = 16;
        ws.settings.BlindMaxRight = 1013;
        ws.settings.BlindMaxBottom = 1008;
        ws.settings.BlindFix = 1;
        StartGrabber();  // again: the copy replaced the program folder and its settings file
    }

    // n examinations with a phantom image each, the last one without an exposure when asked;
    // `each` may fill in more of record i.
    void WriteExposedList(int n, bool lastUnexposed = false,
                          const std::function<void(examstore::ExamRecord&, int)>& each = {}) {
        WriteList(n, [&](examstore::ExamRecord& r, int i) {
            if (each) each(r, i);
            r.birthYear = "1970";
            r.organNumber = 1;
            r.projectionNumber = 1;
            r.imageTaken = lastUnexposed && i == n - 1 ? 0 : 1;
            if (!r.imageTaken) return;
            r.xrayDate = "01012025";
            r.xrayTime = "09" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "0000";
            platform::ixo::Error err;
            platform::ixo::WriteIxoFile(Work() / "IXO" / (r.ExamId + ".ixo"), platform::ixo::NewHeader(),
                                        platform::ixo::MakeChestPhantom(std::uint32_t(i + 1)).pixels, false,
                                        err);
        });
    }

    // The camera delivers at once and the capture window ticks every millisecond.
    void ReadyCamera() {
        testkit::WriteBytes(App() / "c5810.ini", "[Camera]\r\nFrameDelayMs=0\r\n");
        ws.settings.CameraOnOff = 1;
        platform::WriteProfileString(ws.ctx.MainIniPath, "Device", "CameraOnOff", "1", ws.ctx.codePage);
        ASSERT_EQ(ws.Acquisition().grava.GrabReset((App() / "c5810.ini").string()), 1);
        ws.xrayLinks.runModal = [](QDialog& d, QTimer& t) {
            t.setInterval(1);
            d.exec();
        };
    }

    // The main window wired (again, after a test replaced a part) and loaded as the program
    // does it; none when the load did not show it.
    std::unique_ptr<shell::Form_Main> LoadMainWindow() {
        shell::WireSubsystems(ws);
        shell::WireExamBookAndDisplay(ws);
        auto w = std::make_unique<shell::Form_Main>(ws);
        if (w->Form_Load() != shell::LoadEnd::Shown) return nullptr;
        return w;
    }

    // The faults of a window against its own language file.
    std::vector<std::string> Faults(const QWidget& window, const std::string& languageFile) const {
        return testkit::WindowFaults(window, [&](const std::string& section, const std::string& key) {
            return core::LangText(ws.ctx, languageFile, section, key);
        });
    }

    // The sex boxes of a window that show a caption rather than the installed picture, or
    // a picture without the tooltip that names it.
    static std::vector<std::string> SexBoxesWithoutPicture(const QWidget& window) {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) {
            const QString name = QString("Check_Sex(%1)").arg(i);
            const auto* box = window.findChild<QCheckBox*>(name);
            if (!box || box->icon().isNull() || !box->text().isEmpty() || box->toolTip().isEmpty())
                out.push_back(name.toStdString());
        }
        return out;
    }

    // Message boxes that came up without a text.
    int EmptyBoxes() const {
        int n = 0;
        for (const auto& b : boxes.shown()) n += b.text.empty();
        return n;
    }

    // Every window a test of this station shows is judged by its language file of the moment;
    // the capture wait keeps the texts of its design (README, texts fixed in one language).
    testkit::WatchedLanguage watchedLanguage{[this](const std::string& window) -> testkit::LanguageText {
        if (window == "Form_DelayCapture") return {};
        return [this, window](const std::string& section, const std::string& key) {
            return core::LangText(ws.ctx, window, section, key);
        };
    }};
};

// The chest, frontal, chosen on an open data card as the radiographer does, then OK; gives
// the kV the card showed for it.
inline std::string ChooseChestFrontalAndConfirm(datacard::Form_DataExam& card) {
    const int item = card.Combo_ObjExam->findText(" | 01", Qt::MatchEndsWith);
    card.Combo_ObjExam->setCurrentIndex(item);
    card.Combo_ObjExam_Click();
    card.Combo_ViewDirect->setCurrentIndex(1);
    card.Combo_ViewDirect_Click();
    const std::string kv = card.Combo_kVXray->currentText().toStdString();
    card.Command_OK->click();
    return kv;
}

// The run command's generator, the simulated one of the first protocol on COM2, with the
// generator switches read from the installed settings as the start reads them.
struct ShippedGenerator {
    explicit ShippedGenerator(InstalledStation& st) {
        started = generator.Start();
        map.Map(2, generator.SlavePath());
        ports = std::make_unique<platform::serial::ScopedPortMap>(map);
        core::StationSettings& s = st.ws.settings;
        s.GeneratorLinkOn = s.GeneratorPortPresent = s.GetGeneratorStateOn = s.SetGeneratorStateOn = false;
        core::ReadGeneratorSwitches(st.ws.ctx, s);
    }
    platform::devices::DantorGenerator generator;
    platform::serial::PortMap map;
    std::unique_ptr<platform::serial::ScopedPortMap> ports;
    bool started = false;
};

// The simulated generator of the first protocol on a pseudo-terminal as the capture
// station's generator port, with generator control on in the settings file and values.
struct GeneratorOnPty {
    explicit GeneratorOnPty(InstalledStation& st) {
        started = generator.Start();
        map.Map(2, generator.SlavePath());
        ports = std::make_unique<platform::serial::ScopedPortMap>(map);
        for (const char* key : {"UseGeneratorControl", "ReadAnswerOnSet"})
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "Generator", key, "1", st.ws.ctx.codePage);
        core::StationSettings& s = st.ws.settings;
        s.GeneratorLinkOn = true;
        s.GeneratorPortPresent = true;
        s.GeneratorType = 0;
        s.XRayStation = 1;
    }
    platform::devices::DantorGenerator generator;
    platform::serial::PortMap map;
    std::unique_ptr<platform::serial::ScopedPortMap> ports;
    bool started = false;
};

}  // namespace shell_test
