/*
 * Gives the scenario its verdicts and the file readers behind them. DayReport turns a failed check
 * into a test failure or, when the list of known faults has a matching entry, into a message on
 * stderr, and remembers which checks ran and which hit such an entry. The readers digest folder
 * trees, find temporary names and decode the examination list from fixed offsets. DiffersFromBook
 * then compares what was found elsewhere with a decoded list record.
 */
#include "clinicday/tests/day_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "clinicday/single_byte_text.h"
#include "testkit/temp_dir.h"

namespace clinicday {

// Emptied entry by entry as the mends land.
const std::vector<KnownOpenFault> kKnownOpenFaults = {};

// Names are matched whole and blanks are not trimmed: "backup-full,short-disc" plants both, while
// "backup-full, short-disc" plants only the first. With the variable unset nothing is planted.
bool Planted(const std::string& fault) {
    const char* v = std::getenv("XR_CLINIC_DAY_PLANT");
    if (!v) return false;
    std::istringstream in(v);
    for (std::string f; std::getline(in, f, ',');)
        if (f == fault) return true;
    return false;
}

void DayReport::Check(bool ok, const std::string& step, const std::string& check, const std::string& detail) {
    // Recorded before the early return, so that a check that passes counts as run;
    // KnownFaultsNotSeen needs this to tell a fault that did not show from a check never reached.
    checked_.insert(check);
    if (ok) return;
    for (const KnownOpenFault& k : kKnownOpenFaults) {
        // An entry without a step matches the check at any step; one with a step needs both names
        // equal.
        if (check != k.check || (k.step && step != k.step)) continue;
        seen_.insert(check);
        std::cerr << "\n*** KNOWN OPEN FAULT (" << k.fault << ") at step \"" << step << "\", check \"" << check
                  << "\": " << detail << "\n\n";
        return;
    }
    // ADD_FAILURE does not end the test, so the later checks still run and report.
    ADD_FAILURE() << "step \"" << step << "\", check \"" << check << "\" failed: " << detail;
}

std::vector<std::string> DayReport::KnownFaultsNotSeen() const {
    std::vector<std::string> out;
    // An entry whose check never ran is left out, because such a run says nothing about its fault.
    for (const KnownOpenFault& k : kKnownOpenFaults)
        if (checked_.count(k.check) && !seen_.count(k.check)) out.push_back(std::string(k.check) + " (" + k.fault + ")");
    return out;
}

namespace {

std::string Fnv(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    // The unsigned char keeps bytes above 0x7F from being sign-extended into the upper bits of h.
    // The product wraps modulo 2^64, which unsigned arithmetic defines.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    std::ostringstream s;
    s << std::hex << h;
    return s.str();
}

}  // namespace

// Keys are relative to root, so copies of one tree in two places give equal maps. Empty folders
// leave no entry, and a missing root gives the same empty map as an empty one.
std::map<std::string, std::string> TreeDigest(const fs::path& root) {
    std::map<std::string, std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string bytes = testkit::ReadBytes(e.path());
        out[fs::relative(e.path(), root).string()] = std::to_string(bytes.size()) + ":" + Fnv(bytes);
    }
    return out;
}

std::vector<std::string> Leftovers(const fs::path& root) {
    std::vector<std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        // ".~" counts anywhere in the name, the two folder names only as a whole, and ".tmp" only
        // as an ending with something before it. Entries inside a matching folder are judged by
        // their own names.
        const bool tempName = name.find(".~") != std::string::npos || name == ".staging" || name == ".previous" ||
                              (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0);
        if (tempName) out.push_back(fs::relative(e.path(), root).string());
    }
    return out;
}

// A missing file counts as an empty list, 0, and only a file that breaks the rule gives -1. With
// two records the size must be 284 + 2 * 1116 = 2516 and the first four bytes, low byte first,
// must say 2.
long ExamListCount(const fs::path& listFile) {
    if (!fs::exists(listFile)) return 0;
    const std::string bytes = testkit::ReadBytes(listFile);
    constexpr std::size_t kHeader = 284, kRecord = 1116;
    if (bytes.size() < kHeader || (bytes.size() - kHeader) % kRecord != 0) return -1;
    const auto n = long((bytes.size() - kHeader) / kRecord);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const long stated = long(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24);
    return stated == n ? n : -1;
}

