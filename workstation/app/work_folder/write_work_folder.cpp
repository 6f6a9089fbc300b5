// Lays out the work folder a fresh installation starts with: the data folders and an empty
// examination list with its header, so that the first start finds a list and does not ask
// whether a lost one should be replaced.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/codepage.h"
#include "workstation/examstore/exam_list_header.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <work folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path work = std::filesystem::absolute(argv[1]);
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    for (const char* sub : {"BMP", "IXO", "RTF", "WAV", "Exams", "SaveExams", "Temp", "Physdat", "Dat", "Orig"}) {
        std::filesystem::create_directories(work / sub, ec);
        if (ec) {
            std::fprintf(stderr, "cannot create %s\n", (work / sub).c_str());
            return 1;
        }
    }
    // The header holds only numbers and blanks: the same bytes in every code page.
    const std::string header =
        examstore::ExamListHeaderToBytes(examstore::NewExamListHeader(), platform::CodePage::Cp1251);
    std::ofstream list(work / "Exams" / "exams.dat", std::ios::binary);
    list.write(header.data(), std::streamsize(header.size()));
    list.close();
    if (!list) {
        std::fprintf(stderr, "cannot write the examination list\n");
        return 1;
    }
    return 0;
}
