// The installed program as its own process, on a program folder with its settings file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_tags.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::ixo::IxoImage;

// A throwaway program folder holding the program, its settings and, after WriteSource, an image.
// `dir` must stay the first member: the paths below are built from it, and members are initialised
// in the order of their declaration.
struct Folder {
    testkit::TempDir dir;
    fs::path app = dir / "Lumbra";
    fs::path source = app / "DNSource.ixo";
    fs::path result = app / "DNSource_Dn.ixo";
    fs::path log = app / "Error" / "WtDenoise.log";

    Folder() {
        fs::create_directories(app);
        fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "WtDenoise", app / "WtDenoise");
        fs::copy_file(fs::path(XR_TEST_DATA).parent_path().parent_path() / "WtDenoise.ini",
                      app / "WtDenoise.ini");
        Set("FILE", "fName", app.string() + "\\DNSource.ixo");
    }
    void Set(const char* section, const char* key, const std::string& value) {
        ASSERT_TRUE(platform::WriteProfileString((app / "WtDenoise.ini").string(), section, key, value,
                                                 platform::CodePage::Cp1252));
    }
    // A phantom with a named value in its header.
    IxoImage WriteSource() {
        IxoImage image;
        image.header = platform::ixo::NewHeader();
        auto tags = platform::ixo::TagStore::Parse(image.header);
        // A header built afresh by the program would lack this number and fail the header
        // comparison.
        tags->SetNumber("Exam", "Kept", 4711);
        image.header = tags->WriteInto(image.header);
        image.pixels = platform::ixo::MakeChestPhantom(5).pixels;
        platform::ixo::Error err;
        EXPECT_TRUE(platform::ixo::WriteIxoFile(source, image.header, image.pixels, false, err)) << err.text;
        return image;
    }
    pid_t Start() {
        const std::string program = (app / "WtDenoise").string();
        const pid_t pid = ::fork();
        // The child calls nothing but execl and _exit, so the test's own exit handlers and
        // buffered output do not run a second time. 127 reaches Wait when the program could not be
        // started.
        if (pid == 0) {
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    // A program ended by a signal gives -1, so a crash cannot pass for exit code 0.
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Run() { return Wait(Start()); }
};

// With threshold 0 and a gain of 1.0 on every level, Denoise skips all bands and returns before
// writing to the pixels, so the match is exact. The gain comes from the copied settings file,
// which this test leaves alone.
TEST(WtDenoiseProgram, ThresholdZeroWritesTheSameImageWithTheSourceHeaderAsTheResult) {
    Folder f;
    const IxoImage source = f.WriteSource();
    f.Set("WAVELET", "wThr_coeff", "0");
    ASSERT_EQ(f.Run(), 0) << testkit::ReadBytes(f.log);
    IxoImage result;
    platform::ixo::Error err;
    ASSERT_TRUE(platform::ixo::ReadIxoFile(f.result, true, result, err)) << err.text;
    EXPECT_EQ(result.header, source.header);
    EXPECT_TRUE(result.pixels == source.pixels);
    EXPECT_FALSE(fs::exists(f.log));
}

TEST(WtDenoiseProgram, AReaderPollingDuringTheWriteSeesNoFileOrAWholeOne) {
    Folder f;
    f.WriteSource();
    // Source and result hold the same header and number of pixels, so a result of another size
    // would be a partial one.
    const std::uintmax_t whole = fs::file_size(f.source);
    const pid_t pid = f.Start();
    int seen = 0;
    // Bounded, so a program that writes no result ends in the checks below instead of hanging the
    // test; the 21st sighting ends it early.
    for (int i = 0; i < 200000; ++i) {
        std::error_code ec;
        const auto size = fs::file_size(f.result, ec);
        if (!ec) {
            EXPECT_EQ(size, whole);
            if (++seen > 20) break;
        }
        if (i % 64 == 0) std::this_thread::yield();
    }
    EXPECT_EQ(Folder::Wait(pid), 0) << testkit::ReadBytes(f.log);
    EXPECT_EQ(fs::file_size(f.result), whole);
    // Only the result is left beside the source: no temporary.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(f.app)) ++files;
    // A log would add the Error folder as a fifth entry.
    EXPECT_EQ(files, 4);  // program, settings, source, result
}

TEST(WtDenoiseProgram, BadInputGivesALogLineAFailingExitAndNoResult) {
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        std::string value;
        bool truncate = false;
    };
    const Case cases[] = {
        {"source outside the program folder", "FILE", "fName", "/etc/DNSource.ixo"},
        {"climbing out", "FILE", "fName", "@\\..\\DNSource.ixo"},
        {"suffix with a separator", "FILE", "fExt", "..\\x"},
        {"suffix with a slash", "FILE", "fExt", "a/b"},
        {"empty suffix: the result would be the source", "FILE", "fExt", ""},
        {"level not a number", "WAVELET", "wDecompLevel", "three"},
        {"region not a number", "ROI", "rROIw", "12px"},
        {"truncated source", "WAVELET", "wDecompLevel", "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        f.WriteSource();
        std::string value = c.value;
        // '@' stands for the program folder, whose path is known only once this case's Folder
        // exists.
        if (value.starts_with("@")) value = f.app.string() + value.substr(1);
        f.Set(c.section, c.key, value);
        // The level set for this case is valid, so the job is accepted and the failure comes from
        // reading the shortened file.
        if (c.truncate) fs::resize_file(f.source, fs::file_size(f.source) - 1000);
        EXPECT_NE(f.Run(), 0);
        EXPECT_FALSE(fs::exists(f.result));
        // The climbing case would put its result here, beside a source one level above the program
        // folder.
        EXPECT_FALSE(fs::exists(f.dir / "DNSource_Dn.ixo"));
        // A failed start would also give a non-zero exit and no result; the log line shows that
        // the program itself refused.
        const std::string log = testkit::ReadBytes(f.log);
        EXPECT_NE(log.find("\r\n"), std::string::npos) << "no log line";
    }
}

}  // namespace
