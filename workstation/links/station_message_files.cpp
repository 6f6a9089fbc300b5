#include "workstation/links/station_message_files.h"

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/ui/rtf_reader.h"
#include "platform/ui/wave_file.h"
#include "workstation/links/station_files.h"

namespace links {

namespace {

std::string Two(int n) { return core::ZeroPad(std::int16_t(n), 2); }

bool IsBlank(char c) { return c == ' '; }

// A PCM RIFF WAVE whose RIFF size and chunks all lie inside the object.
bool IsWaveClip(std::string_view wav) {
    if (wav.size() < 12 || !platform::ui::ParseWave(wav)) return false;
    const auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(wav[i])); };
    const std::uint32_t riff = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    return riff <= wav.size() - 8;
}

}  // namespace

std::string MessageRtfPath(const core::AppContext& ctx, int station) {
    return ctx.WorkPath + "\\Mes_Cn" + Two(station) + ".rtf";
}

std::string MessageTxtPath(const core::AppContext& ctx, int station) {
    return ctx.WorkPath + "\\Mes_Cn" + Two(station) + ".txt";
}

std::optional<int> ParseSenderNumber(std::string_view bytes, int consoleNum) {
    bytes = bytes.substr(0, kSenderFileLimit);
    while (!bytes.empty() && IsBlank(bytes.front())) bytes.remove_prefix(1);
    while (!bytes.empty() && IsBlank(bytes.back())) bytes.remove_suffix(1);
    // The sender's plain-text save may end the line.
    if (bytes.size() == 4 && bytes.substr(2) == "\r\n") bytes = bytes.substr(0, 2);
    if (bytes.size() != 2 || bytes[0] < '0' || bytes[0] > '9' || bytes[1] < '0' || bytes[1] > '9') return std::nullopt;
    const int n = (bytes[0] - '0') * 10 + (bytes[1] - '0');
    if (n < 1 || n > consoleNum) return std::nullopt;
    return n;
}

bool WriteStationMessage(const core::AppContext& ctx, int toStation, int fromStation, std::string_view rtf) {
    const std::string txt = MessageTxtPath(ctx, toStation);
    if (!platform::WriteFileAtomic(txt, Two(fromStation))) {
        core::LogError(ctx, "console message not written", txt);
        return false;
    }
    if (!platform::WriteFileAtomic(MessageRtfPath(ctx, toStation), rtf)) {
        core::LogError(ctx, "console message not written", MessageRtfPath(ctx, toStation));
        return false;
    }
    return true;
}

int KeepOnlyWaveClips(platform::rtf::Document& doc) {
    int dropped = 0;
    for (platform::rtf::Paragraph& p : doc.paragraphs) {
        std::erase_if(p.runs, [&](platform::rtf::Run& r) {
            if (!r.object) return false;
            if (!IsWaveClip(r.object->wav)) {
                ++dropped;
                return true;
            }
            r.object->picture.clear();
            r.object->width = r.object->height = r.object->widthTwips = r.object->heightTwips = 0;
            return false;
        });
    }
    return dropped;
}

std::optional<ReceivedMessage> ParseStationMessage(std::string_view rtf, std::optional<std::string_view> number,
                                                   int consoleNum, std::string* why) {
    if (rtf.size() > kMessageSizeLimit) {
        if (why) *why = "larger than " + std::to_string(kMessageSizeLimit) + " bytes";
        return std::nullopt;
    }
    std::optional<platform::rtf::Document> doc = platform::rtf::ReadRtf(rtf, why);
    if (!doc) return std::nullopt;
    ReceivedMessage m;
    m.document = std::move(*doc);
    m.droppedObjects = KeepOnlyWaveClips(m.document);
    // Objects of other kinds leave no run at all (the reader keeps none of their data).
    if (rtf.find("\\object") != std::string_view::npos) ++m.droppedObjects;
    if (number) m.sender = ParseSenderNumber(*number, consoleNum);
    return m;
}

ReceiveResult TakeStationMessage(const core::AppContext& ctx, int station, int consoleNum, ReceivedMessage& out) {
    const std::string rtfPath = MessageRtfPath(ctx, station);
    const std::string txtPath = MessageTxtPath(ctx, station);
    if (core::FileExists(rtfPath) != 1) return ReceiveResult::None;
    const std::optional<std::string> bytes = ReadAtMost(rtfPath, kMessageSizeLimit + 1);
    if (!bytes) return ReceiveResult::None;
    std::string why;
    std::optional<ReceivedMessage> m = ParseStationMessage(*bytes, std::nullopt, consoleNum, &why);
    if (!m) {
        PutAsideDamaged(ctx, rtfPath, "console message not shown: " + why);
        return ReceiveResult::Damaged;
    }
    core::DeleteFileForce(rtfPath);
    out = std::move(*m);
    if (out.droppedObjects > 0)
        core::LogError(ctx, "console message: objects dropped", std::to_string(out.droppedObjects));
    if (core::FileExists(txtPath) == 1) {
        const std::optional<std::string> number = ReadAtMost(txtPath, kSenderFileLimit);
        core::DeleteFileForce(txtPath);
        if (number) out.sender = ParseSenderNumber(*number, consoleNum);
        if (!out.sender) core::LogError(ctx, "console message: sender is no station", number ? *number : "");
    }
    return ReceiveResult::Shown;
}

std::string MessageTemplateWav(const core::AppContext& ctx) { return ctx.AppPath + "\\Temp\\tmp.wav"; }
std::string MessageClipWav(const core::AppContext& ctx) { return ctx.AppPath + "\\Temp\\mes_tmp.wav"; }

bool СоздатьMesTmpWav(const core::AppContext& ctx) {
    core::DeleteFileForce(MessageClipWav(ctx));
    if (core::FileExists(MessageTemplateWav(ctx)) != 1)
        platform::WriteFileNew(MessageTemplateWav(ctx), platform::ui::EmptyWaveTemplate());
    return platform::CopyFileTo(MessageTemplateWav(ctx), MessageClipWav(ctx), false);
}

}  // namespace links
