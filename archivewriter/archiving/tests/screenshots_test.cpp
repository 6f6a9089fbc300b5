// Pictures of the login and of the main window in both layouts and languages, for a person
// to look at: run by hand under a virtual screen (see README).
#include <gtest/gtest.h>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/form_user_arh.h"
#include "archivewriter/archiving/tests/writer_station.h"
#include "core/layout_font.h"
#include "testkit/screen_shot.h"

namespace archivewriter::testing {
namespace {

using Screenshots = WriterStation;

TEST_F(Screenshots, DISABLED_LoginAndMainWindow) {
    core::SubstituteLayoutFont();
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        Set("Archive", "RusOperator", "0");
        Set("Archive", "UseBurn", "1");
        ASSERT_EQ(Start(), WriterStartResult::Running);
        {
            Form_UserArh login(*w, {});
            ASSERT_TRUE(login.Form_Load());
            login.show();
            EXPECT_TRUE(testkit::ShootScreen("stelmo_login", lang));
        }
        for (const char* op : {"0", "1"}) {
            Set("Archive", "RusOperator", op);
            Form_Arh f(*w);
            f.Form_Load();
            ExamListModel::Row row;
            const char* texts[] = {"0001", "05.03.2007", "Иванов", "Иван", "Иванович", "1961", "М", "", "", "", "", "0001"};
            for (int k = 0; k < 12; ++k) row.texts[std::size_t(k)] = QString::fromUtf8(texts[k]);
            row.checked = true;
            f.ExamList->SetRows({row, row});
            f.show();
            EXPECT_TRUE(testkit::ShootScreen(std::string("stelmo_main") + (op[0] == '1' ? "_operator" : ""), lang));
        }
        Fresh();
    }
}

}  // namespace
}  // namespace archivewriter::testing
