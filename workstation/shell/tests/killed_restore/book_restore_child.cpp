// The restore of the book run in a process of its own, to be killed at any moment by the
// test that starts it (book_restore_kill_test.cpp). It lays out an installed station with
// three examinations in the book and `images` (argv[1]) images without rows, some with
// reports of their own, copies those reports aside as they stand, then restores. On its
// standard output, each line written whole as it happens:
//   dir <station folder>   the station, its reports as they stood in <folder>/before
//   restore                the restore begins
//   left <exam id>         the restore has left this examination: its report save returned
//   done                   the restore returned
// It leaves its folder behind for the test to read and remove.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "workstation/examstore/exam_header_block.h"
#include "workstation/shell/form_menuc.h"
#include "workstation/shell/tests/installed_station.h"

namespace {

namespace fs = std::filesystem;

void Say(const std::string& line) {
    const std::string whole = line + "\n";
    for (std::size_t at = 0; at < whole.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, whole.data() + at, whole.size() - at);
        if (n <= 0) std::_Exit(3);
        at += std::size_t(n);
    }
}

// Images of the first patient under identifiers the book does not hold; every other one
// has a report and its text copy already, as after a list lost with its reports kept.
void WriteImagesWithoutRows(shell_test::InstalledStation& st, int count) {
    const examstore::ExamRecord patient = st.ws.store.ExamList[0];
    for (int i = 0; i < count; ++i) {
        const std::string id = patient.ExamId.substr(0, 15) + std::to_string(9000 + i);
        const fs::path image = st.Work() / "IXO" / (id + ".ixo");
        platform::ixo::Error err;
        if (!platform::ixo::WriteIxoFile(image, platform::ixo::NewHeader(),
                                         platform::ixo::MakeChestPhantom(std::uint32_t(i + 1)).pixels, false, err) ||
            examstore::WriteExamHeaderText(st.ws.ctx, image.string(), examstore::BuildExamHeaderBlock(patient)) < 1)
            std::_Exit(4);
        if (i % 2) continue;
        testkit::WriteBytes(st.Work() / "RTF" / (id + ".rtf"), "{\\rtf1\\ansi Report kept of " + id + "\\par}");
        testkit::WriteBytes(st.Big() / "TXT" / id.substr(3, 6) / (id + ".txt"), "Report kept of " + id);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int images = argc > 1 ? std::atoi(argv[1]) : 0;
    if (images < 1) return 2;
    shell_test::InstalledStation st("Eng");
    st.WriteExposedList(3);
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "TEST", "ShowFileMenu", "1", st.ws.ctx.codePage);
    st.ws.settings.LoginFlag = '0';
    st.ws.settings.ExtendedArc = 1;
    st.ws.settings.ExtArcImageType = "gif";
    auto w = st.LoadMainWindow();
    if (!w) return 5;
    w->show();
    QApplication::processEvents();
    WriteImagesWithoutRows(st, images);
    const fs::path root = st.dir.path();
    for (const char* reports : {"work/RTF", "big/TXT"}) {
        fs::create_directories((root / "before" / reports).parent_path());
        fs::copy(root / reports, root / "before" / reports, fs::copy_options::recursive);
    }
    Say("dir " + root.string());

    // A row comes for each image once the one before it is shown, and the one before that
    // has been left.
    std::string shown = st.ws.store.ShownExamId;
    auto tellLeft = [&] {
        const std::string now = st.ws.store.ShownExamId;
        if (now == shown) return;
        if (!shown.empty()) Say("left " + shown);
        shown = now;
    };
    QObject::connect(&st.ws.book->Panel().ListView_Exam->Model(), &QAbstractItemModel::rowsInserted, tellLeft);
    Say("restore");
    w->Menuc->Item("Menu_RestoreCurDatFile")->trigger();
    tellLeft();
    Say("done");
    std::_Exit(st.ws.store.ExamCount == 3 + images ? 0 : 6);
}
