/*
 * Carries out one command on a drive letter as a state machine: the caller keeps calling Poll
 * until it returns false, which happens once the stage is Done. A burn goes from Start through
 * Building, where a thread writes the ISO image, and Burning to Verify, which reads the result
 * back. The target is either an optical drive, burned through xorriso, or a plain folder that
 * receives the .iso file; device_ records which and decides the file names, the waiting and the
 * clean-up. Progress goes out through answer files that are rewritten on the way. With the
 * simulator enabled, scripted steps replace the real work.
 */
#include "tools/pyrel/burn_job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <thread>

#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "tools/pyrel/burn_request.h"
#include "tools/pyrel/iso_image.h"

namespace pyrel {

namespace fs = std::filesystem;

namespace {

// ok tells a file that cannot be opened from an empty one, as both return an empty string.
std::string ReadAll(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    ok = bool(in);
    return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

std::string Setting(const fs::path& folder, const char* section, const std::string& key, const char* def) {
    std::string out;
    platform::GetProfileString((folder / "Pyrel.ini").string(), section, key, def, out, platform::CodePage::Cp1252);
    return out;
}

// The default applies when the value is missing or has anything after the number: "500" gives 500,
// "500ms" gives def.
int IntSetting(const fs::path& folder, const char* section, const std::string& key, int def) {
    const std::string v = Setting(folder, section, key, "");
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    return v.empty() || *end ? def : int(n);
}

// Empty fields are kept, so "a||b" gives three parts and an empty string gives one empty part. The
// result therefore always has at least one element.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find(sep, start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Keeps the last 300 bytes of a program's output, where its final messages stand, and flattens
// line breaks and quotes to spaces so that the text fits on one log line.
std::string LastLines(const std::string& output) {
    std::string tail = output.size() > 300 ? output.substr(output.size() - 300) : output;
    for (char& c : tail)
        if (c == '\r' || c == '\n' || c == '"') c = ' ';
    return tail;
}

}  // namespace

// Accepts exactly one argument of three characters, such as "/wd" or "-WD", both meaning Write on
// drive D. out is changed only when the whole argument is valid.
bool ParseInvocation(const std::vector<std::string>& args, Invocation& out) {
    if (args.size() != 1) return false;
    const std::string& a = args[0];
    if (a.size() != 3 || (a[0] != '/' && a[0] != '-')) return false;
    const char sw = char(std::tolower(static_cast<unsigned char>(a[1])));
    const char letter = char(std::toupper(static_cast<unsigned char>(a[2])));
    if (letter < 'A' || letter > 'Z') return false;
    switch (sw) {
        case 'o': out.command = Command::Open; break;
        case 'm': out.command = Command::Media; break;
        case 'w': out.command = Command::Write; break;
        case 'b': out.command = Command::Burn; break;
        default: return false;
    }
    out.letter = letter;
    return true;
}

fs::path TargetOf(char letter) { return platform::CurrentDriveMap().LetterRoot(letter); }

// A plain folder fails the block device test and is thereby treated as a folder target.
bool IsOpticalDrive(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) return false;
    std::error_code ec;
    // sysfs lists devices under their kernel names, so a link such as /dev/cdrom has to be
    // resolved to its real device first.
    const fs::path real = fs::canonical(target, ec);
    std::ifstream type("/sys/class/block/" + real.filename().string() + "/device/type");
    int t = -1;
    type >> t;
    return t == 5;  // SCSI type of CD and DVD drives
}

// Compares names first and contents second, and puts the first difference found into why.
bool SameTree(const fs::path& a, const fs::path& b, std::string& why) {
    const auto list = [](const fs::path& root) {
        std::set<std::string> names;
        std::error_code ec;
        // Directories get a trailing slash. This makes a file and a directory of the same name
        // differ, brings empty directories into the comparison, and lets the content loop skip
        // them.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            names.insert(fs::relative(it->path(), root, ec).generic_string() + (it->is_directory() ? "/" : ""));
        return names;
    };
    const std::set<std::string> na = list(a), nb = list(b);
    // Unequal sets mean that at least one name is missing on one side, so one of the two loops
    // returns.
    if (na != nb) {
        for (const std::string& n : na)
            if (!nb.count(n)) return why = "missing on the disc: " + n, false;
        for (const std::string& n : nb)
            if (!na.count(n)) return why = "not in the folder: " + n, false;
    }
    for (const std::string& n : na) {
        if (n.ends_with("/")) continue;
        std::ifstream fa(a / n, std::ios::binary), fb(b / n, std::ios::binary);
        std::vector<char> ba(1 << 16), bb(1 << 16);
        // Reads both files in steps of 64 KB. A 70000-byte file takes two rounds, 65536 and 4464
        // bytes, and the short read ends the loop; a file of exactly 65536 bytes ends on the empty
        // second read. Files of different length show up as unequal counts.
        for (;;) {
            fa.read(ba.data(), std::streamsize(ba.size()));
            fb.read(bb.data(), std::streamsize(bb.size()));
            if (fa.gcount() != fb.gcount() || !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin()))
                return why = "differs: " + n, false;
            if (fa.gcount() == 0 || !fa) break;
        }
    }
    return true;
}