std::vector<ListRecord> ExamListRecords(const fs::path& listFile, const std::string& lang) {
    std::vector<ListRecord> out;
    const long n = ExamListCount(listFile);
    // Both 0 and -1 leave the loop below without a turn, so a broken list gives no records, just
    // as a missing one does; ExamListCount tells them apart. For a positive n its size check keeps
    // the offsets used here inside the file.
    const std::string bytes = n > 0 ? testkit::ReadBytes(listFile) : "";
    auto field = [&](long record, std::size_t at, std::size_t size) {
        std::string f = bytes.substr(284 + std::size_t(record) * 1116 + at, size);
        const auto end = f.find_last_not_of(std::string(" \0", 2));
        return SingleByteToUtf8(f.substr(0, end == std::string::npos ? 0 : end + 1), lang);
    };
    auto number = [&](long record, std::size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 284 + std::size_t(record) * 1116 + at;
        // The four bytes are put together unsigned and then read as signed, so a stored negative
        // number stays negative.
        return long(std::int32_t(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24));
    };
    for (long i = 0; i < n; ++i) {
        const long mas = number(i, 40);
        // A nonzero number at 48 says that the mAs value is held in tenths: 125 then becomes 12.5,
        // and with zero there it stays 125.
        out.push_back({field(i, 0, 19), field(i, 105, 30), field(i, 135, 30), number(i, 36),
                       number(i, 48) != 0 ? double(mas) / 10 : double(mas), field(i, 63, 8),
                       int(static_cast<unsigned char>(bytes[284 + std::size_t(i) * 1116 + 1060])),
                       field(i, 1088, 10)});
    }
    return out;
}

namespace {

// Upper case of the letters the station's names use: Latin, Latin-1 and Cyrillic.
std::string Upper(const std::string& utf8) {
    // UTF-32 gives each character four bytes, so a letter can be changed in place. Naming the byte
    // order keeps iconv from putting a byte order mark in front.
    std::string wide = ConvertText(utf8, "UTF-8", "UTF-32LE");
    for (std::size_t i = 0; i + 4 <= wide.size(); i += 4) {
        auto* p = reinterpret_cast<unsigned char*>(wide.data() + i);
        std::uint32_t c = p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
        // Capitals lie 32 below in these ranges, 0x43F becoming 0x41F; 0xF7 is left out because it
        // is the division sign. The Cyrillic letters from 0x450 lie 80 above theirs, so 0x451
        // becomes 0x401.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) c -= 32;
        else if (c >= 0x450 && c <= 0x45F) c -= 80;
        for (int b = 0; b < 4; ++b) p[b] = static_cast<unsigned char>(c >> (8 * b));
    }
    return ConvertText(wide, "UTF-32LE", "UTF-8");
}

}  // namespace

std::string DiffersFromBook(const ExamSeen& seen, const ListRecord& book, const std::string& where) {
    std::string out;
    const auto line = [&](const std::string& what, const std::string& found, const std::string& expected) {
        out += "\n  " + where + " " + what + " \"" + found + "\", the book \"" + expected + "\"";
    };
    if (seen.surname && Upper(*seen.surname) != Upper(book.surname)) line("surname", *seen.surname, book.surname);
    if (seen.name && Upper(*seen.name) != Upper(book.name)) line("first name", *seen.name, book.name);
    if (seen.kv && *seen.kv != book.kv) line("kV", std::to_string(*seen.kv), std::to_string(book.kv));
    // Rounding to whole tenths hides floating-point noise and finer digits: 12.54 and 12.5 both
    // give 125 and count as equal.
    if (seen.mas && std::lround(*seen.mas * 10) != std::lround(book.mas * 10))
        line("mAs", (std::ostringstream() << *seen.mas).str(), (std::ostringstream() << book.mas).str());
    return out;
}

}  // namespace clinicday
