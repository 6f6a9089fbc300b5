/*
 * Lays out a program folder, a work folder and backup locations below a temporary folder, then
 * drives the backup tool on them by hand, without an event loop. The constructor writes settings
 * and work data; Start builds a new tool into parts, OpenBackupWindow opens its window, and
 * RunToEnd presses Begin and fires the timer until the tool ends. They must be called in that
 * order, since the later ones go through parts. The clock and the boxes belong to the fixture and
 * are handed to each tool, so box texts pile up over several starts until a test clears them.
 */
#include "backup/tests/backup_fixture.h"

#include "platform/ixofile/ixo_format.h"
#include "platform/sys/ini.h"
#include "testkit/installed_program.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace backup::testing {

// QApplication keeps a reference to argc and uses argv for as long as it lives, so they are
// static. One instance serves the whole process and is not deleted.
void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "backup_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Keys are paths relative to the folder with forward slashes. A missing folder gives an empty map,
// and empty folders leave no entry, so two equal trees may still differ in those.
TreeContents ReadTree(const fs::path& folder) {
    TreeContents t;
    if (!fs::exists(folder)) return t;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = it->path().lexically_relative(folder).generic_string();
        if (it->is_directory() && (rel == ".staging" || rel == ".previous" || rel.rfind("Restore", 0) == 0)) {
            // Without this the iterator would still go down into the skipped folder and its files
            // would be recorded.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().filename() != "1234567890987654321.321")
            t[rel] = testkit::ReadBytes(it->path());
    }
    return t;
}

// The header's recordCount agrees with the records appended; a test that wants a damaged list adds
// bytes of its own.
std::string ExamListBytes(int count) {
    examstore::ExamListHeader h = examstore::NewExamListHeader();
    h.recordCount = count;
    std::string bytes = examstore::ExamListHeaderToBytes(h, platform::CodePage::Cp1251);
    for (int i = 0; i < count; ++i) {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        bytes += examstore::ExamRecordToBytes(r, platform::CodePage::Cp1251);
    }
    return bytes;
}

// drives can use tmp because tmp is declared first. The clock stands at 2024.03.05 09:05:03.004,
// which the log checks rely on.
BackupFixture::BackupFixture()
    : drives(platform::DriveMap(tmp / "drives")), clock(platform::LocalTime{2024, 3, 5, 9, 5, 3, 4, 2}) {
    EnsureQApplication();
    testkit::CopyInstalledProgramFolder(App());
    fs::create_directories(Work());
    fs::create_directories(Basic());
    fs::create_directories(Reserved());
    Set("MAIN", "ConsoleCur", "1");
    Set("MAIN", "WorkPath", Work().string());
    Set("MAIN", "BigExamsPath", "");
    Set("Main", "Lang", "Eng");
    Set("BACKUP", "UseBackup", "1");
    Set("BACKUP", "BackupPath", Basic().string());
    Set("BACKUP", "UseReservedBackup", "0");
    Set("BACKUP", "IgnoreCopyError", "0");
    WriteWorkData(Work(), "new");
    hooks.appPath = App().string();
}

// Runs before tmp and the other members are destroyed. The error_code form keeps a failed change
// of folder from throwing out of a destructor.
BackupFixture::~BackupFixture() {
    std::error_code ec;
    fs::current_path(cwd, ec);
}

// A failed ASSERT returns from Set only; the calling test goes on with the failure recorded.
void BackupFixture::Set(std::string_view section, std::string_view key, std::string_view value) {
    ASSERT_TRUE(platform::WriteProfileString(Ini().string(), section, key, value, platform::CodePage::Cp1252));
}

// Copies the file line by line and leaves out the key's lines. Section and key are compared in
// lower case, and line ends are kept as they were.
void BackupFixture::Remove(std::string_view section, std::string_view key) {
    std::string text = testkit::ReadBytes(Ini()), out;
    std::size_t at = 0;
    bool inSection = false;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, end - at);
        std::string lower = line;
        for (char& c : lower) c = char(std::tolower((unsigned char)c));
        std::string s(section), k(key);
        for (char& c : s) c = char(std::tolower((unsigned char)c));
        for (char& c : k) c = char(std::tolower((unsigned char)c));
        // Each line that opens with a bracket decides anew, so the section ends at the next
        // header.
        if (!lower.empty() && lower[0] == '[') inSection = lower.rfind("[" + s + "]", 0) == 0;
        // The equals sign is part of the match, so removing CurMonth leaves a key such as
        // CurMonth2 alone.
        if (!(inSection && lower.rfind(k + "=", 0) == 0)) out += line;
        at = end;
    }
    testkit::WriteBytes(Ini(), out);
}

