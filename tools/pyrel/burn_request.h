#pragma once
// The burn request `WriteRq.xml` that the workstation and the archive writer leave in the
// program folder: its element WriteRq with RootDir (the folder or drive to burn),
// VolumeLabel (the disc's label) and Speed.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace pyrel {

struct BurnRequest {
    std::string rootDir;      // stored form ("C:\MedDisk", "F:")
    std::string volumeLabel;  // as written, blanks included
    std::string speed;
};

// The request of a file's bytes, single-byte text in `cp` unless it declares UTF-8; nullopt
// with the reason when it is no well-formed document with a WriteRq element and a RootDir.
std::optional<BurnRequest> ReadBurnRequest(std::string_view bytes, platform::CodePage cp, std::string& why);

// The volume ID an ISO image gets for a label: trailing blanks dropped, at most 32
// characters, characters outside A-Z, 0-9 and "_" as "_", letters in upper case; "DISC"
// for an empty label.
std::string VolumeIdOf(std::string_view label);

}  // namespace pyrel