// Returns the volume ID without its padding, or an empty string when the file is unreadable or
// does not begin its descriptors with a primary one.
std::string ImageVolumeId(const fs::path& image) {
    std::ifstream in(image, std::ios::binary);
    char pvd[72];
    // ISO 9660 puts the first volume descriptor in sector 16, at byte 32768. Type 1 with the mark
    // CD001 is the primary descriptor, whose volume ID fills 32 bytes from offset 40, hence the 72
    // bytes read.
    if (!in.seekg(16 * 2048) || !in.read(pvd, sizeof pvd) || pvd[0] != 1 || std::string_view(pvd + 1, 5) != "CD001")
        return {};
    std::string id(pvd + 40, 32);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    return id;
}

// The scripted answers of the simulator: Pyrel.ini [Simulator].
struct BurnJob::Simulation {
    // Each step is "phase|state|result|message", or "raw:" followed by the exact text for the
    // answer file.
    std::vector<std::string> steps;
    std::size_t next = 0;
    std::chrono::milliseconds stepMs{500};
    std::chrono::steady_clock::time_point due;
};

// The clock starts here, and the minimum duration of the tracks phase is measured from it, so time
// spent building the image counts towards it.
BurnJob::BurnJob(fs::path folder, Invocation what, platform::CodePage cp)
    : folder_(std::move(folder)), what_(what), cp_(cp), started_(std::chrono::steady_clock::now()) {
    minTracks_ = std::chrono::milliseconds(IntSetting(folder_, "Pyrel", "MinTracksMs", 4000));
    if (IntSetting(folder_, "Simulator", "Enabled", 0) == 1) {
        sim_ = std::make_unique<Simulation>();
        sim_->stepMs = std::chrono::milliseconds(IntSetting(folder_, "Simulator", "StepMs", 500));
        // Step numbers must run without a gap: with Step1, Step2 and Step4 only the first two are
        // taken.
        for (int i = 1;; ++i) {
            const std::string s = Setting(folder_, "Simulator", "Step" + std::to_string(i), "");
            if (s.empty()) break;
            sim_->steps.push_back(s);
        }
        if (sim_->steps.empty())
            sim_->steps = {"Writing Lead-in|05%|0|Writing", "Writing tracks|45%|0|Writing",
                           "Writing Lead-out|95%|0|Writing", "Writing Lead-out|Process finished|0|Done"};
        // Due at once, so the first poll that reaches the simulation already plays a step.
        sim_->due = started_;
    }
}

// The image written on a thread of its own while the caller keeps polling.
struct BurnJob::ImageBuild {
    // The lambda copies the paths and the volume ID, because the arguments may be temporaries that
    // are gone while the thread still runs. done is set last: once the poller sees it true, ok and
    // why are final and can be read without a lock.
    ImageBuild(const fs::path& root, const std::string& volumeId, const fs::path& image)
        : worker([=, this] {
              ok = WriteIsoImage(root, volumeId, image, progress, why);
              done = true;
          }) {}
    // The stop flag is raised before the join, as the join waits until the worker returns. Without
    // the join, destroying a running std::thread would end the process.
    ~ImageBuild() {
        progress.stop = true;
        worker.join();
    }
    ImageProgress progress;
    std::string why;
    bool ok = false;
    std::atomic<bool> done{false};
    std::thread worker;  // last: it starts once the rest exists
};