// The default text tells an absent key from one that is present but empty.
std::string BackupFixture::Get(std::string_view section, std::string_view key) const {
    std::string out;
    platform::GetProfileString(Ini().string(), section, key, "<missing>", out, platform::CodePage::Cp1252);
    return out;
}

// The tag goes into most contents, so a test can tell which side a file came from. Files already
// there are overwritten, others stay.
void BackupFixture::WriteWorkData(const fs::path& root, std::string_view tag) {
    const std::string t(tag);
    auto put = [&](const std::string& rel, const std::string& bytes) {
        fs::create_directories((root / rel).parent_path());
        testkit::WriteBytes(root / rel, bytes);
    };
    // The record counts differ on purpose of the tag: 3 for new, 2 for any other, which the
    // restore question shows as its number of examinations.
    put("Exams/exams.dat", ExamListBytes(t == "new" ? 3 : 2));
    put("Exams/organ.ini", "[Examinations]\r\nCount=1\r\n; " + t + "\r\n");
    put("Exams/01.ico", "ico " + t);
    put("Exams/exams.tmp", "not backed up " + t);
    put("SaveExams/exams.dat", ExamListBytes(1));
    put("Physdat/00000000001.psd", "patient " + t);
    put("Dat/lab.dat", "lab " + t);
    // Empty, yet a backup is refused when this file is missing from the work folder.
    put("RTF/backup_t.rtf", "");
    put("RTF/0010000000000000001.rtf", "{\\rtf1 report " + t + "}");
    put("WAV/0010000000000000001.wav", "RIFF " + t);
    put("BMP/m0010000000000000001.bmp", "BM preview " + t);
    put("Orig/0010000000000000001.ixo", "original " + t);
    put("BibExams/bigexams.dat", "index " + t);
    put("BibExams/bigexams.mdb", "db " + t);
    put("SaveBibExams/bigexams.dat", "saved index " + t);
    put("BMPS/0010000000000000001.bmp", "BM archival " + t);
    put("BMPS/200511/0010000000000000002.gif", "GIF89a " + t);
    put("BMPS/199912/0010000000000000003.bmp", "BM 1999 " + t);
    put("TXT/202403/0010000000000000001.txt", "text " + t);
    put("UXF/store.dat", "uxf " + t);
    put("UXF/FORM/a.frm", "form " + t);
    put("UXF/MAN/p.i24", "man " + t);
    // Two images written by the image library, one of them reduced.
    std::vector<std::uint16_t> pixels(1024 * 1024, std::uint16_t(t.size() * 1000));
    // The pixel value follows the tag's length, 3000 for new and 5000 for older, so the images of
    // the two sides differ as well.
    for (int i = 0; i < 2; ++i) {
        std::string header = platform::ixo::NewHeader();
        platform::ixo::SetLayoutFields(header, true);
        platform::ixo::Error err;
        fs::create_directories(root / "IXO");
        ASSERT_TRUE(platform::ixo::WriteIxoFile(root / "IXO" / ("001000000000000000" + std::to_string(i) + ".ixo"),
                                                header, pixels, true, err, platform::Durability::Cached));
    }
}

// Replaces the tool of an earlier Start, so references to its windows are dead afterwards. False
// also when start-up went through but already ended the program.
bool BackupFixture::Start() {
    parts = std::make_unique<BackupToolParts>();
    parts->st.ctx.clock = &clock;
    parts->st.ctx.messages = &boxes;
    parts->st.lumbraLockFile = (App() / "Temp" / "LUMBRA.EXE.lock").string();
    return StartBackupTool(*parts, hooks) == StartResult::Running && !parts->st.ended;
}

// The mode is set before the window opens. The tests use 0 for a backup and 1 for a restore from
// the basic location.
Form_Backup& BackupFixture::OpenBackupWindow(int mode) {
    parts->st.BackupMode = mode;
    parts->windows->OpenBackup();
    return *parts->windows->backupWindow();
}

// The limit of 100 ticks keeps a run that never ends from hanging the test; the longest run
// counted in the tests takes 17.
int BackupFixture::RunToEnd(Form_Backup& w) {
    w.Command_Begin_Click();
    int ticks = 0;
    while (!parts->st.ended && ticks < 100) {
        w.Timer1_Timer();
        ++ticks;
    }
    return ticks;
}

std::vector<std::string> BackupFixture::Shown() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes.shown()) texts.push_back(b.text);
    return texts;
}

}  // namespace backup::testing
