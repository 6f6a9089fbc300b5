// The day boxes of the all-archives find dialog: each text set into a box is checked as a
// change (a correction set into it is checked again), and again when the box is left.
#include "archiveviewer/search/form_find_mdb.h"
#include "archiveviewer/search/tests/all_archives_station.h"

namespace archiveviewer::testing {
namespace {

class DayBoxes : public AllArchivesStation {
  public:
    struct Outcome {
        std::size_t warnings;
        std::string text;
        bool operator==(const Outcome&) const = default;
    };
    Outcome Type(search::Form_FindMDB& d, int box, const std::string& text, bool leave) {
        boxes.Clear();
        d.Text_Day[std::size_t(box)]->blockSignals(true);
        d.Text_Day[std::size_t(box)]->clear();
        d.Text_Day[std::size_t(box)]->blockSignals(false);
        d.Text_Day[std::size_t(box)]->setText(QString::fromStdString(text));
        if (leave) d.Text_Day_LostFocus(box);
        return {boxes.shown().size(), d.Text_Day[std::size_t(box)]->text().toStdString()};
    }
};

TEST_F(DayBoxes, ChangeAndLostFocus) {
    Login();
    search::Form_FindMDB d(*v);
    ASSERT_TRUE(d.Form_Load());
    struct Case {
        std::string typed;
        Outcome change, left;
    };
    const Case cases[] = {
        {"  ", {0, "  "}, {0, "  "}},  {"0", {0, "0"}, {1, ""}},     {"00", {0, "00"}, {1, ""}},
        {"1", {0, "1"}, {0, "1"}},     {"01", {0, "01"}, {0, "01"}}, {"31", {0, "31"}, {0, "31"}},
        {"32", {1, ""}, {1, ""}},      {"-1", {1, ""}, {1, ""}},     {"ab", {1, ""}, {1, ""}},
        {"123", {1, "12"}, {1, "12"}}, {"456", {2, ""}, {2, ""}},    {".5", {1, ""}, {1, ""}},
        {" 7", {0, " 7"}, {0, " 7"}},
    };
    for (int box : {0, 1, 2})
        for (const Case& c : cases) {
            EXPECT_EQ(Type(d, box, c.typed, false), c.change) << box << " \"" << c.typed << '"';
            EXPECT_EQ(Type(d, box, c.typed, true), c.left) << box << " \"" << c.typed << "\" left";
        }
    // The warning is the data card's text in a field of exactly 50 characters.
    const fs::path card = App() / "Lang" / "Form_DataExam.Rus";
    const std::string installed = testkit::ReadBytes(card);
    const std::string longText(60, 'x');
    for (const auto& [file, shown] : std::vector<std::pair<std::string, std::string>>{
             {installed, "Неверный день!" + std::string(36, ' ')},  // the installed station speaks Russian
             {"[Mesages]\r\nString2038=" + longText + "\r\n", longText.substr(0, 50)},
             {"[Mesages]\r\n", std::string(50, ' ')},
         }) {
        testkit::WriteBytes(card, file);
        Type(d, 0, "32", false);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, shown);
    }
}

}  // namespace
}  // namespace archiveviewer::testing
