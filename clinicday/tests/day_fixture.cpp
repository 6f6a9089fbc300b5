/*
 * Sets up and clears away one language's day, and runs its programs. SetUp installs the program
 * folder, starts the simulated devices and waits for their ports file before it chooses the
 * patients. Run and NoLeftovers pass their findings to the shared report, which decides whether a
 * finding fails the test. TearDown lets go of the devices first and then keeps a copy of the
 * folder if it is wanted.
 */
#include "clinicday/tests/day_fixture.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <thread>

namespace clinicday {

void ClinicDay::SetUp() {
    app = InstallProgramFolder(day.path(), Lang());
    if (app.empty()) {
        const std::string log = testkit::ReadBytes(day / "install.log");
        // FAIL returns from SetUp, so no devices are started without a program folder. Only the
        // last 2000 bytes of the log are shown, or all of a shorter one.
        FAIL() << "the install step failed: " << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    }
    devices = std::make_unique<Companion>(std::vector<std::string>{(app / "xr-devices").string(), "--folder",
                                                                    app.string()},
                                          app, day / "devices.log");
    // Polls for at most 100 * 50 ms, about five seconds, and goes on as soon as the file is there.
    for (int i = 0; i < 100 && !fs::exists(app / "ports.ini"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(app / "ports.ini")) << "the simulated devices did not start";
    // An English station keeps its texts in code page 1252: Latin names there.
    patients = {{"Ivanov", "Petr", 1}, {"Shcherbakova", "Yulia", 2}};
    if (Rus()) patients = {{"Иванов", "Пётр", 1}, {"Щербакова", "Юлия", 2}};
}

void ClinicDay::TearDown() {
    devices.reset();
    if (!HasFailure() && !std::getenv("XR_CLINIC_DAY_KEEP")) return;
    const fs::path kept = fs::path(XR_SHOTS_DIR).parent_path() / "days" / Lang();
    // An earlier copy is removed so that its files do not mix with this run's; each language has
    // its own folder.
    fs::remove_all(kept);
    fs::create_directories(kept);
    fs::copy(day.path(), kept, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    std::cerr << "The day's folder is kept in " << kept << "\n";
}

ProgramRun ClinicDay::Run(const std::string& step, ProgramStart start, bool boxesAllowed) {
    const ProgramRun run = RunProgram(app, Lang(), start);
    report.Check(run.scriptEnded && run.failedSteps.empty(), step, "the windows were driven through", run.Summary());
    // Each box is a check of its own with the step in its name, so several boxes are reported one
    // by one.
    if (!boxesAllowed)
        for (const std::string& box : run.unexpectedBoxes)
            report.Check(false, step, step + ": no message box", "\"" + box + "\"");
    std::map<std::string, std::string> faultsOf;  // window: its faults
    // The text before the first colon is the window's name, so several faults of one window become
    // a single failed check with a line for each.
    for (const std::string& f : run.faults) faultsOf[f.substr(0, f.find(':'))] += "\n  " + f;
    for (const auto& [window, faults] : faultsOf) report.Check(false, step, "window " + window + " whole", faults);
    return run;
}

void ClinicDay::NoLeftovers(const std::string& step) {
    // Both the drives and the program folder are searched, and the paths are listed relative to
    // whichever of the two held them.
    std::vector<std::string> left = Leftovers(day / "drives");
    for (const std::string& l : Leftovers(app)) left.push_back(l);
    std::string text;
    for (const std::string& l : left) text += "\n  " + l;
    report.Check(left.empty(), step, "nothing left in temporaries", text);
}

}  // namespace clinicday