// Defined here because unique_ptr needs the complete Simulation and ImageBuild types to delete
// them.
BurnJob::~BurnJob() = default;

// Remembers the percentage as well, so that the Building stage can tell whether there is anything
// new to write.
void BurnJob::Report(const std::string& phase, int percent, std::int32_t result, const std::string& message) {
    percent_ = percent;
    progress_ = {result, message, phase, PercentState(percent)};
    WriteAnswer(folder_, "WriteMedia.xml", WriteMediaXml(progress_));
}

// Ends the job from whichever stage it is in. Callers write "return Fail(...), false" so that Poll
// stops in the same statement.
void BurnJob::Fail(std::int32_t result, const std::string& message) {
    progress_ = {result, message, "Error", "Process finished"};
    WriteAnswer(folder_, "WriteMedia.xml", WriteMediaXml(progress_));
    LogLine(folder_, "failed (" + std::to_string(result) + "): " + message);
    // Joins the worker thread before the partial image is removed, so that nothing is still
    // writing to that file.
    build_.reset();
    std::error_code ec;
    if (!image_.empty() && !device_) fs::remove(image_, ec);
    child_.reset();
    stage_ = Stage::Done;
}

// Reports whether the target can be written, from the simulator's settings, the disc's table of
// contents or the state of the folder.
void BurnJob::StartMedia() {
    MediaAnswer m;
    if (sim_) {
        m.result = IntSetting(folder_, "Simulator", "MediaResult", 0);
        m.writeable = Setting(folder_, "Simulator", "Writeable", "Yes");
        m.trackNumber = Setting(folder_, "Simulator", "TrackNumber", "");
        m.sessionNumber = Setting(folder_, "Simulator", "SessionNumber", "");
    } else if (IsOpticalDrive(target_)) {
        std::string out;
        const int code = RunToEnd({"xorriso", "-outdev", target_.string(), "-toc"}, &out);
        m.result = code == 0 ? 0 : -1;
        const bool blank = out.find("is blank") != std::string::npos;
        // Only a blank disc counts as writeable. For other discs the track and session are set to
        // "1" to mark them as written; the numbers are not parsed from the output.
        m.writeable = code == 0 && blank ? "Yes" : "No";
        if (code == 0 && !blank) m.trackNumber = m.sessionNumber = "1";
        m.message = code == 0 ? "" : LastLines(out);
    } else {
        std::error_code ec;
        // The folder is created if need be. The error is not looked at here because the directory
        // and access checks on the next line decide the outcome.
        fs::create_directories(target_, ec);
        const bool folder = fs::is_directory(target_, ec) && ::access(target_.c_str(), W_OK) == 0;
        m.result = folder ? 0 : -1;
        m.writeable = folder ? "Yes" : "No";
        m.message = folder ? "" : "no writable folder " + target_.string();
    }
    WriteAnswer(folder_, "MediaInfo.xml", MediaInfoXml(m));
    LogLine(folder_, "media " + target_.string() + ": Result=" + std::to_string(m.result) + " Writeable=" + m.writeable);
}

