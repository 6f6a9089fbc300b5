// Every writer of a file that matters comes through a power cut at every sampled point of
// its run old or new, with nothing it confirmed missing; a writer that leaves out a sync
// is caught.
#include <gtest/gtest.h>

#include "power_cut_check/writers.h"
#include "testkit/qt_app.h"
#include "testkit/temp_dir.h"

namespace powercut {
void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }
}  // namespace powercut

namespace {

powercut::Verdict Check(const powercut::Writer& writer) {
    testkit::QtApp();  // the report's reader is the editor's own text box
    testkit::TempDir dir;
    return powercut::CheckPowerCuts(writer, dir / "root", XR_POWER_CUT_WRITER, XR_FILE_CALL_RECORDER);
}

std::string Faults(const powercut::Verdict& v) {
    std::string text;
    for (std::size_t i = 0; i < v.faults.size() && i < 8; ++i) text += "\n  " + v.faults[i];
    return text;
}

std::string TestName(const testing::TestParamInfo<powercut::Writer>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

class DurableWriter : public testing::TestWithParam<powercut::Writer> {};

TEST_P(DurableWriter, EveryCutLeavesTheOldOrTheNewVersion) {
    const powercut::Verdict v = Check(GetParam());
    ASSERT_EQ(v.error, "");
    EXPECT_GT(v.states, 50u);
    EXPECT_TRUE(v.faults.empty()) << v.faults.size() << " of " << v.states << " states:" << Faults(v);
}

INSTANTIATE_TEST_SUITE_P(PowerCut, DurableWriter, testing::ValuesIn(powercut::DurableWriters()),
                         TestName);

class NonDurableWriter : public testing::TestWithParam<powercut::Writer> {};

TEST_P(NonDurableWriter, IsCaught) {
    const powercut::Verdict v = Check(GetParam());
    ASSERT_EQ(v.error, "");
    EXPECT_FALSE(v.faults.empty());
}

INSTANTIATE_TEST_SUITE_P(PowerCut, NonDurableWriter, testing::ValuesIn(powercut::NonDurableWriters()),
                         TestName);

}  // namespace
