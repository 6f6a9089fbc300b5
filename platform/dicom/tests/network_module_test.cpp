// The network module is found beside the program, as the install lays it out, and a
// program whose module is missing or broken reaches no peer, says why on stderr, and does
// not crash: a verification with a running storage server ends as with a peer that
// cannot be reached, one without an address still as not configured.
#include <gtest/gtest.h>

#include "platform/dicom/network.h"
#include "testkit/dicom_peers.h"
#include "testkit/module_probe.h"
#include "testkit/temp_dir.h"

namespace platform::dicom {
namespace {

// The outcome: the verification's code.
using ModuleCase = testkit::BesideCase<NetworkCode>;

class NetworkModule : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(NetworkModule, DecidesWhatTheProgramReaches) {
    const ModuleCase& c = GetParam();
    testkit::TempDir received;
    const int port = testkit::FreeTcpPort();
    testkit::PeerProcess scp = testkit::StartStorageServer(received.path().string(), port);
    ASSERT_TRUE(scp.Listening());

    const testkit::ToolRun run =
        testkit::RunBesideModule(XR_MODULE_PROBE, XR_PROBED_MODULE, c.beside, {std::to_string(port)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("echo " + std::to_string(c.outcome) + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("unconfigured " + std::to_string(kNetNotConfigured) + "\n"), std::string::npos)
        << run.output;
    EXPECT_TRUE(testkit::ModuleFailureSaid(run.output, "xr_dicom_network.so", c.reason));
}

INSTANTIATE_TEST_SUITE_P(Beside, NetworkModule,
                         ::testing::Values(ModuleCase{"Absent", testkit::Beside::Nothing, kNetNoConnection,
                                                      "cannot open shared object file"},
                                           ModuleCase{"NotALibrary", testkit::Beside::NotALibrary,
                                                      kNetNoConnection, "invalid ELF header"},
                                           ModuleCase{"Real", testkit::Beside::TheModule, kNetOk, ""}),
                         testkit::kBesideCaseName);

}  // namespace
}  // namespace platform::dicom
