#pragma once
// A GDT writer and reader of the tests' own, made from the format's tables and sharing
// nothing with the program's: a line is three digits of its whole length, four of field,
// the content and CR LF; a record states its byte count in its 8100 line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/app_context.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/links/gdt_station.h"

namespace links_test {

namespace fs = std::filesystem;
using Lines = std::vector<std::pair<std::string, std::string>>;  // field, content bytes

inline std::string Line(const std::string& field, const std::string& content) {
    char length[8];
    std::snprintf(length, sizeof length, "%03zu", 3 + 4 + content.size() + 2);
    return length + field + content + "\r\n";
}

// The 8100 content is worked out here: the record measured with a four-blank length, then
// the lines made again with the sum.
inline std::string Record(Lines lines) {
    std::size_t total = 0;
    for (auto& [field, content] : lines) total += Line(field, field == "8100" ? "0    " : content).size();
    std::string out;
    char length[8];
    std::snprintf(length, sizeof length, "0%04zu", total);
    for (auto& [field, content] : lines) out += Line(field, field == "8100" ? std::string(length) : content);
    return out;
}

// The lines of a file, and what is wrong with it as a GDT record.
struct Parsed {
    Lines lines;
    std::vector<std::string> faults;
    std::string Content(const std::string& field, int nth = 0) const {
        for (const auto& [f, c] : lines)
            if (f == field && nth-- == 0) return c;
        return "<none>";
    }
};

inline Parsed Parse(const std::string& bytes) {
    Parsed p;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            p.faults.push_back("no CR LF after byte " + std::to_string(at));
            break;
        }
        const std::string line = bytes.substr(at, end + 2 - at);
        char want[8];
        std::snprintf(want, sizeof want, "%03zu", line.size());
        if (line.size() < 9 || line.compare(0, 3, want) != 0)
            p.faults.push_back("length field of '" + line.substr(0, line.size() - 2) + "'");
        if (line.size() >= 9) p.lines.emplace_back(line.substr(3, 4), line.substr(7, line.size() - 9));
        for (char c : line.substr(0, line.size() - 2))
            if (static_cast<unsigned char>(c) < 32) p.faults.push_back("control character in '" + line + "'");
        at = end + 2;
    }
    if (bytes.compare(0, 13, "01380006310\r\n") != 0) p.faults.push_back("first line");
    char size[8];
    std::snprintf(size, sizeof size, "0%04zu", bytes.size());
    if (p.Content("8100") != size) p.faults.push_back("8100 " + p.Content("8100") + " for " + size + " bytes");
    if (bytes.find("014921801.00\r\n") == std::string::npos) p.faults.push_back("no 9218 line");
    return p;
}

inline std::string Hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127) out += char(c);
        else {
            char h[8];
            std::snprintf(h, sizeof h, "\\x%02X", c);
            out += h;
        }
    }
    return out;
}

// A station on a temporary folder with a settings file, a still clock and scripted boxes.
struct GdtFixture : ::testing::Test {
    GdtFixture() {
        ctx.AppPath = dir.path().string();
        ctx.MainIniPath = (dir / "Lumbra.Ini").string();
        ctx.clock = &clock;
        ctx.messages = &boxes;
        ctx.ErrorText = " Error ";
        ctx.RebootText = " Reboot computer ";
        s.ConsoleCur = 1;
        s.UserMode = 1;
        s.UseRegistrarRequest = 1;
        s.RequestType = 1;
        s.XRayMessage = 1;
        s.RequestPath = (dir / "request").string();
        fs::create_directories(dir / "request" / "Import");
        store.ExamCount = 1;
        store.ExamList[0] = Exam();
        store.DiagList = {{1, Padded("!?")}, {1, Padded("Пневмония")}};
        store.DiagCount = 2;
        store.PhysList = {{1, Padded("!?")}, {1, Padded("Сидоров")}};
        store.PhysCount = 2;
        exams[1] = "Грудная клетка";
        projections[1] = "Прямая";
    }
    static std::string Padded(const std::string& utf8) {
        std::size_t chars = 0;
        for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
        return utf8 + std::string(19 - chars, ' ');
    }
    static examstore::ExamRecord Exam() {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        r.ExamId = "0012025050714030000";
        r.historyNumber = "  00123   ";
        r.surname = "ИВАНОВ" + std::string(24, ' ');
        r.firstName = "пётр" + std::string(26, ' ');
        r.secondName = "ильич" + std::string(25, ' ');
        r.birthDay = "05";
        r.birthMonth = "11";
        r.birthYear = "1961";
        r.sex = 2;
        r.organNumber = 1;
        r.projectionNumber = 1;
        r.imageTaken = 1;
        r.xrayDate = "07052025";
        r.xrayTime = "14030912";
        r.requestId = "REQ-77      ";
        r.analysisResult = 2;
        r.finalDiagCode = 1;
        r.physicianCode = 1;
        r.diagDate = "08052025";
        r.diagTime = "1130";
        return r;
    }
    void Ini(const char* key, const char* value) {
        platform::WriteProfileString(ctx.MainIniPath, "Network", key, value, ctx.codePage);
    }
    links::GdtStation Station() {
        return {ctx, s, store, exams, projections, types, [this] { ++ends; }};
    }
    fs::path Import() const { return dir / "request" / "Import"; }
    std::vector<std::string> ImportNames() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Import())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Shown() const {
        std::string all;
        for (const auto& b : boxes.shown()) all += (all.empty() ? "" : "|") + b.text;
        return all;
    }

    testkit::TempDir dir;
    core::AppContext ctx;
    core::StationSettings s;
    examstore::ExamStore store;
    platform::ManualClock clock{{2025, 5, 7, 14, 3, 9, 125}};
    platform::ui::ScriptedMessageBoxes boxes;
    std::array<std::string, 100> exams;
    std::array<std::string, 10> projections;
    std::array<std::string, 6> types{"Не описан", "Заключение", "Норма", "Техн. контроль", "Контроль патологии",
                                     "Патология"};
    int ends = 0;
};

}  // namespace links_test
