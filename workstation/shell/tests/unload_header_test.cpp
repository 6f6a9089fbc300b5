// The image header the unload of the real main window writes on a Russian station: the
// examination block in code page 1251, one byte a letter, whole when read back.
#include <gtest/gtest.h>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// The stored [Other] PatExam as raw bytes.
std::string StoredBytes(const std::string& image) {
    char buffer[256] = {};
    std::int32_t length = sizeof buffer;
    if (platform::IxoGetString(image, examstore::kPatExamSection, examstore::kPatExamKey, buffer, length) <= 0)
        return "";
    return std::string(buffer, std::size_t(std::clamp<std::int32_t>(length, 0, 255)));
}

// Disabled until the unload writes the block through examstore::WriteExamHeaderText: it
// still hands the library the block in memory form, which on this station is cut short.
TEST(UnloadHeader, RussianNameIsStoredInCp1251AndReadsBackWhole) {
    for (const int saveEditMaxMin : {1, 0}) {  // the two header writes of the unload
        IxoReset ixo;
        InstalledStation st("Rus");
        ASSERT_EQ(st.ws.ctx.codePage, platform::CodePage::Cp1251);
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.SaveEditMaxMin = saveEditMaxMin;
        // Two exposed examinations; the shown (last) one has a full Russian name.
        st.WriteList(2, [&](examstore::ExamRecord& r, int i) {
            r.organNumber = 1;
            r.projectionNumber = 1;
            r.imageTaken = 1;
            r.xrayDate = "01012025";
            r.xrayTime = "09000000";
            if (i == 1) {
                r.surname = "Иванов";
                r.firstName = "Иван";
                r.secondName = "Иванович";
            }
            platform::ixo::Error err;
            EXPECT_TRUE(platform::ixo::WriteIxoFile(st.Work() / "IXO" / (r.ExamId + ".ixo"),
                                                    platform::ixo::NewHeader(),
                                                    platform::ixo::MakeChestPhantom(1).pixels, false, err));
        });
        auto w = st.LoadMainWindow();
        ASSERT_TRUE(w) << st.Shown();
        ASSERT_EQ(st.ws.store.CurExamIndex, 1);
        const examstore::ExamRecord record = st.ws.store.ExamList[1];
        const std::string image = (st.Work() / "IXO" / (record.ExamId + ".ixo")).string();
        w->Form_Unload();

        const std::string stored = StoredBytes(image);
        ASSERT_EQ(stored.size(), examstore::kExamHeaderBlockLength) << saveEditMaxMin;
        EXPECT_EQ(stored, platform::ToAnsi(examstore::BuildExamHeaderBlock(record), platform::CodePage::Cp1251));
        // Examination, projection, kV, mAs, tenths and radiographer take 18 characters.
        EXPECT_EQ(stored.substr(18, 6), "\xC8\xE2\xE0\xED\xEE\xE2") << saveEditMaxMin;
        EXPECT_EQ(stored.substr(48, 4), "\xC8\xE2\xE0\xED");
        EXPECT_EQ(stored.substr(78, 8), "\xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7");
        EXPECT_EQ(stored.substr(236), "EndPacExam");
        std::string text;
        ASSERT_GT(examstore::ReadExamHeaderText(st.ws.ctx, image, text), 0);
        EXPECT_EQ(text.substr(text.size() - 10), "EndPacExam");
        EXPECT_NE(text.find("Иванович"), std::string::npos);
    }
}

}  // namespace
}  // namespace shell_test
