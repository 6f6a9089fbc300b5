/*
 * Turns the window passages the day repeats into ordered lists of driver commands, which
 * RunProgram writes one to a line into a script file. Longer passages grow from shorter ones: the
 * filled card becomes an examination, the plain login a backup session. Order is the whole
 * contract, since each wait, click and box answer relies on the state the commands before it left.
 * The comparison of digests at the end stands apart and builds no script.
 */
#include "clinicday/tests/day_scripts.h"

namespace clinicday {

// The commands in `then` go between the look at the main window and the click on Command_Exit, so
// they must leave the main window able to take that click. With an empty `then` the session is
// twelve commands long.
std::vector<std::string> WorkstationSession(int role, const std::string& password,
                                            const std::vector<std::string>& then) {
    std::vector<std::string> s = {
        Cmd({"wait", "Form_User"}),
        Cmd({"look", "Form_User", "Form_User"}),
        Cmd({"pick", "Combo_User", std::to_string(role)}),
        Cmd({"set", "Text_Password", password}),
        Cmd({"click", "Form_User/Command_OK"}),
        // The data to work on: today's.
        Cmd({"wait", "Form_Archive"}),
        Cmd({"look", "Form_Archive", "Form_Archive"}),
        Cmd({"click", "Form_Archive/Option_CurData"}),
        Cmd({"click", "Form_Archive/Command_OK"}),
        Cmd({"wait", "Form_Main"}),
        Cmd({"look", "Form_Main", "Form_Main"}),
    };
    s.insert(s.end(), then.begin(), then.end());
    s.push_back(Cmd({"click", "Command_Exit"}));
    return s;
}

// Ending on `gone` keeps whatever a caller appends behind the closing of the card.
std::vector<std::string> CardFilled(const Patient& p) {
    return {Cmd({"wait", "Form_DataExam"}),
            Cmd({"look", "Form_DataExam", "Form_DataExam"}),
            Cmd({"set", "Form_DataExam/Text_SurName", p.surname}),
            Cmd({"set", "Form_DataExam/Text_Name", p.name}),
            Cmd({"pick", "Form_DataExam/Combo_ObjExam", std::to_string(p.organ)}),
            Cmd({"click", "Form_DataExam/Command_OK"}),
            Cmd({"gone", "Form_DataExam"})};
}

std::vector<std::string> ExamOnTheCard(const Patient& p) {
    std::vector<std::string> s = CardFilled(p);
    for (const std::string& line : {Cmd({"click", "Command_XRay"}), Cmd({"pause", "1500"}), Cmd({"gone", "Form_Capture"})})
        s.push_back(line);
    return s;
}

// Check_UseBuffer is clicked once in each pass, on for grabbing and off again for viewing, so the
// script counts on the box being clear at the start and leaves it clear.
std::vector<std::string> RingBufferXRay(int slot) {
    return {// Grabbing into the ring: the X-ray button opens the buffer window instead of the wait.
            Cmd({"click", "Check_UseBuffer"}), Cmd({"click", "Command_XRay"}), Cmd({"wait", "Form_RingBuffer"}),
            // The day's camera delivers at once: a frame at every tick of the grab loop, the
            // whole ring within two seconds.
            Cmd({"pause", "3000"}), Cmd({"click", "Form_RingBuffer/Cmd_XRayOff"}),
            Cmd({"click", "Form_RingBuffer/Command_Close"}), Cmd({"gone", "Form_RingBuffer"}),
            // Looking through the grabbed frames and taking one for the examination.
            Cmd({"click", "Check_UseBuffer"}), Cmd({"click", "Command_ShowBuffer"}), Cmd({"wait", "Form_RingBuffer"}),
            Cmd({"row", "Form_RingBuffer/List_Image", std::to_string(slot)}),
            Cmd({"look", "Form_RingBuffer", "Form_RingBuffer"}), Cmd({"click", "Form_RingBuffer/Cmd_Save"}),
            Cmd({"pause", "1000"}), Cmd({"click", "Form_RingBuffer/Command_Close"}), Cmd({"gone", "Form_RingBuffer"})};
}

// Surname and name are left alone, so the card is saved with what the request put there; an empty
// card needs ExamOnTheCard.
std::vector<std::string> RequestCardAndXRay(int organ) {
    return {Cmd({"wait", "Form_DataExam"}),
            Cmd({"pick", "Form_DataExam/Combo_ObjExam", std::to_string(organ)}),
            Cmd({"click", "Form_DataExam/Command_OK"}),
            Cmd({"gone", "Form_DataExam"}),
            Cmd({"click", "Command_XRay"}),
            Cmd({"pause", "1500"}),
            Cmd({"gone", "Form_Capture"})};
}

// Ends on the OK click without waiting; the caller adds the wait for the window that follows.
std::vector<std::string> Login(const std::string& window, const std::string& languageFile, int role,
                               const std::string& password) {
    return {Cmd({"wait", window}), Cmd({"look", window, languageFile}),
            Cmd({"pick", "Combo_User", std::to_string(role)}), Cmd({"set", "Text_Password", password}),
            Cmd({"click", "Command_OK"})};
}

std::vector<std::string> BackupSession(int operation, bool expectSuccess) {
    std::vector<std::string> s = Login("Form_User", "Form_User", 1, "1");
    for (const std::string& line :
         {Cmd({"wait", "Form1"}), Cmd({"look", "Form1", "Backup"}), Cmd({"click", "Option1#" + std::to_string(operation)}),
          Cmd({"click", "Command2"}), Cmd({"wait", "Form_Backup"}), Cmd({"look", "Form_Backup", "Backup"}),
          Cmd({"click", "Command_Begin"})})
        s.push_back(line);
    // The question is answered before the result's box: a successful restore ends in Yes, then Ok,
    // a successful backup in Ok alone.
    if (operation == 1) s.push_back(Cmd({"box", "Yes"}));
    if (expectSuccess) s.push_back(Cmd({"box", "Ok"}));
    return s;
}

// The first pass finds files gone or changed, the second those that are new, so a renamed file
// shows twice. From {a:1, b:2} to {b:3, c:4} the result is "gone: a", "changed: b (2 -> 3)", "new:
// c". Each entry begins with a line break, ready to follow a message's heading.
std::string Differences(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [file, digest] : before) {
        const auto it = after.find(file);
        if (it == after.end()) out += "\n  gone: " + file;
        else if (it->second != digest) out += "\n  changed: " + file + " (" + digest + " -> " + it->second + ")";
    }
    for (const auto& [file, digest] : after)
        if (!before.count(file)) out += "\n  new: " + file;
    return out;
}

}  // namespace clinicday
