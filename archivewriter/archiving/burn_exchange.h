#pragma once
// What the archive writer's window shares with its burning: the exchange files of the
// burning tool in the program folder, how a burn ended, the counters the burn timer keeps
// from tick to tick, and the links the archiving run gives the burning.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace archivewriter {

// The tool's exchange files, all directly in AppPath.
inline constexpr const char* kWriteRqTemplate = "WriteRqTemp.xml";
inline constexpr const char* kWriteRq = "WriteRq.xml";
inline constexpr const char* kMediaInfo = "MediaInfo.xml";
inline constexpr const char* kMediaInfoCopy = "MediaInfo1.xml";
inline constexpr const char* kWriteMedia = "WriteMedia.xml";
inline constexpr const char* kWriteMediaCopy = "WriteMedia1.xml";
inline constexpr const char* kWriteMediaErr = "WriteMediaErr.xml";
inline constexpr const char* kVerify = "Verify.xml";
inline constexpr const char* kVerifyCopy = "Verify1.xml";

// The answers a burn start deletes before it asks for the medium.
inline const std::vector<std::string>& BurnStartExchangeFiles() {
    static const std::vector<std::string> files{kMediaInfo, kMediaInfoCopy, kWriteMedia, kWriteMediaErr,
                                                kVerify,    kVerifyCopy,    kWriteMediaCopy};
    return files;
}
// The medium check's answer and its copy: what the run's first phase deletes.
inline const std::vector<std::string>& MediaExchangeFiles() {
    static const std::vector<std::string> files{kMediaInfo, kMediaInfoCopy};
    return files;
}

// How one burn ended. Only Verified means the disc (or image) was written and read back by
// the tool: the archived examinations' work files may go only then.
enum class BurnEnd {
    Verified,    // "Запись закончена"
    Warned,      // finished with remarks, not confirmed, a failed verification or a time-out
    Stopped,     // the progress could not be read: nothing is known to be written
    NotStarted,  // burning by hand, no label, no template or a fault: the tool never wrote
};

struct BurnOutcome {
    BurnEnd end = BurnEnd::NotStarted;
    std::string label;  // the disc label the burn was asked for ("" when there was none)
};

// The burn timer's values from tick to tick; every burn start sets them to 0 and clear.
struct BurnCounters {
    std::int32_t BurnTickCount = 0;
    std::int32_t VerifyPollCount = 0;
    std::int32_t StatusErrorCount = 0;
    bool TracksSeen = false;
};

// What the archiving run gives the burning and learns from it.
struct BurnLinks {
    // The run's commit phase has begun (the archive data are prepared); false without a run.
    std::function<bool()> commitStarted;
    // Called once at every end of a burn that BurnArchiveDisk began, after the window shows
    // its end state and the operator has read the message.
    std::vector<std::function<void(const BurnOutcome&)>> ended;
};

// The wait between two polls of the medium check (500 ms): the program sleeps and keeps
// its window drawn; tests wait for the real tool a shorter while.
using BurnWait = std::function<void(int ms)>;

}  // namespace archivewriter
