/*
 * Turns a settings file into a checked job and carries it out on one image. Each setting is read
 * as text and numbers are parsed from that text, so a default passes the same checks as a written
 * value. ReadDenoiseJob stops at the first check that fails and leaves its message in `reason`,
 * which RunDenoiser logs before giving 1. The image is read only after the settings have passed,
 * then denoised in memory and written under the derived name.
 */
#include "tools/wtdenoise/denoise_job.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/ixofile/ixo_format.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

namespace wtdenoise {

namespace fs = std::filesystem;

namespace {

constexpr platform::CodePage kCodePage = platform::CodePage::Cp1252;

std::string Value(const fs::path& file, const char* section, const char* key, const char* def) {
    std::string out;
    platform::GetProfileString(file.string(), section, key, def, out, kCodePage);
    return out;
}

// The whole text must be one decimal integer. std::from_chars stops at the first character it
// cannot use, so "12px" ends at 'p' and the end check refuses it; a leading blank or '+' and a
// value beyond 32 bits are refused too. `out` may already hold the 12 when false is returned, so
// the caller must drop it.
bool Number(const fs::path& file, const char* section, const char* key, std::int32_t def, std::int32_t& out,
            std::string& reason) {
    const std::string text = Value(file, section, key, std::to_string(def).c_str());
    const char* b = text.data();
    const char* e = b + text.size();
    const auto [end, ec] = std::from_chars(b, e, out);
    if (ec == std::errc() && end == e && !text.empty()) return true;
    reason = "[" + std::string(section) + "] " + key + " is not a number: \"" + text + "\"";
    return false;
}

// The suffix becomes part of the result's file name, so a separator in it could lead to another
// folder. An empty one would give the result the source's own name.
bool BareNamePart(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    // Unsigned, because std::isalnum is undefined for the negative values that bytes above 127 can
    // have as plain char.
    for (const unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

// Compares whole path components after links and ".." are resolved, so /a/bc/x is not inside /a/b,
// though a string prefix test would accept it. The folder itself does not count as inside either.
bool Inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    const fs::path d = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const auto [di, fi] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return di == d.end() && fi != f.end();
}

void LogFailure(const fs::path& programFolder, const platform::Clock& clock, const std::string& text) {
    // A failure to create the folder lands here instead of being thrown, so the caller still
    // reaches its return 1.
    std::error_code ec;
    fs::create_directories(programFolder / "Error", ec);
    const platform::LocalTime t = clock.Now();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d %02d:%02d:%02d ", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
    std::ofstream log(programFolder / "Error" / "WtDenoise.log", std::ios::app | std::ios::binary);
    log << stamp << text << "\r\n";
}

}  // namespace

std::optional<DenoiseJob> ReadDenoiseJob(const fs::path& ini, const fs::path& programFolder,
                                         std::string& reason) {
    DenoiseJob job;
    const std::string name = Value(ini, "FILE", "fName", "");
    if (name.empty()) {
        reason = "[FILE] fName is empty";
        return std::nullopt;
    }
    job.source = platform::ResolvePath(name);
    if (!Inside(job.source, programFolder)) {
        reason = "[FILE] fName lies outside the program folder: \"" + name + "\"";
        return std::nullopt;
    }
    std::string stem = job.source.filename().string();
    // The size test refuses a bare ".ixo", which would leave an empty stem.
    if (stem.size() <= 4 || !(stem.ends_with(".ixo") || stem.ends_with(".IXO"))) {
        reason = "[FILE] fName is not an .ixo file: \"" + name + "\"";
        return std::nullopt;
    }
    stem.resize(stem.size() - 4);
    const std::string ext = Value(ini, "FILE", "fExt", "_Dn");
    if (!BareNamePart(ext)) {
        reason = "[FILE] fExt is not a bare name part: \"" + ext + "\"";
        return std::nullopt;
    }
    job.result = job.source.parent_path() / (stem + ext + ".ixo");

    DenoiseParams& p = job.params;
    const DenoiseParams d;
    if (!Number(ini, "WAVELET", "wDecompLevel", d.levels, p.levels, reason) ||
        !Number(ini, "WAVELET", "wThr_coeff", d.thresholdFactor, p.thresholdFactor, reason) ||
        !Number(ini, "ROI", "rROIx", -1, p.region.left, reason) ||
        !Number(ini, "ROI", "rROIy", -1, p.region.top, reason) ||
        !Number(ini, "ROI", "rROIw", -1, p.region.width, reason) ||
        !Number(ini, "ROI", "rROIh", -1, p.region.height, reason) ||
        !Number(ini, "SHARP", "wSharp", d.sharp, p.sharp, reason) ||
        !Number(ini, "SHARP", "FreqMin", d.freqMin, p.freqMin, reason) ||
        !Number(ini, "SHARP", "FreqMax", d.freqMax, p.freqMax, reason))
        return std::nullopt;
    // A number out of range is no refusal: level 12 becomes 10, and FreqMin 60 with FreqMax 40
    // gives 60 for both. The region passes unchanged and is clipped in Denoise.
    p = Limited(p);
    return job;
}

int RunDenoiser(const fs::path& programFolder, const std::string& programName, const platform::Clock& clock) {
    const fs::path ini = programFolder / (programName + ".ini");
    std::error_code ec;
    if (!fs::is_regular_file(ini, ec)) {
        LogFailure(programFolder, clock, "settings file missing: " + ini.string());
        return 1;
    }
    std::string reason;
    const auto job = ReadDenoiseJob(ini, programFolder, reason);
    if (!job) {
        LogFailure(programFolder, clock, reason);
        return 1;
    }
    platform::ixo::IxoImage image;
    platform::ixo::Error err;
    if (!platform::ixo::ReadIxoFile(job->source, true, image, err)) {
        LogFailure(programFolder, clock, job->source.string() + ": " + err.text);
        return 1;
    }
    // A reduced image is an archive copy, never a fresh capture: its pixels were enlarged
    // on reading and would not go back.
    if (image.reduced) {
        LogFailure(programFolder, clock, job->source.string() + ": a reduced image is not denoised");
        return 1;
    }
    Denoise(image.pixels, platform::ixo::kSide, platform::ixo::kSide, job->params);
    if (!platform::ixo::WriteIxoFile(job->result, image.header, image.pixels, false, err)) {
        LogFailure(programFolder, clock, job->result.string() + ": " + err.text);
        return 1;
    }
    return 0;
}

}  // namespace wtdenoise
