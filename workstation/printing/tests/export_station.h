#pragma once
// A station for the export tests: a program folder with its settings file and a work
// folder in a temporary folder, an examination table, the dictionaries, the catalogue's
// captions, the result names and scripted message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "platform/ui/message_box.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/printing/export_tables.h"

namespace printing_test {

namespace fs = std::filesystem;

// The windows of these tests need an application; one serves the whole test program.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "printing_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

struct ExportStation {
    testkit::TempDir dir;
    core::AppContext ctx;
    examstore::ExamStore store;
    platform::ui::ScriptedMessageBoxes boxes;
    std::array<std::string, 100> examCaptions;
    std::array<std::string, 10> projectionCaptions;
    std::array<std::string, 6> resultNames{"Not described", "Report", "Norm", "Technical", "Path. control",
                                           "Pathology"};
    printing::OrganEquipment organ{1, 3, 35, 43};

    explicit ExportStation(const std::string& lang = "Eng") {
        fs::create_directories(dir / "app");
        fs::create_directories(dir / "work" / "Physdat");
        ctx.AppPath = (dir / "app").string();
        ctx.MainIniPath = (dir / "app" / "lumbra.ini").string();
        ctx.WorkPath = (dir / "work").string();
        ctx.BigExamsPath = (dir / "work").string();
        ctx.LangCode = lang;
        ctx.codePage = platform::CodePageForLang(lang);
        ctx.messages = &boxes;
        examCaptions[0] = "!?";
        examCaptions[1] = "Chest";
        examCaptions[2] = "Knee R";
        examCaptions[3] = "Hand L";
        examCaptions[4] = "Hips R+L";
        projectionCaptions[0] = "!?";
        projectionCaptions[1] = "PA";
        projectionCaptions[2] = "LAT";
        for (auto* list : {&store.DepInList, &store.DiagList, &store.DepOutList, &store.PhysList, &store.LabList})
            *list = {{1, "!?"}, {1, "First"}, {1, "Second"}};
        store.DepInCount = store.DiagCount = store.DepOutCount = store.PhysCount = store.LabCount = 3;
    }

    void Setting(const char* section, const char* key, const std::string& value) {
        platform::WriteProfileString(ctx.MainIniPath, section, key, value, ctx.codePage);
    }

    // An examination made on `yyyyMMdd` with an image, `each` filling in the rest.
    examstore::ExamRecord& Add(const std::string& yyyyMMdd, const std::function<void(examstore::ExamRecord&)>& each = {}) {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        const int n = store.ExamCount;
        char time[16];
        std::snprintf(time, sizeof time, "%06d%02d", n, n % 100);
        r.ExamId = "ST1" + yyyyMMdd + time;
        r.imageNumber = std::to_string(n + 1);
        r.organNumber = 1;
        r.projectionNumber = 1;
        r.imageTaken = 1;
        r.surname = "Ivanov";
        r.historyNumber = "H" + std::to_string(n + 1);
        r.xrayDate = yyyyMMdd.substr(6, 2) + yyyyMMdd.substr(4, 2) + yyyyMMdd.substr(0, 4);
        if (each) each(r);
        if (store.ExamList.size() <= std::size_t(n)) store.ExamList.resize(std::size_t(n) + 1);
        store.ExamList[std::size_t(n)] = r;
        store.ExamCount = n + 1;
        return store.ExamList[std::size_t(n)];
    }

    printing::ExamBookSource Book() {
        printing::ExamBookSource b;
        b.ctx = &ctx;
        b.store = &store;
        b.examCaptions = examCaptions;
        b.projectionCaptions = projectionCaptions;
        b.examTypeTexts = resultNames;
        b.organ = [this](std::int32_t, std::int32_t) { return organ; };
        return b;
    }

    fs::path App(const std::string& name) const { return dir / "app" / name; }
    // A file's bytes as UTF-8 in the station's code page.
    std::string Read(const std::string& name) const {
        return platform::FromAnsi(testkit::ReadBytes(App(name)), ctx.codePage);
    }
    // The rows of a CSV file, each split at the separator.
    std::vector<std::vector<std::string>> Rows(const std::string& name, char sep = ';') const;
};

// The rows as Python's csv module reads the file, strictly (a stray quote is an error), in
// the station's code page: what a spreadsheet or a script of the clinic gets.
inline std::vector<std::vector<std::string>> ExportStation::Rows(const std::string& name, char sep) const {
    const char* script =
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding=sys.argv[3]) as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], strict=True))))\n";
    const testkit::ToolRun run =
        testkit::RunTool({"python3", "-c", script, App(name).string(), std::string(1, sep),
                          ctx.codePage == platform::CodePage::Cp1251 ? "cp1251" : "cp1252"});
    std::vector<std::vector<std::string>> rows;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const QJsonArray table = QJsonDocument::fromJson(QByteArray::fromStdString(run.output)).array();
    for (const QJsonValue& row : table) {
        std::vector<std::string> cells;
        for (const QJsonValue& cell : row.toArray()) cells.push_back(cell.toString().toStdString());
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace printing_test
