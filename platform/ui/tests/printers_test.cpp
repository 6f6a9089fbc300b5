// The current printer is what the norm sheet and other plain jobs print on: it must follow a
// window's choice and otherwise fall back to something that exists.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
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

// A PDF printer whose file name holds a '*' writes each job to a new file: two prints in a
// row leave two files, and a plain name is the one file each time.
TEST(Printers, ANumberedPdfPrinterNeverReplacesTheLastPrint) {
    int argc = 1;
    char name[] = "printers_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "printers_numbered_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto print = [](const std::string& file) {
        std::unique_ptr<QPrinter> printer = platform::ui::OpenPrinter({"PDF", file});
        const std::string written = printer->outputFileName().toStdString();
        QPainter painter(printer.get());
        painter.drawText(100, 100, "page");
        painter.end();
        return written;
    };
    const std::string numbered = (dir / "print*.pdf").string();
    EXPECT_EQ(print(numbered), (dir / "print1.pdf").string());
    EXPECT_EQ(print(numbered), (dir / "print2.pdf").string());
    EXPECT_GT(std::filesystem::file_size(dir / "print1.pdf"), 0u);
    EXPECT_GT(std::filesystem::file_size(dir / "print2.pdf"), 0u);
    std::filesystem::remove(dir / "print1.pdf");
    EXPECT_EQ(platform::ui::PdfFileOfNextJob(numbered), (dir / "print1.pdf").string()) << "a freed number is used again";
    const std::string plain = (dir / "plain.pdf").string();
    EXPECT_EQ(print(plain), plain);
    EXPECT_EQ(print(plain), plain);
    std::filesystem::remove_all(dir);
}

}  // namespace
