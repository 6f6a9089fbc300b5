// The archive programs: the writer, the viewer, the disc viewer.
#include <string>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"

namespace clinicday {

// The archive writer through its phases.
void ClinicDay::ArchiveWriter() {
    const std::string step4 = "4 the archive writer";
    {
        // The backup is switched on in a fresh installation: the writer offers it first.
        std::vector<std::string> script = {Cmd({"box", "No"})};
        for (const std::string& line : Login("Form_UserArh", "Form_UserArh", 0, "1")) script.push_back(line);
        script.push_back(Cmd({"wait", "Form_Arh"}));
        script.push_back(Cmd({"look", "Form_Arh", "Form_Arh"}));
        script.push_back(Cmd({"click", "Command_Exit"}));
        script.push_back(Cmd({"box", "Yes"}));  // nothing was archived: leave all the same
        Run(step4, {.program = "Stelmo", .script = script});
        NoLeftovers(step4);
    }
}

// The archive viewer on the archived examinations.
void ClinicDay::ArchiveViewer() {
    const std::string step5 = "5 the archive viewer";
    {
        std::vector<std::string> script = Login("Form_UserArhView", "Form_UserArhView", 0, "1");
        // A window that opens collapsed, as the viewer's windows did, must be caught by the check.
        if (Planted("collapsed-window")) script.insert(script.begin() + 1, Cmd({"resize", "Form_UserArhView", "0", "0"}));
        script.push_back(Cmd({"wait", "MDIForm1"}));
        script.push_back(Cmd({"look", "MDIForm1", "MDIForm1"}));
        script.push_back(Cmd({"click", "Toolbar1_Exit"}));
        Run(step5, {.program = "Vornak", .script = script});
        NoLeftovers(step5);
    }
}

// The disc viewer on the discs of the day.
void ClinicDay::DiscViewer() {
    const std::string step7 = "7 the disc viewer";
    {
        const std::vector<std::string> script = {Cmd({"wait", "Form_View"}), Cmd({"look", "Form_View", "Form_View"}),
                                                 Cmd({"click", "Command_Exit"})};
        Run(step7, {.program = "Dovex", .args = {Drive("C").string() + "/MedDisk"}, .script = script}, true);
    }
}

}  // namespace clinicday
