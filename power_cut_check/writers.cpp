/*
 * Supplies the writers that a power cut is tried on, each made of a name, a step that prepares a
 * root folder, the write itself and a function that tells which version the folder now holds.
 * Preparation sets up version 0; the write then moves on one version at a time and calls Confirm
 * after each success. The version function returns the number of the matching version, or -1 when
 * the files fit none, so its number lines up with the count of confirmations. Contents are fixed
 * in this code, so the functions of one writer must change together.
 */
#include "power_cut_check/writers.h"

#include <fcntl.h>
#include <unistd.h>

#include <QMenu>

#include <fstream>
#include <optional>
#include <string>

#include "archivewriter/archiving/commit_journal.h"
#include "archivewriter/selection/archive_index_file.h"
#include "core/app_context.h"
#include "core/backup_swap.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/rich_text_box.h"
#include "workstation/report/report_editor.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/tests/list_bytes.h"
#include "workstation/examstore/tests/station.h"

namespace powercut {
namespace fs = std::filesystem;

namespace {

constexpr auto kCp = platform::CodePage::Cp1252;

// A file that cannot be opened gives nullopt, while an empty one gives an empty string, so a lost
// file is not mistaken for one that lost its bytes.
std::optional<std::string> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the next call can read the bytes
// back. Nothing is synced here: this serves preparation and the probe file, not the write steps.
void Put(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Which of `versions` the file holds byte for byte, -1 for none.
int Which(const std::optional<std::string>& bytes, const std::vector<std::optional<std::string>>& versions) {
    for (std::size_t i = 0; i < versions.size(); ++i)
        if (bytes == versions[i]) return int(i);
    return -1;
}

// ---- the settings file ----

using Entries = std::vector<platform::ProfileFile::Entry>;

// A settings file whose next line added at its end crosses a 4 KiB block.
std::string SettingsText() {
    std::string text;
    for (int s = 0; text.size() < 3900; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 8; ++k) text += "Key" + std::to_string(k) + "=D:\\Work\\Value" + std::to_string(s * k) + "\r\n";
    }
    // The loop stops at 3921 bytes, after Section20, so the pad is 4085 - 3921 - 16 = 148
    // characters and the whole text 4083 bytes. That leaves 13 bytes of the first 4096, and the 21
    // bytes of "AddedKey1=value one" with its line end run over the edge. Text from the loop must
    // stay at or below 4069 bytes, because the subtraction is unsigned.
    text += "[Last]\r\nPad=" + std::string(4085 - text.size() - 16, 'x') + "\r\n";
    return text;
}

fs::path SettingsPath(const fs::path& root) { return root / "lumbra.ini"; }

// Passes the text through the same reader that later judges the file, so expected and found
// entries are compared in one form. The process id in the name keeps check processes running side
// by side off each other's probe.
Entries EntriesOf(const std::string& text) {
    const fs::path probe = fs::temp_directory_path() / ("xr_power_cut_probe_" + std::to_string(::getpid()) + ".ini");
    Put(probe, text);
    Entries e = platform::ProfileFile::Read(probe.string(), kCp)->Entries();
    fs::remove(probe);
    return e;
}

// Order counts as well as content: the same keys in another sequence are not the same version.
bool Same(const Entries& a, const Entries& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].section != b[i].section || a[i].key != b[i].key || a[i].value != b[i].value) return false;
    return true;
}

// The version whose keys the settings file holds, as the programs read it.
int SettingsVersion(const fs::path& root, const std::vector<Entries>& versions) {
    // A file that cannot be read is no version at all, not version 0, since the old settings were
    // there before the write began.
    const auto file = platform::ProfileFile::Read(SettingsPath(root).string(), kCp);
    if (!file) return -1;
    for (std::size_t i = 0; i < versions.size(); ++i)
        if (Same(file->Entries(), versions[i])) return int(i);
    return -1;
}

// Keys added: one at the end of the last section (across the block), then a new section.
std::vector<Entries> AppendVersions() {
    static const std::vector<Entries> versions = [] {
        // Each version starts as a copy of the one before it: 0 is the prepared text, 1 has
        // AddedKey1, 2 has both keys. The order must follow the two WriteKey calls of
        // settings-append. Built once, on the first use by a version function, so the write step
        // never creates the probe file.
        std::vector<Entries> v{EntriesOf(SettingsText())};
        v.push_back(v.back());
        v.back().push_back({"Last", "AddedKey1", "value one"});
        v.push_back(v.back());
        v.back().push_back({"NewSection", "AddedKey2", "value two"});
        return v;
    }();
    return versions;
}

