#include "core/startup.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup_swap.h"
#include "core/device_link_switches.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/housekeeping.h"
#include "core/language.h"
#include "core/language_file_check.h"
#include "core/main_settings_file.h"
#include "core/settings_access.h"
#include "core/transliteration.h"
#include "core/utf8_chars.h"
#include "platform/sys/codepage.h"
#include "platform/sys/paths.h"
#include "platform/sys/station_codepage.h"

namespace core {

namespace {

void ShowOk(const AppContext& ctx, std::string_view text, platform::ui::MsgIcon icon) {
    if (ctx.messages) ctx.messages->Show(text, "", icon);
}

std::string Trim(std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

void Folder(const AppContext& ctx, const std::string& path) { CreateFolder(ctx, path, false); }

// The month folders of one tree (TXT or BMPS), hundreds of them at every start. One that
// stands there already as a plain folder, spelt as asked, costs one look from the tree's
// open folder; any other goes through CreateFolder with its repairs and messages.
class MonthFolders {
  public:
    MonthFolders(const AppContext& ctx, std::string tree) : ctx_(ctx), tree_(std::move(tree)) {
        if (!tree_.starts_with("\\\\"))
            fd_ = ::open(platform::ResolvePath(tree_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~MonthFolders() {
        if (fd_ >= 0) ::close(fd_);
    }
    MonthFolders(const MonthFolders&) = delete;
    MonthFolders& operator=(const MonthFolders&) = delete;

    void Create(const std::string& month) {
        struct stat st {};
        // A plain folder: a folder whose owner may write (read-only would be an attribute to clear).
        if (fd_ >= 0 && ::fstatat(fd_, month.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR))
            return;
        Folder(ctx_, tree_ + "\\" + month);
    }

  private:
    const AppContext& ctx_;
    std::string tree_;
    int fd_ = -1;
};

}  // namespace

bool ScreenLayoutAccepted(const ScreenMetrics& m) {
    // Twips per pixel must be exactly 15 both ways; the height in twips, divided by 15.
    auto twipsPerPixel = [](double dpi) { return dpi > 0 ? 1440.0 / dpi : 0.0; };
    if (twipsPerPixel(m.dpiX) != 15.0 || twipsPerPixel(m.dpiY) != 15.0) return false;
    long heightTwips = std::lround(m.height * 15.0);
    return heightTwips / 15 == 1200;
}

bool ColourDepthAccepted(const ScreenMetrics& m) { return m.depth == 24 || m.depth == 32; }

std::string GetAppPath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string folder = ec ? std::filesystem::current_path(ec).string() : exe.parent_path().string();
    folder = Trim(folder);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

std::string NormalizeLangCode(std::string_view lang) {
    if (platform::UpperText(lang) == "RUS") return "Rus";
    return std::string(lang);
}

void SetProgramPaths(AppContext& ctx, std::string_view appPath) {
    ctx.AppPath = std::string(appPath);
    ctx.WorkPath = ctx.AppPath;
    ctx.MainIniPath = ctx.AppPath + "\\lumbra.ini";
}

void CreateProgramFolders(const AppContext& ctx) {
    static constexpr std::array<std::string_view, 13> kFolders = {
        "Calendar", "Report", "Template", "Sound",  "RingBuffer", "Temp",      "Organ",
        "Lang",     "ICO",    "Error",    "Author", "SaveConfig", "TempPrint",
    };
    for (std::string_view f : kFolders) Folder(ctx, ctx.AppPath + "\\" + std::string(f));
}

void CreateLegacyStoreFolders(const AppContext& ctx, std::string_view root) {
    std::string uxf = std::string(root) + "\\UXF";
    Folder(ctx, uxf);
    for (std::string_view f :
         {"DOCUM", "FORM", "IMAGE", "IMG24", "IMGEXT", "LABEL", "MAN", "TEXTGEN", "BackupRq"}) {
        Folder(ctx, uxf + "\\" + std::string(f));
    }
}

void CreateDataFolders(const AppContext& ctx, const StationSettings& s, std::string_view root) {
    std::string r(root);
    for (std::string_view f : {"BMP", "IXO", "RTF", "WAV", "Exams", "SaveExams"}) {
        Folder(ctx, r + "\\" + std::string(f));
    }
    const std::string& big = ctx.BigExamsPath;
    if (s.ExtendedArc == 1) {
        Folder(ctx, big + "\\TXT");
        Folder(ctx, big + "\\BMPS");
        MonthFolders texts(ctx, big + "\\TXT"), pictures(ctx, big + "\\BMPS");
        int thisYear = (ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now()).year;
        for (int y = 2000; y <= thisYear; ++y) {
            for (int m = 1; m <= 12; ++m) {
                std::string month = std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m);
                texts.Create(month);
                pictures.Create(month);
            }
        }
    }
    Folder(ctx, r + "\\Temp");
    Folder(ctx, r + "\\Physdat");
    Folder(ctx, r + "\\Dat");
    Folder(ctx, big + "\\BibExams");
    Folder(ctx, big + "\\SaveBibExams");
    Folder(ctx, r + "\\Orig");
    Folder(ctx, r + "\\Template" + std::string(s.ConsoleCur < 10 ? "0" : "") + std::to_string(s.ConsoleCur));
    if (s.UseUxfBackup > 0) {
        CreateLegacyStoreFolders(ctx, r);
        CreateLegacyStoreFolders(ctx, s.BackupPath);
        CreateLegacyStoreFolders(ctx, s.ReservedBackupPath);
    }
}

void LoadGlobalTexts(AppContext& ctx) {
    ctx.ErrorText = FixedWidthChars(LangText(ctx, "Form_Main", "Global", "Error") + " ", 8);
    ctx.AddressText = FixedWidthChars(" " + LangText(ctx, "Form_Main", "Global", "AddressToDevelopers") + " ", 27);
    ctx.RebootText = FixedWidthChars(" " + LangText(ctx, "Form_Main", "Global", "RebootComputer") + " ", 26);
}

void CheckUserFont(AppContext& ctx, const std::vector<std::string>& installedFamilies) {
    ctx.UserFont = Trim(IniGetStr(ctx, "MAIN", "UserFont", "MS Sans Serif"));
    if (ctx.UserFont.empty()) return;
    for (const std::string& f : installedFamilies) {
        if (f == ctx.UserFont) return;
    }
    ctx.UserFont.clear();
}

std::string DefaultInstanceLockFile(const AppContext& ctx) { return ctx.AppPath + "\\Temp\\LUMBRA.EXE.lock"; }

bool SingleInstanceGuard(const AppContext& ctx, platform::InstanceLock& lock, std::string_view lockFile) {
    if (lock.Acquire(platform::ResolvePath(lockFile).string(), "Lumbra")) return true;
    ShowOk(ctx,
           platform::UpperText(ctx.LangCode) == "RUS" ? "Программа Tarvix уже загружена!"
                                                      : "Tarvix is processed!",
           platform::ui::MsgIcon::Warning);
    return false;
}

StartupResult Main(AppContext& ctx, StationSettings& s, platform::InstanceLock& instance,
                   const StartupHooks& hooks) {
    SetProgramPaths(ctx, hooks.appPath.empty() ? GetAppPath() : hooks.appPath);
    ctx.codePage = platform::StationCodePage(platform::ResolvePath(ctx.AppPath));
    std::error_code ec;
    std::filesystem::current_path(platform::ResolvePath(ctx.AppPath), ec);

    ScreenMetrics screen = hooks.screenMetrics ? hooks.screenMetrics() : ScreenMetrics{};
    if (!ScreenLayoutAccepted(screen) || !ColourDepthAccepted(screen)) {
        ShowOk(ctx, kScreenSettingsMessage, platform::ui::MsgIcon::None);
        return StartupResult::Ended;
    }

    s.LoginFlag = '1';
    CreateProgramFolders(ctx);
    if (LoadSettings(ctx, s) == SettingsResult::EndProgram) return StartupResult::Ended;

    ctx.LangCode = NormalizeLangCode(IniGetStr(ctx, "MAIN", "Lang", "Rus"));
    if (hooks.languageKnown) hooks.languageKnown(ctx.LangCode);

    std::string lockFile =
        hooks.instanceLockFile.empty() ? DefaultInstanceLockFile(ctx) : hooks.instanceLockFile;
    if (!SingleInstanceGuard(ctx, instance, lockFile)) return StartupResult::Ended;
    // A backup or restore killed in the middle is completed before the list is read.
    CompleteInterruptedBackup(ctx);

    MoveLanguageFilesIntoLang(ctx);
    MoveIconsIntoIco(ctx);
    CheckUserFont(ctx, hooks.fontFamilies ? hooks.fontFamilies() : std::vector<std::string>{});
    CheckLanguageFiles(ctx);
    if (hooks.createOrganTemplate) hooks.createOrganTemplate();
    LoadGlobalTexts(ctx);
    LoadTransliteration(ctx);
    SetFilterIniPath(ctx, s);
    if (s.ConsoleCur == 1 && hooks.startGrabber) hooks.startGrabber();

    if (s.LoginFlag == '0') {
        // A service switch that bypasses the passwords: leave a trace of every such start.
        LogError(ctx, "[TEST] Define=0: started without the login window",
                 "UserMode=" + std::to_string(s.UserMode));
        if (hooks.openMainWindow) hooks.openMainWindow();
    } else {
        if (hooks.openLogin) hooks.openLogin();
    }
    return StartupResult::Running;
}

}  // namespace core
