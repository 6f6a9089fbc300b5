#pragma once
// A program folder in a temporary folder with the values and links the viewer windows take,
// images written by the image library's own writer, and the Qt application of the tests.
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archiveviewer/viewers/viewer_values.h"
#include "core/file_helpers.h"
#include "core/layout_font.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "testkit/qt_app.h"
#include "testkit/temp_dir.h"

namespace viewers::test {

inline QApplication& App() {
    // The layout font is substituted once, when this program's application is made.
    static QApplication& app = []() -> QApplication& {
        const bool made = QCoreApplication::instance() == nullptr;
        QApplication& a = testkit::QtApp();
        if (made) core::SubstituteLayoutFont();
        return a;
    }();
    return app;
}

// 2048² pixels: `bright` in the top left quarter, `dark` elsewhere.
inline std::vector<std::uint16_t> QuarterImage(std::uint16_t bright, std::uint16_t dark) {
    std::vector<std::uint16_t> p(platform::ixo::kPixelCount, dark);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) p[std::size_t(y) * 2048 + std::size_t(x)] = bright;
    return p;
}

struct ViewerFixture {
    testkit::TempDir dir;
    core::AppContext ctx;
    ViewerValues values;
    platform::ui::ScriptedMessageBoxes messages;
    platform::ui::ScriptedFileDialogs dialogs;
    std::vector<std::string> mainStatus;
    std::vector<std::vector<std::string>> started;

    ViewerFixture() {
        App();
        for (const char* sub : {"Temp", "Report", "Lang", "ICO"}) std::filesystem::create_directories(dir / sub);
        ctx.AppPath = dir.path().string();
        ctx.MainIniPath = (dir / "Lumbra.Ini").string();
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.messages = &messages;
    }

    ViewerScope Scope() {
        ViewerLinks l;
        l.MainStatusText = [this](const std::string& t) { mainStatus.push_back(t); };
        l.startProgram = [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return 1;
        };
        l.dialogs = &dialogs;
        return ViewerScope{ctx, values, l};
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // An Ixo image file with an optional stored rotation.
    std::string WriteImage(const std::string& name, const std::vector<std::uint16_t>& pixels, int rotate = -1) {
        const std::string path = Path(name);
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(path, platform::ixo::NewHeader(), pixels, false, err);
        if (rotate >= 0) platform::IxoSetDword(path, "Preprocessing", "Rotate", rotate);
        return path;
    }

    // The hand-over of an opener of an Ixo image.
    void HandOverImage(const std::string& path, const std::string& caption, int rotateDefault = 0) {
        values.ViewerImagePathBytes.assign(256, 0);
        core::TextToAnsiBytes(ctx, path, values.ViewerImagePathBytes);
        values.ViewerWindowCaption = caption;
        values.ViewerRotateDefault = rotateDefault;
    }
};

}  // namespace viewers::test