// A key in the middle changed twice.
std::vector<Entries> RewriteVersions() {
    static const std::vector<Entries> versions = [] {
        std::vector<Entries> v{EntriesOf(SettingsText())};
        for (const char* value : {"D:\\First", "D:\\Second"}) {
            // Copies the prepared version each time, which is enough because both rounds set the
            // same key. Section2's Key3 goes from D:\Work\Value6 (2 * 3) to D:\First and then
            // D:\Second; the values differ in length, so the text behind the key shifts with each
            // write.
            v.push_back(v.front());
            for (auto& e : v.back())
                if (e.section == "Section2" && e.key == "Key3") e.value = value;
        }
        return v;
    }();
    return versions;
}

void PrepareSettings(const fs::path& root) { Put(SettingsPath(root), SettingsText()); }

void WriteKey(const fs::path& root, const char* section, const char* key, const char* value) {
    // A key is confirmed only once the call reports success; a failed write claims nothing.
    if (platform::WriteProfileString(SettingsPath(root).string(), section, key, value, kCp)) Confirm(key);
}

// ---- writers that leave out a sync ----

const std::string kOldList(3000, 'o');
// Old and new share no letter, and the new list is longer than 4096 bytes, so a file that is cut
// short or mixed equals neither version.
const std::string kNewList = std::string(2000, 'n') + std::string(3000, 'N');

// Must stay without an fsync of the temporary file. The folder sync makes the rename last, but
// nothing has forced the 5000 bytes to disk, so a cut may leave list.dat under its final name
// without its content.
void WriteRenamedUnsynced(const fs::path& root) {
    const fs::path temp = root / "list.tmp", target = root / "list.dat";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool ok = ::write(fd, kNewList.data(), kNewList.size()) == ssize_t(kNewList.size());
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) return;
    const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
    Confirm("list");
}

// Must stay without an fsync before Confirm. The line goes in at offset 4083, the end of the
// prepared text, so 13 bytes ("AddedKey1=val") fall before the 4096 boundary and 8 after it, and a
// cut can keep one part without the other. [Last] is the last section, so the complete line gives
// version 1 of AppendVersions.
void AppendUnsynced(const fs::path& root) {
    const std::string line = "AddedKey1=value one\r\n";
    const int fd = ::open(SettingsPath(root).c_str(), O_WRONLY | O_CLOEXEC);
    const bool ok = ::pwrite(fd, line.data(), line.size(), ::lseek(fd, 0, SEEK_END)) == ssize_t(line.size());
    ::close(fd);
    if (ok) Confirm("AddedKey1");
}

// ---- the backup swap ----

struct SwapFiles {
    std::string a, b, c;  // c: a file the new version adds
};
// The new a is 5006 bytes, so it does not fit in one 4 KiB block.
const SwapFiles kOldSwap{"old a", "old b", ""}, kNewSwap{"new a " + std::string(5000, 'a'), "new b", "new c"};

core::AppContext SwapContext(const fs::path& root) {
    core::AppContext ctx;
    ctx.AppPath = (root / "app").string();
    return ctx;
}

// The journal names a single folder, data, together with the name for its previous content.
// Preparation and write both build it here, so that they differ in the phase alone.
core::SwapJournal SwapJournalOf(const fs::path& root, core::SwapPhase phase) {
    return {phase, {{(root / "data").string(), std::string(core::kPreviousFolder)}}};
}

// Puts the old files in place and the complete new set in the staging folder below them, with a
// journal still in the Staging phase. A cut before the write's first step therefore finds a backup
// that was never declared checked.
void PrepareSwap(const fs::path& root) {
    const fs::path data = root / "data", staging = data / core::kStagingFolder;
    Put(data / "a.dat", kOldSwap.a);
    Put(data / "sub" / "b.dat", kOldSwap.b);
    Put(staging / "a.dat", kNewSwap.a);
    Put(staging / "sub" / "b.dat", kNewSwap.b);
    Put(staging / "c.dat", kNewSwap.c);
    fs::create_directories(root / "app");
    core::WriteSwapJournal(SwapContext(root), SwapJournalOf(root, core::SwapPhase::Staging));
}

