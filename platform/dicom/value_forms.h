#pragma once
// The value texts the workstation hands to a data set, turned into the form of each
// attribute's value representation: dates as MM/DD/YYYY, DD.MM.YYYY or YYYYMMDD, times as
// HH:MM:SS with an optional ":" or "." and fraction, numbers with "," or "." as the decimal
// sign, several values joined by "\", names with "^". No attribute ever gets a value its
// representation forbids: code strings are upper-cased, other characters become "_" and
// they are cut to 16; what cannot be held is refused.
#include <cstdint>
#include <string>
#include <string_view>

#include <dcmtk/dcmdata/dcvr.h>

namespace platform::dicom {

// The results of a data set's SetTagValue; above 0 is a refusal.
enum ValueCode : std::int32_t {
    kValueAccepted = 0,
    kUnknownTag = 1,      // not in the data dictionary
    kUnsupportedVr = 2,   // sequences, binary values
    kMalformedValue = 3,  // not a date, time, number or UID
    kValueTooLong = 4,    // more characters than the representation holds
    kNotStored = 5,       // the data set did not take it
};

// `out` gets the value (still UTF-8 for texts); kValueAccepted or the refusal.
std::int32_t ValueForVr(DcmEVR vr, std::uint32_t tag, std::string_view text, std::string& out);

// True for the representations whose values are texts in the declared character set.
bool IsTextVr(DcmEVR vr);

}  // namespace platform::dicom
