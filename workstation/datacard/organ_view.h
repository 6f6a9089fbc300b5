#pragma once
// OrganView.ini, the body map's configuration in the program folder: which of the 31 spots
// are shown and which examination and projection each item of a spot's menu offers. The
// file is installed with the program and only read; it holds numbers, the captions come
// from the catalogue of the station's language.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/codepage.h"

namespace datacard {

inline constexpr int kSpotCount = 31;     // Image_Organ00 … Image_Organ30
inline constexpr int kSpotSections = 100;  // [Organ00] … [Organ99] as the highlighter reads them
inline constexpr int kSpotMenuItems = 6;

// The values of one [Organ<NN>] section as the card reads them: cut at the first control
// character, leading blanks stripped, "" when missing.
struct OrganViewSection {
    std::string Visible;
    std::string Number;
    std::array<std::string, kSpotMenuItems> Menu;
};

struct OrganViewFile {
    bool present = false;  // the file could be read
    std::array<OrganViewSection, kSpotSections> sections;
};

// One read of the file.
OrganViewFile ReadOrganView(const std::string& path, platform::CodePage cp);

// `Number` as a count of menu items: below 1 (or not a number) 0, above 6 6.
int SpotMenuCountOf(std::string_view number);

// A Menu<k> value of exactly five characters as its examination and projection texts
// (first and last two characters); any other value gives "00" and "00".
std::pair<std::string, std::string> MenuPairTexts(std::string_view value);

// The item caption: examination caption, "/", projection caption (trimmed), or the unknown
// pair for texts that are not numbers within 0 … 99 and 0 … 9.
std::string СоздатьCaption(std::string_view exam, std::string_view projection,
                           const std::vector<std::string>& examCaptions,
                           const std::vector<std::string>& projectionCaptions);

// The parts of an item caption before and after its first "/"; "" when there is none.
std::string НайтиОрганИзCaptionMenu(std::string_view caption);
std::string НайтиПроекциюИзCaptionMenu(std::string_view caption);

// The spots (0 … 30) that offer "EE_PP" in any Menu0 … Menu5, each once, in section order,
// whatever their Visible and Number say. A match in a section without a spot ends the scan.
// Nothing for a pair outside 0 … 99.
std::vector<int> SpotsOffering(const OrganViewFile& file, int exam, int projection);

}  // namespace datacard