// The backup run's last steps once its staging is checked: the journal says so, then the swap.
void WriteSwap(const fs::path& root) {
    const core::AppContext ctx = SwapContext(root);
    // The order matters: the Checked phase has to be recorded before any file is moved. If that
    // record fails, && skips the swap and nothing is confirmed.
    if (core::WriteSwapJournal(ctx, SwapJournalOf(root, core::SwapPhase::Checked)) && core::FinishOrUndoSwap(ctx))
        Confirm("swap");
}

// What every program sees at its start: the interrupted backup finished or undone, then
// each file old or new, all of them the same.
int SwapVersion(const fs::path& root) {
    // This call may change the folder, so it has to come before the files are read.
    if (!core::CompleteInterruptedBackup(SwapContext(root))) return -1;
    const fs::path data = root / "data";
    const SwapFiles found{Bytes(data / "a.dat").value_or(""), Bytes(data / "sub" / "b.dat").value_or(""),
                          Bytes(data / "c.dat").value_or("")};
    // All three files must come from one version: a new a beside an old b gives -1.
    auto same = [&](const SwapFiles& f) { return found.a == f.a && found.b == f.b && found.c == f.c; };
    return same(kOldSwap) ? 0 : same(kNewSwap) ? 1 : -1;
}

// ---- the index of all archives ----

constexpr std::int32_t kOldRecords = 12, kNewRecords = 18;

selection::ArchiveIndexPaths IndexPaths(const fs::path& root) {
    return selection::ArchiveIndexPathsOf((root / "big").string());
}

// The content follows from the position alone, so a reader can check any record without a stored
// copy. The replace puts in as many characters as it takes out, which keeps the record at its
// fixed size, padded with spaces.
std::string Record(int i) {
    std::string r(selection::kArchiveIndexRecordSize, ' ');
    const std::string id = "record " + std::to_string(i);
    r.replace(0, id.size(), id);
    return r;
}

void PrepareIndex(const fs::path& root) {
    const auto paths = IndexPaths(root);
    fs::create_directories(root / "big" / "BibExams");
    fs::create_directories(root / "big" / "SaveBibExams");
    selection::ArchiveIndexRows rows;
    for (int i = 0; i < kOldRecords; ++i) rows.Append(Record(i), "");
    selection::WriteArchiveIndex(paths, rows);
}

// The disc's records appended as the archiving commit appends them.
void WriteIndex(const fs::path& root) {
    // Reads the 12 existing records first and hands all 18 back, numbers 12 to 17 being new. If
    // the read fails, nothing is written or confirmed.
    const auto paths = IndexPaths(root);
    selection::ArchiveIndexRows rows;
    if (selection::ReadArchiveIndex(paths.index, rows) != selection::IndexRead::Ok) return;
    for (int i = kOldRecords; i < kNewRecords; ++i) rows.Append(Record(i), "");
    if (selection::WriteArchiveIndex(paths, rows) == selection::IndexWrite::Ok) Confirm("index");
}

// As the archive writer finds its index at the next start.
int IndexVersion(const fs::path& root) {
    const auto paths = IndexPaths(root);
    // Locating comes first because it may create or restore the index, and the read below must see
    // the result.
    const auto located = selection::LocateArchiveIndex(paths);
    if (located == selection::IndexLocated::CreateFailed || located == selection::IndexLocated::RestoreFailed) return -1;
    selection::ArchiveIndexRows rows;
    if (selection::ReadArchiveIndex(paths.index, rows) != selection::IndexRead::Ok) return -1;
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.Record(i) != Record(i)) return -1;
    // The records before this point are known to be intact, so the count alone decides: 12 is old,
    // 18 is new, and 15 sound records are still a half-done append.
    return rows.Count() == kOldRecords ? 0 : rows.Count() == kNewRecords ? 1 : -1;
}

// ---- the archiving commit's journal ----

core::AppContext CommitContext(const fs::path& root) {
    core::AppContext ctx;
    ctx.AppPath = (root / "app").string();
    return ctx;
}

// The position in this array is the version number less one, and the write goes through it in the
// same order. Begun is version 1, DeletionPending version 3.
constexpr archivewriter::CommitStep kCommitSteps[] = {archivewriter::CommitStep::Begun, archivewriter::CommitStep::Ended,
                                                     archivewriter::CommitStep::DeletionPending};

