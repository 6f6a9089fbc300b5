#pragma once
// What the scenario checks after each step, and how a failed check is told: loudly, with
// the step and what differed. A check that fails because of a fault another change is
// mending right now is listed in kKnownOpenFaults: it is reported as loudly but does not
// fail the run until its mend lands and the entry goes.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace clinicday {

namespace fs = std::filesystem;

struct KnownOpenFault {
    const char* check;  // the check's name as the scenario gives it
    const char* fault;  // the open fault's short title
    const char* step = nullptr;  // only at this step (a check every step makes); nullptr: at any
};
extern const std::vector<KnownOpenFault> kKnownOpenFaults;

// Faults planted on purpose (XR_CLINIC_DAY_PLANT, comma-separated): "backup-full" (the first
// backup's target takes no file over 1 MB, and a report has grown to 3 MB), "collapsed-window"
// (the archive viewer's report window is shrunk to 0 x 0 before it is checked), "short-disc"
// (the station's disc size cut so that the second described examination does not fit).
bool Planted(const std::string& fault);

class DayReport {
  public:
    // A failed check fails the test naming the step, unless it is a known open fault.
    void Check(bool ok, const std::string& step, const std::string& check, const std::string& detail);
    // Each known open fault that did not show in this run, so its entry can go.
    std::vector<std::string> KnownFaultsNotSeen() const;

  private:
    std::set<std::string> seen_;
    std::set<std::string> checked_;
};

// --- independent readers of the files -------------------------------------------------

// Every regular file under `root`, relative to it, with its size and content hash.
std::map<std::string, std::string> TreeDigest(const fs::path& root);
// Files or folders under `root` whose name says they are temporary or half-done work.
std::vector<std::string> Leftovers(const fs::path& root);
// The record count of an examination list file, -1 when its size breaks the list's rule.
long ExamListCount(const fs::path& listFile);
// Each record's examination number and surname, as the list file holds them.
struct ListRecord {
    std::string examId;
    std::string surname;  // UTF-8
    std::string name;     // UTF-8
    long kv = 0;
    double mas = 0;  // in mAs, also when the record keeps tenths
    std::string xrayDate;  // DDMMYYYY
    int analysisResult = 0;  // 0: not described
    std::string additionalData;  // UTF-8
};
std::vector<ListRecord> ExamListRecords(const fs::path& listFile, const std::string& lang);

// What one reader found of an examination's patient and exposure; what its file does not
// carry stays empty.
struct ExamSeen {
    std::optional<std::string> surname, name;  // UTF-8
    std::optional<long> kv;
    std::optional<double> mas;
};
// How `seen` differs from the book's record, a line each ("  PatientName …"), "" when it does
// not: names without regard to letter case (the export and the report keep them in capitals),
// kV whole, mAs to its tenth. `where` names the file's field in each line.
std::string DiffersFromBook(const ExamSeen& seen, const ListRecord& book, const std::string& where);

}  // namespace clinicday
