#pragma once
// The day's fixture: one installed program folder and drive layout per language, the
// simulated devices, and what every step shares. Each step lives in a file of its own
// (steps_*.cpp) and runs after the ones before it, on what they left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "clinicday/tests/archive_readers.h"
#include "clinicday/tests/day_checks.h"
#include "clinicday/tests/program_run.h"
#include "testkit/temp_dir.h"

namespace clinicday {

// A patient of the day, with a name a clinic of the station's language writes.
struct Patient {
    std::string surname, name;
    int organ;  // entry of the card's examination list
};

class ClinicDay : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override;
    // A failed day is kept beside the screenshots for a look at its files and logs.
    void TearDown() override;

    const std::string& Lang() const { return GetParam(); }
    bool Rus() const { return Lang() == "Rus"; }
    fs::path Drive(const char* letter) const { return day / "drives" / letter; }

    // Runs a program's script and checks what every run must give: the script ran whole,
    // no message box came that the step did not expect, every window it looked at is whole.
    ProgramRun Run(const std::string& step, ProgramStart start, bool boxesAllowed = false);
    void NoLeftovers(const std::string& step);

    // The steps, in the order of the day.
    void FirstStart();          // 1 steps_workstation.cpp
    void Examinations();        // 2 steps_workstation.cpp
    void ReportsAndOutput();    // 3 steps_reports.cpp
    void Descriptions();        // 3a steps_descriptions.cpp
    void ArchiveWriter();       // 4 steps_archive.cpp
    void ArchiveViewer();       // 5 steps_archive.cpp
    void BackupAndRestore();    // 6 steps_backup.cpp
    void DiscViewer();          // 7 steps_archive.cpp

    testkit::TempDir day;
    fs::path app;
    std::unique_ptr<Companion> devices;
    DayReport report;
    std::vector<Patient> patients;  // the hand-made examinations' patients, in the book's order
    Patient worklistPatient;        // the patient of the examination taken from the DICOM worklist in step 2
    Patient practicePatient;        // the patient of the examination from the practice system's request
    std::string ringBufferExamId;   // the second hand-made examination, its image taken from the ring buffer
    fs::path medicalDisc;           // the medical disc made in step 3, for the disc viewer (empty until then)
    std::vector<std::string> archivedIds;  // the examinations the archive writer put on its disc (step 4)
    fs::path archiveDisc;                  // the archive drive holding that disc (step 4)
};

}  // namespace clinicday