// The steps the commit announces before it takes each: a restart settles the run by them.
void WriteCommitSteps(const fs::path& root) {
    archivewriter::CommitJournal j;
    j.label = "20250102140";
    // Six ids, with endings from 10 to 15; CommitStepVersion expects the same six.
    for (int i = 0; i < 6; ++i) j.examIds.push_back("00120250102140509" + std::to_string(10 + i));
    j.oldIndexCount = kOldRecords;
    j.oldListHash = archivewriter::ContentHash(std::string(5000, 'o'));
    j.newListHash = archivewriter::ContentHash(std::string(4000, 'n'));
    for (archivewriter::CommitStep step : kCommitSteps) {
        j.step = step;
        if (!archivewriter::WriteCommitJournal(CommitContext(root), j)) return;
        Confirm("commit step");
    }
}

int CommitStepVersion(const fs::path& root) {
    // No journal means that no step was announced yet. The path has to match the one
    // WriteCommitJournal uses, or a journal that was written would pass for version 0. A journal
    // that exists but cannot be read gives -1.
    if (!fs::exists(root / "app" / "SaveConfig" / "commit.ini")) return 0;
    const auto j = archivewriter::ReadCommitJournal(CommitContext(root));
    if (!j || j->examIds.size() != 6) return -1;
    for (std::size_t v = 0; v < std::size(kCommitSteps); ++v)
        if (j->step == kCommitSteps[v]) return int(v) + 1;
    return -1;
}

// ---- the examination list ----

// One station's program and work folders below the root, as the list save finds them.
struct ListStation : examstore_test::Station {
    explicit ListStation(const fs::path& root) : Station(root) {}
    bool Load() { return examstore::ЗагрузитьСписокСнимков(ctx, settings, store).result == 1; }
};

// Entry 0 has to equal the surname that BookBytes gives record 7, since version 0 is recognised by
// it; the other two are written in turn.
constexpr const char* kListSurnames[] = {"\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2", "Ivanova", "Sidorova"};

void PrepareList(const fs::path& root) {
    ListStation st(root);
    Put(root / "work" / "Exams" / "exams.dat", examstore_test::BookBytes(40));
}

// A surname changed and saved twice, as the data card saves it.
void WriteList(const fs::path& root) {
    ListStation st(root);
    if (!st.Load()) return;
    for (int step = 1; step <= 2; ++step) {
        // The step number is also the version number. A failed save returns before Confirm, so the
        // second change is never tried on top of a failed first.
        st.store.ExamList[7].surname = kListSurnames[step];
        if (examstore::СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store) != 0) return;
        Confirm("list");
    }
}

// The list as the workstation loads it at its next start, with its own repairs.
int ListVersion(const fs::path& root) {
    ListStation st(root);
    // The count is checked before record 7 is touched, so a list that lost records is refused even
    // if that surname survived.
    if (!st.Load() || st.store.ExamCount != 40) return -1;
    // Trailing spaces are dropped because the expected surnames are held without padding.
    std::string surname = st.store.ExamList[7].surname;
    while (!surname.empty() && surname.back() == ' ') surname.pop_back();
    for (int v = 0; v < 3; ++v)
        if (surname == kListSurnames[v]) return v;
    return -1;
}

// ---- the report ----

constexpr const char* kReportId = "0012025010214050900";
constexpr const char* kReportTexts[] = {"The old report.", "First finding: no pathology.",
                                        "Second finding: a fracture of the radius."};

fs::path ReportPath(const fs::path& root) { return root / "work" / "RTF" / (std::string(kReportId) + ".rtf"); }

// The report panel's controls, as the main window gives them to the editor.
struct ReportDesk {
    // The order of the members matters. They are destroyed from the last to the first, so the
    // editor goes before the controls it uses, and each child widget before its parent; a QWidget
    // deletes the children it still has, which must not happen to members.
    ListStation st;
    QWidget form;
    QTabWidget tab{&form};
    QWidget panel{&form};
    QToolBar toolbar{&panel};
    QComboBox templates{&panel};
    platform::ui::RichTextBox box{&panel};
    QMenu menu{&form};
    QPushButton buttons[8];
    platform::ui::ScriptedInputBoxes inputs;
    std::optional<report::ReportEditor> editor;

