// The disc image build into the archive writer's main window as the program builds it: its
// warning list after a build with faults, and a picture of it for a person to look at (run
// by hand under a virtual screen, see README).
#include <gtest/gtest.h>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/tests/writer_station.h"
#include "archivewriter/selection/disc_image_build.h"
#include "archivewriter/selection/warning_list_box.h"
#include "core/layout_font.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "testkit/screen_shot.h"
#include "workstation/examstore/exam_record.h"

namespace archivewriter::testing {
namespace {

// The controls of Form_Arh the build writes.
class FormArhBuildWindow final : public selection::DiscBuildWindow {
  public:
    explicit FormArhBuildWindow(Form_Arh& f) : f_(f), list_(*f.RichTextBox1) {}
    void SetBusyPointer(bool) override {}
    void SetProgressRange(std::int32_t max) override {
        f_.ProgressBar1->setRange(0, max);
        f_.ProgressBar1->setValue(0);
    }
    std::int32_t ProgressMax() const override { return f_.ProgressBar1->maximum(); }
    void SetProgressValue(std::int32_t v) override { f_.ProgressBar1->setValue(v); }
    void PaintTimerShape(std::uint32_t) override {}
    void ShowCountText(const std::string& t) override { f_.Label_Count->setText(QString::fromStdString(t)); }
    void MarkStepDone(int step, const std::string& caption) override {
        f_.Label_ContWork[std::size_t(step)]->setText(QString::fromStdString(caption));
        f_.Label_ContWork[std::size_t(step)]->setStyleSheet("color: rgb(128, 128, 255)");
    }
    void DisableBeginButton() override { f_.Command_Begin->setEnabled(false); }
    std::string DiscLabelCaption() const override { return f_.Label_LabelVol->text().toStdString(); }
    selection::WarningList& Warnings() override { return list_; }
    std::int32_t ВосстановитьPreview(const std::string&, std::int32_t& second) override {
        second = 1;
        return 1;
    }
    std::string НайтиЗону(std::int32_t) override { return "Chest"; }
    std::string НайтиПроекцию(std::int32_t) override { return "Frontal"; }

  private:
    Form_Arh& f_;
    selection::WarningListBox list_;
};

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

TEST_F(DiscBuildWindow, DISABLED_WarningListAfterABuildWithFaults) {
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        Set("Archive", "RusOperator", "0");
        Set("Archive", "MessageOnlyCriticalError", "0");
        ASSERT_EQ(Start(), WriterStartResult::Running);
        Form_Arh f(*w);
        f.Form_Load();
        const fs::path work = platform::ResolvePath(w->ctx.WorkPath);
        std::vector<examstore::ExamRecord> exams{
            Exam(work, "1002007030314050901", lang[0] == 'R' ? "Иванов" : "Ivanov", true),
            Exam(work, "1002007030314050902", lang[0] == 'R' ? "Петрова" : "Petrova", false),
            Exam(work, "1002007030314050903", "Smith", true)};
        fs::remove(work / "RTF" / "1002007030314050903.rtf");
        selection::ArcDictionaries dictionaries;
        selection::ArcCaptionTables captions;
        selection::DiscBuildState state;
        FormArhBuildWindow window(f);
        selection::DiscBuildEnv env{w->ctx, w->settings, window, dictionaries, captions, state, exams};
        selection::DiscImageBuild build(env);
        ASSERT_EQ(build.КопированиеДанныхСПроверкой(), selection::BuildEnd::GoOn);
        EXPECT_TRUE(state.ArcWarningFlag);
        // The list lies behind the examination list until the run shows it.
        f.RichTextBox1->setEnabled(true);
        f.RichTextBox1->raise();
        f.show();
        EXPECT_TRUE(testkit::ShootScreen("stelmo_disc_build_warnings", lang));
        platform::ixo::ResetIxoLibrary();
        Fresh();
    }
}

}  // namespace
}  // namespace archivewriter::testing
