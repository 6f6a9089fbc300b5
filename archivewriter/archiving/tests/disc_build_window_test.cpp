// The disc image build into the archive writer's main window as the program builds it: its
// warning list after a build with faults, and a picture of it for a person to look at (run
// by hand under a virtual screen, see README).
#include <gtest/gtest.h>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/form_arh_build_window.h"
#include "archivewriter/archiving/tests/writer_station.h"
#include "archivewriter/selection/disc_image_build.h"
#include "core/language.h"
#include "core/layout_font.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "testkit/screen_shot.h"
#include "workstation/examstore/exam_record.h"

namespace archivewriter::testing {
namespace {

// Makes a record together with the work folder files it stands for. No preview is written to BMP,
// so the build has to get one elsewhere. With writeImage false the record stays but its IXO file
// is absent, which is one of the faults used for the warning list.
examstore::ExamRecord Exam(const fs::path& work, const std::string& id, const char* surname, bool writeImage) {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = id;
    r.imageNumber = "0012";
    r.surname = surname;
    r.xrayDate = "03032007";
    r.xrayTime = "14050900";
    for (const char* sub : {"IXO", "BMP", "RTF", "Dat", "Exams"}) fs::create_directories(work / sub);
    if (writeImage) {
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(work / "IXO" / (id + ".ixo"), platform::ixo::NewHeader(),
                                    platform::ixo::MakeChestPhantom(1).pixels, false, err);
    }
    testkit::WriteBytes(work / "RTF" / (id + ".rtf"), "{\\rtf1 report}");
    return r;
}

using DiscBuildWindow = WriterStation;

// The build of the examinations' disc image through the window, as the run calls it.
selection::BuildEnd BuildThrough(ArchiveWriter& w, Form_Arh& f, const std::vector<examstore::ExamRecord>& exams,
                                 selection::DiscBuildState& state) {
    // The dictionaries and caption tables are empty and live only for this call. The state comes
    // from the caller, who can read flags such as ArcWarningFlag after the build.
    selection::ArcDictionaries dictionaries;
    selection::ArcCaptionTables captions;
    FormArhBuildWindow window(f);
    selection::DiscBuildEnv env{w.ctx, w.settings, window, dictionaries, captions, state, exams};
    return selection::DiscImageBuild(env).КопированиеДанныхСПроверкой();
}

// Follows a build without faults through the real window: the files on the disc image, then what
// the build drew and what it left as it was.
TEST_F(DiscBuildWindow, TheBuildDrawsIntoTheMainWindowAndRebuildsAMissingPreview) {
    Set("Archive", "RusOperator", "0");
    Set("Archive", "MessageOnlyCriticalError", "1");
    ASSERT_EQ(Start(), WriterStartResult::Running);
    Form_Arh f(*w);
    f.Form_Load();
    const fs::path work = platform::ResolvePath(w->ctx.WorkPath);
    const std::vector<examstore::ExamRecord> exams{Exam(work, "1002007030314050901", "Ivanov", true),
                                                   Exam(work, "1002007030314050902", "Petrova", true)};
    selection::DiscBuildState state;
    ASSERT_EQ(BuildThrough(*w, f, exams, state), selection::BuildEnd::GoOn) << ::testing::PrintToString(Shown());

    // No work folder preview: the window's rebuild made the image's from the image file.
    for (const auto& r : exams) EXPECT_TRUE(fs::exists(Drive("F") / "BMP" / ("m" + r.ExamId + ".bmp"))) << r.ExamId;
    // rfind with position 0 gives 0 only if the list begins with this text; whatever follows it
    // does not matter.
    EXPECT_EQ(f.RichTextBox1->Text().rfind(
                  core::LangTextNoFallback(w->ctx, "Form_Arh", "Messages", "String1046"), 0), 0u)
        << f.RichTextBox1->Text();
    EXPECT_EQ(f.Label_ContWork[5]->text().toStdString(),
              core::LangTextNoFallback(w->ctx, "Form_Arh", "Captions", "Label_Work_C4"));
    // indexOf gives -1 when the text is absent. The colour is looked for as written, so other
    // spacing within rgb() would fail too.
    EXPECT_NE(f.Label_ContWork[5]->styleSheet().indexOf("rgb(128, 128, 255)"), -1);
    // Two examinations were given, and the bar's range follows them.
    EXPECT_EQ(f.ProgressBar1->maximum(), 2);
    EXPECT_TRUE(f.Command_Begin->isEnabled()) << "the build leaves the step button to the run";
    // The wait cursor must not outlast the build.
    EXPECT_NE(f.cursor().shape(), Qt::WaitCursor);
    // The library is reached through free functions and not through the form, so it is reset here
    // instead of going away with the window.
    platform::ixo::ResetIxoLibrary();
}

// The DISABLED_ prefix makes GoogleTest skip this unless disabled tests are asked for, as the
// picture needs a screen and a person to judge it.
TEST_F(DiscBuildWindow, DISABLED_WarningListAfterABuildWithFaults) {
    // Done before any form is built, so that the widgets are laid out with the substituted font
    // from the start.
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        Set("Archive", "RusOperator", "0");
        Set("Archive", "MessageOnlyCriticalError", "0");
        ASSERT_EQ(Start(), WriterStartResult::Running);
        Form_Arh f(*w);
        f.Form_Load();
        const fs::path work = platform::ResolvePath(w->ctx.WorkPath);
        // One examination of each kind: the first complete, the second without its image file, the
        // third with an image but losing its report just below.
        std::vector<examstore::ExamRecord> exams{
            Exam(work, "1002007030314050901", lang[0] == 'R' ? "Иванов" : "Ivanov", true),
            Exam(work, "1002007030314050902", lang[0] == 'R' ? "Петрова" : "Petrova", false),
            Exam(work, "1002007030314050903", "Smith", true)};
        fs::remove(work / "RTF" / "1002007030314050903.rtf");
        selection::DiscBuildState state;
        // Missing files do not break off the build: it still answers GoOn, and the faults show
        // only in the warning flag and the list.
        ASSERT_EQ(BuildThrough(*w, f, exams, state), selection::BuildEnd::GoOn);
        EXPECT_TRUE(state.ArcWarningFlag);
        // The list lies behind the examination list until the run shows it.
        f.RichTextBox1->setEnabled(true);
        // Raising changes the stacking order among sibling widgets; without it the examination
        // list would cover the warnings in the picture.
        f.RichTextBox1->raise();
        f.show();
        EXPECT_TRUE(testkit::ShootScreen("stelmo_disc_build_warnings", lang));
        // Ends each pass with a reset, so that the second language does not build on what the
        // first one left.
        platform::ixo::ResetIxoLibrary();
        Fresh();
    }
}

}  // namespace
}  // namespace archivewriter::testing