    explicit ReportDesk(const fs::path& root) : st(root) {
        st.ctx.BigExamsPath = st.ctx.WorkPath;
        report::ReportControls c;
        c.Form_Main = &form;
        c.SSTab2 = &tab;
        c.Picture_Report = &panel;
        c.Toolbar1 = &toolbar;
        c.Combo_Template = &templates;
        c.RichTextBox_Report = &box;
        c.Menu_ReportEdit = &menu;
        // Pairs eight button fields of the controls with the eight entries of buttons, so a new
        // field here needs a larger array as well.
        QPushButton** hidden[] = {&c.Command_Title, &c.Command_InsertDataExam, &c.Command_InsertTemplateText,
                                 &c.Command_TemplateNorm, &c.Command_Paste, &c.Command_Sound,
                                 &c.Command_PrintReport, &c.Command_MSWord};
        for (std::size_t i = 0; i < std::size(hidden); ++i) *hidden[i] = &buttons[i];
        // Built last, and therefore held in an optional, because the editor takes the filled set
        // of controls in its constructor.
        editor.emplace(st.ctx, st.settings, st.store, c, report::ReportLinks{}, inputs);
    }
};

// The report's text as the editor shows it, the examination's report file read with its reader.
std::string ReportText(const fs::path& file) {
    platform::ui::RichTextBox reader;
    // The marker equals none of the report texts, so an unreadable report ends as -1.
    if (!reader.LoadFile(file.string())) return "<unreadable>";
    std::string text = reader.Text();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

void PrepareReport(const fs::path& root) {
    ListStation st(root);
    Put(ReportPath(root), std::string("{\\rtf1\\ansi ") + kReportTexts[0] + "\\par }");
}

// The text typed into the report and saved as the row changes, twice.
void WriteReport(const fs::path& root) {
    ReportDesk desk(root);
    for (int step = 1; step <= 2; ++step) {
        desk.box.setPlainText(QString::fromUtf8(kReportTexts[step]));
        // Qt leaves a document unmodified after setPlainText, so the flag is set by hand to stand
        // for typing.
        desk.box.document()->setModified(true);
        desk.editor->СохранитьОчиститьПротокол(kReportId);
        // Failure is noticed by a message box having been shown; the report is then left
        // unconfirmed.
        if (!desk.st.boxes.shown().empty()) return;
        Confirm("report");
    }
}

int ReportVersion(const fs::path& root) {
    const std::string text = ReportText(ReportPath(root));
    for (int v = 0; v < 3; ++v)
        if (text == kReportTexts[v]) return v;
    return -1;
}

}  // namespace

// The names are command-line arguments of the writer program and, with dashes turned into
// underscores, test names, so they must be unique and use only letters, digits and dashes. The
// list is a static that never changes, so pointers from FindWriter stay valid.
const std::vector<Writer>& DurableWriters() {
    static const std::vector<Writer> writers{
        {"settings-append", PrepareSettings,
         [](const fs::path& root) {
             WriteKey(root, "Last", "AddedKey1", "value one");
             WriteKey(root, "NewSection", "AddedKey2", "value two");
         },
         [](const fs::path& root) { return SettingsVersion(root, AppendVersions()); }},
        {"settings-rewrite", PrepareSettings,
         [](const fs::path& root) {
             WriteKey(root, "Section2", "Key3", "D:\\First");
             WriteKey(root, "Section2", "Key3", "D:\\Second");
         },
         [](const fs::path& root) { return SettingsVersion(root, RewriteVersions()); }},
        {"backup-swap", PrepareSwap, WriteSwap, SwapVersion},
        {"archive-index-append", PrepareIndex, WriteIndex, IndexVersion},
        {"archive-commit-journal", [](const fs::path& root) { fs::create_directories(root / "app"); },
         WriteCommitSteps, CommitStepVersion},
        {"exam-list-save", PrepareList, WriteList, ListVersion},
        {"report-save", PrepareReport, WriteReport, ReportVersion},
    };
    return writers;
}

const std::vector<Writer>& NonDurableWriters() {
    static const std::vector<Writer> writers{
        {"rename-without-sync", [](const fs::path& root) { Put(root / "list.dat", kOldList); }, WriteRenamedUnsynced,
         [](const fs::path& root) { return Which(Bytes(root / "list.dat"), {kOldList, kNewList}); }},
        {"append-without-sync", PrepareSettings, AppendUnsynced,
         [](const fs::path& root) {
             const auto v = AppendVersions();
             // The third version is left out because this writer adds only the first key.
             return SettingsVersion(root, {v[0], v[1]});
         }},
    };
    return writers;
}

// Searches both lists and gives null for an unknown name, which the writer program answers with
// its usage text.
const Writer* FindWriter(std::string_view name) {
    for (const auto* list : {&DurableWriters(), &NonDurableWriters()})
        for (const Writer& w : *list)
            if (w.name == name) return &w;
    return nullptr;
}

}  // namespace powercut
