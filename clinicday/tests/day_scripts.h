#pragma once
// Driver scripts for the windows the day passes through again and again.
#include <map>
#include <string>
#include <vector>

#include "clinicday/tests/day_fixture.h"

namespace clinicday {

// The workstation's login and main window: log in with `role` (an entry of the role list) and
// `password`, look at both windows, then `then` before the exit.
std::vector<std::string> WorkstationSession(int role, const std::string& password,
                                            const std::vector<std::string>& then = {});
// The data card of a new examination filled for `p` and saved.
std::vector<std::string> CardFilled(const Patient& p);
// That card, then the X-ray: the simulated camera delivers the image.
std::vector<std::string> ExamOnTheCard(const Patient& p);
// The X-ray of the current examination through the ring buffer: frames grabbed into the
// ring until every slot holds one, then the buffer opened again for viewing and `slot`
// saved as the examination's image.
std::vector<std::string> RingBufferXRay(int slot);
// The data card a request opened, already filled with its patient: the organ picked, saved,
// then the X-ray.
std::vector<std::string> RequestCardAndXRay(int organ);
// A login window of the archive programs and the backup: role `role`, password, OK.
std::vector<std::string> Login(const std::string& window, const std::string& languageFile, int role,
                               const std::string& password);
// The backup tool: log in as the assistant, choose the operation (0 backup, 1 restore from
// the basic backup) and start it; a restore's question is answered Yes.
std::vector<std::string> BackupSession(int operation, bool expectSuccess);
// What changed between two digests of a tree, a line each; empty when nothing did.
std::string Differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after);

}  // namespace clinicday
