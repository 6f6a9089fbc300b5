#include "archiveviewer/shell/viewer_helpers.h"

#include <fstream>
#include <system_error>

#include "archivewriter/selection/archive_index_record.h"
#include "core/control_text.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/sys/volume.h"

namespace archiveviewer {

platform::ui::MsgResult ShowViewerMessage(const core::AppContext& ctx, std::string_view text,
                                          platform::ui::MsgIcon icon, platform::ui::MsgButtons buttons) {
    if (!ctx.messages) return platform::ui::MsgResult::Ok;
    return ctx.messages->Show(text, "Vornak", icon, buttons);
}

void ShowViewerCritical(const core::AppContext& ctx, std::int32_t code) {
    ShowViewerMessage(ctx, ctx.ErrorText + std::to_string(code) + ctx.RebootText, platform::ui::MsgIcon::Critical);
}

int PathExistsByFind(std::string_view pattern) { return platform::FindFirst(pattern) ? 1 : -1; }

ListLoad ListFileLoadNoCreate(const Viewer& v, std::string_view path, examstore::DictionaryList& list,
                              std::int32_t& count, std::int32_t& found) {
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) {
        found = -1;
        return ListLoad::Missing;
    }
    found = 1;
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::ResolvePath(path), ec);
    unsigned char head[4];
    if (ec || !in.read(reinterpret_cast<char*>(head), 4)) {
        ShowViewerCritical(v.ctx, 4001);
        return ListLoad::Failed;
    }
    const std::int32_t n = std::int32_t(std::uint32_t(head[0]) | std::uint32_t(head[1]) << 8 |
                                        std::uint32_t(head[2]) << 16 | std::uint32_t(head[3]) << 24);
    // The count must fit the records that follow it.
    if (n > 0 && 4 + std::int64_t(examstore::kDictionaryRecordSize) * n > std::int64_t(size)) {
        ShowViewerMessage(v.ctx, std::string(path) + " is bad!", platform::ui::MsgIcon::Critical);
        return ListLoad::Bad;
    }
    if (n < 0) {
        ShowViewerCritical(v.ctx, 4001);
        return ListLoad::Failed;
    }
    examstore::DictionaryList read(static_cast<std::size_t>(n));
    std::string record(examstore::kDictionaryRecordSize, '\0');
    for (auto& entry : read) {
        if (!in.read(record.data(), std::streamsize(record.size()))) {
            ShowViewerCritical(v.ctx, 4001);
            return ListLoad::Failed;
        }
        entry.flag = std::uint8_t(record[0]);
        entry.text = platform::FromAnsi(std::string_view(record).substr(1), v.ctx.codePage);
    }
    list = std::move(read);
    count = n;
    return ListLoad::Loaded;
}

std::string ListEntryByCode(std::int32_t code, const examstore::DictionaryList& list, std::int32_t count,
                            std::int32_t& found) {
    found = 1;
    if (code >= count || code < 0 || std::size_t(code) >= list.size()) {
        found = -1;
        return "";
    }
    return core::TrimAtControl(list[std::size_t(code)].text);
}

std::int32_t ReadArchiveIndexCount(const Viewer& v) {
    const std::string path = v.ctx.BigExamsPath + "\\BibExams\\bigexams.dat";
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return -1;
    std::string head(selection::kArchiveIndexHeaderSize, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    const auto header = selection::ArchiveIndexHeaderFromBytes(std::string_view(head.data(), std::size_t(in.gcount())));
    if (!header) {
        ShowViewerCritical(v.ctx, 100511);
        return -1;
    }
    return header->count;
}

namespace {

std::string TimeOfDay(const core::AppContext& ctx) {
    const platform::LocalTime t = ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
    return core::ZeroPad(std::int16_t(t.hour), 2) + ":" + core::ZeroPad(std::int16_t(t.minute), 2) + ":" +
           core::ZeroPad(std::int16_t(t.second), 2) + "." + core::ZeroPad(std::int16_t(t.millisecond), 3);
}

}  // namespace

void LogTiming(const Viewer& v, std::string_view step) {
    platform::WriteProfileString(v.ctx.AppPath + "\\time.ini", "TIME", step, TimeOfDay(v.ctx), v.ctx.codePage);
}

void LogViewer(const Viewer& v, std::string_view point, std::string_view text) {
    platform::WriteProfileString(v.ctx.AppPath + "\\Error\\Vornak.log", "Log", point, text, v.ctx.codePage);
}

std::string VolumeLabelOf(std::string_view text) {
    if (text.size() < 2) return "";
    std::string root(text);
    if (root.size() == 2) {
        if (root[1] != ':') return "";
        root += '\\';
    }
    root = root.substr(0, 3);
    std::string label = "Not found";
    platform::GetVolumeLabel(root, label);
    return core::TrimAtControl(label);
}

bool CaptureMarkerBlocksReading(const Viewer& v) {
    return v.settings.UseReadControl && v.settings.ConsoleCur != 1 &&
           PathExistsByFind(v.ctx.WorkPath + "\\IsCapture.123") == 1;
}

}  // namespace archiveviewer
