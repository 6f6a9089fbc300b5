#pragma once
// The answer files the tool leaves in the program folder for the program that started it:
// MediaInfo.xml (the medium), WriteMedia.xml (progress of a burn, rewritten as it goes) and
// Verify.xml (the read-back). Each is replaced whole, so a reader never sees half of one.
#include <cstdint>
#include <filesystem>
#include <string>

namespace pyrel {

struct MediaAnswer {
    std::int32_t result = 0;  // negative: the medium could not be checked
    std::string writeable;    // "Yes" for a medium we may write
    std::string trackNumber;  // empty on a blank medium
    std::string sessionNumber;
    std::string message;
};

struct BurnAnswer {
    std::int32_t result = 0;  // negative: the burn failed
    std::string message;
    std::string phase;  // "Writing Lead-in", "Writing tracks", "Writing Lead-out", "Error …"
    std::string state;  // "45%" or "Process finished"
};

struct VerifyAnswer {
    std::int32_t result = 0;  // negative: no read-back was possible
    std::string message;      // "Verification failed" when the read-back differs
};

std::string MediaInfoXml(const MediaAnswer& a);
std::string WriteMediaXml(const BurnAnswer& a);
std::string VerifyXml(const VerifyAnswer& a);

// The program folder's answer files; false when the file could not be replaced.
bool WriteAnswer(const std::filesystem::path& folder, const char* name, const std::string& xml);

// One line of the tool's log Pyrel.log in the program folder.
void LogLine(const std::filesystem::path& folder, const std::string& text);

// A percentage as the State of a burn: two digits below 100 ("05%", "45%"), "100%".
std::string PercentState(int percent);

}  // namespace pyrel
