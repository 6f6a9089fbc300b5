// Seeds of the burning tool's answers as the tool writes them, an answer in a station's code
// page, and the installed request template (the target reads the template as an answer too).
#include "fuzz/seeds/seed_writers.h"
#include "tools/pyrel/answers.h"

namespace fuzz_seeds {

namespace {

// The target takes a root folder from the front (ending at a backslash and one byte) and the
// code page from the last byte.
std::string Framed(const std::string& answer) { return "F:\\\n" + answer + "\x01"; }

}  // namespace

void WriteBurnAnswerSeeds(Seeds& seeds) {
    seeds.Add("burn_answer", "media_blank.xml", Framed(pyrel::MediaInfoXml({0, "Yes", "", "", ""})));
    seeds.Add("burn_answer", "media_written.xml", Framed(pyrel::MediaInfoXml({0, "No", "1", "1", "written disc"})));
    seeds.Add("burn_answer", "progress_tracks.xml",
              Framed(pyrel::WriteMediaXml({0, "Writing", "Writing tracks", pyrel::PercentState(45)})));
    seeds.Add("burn_answer", "progress_finished.xml",
              Framed(pyrel::WriteMediaXml({0, "Written", "Writing Lead-out", "Process finished"})));
    seeds.Add("burn_answer", "progress_error.xml",
              Framed(pyrel::WriteMediaXml({-4, "the image could not be written: \"x\" & <y>", "Error", "Process finished"})));
    seeds.Add("burn_answer", "verify_failed.xml", Framed(pyrel::VerifyXml({0, "Verification failed"})));
    seeds.Add("burn_answer", "verify_cp1251.xml",
              Framed("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Verify Result=\" 0 \" "
                     "Message=\"\xCF\xF0\xEE\xE2\xE5\xF0\xEA\xE0\"/>\r\n"));
    seeds.AddFile("burn_answer", "template.xml", seeds.source / "archivewriter/app/program_folder/WriteRqTemp.xml");
}

}  // namespace fuzz_seeds
