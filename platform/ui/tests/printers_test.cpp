// The current printer is what the norm sheet and other plain jobs print on: it must follow a
// window's choice and otherwise fall back to something that exists.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPrinterInfo>
#include <filesystem>
#include <fstream>

#include "platform/ui/printers.h"

namespace {

TEST(Printers, CurrentPrinterIsTheSystemDefaultOrFirstEntryUntilAWindowChoosesOne) {
    int argc = 1;
    char name[] = "printers_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "printers_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "printers.ini") << "[PdfPrinters]\r\nName0=Film PDF\r\nFile0=film.pdf\r\n"
                                           "Name1=Paper PDF\r\nFile1=paper.pdf\r\n";
    const std::string app_path = dir.string();

    const platform::ui::PrinterEntry before = platform::ui::CurrentPrinter(app_path, platform::CodePage::Cp1251);
    const QString system = QPrinterInfo::defaultPrinterName();
    if (system.isEmpty()) {
        const auto all = platform::ui::InstalledPrinters(app_path, platform::CodePage::Cp1251);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(before.name, all.front().name);
    } else {
        EXPECT_EQ(before.name, system.toStdString());
    }

    platform::ui::SetCurrentPrinter({"Paper PDF", "paper.pdf"});
    const platform::ui::PrinterEntry after = platform::ui::CurrentPrinter(app_path, platform::CodePage::Cp1251);
    EXPECT_EQ(after.name, "Paper PDF");
    EXPECT_EQ(after.pdfFile, "paper.pdf");
    std::filesystem::remove_all(dir);
}

}  // namespace
