// A clinic's day as one scenario: the installed programs, each its own process, driven
// through their windows in one program folder and one drive layout, once in Russian and once
// in English. After each step the files are read back with readers that are not the
// programs' own.
#include <gtest/gtest.h>

#include <iostream>

#include "clinicday/tests/day_fixture.h"

namespace clinicday {
namespace {

TEST_P(ClinicDay, FromFirstStartToTheDiscViewer) {
    FirstStart();
    Examinations();
    ReportsAndOutput();
    Descriptions();
    ArchiveWriter();
    ArchiveViewer();
    BackupAndRestore();
    DiscViewer();
    for (const std::string& s : report.KnownFaultsNotSeen())
        std::cerr << "\n*** KNOWN OPEN FAULT NO LONGER SEEN, its entry can go: " << s << "\n";
}

INSTANTIATE_TEST_SUITE_P(Languages, ClinicDay, ::testing::Values("Rus", "Eng"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace clinicday