// Plays at most one step per call and at least StepMs apart. After the last step, one more due
// call gives the verification result and ends the job.
bool BurnJob::PollSimulation() {
    const auto now = std::chrono::steady_clock::now();
    if (now < sim_->due) return true;
    sim_->due = now + sim_->stepMs;
    if (sim_->next < sim_->steps.size()) {
        const std::string& step = sim_->steps[sim_->next++];
        // A raw step leaves progress_ alone, so the final success is judged by the last ordinary
        // step before it.
        if (step.starts_with("raw:")) {
            WriteAnswer(folder_, "WriteMedia.xml", step.substr(4));
        } else {
            // Missing trailing fields become empty, or 0 for the result.
            const std::vector<std::string> f = Split(step, '|');
            progress_.phase = f.size() > 0 ? f[0] : "";
            progress_.state = f.size() > 1 ? f[1] : "";
            progress_.result = f.size() > 2 ? std::atoi(f[2].c_str()) : 0;
            progress_.message = f.size() > 3 ? f[3] : "";
            // atoi stops at the percent sign, so "45%" gives 45, while "Process finished" gives 0.
            percent_ = std::atoi(progress_.state.c_str());
            WriteAnswer(folder_, "WriteMedia.xml", WriteMediaXml(progress_));
        }
        return true;
    }
    const std::string result = Setting(folder_, "Simulator", "VerifyResult", "0");
    // The value "none" plays a run in which no Verify.xml appears.
    if (result != "none") {
        verify_ = {std::atoi(result.c_str()), Setting(folder_, "Simulator", "VerifyMessage", "Verification passed")};
        WriteAnswer(folder_, "Verify.xml", VerifyXml(verify_));
        verified_ = verify_.result >= 0 && verify_.message != "Verification failed";
    }
    succeeded_ = progress_.result == 0 && verified_;
    stage_ = Stage::Done;
    return false;
}

// Verification is left to the next Poll, so the caller gets a turn to see the closing state before
// the read-back blocks.
void BurnJob::FinishWriting() {
    Report("Writing Lead-out", 90, 0, "Closing");
    stage_ = Stage::Verify;
}

void BurnJob::DoVerify() {
    // The burn is announced as finished before the read-back starts; its outcome follows
    // separately in Verify.xml.
    progress_ = {0, "Written", "Writing Lead-out", "Process finished"};
    WriteAnswer(folder_, "WriteMedia.xml", WriteMediaXml(progress_));
    percent_ = 100;
    // Read back: the disc (or image) extracted and compared with the folder, byte for byte.
    std::error_code ec;
    // The process ID keeps the folder apart from that of another running instance, and remove_all
    // clears leftovers of an earlier process with the same ID.
    const fs::path back = folder_ / "Temp" / ("pyrel-verify-" + std::to_string(::getpid()));
    fs::remove_all(back, ec);
    fs::create_directories(back, ec);
    std::string out, why;
    const fs::path source = device_ ? target_ : image_;
    const int code = RunToEnd({"xorriso", "-osirrox", "on", "-indev", source.string(), "-extract", "/", back.string()}, &out);
    bool same = code == 0 && SameTree(root_, back, why);
    if (code != 0) why = "the disc could not be read back: " + LastLines(out);
    // The volume ID is not part of the extracted tree, so SameTree cannot notice a wrong one.
    if (same && !device_ && ImageVolumeId(image_) != VolumeIdOf(label_)) {
        same = false;
        why = "the volume ID differs";
    }
    fs::remove_all(back, ec);
    if (same && !device_) {
        // Both names lie in the target folder, so the rename moves no data, and the final name
        // appears only after the image has passed its checks.
        fs::rename(image_, finalImage_, ec);
        if (ec) {
            same = false;
            why = "the image could not be put in place: " + ec.message();
        }
    }
    if (!same && !device_) fs::remove(image_, ec);
    verify_ = {same ? 0 : -1, same ? "Verification passed" : "Verification failed"};
    // A negative result is kept for a disc that could not be read back. If it was read but
    // differs, the result is 0 and the message alone tells of the failure.
    if (!same) verify_.result = code == 0 ? 0 : -1;
    WriteAnswer(folder_, "Verify.xml", VerifyXml(verify_));
    verified_ = same;
    succeeded_ = same;
    LogLine(folder_, same ? "verified " + (device_ ? target_ : finalImage_).string() : "verification failed: " + why);
    stage_ = Stage::Done;
}

// Does one piece of work and returns true while more is left. Some calls return quickly, but the
// read-back and the media check run xorriso to its end.
bool BurnJob::Poll() {
    switch (stage_) {
        case Stage::Start: {
            target_ = TargetOf(what_.letter);
            // Indexing "omwb" relies on the enumerators having the values 0 to 3 in the order
            // Open, Media, Write, Burn.
            LogLine(folder_, std::string("start /") + "omwb"[int(what_.command)] + what_.letter);
            if (what_.command == Command::Open) {
                if (!sim_ && IsOpticalDrive(target_)) RunToEnd({"xorriso", "-outdev", target_.string(), "-eject", "all"});
                stage_ = Stage::Done;
                succeeded_ = true;
                return false;
            }
            if (what_.command == Command::Media) {
                StartMedia();
                stage_ = Stage::Done;
                succeeded_ = true;
                return false;
            }
            std::error_code ec;
            // Removes the previous job's result, which a waiting reader could otherwise take for
            // this one's. Write and Burn share the path from here on.
            fs::remove(folder_ / "Verify.xml", ec);
            if (sim_) {
                // The simulator stays in Building for its whole script, as that stage passes each
                // poll on to it.
                stage_ = Stage::Building;
                return PollSimulation();
            }
            bool read = false;
            const std::string bytes = ReadAll(folder_ / "WriteRq.xml", read);
            std::string why;
            const auto request = read ? ReadBurnRequest(bytes, cp_, why) : std::nullopt;
            if (!read) why = "no request WriteRq.xml";
            if (!request) return Fail(-1, why), false;
            label_ = request->volumeLabel;
            root_ = platform::ResolvePath(request->rootDir);
            if (!fs::is_directory(root_, ec)) return Fail(-2, "the folder to burn does not exist: " + request->rootDir), false;
            device_ = IsOpticalDrive(target_);
            fs::create_directories(device_ ? folder_ / "Temp" : target_, ec);
            const std::string name = VolumeIdOf(label_) + ".iso";
            finalImage_ = target_ / name;
            // For a drive the image is only an intermediate file in Temp. For a folder it gets a
            // hidden temporary name beside the final one, ready for the rename after verification.
            image_ = device_ ? folder_ / "Temp" / ("pyrel-" + std::to_string(::getpid()) + ".iso")
                             : target_ / ("." + name + "." + std::to_string(::getpid()) + ".tmp");
            Report("Writing Lead-in", 5, 0, "Building the image");
            build_ = std::make_unique<ImageBuild>(root_, VolumeIdOf(label_), image_);
            Report("Writing tracks", 11, 0, "Writing");
            stage_ = Stage::Building;
            return true;
        }
        case Stage::Building: {
            if (sim_) return PollSimulation();
            // Maps the build's 0 to 100 onto 11 to 81: at 50 it gives 11 + 35 = 46. The cap keeps
            // larger values from passing 81.
            const int p = 11 + std::min(build_->progress.percent.load(), 100) * 70 / 100;
            if (p != percent_) Report("Writing tracks", p, 0, "Writing");
            if (!build_->done) return true;
            if (!build_->ok) return Fail(-4, "the image could not be written: " + build_->why), false;
            // The worker is finished, so this joins at once and frees the build before the next
            // step uses the image.
            build_.reset();
            if (device_) {
                Report("Writing tracks", 60, 0, "Burning");
                child_ = std::make_unique<ChildProcess>();
                if (!child_->Start({"xorriso", "-as", "cdrecord", "-v", "dev=" + target_.string(), "blank=as_needed",
                                    image_.string()}))
                    return Fail(-3, "xorriso could not be started"), false;
                stage_ = Stage::Burning;
                return true;
            }
            // A real burner takes a while in its tracks phase; a caller that polls every
            // half second must get to see it.
            if (std::chrono::steady_clock::now() - started_ < minTracks_) {
                Report("Writing tracks", std::max(percent_, 50), 0, "Writing");
                // For a folder target, Burning is only a wait until the minimum time has passed.
                stage_ = Stage::Burning;
                return true;
            }
            FinishWriting();
            return true;
        }
        case Stage::Burning: {
            if (device_) {
                if (child_->Poll()) return true;
                if (child_->ExitCode() != 0) return Fail(-5, "the disc could not be burned: " + LastLines(child_->Output())), false;
                std::error_code ec;
                // The disc now holds the data and verification reads from the drive, so the
                // intermediate image can go.
                fs::remove(image_, ec);
                FinishWriting();
                return true;
            }
            if (std::chrono::steady_clock::now() - started_ < minTracks_) return true;
            FinishWriting();
            return true;
        }
        case Stage::Verify:
            DoVerify();
            return false;
        case Stage::Done:
            return false;
    }
    return false;
}

}  // namespace pyrel
