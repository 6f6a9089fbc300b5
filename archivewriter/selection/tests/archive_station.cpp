/*
 * Sets up and clears away the temporary archive station that tests run on. The constructor creates
 * folders, settings, dictionaries and small filler files; AddExam then adds a record together with
 * the image, preview and report named after its id, and TreeOf turns a folder into sorted lines
 * that a test can compare. The image library keeps its open image outside the station, so the
 * constructor, WriteImage and the destructor reset it, and a test has to open the image it needs
 * itself.
 */
#include "archive_station.h"

#include <sys/stat.h>

#include <algorithm>

#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"

namespace selection_test {

ArchiveStation::ArchiveStation(const std::string& lang)
    : drives(platform::DriveMap(dir.path() / "drives")) {
    platform::ixo::ResetIxoLibrary();
    for (const char* sub : {"Error", "Lang", "Temp"}) fs::create_directories(App() / sub);
    for (const char* sub : {"IXO", "RTF", "Exams", "BMP", "Dat", "BibExams"}) fs::create_directories(Work() / sub);
    fs::create_directories(Drive('F'));
    fs::create_directories(Drive('G'));
    ctx.AppPath = App().string();
    ctx.MainIniPath = (App() / "Lumbra.Ini").string();
    ctx.WorkPath = Work().string();
    ctx.BigExamsPath = Work().string();
    ctx.LangCode = lang;
    ctx.codePage = platform::CodePageForLang(lang);
    // The context points at this station's own clock and message boxes, so a copied station would
    // still use those of the first one.
    ctx.clock = &clock;
    ctx.messages = &boxes;
    ctx.ErrorText = "Error - ";
    ctx.AddressText = " Call the service engineer ";
    testkit::WriteBytes(App() / "dicom.ini", "; one line\r\n");
    testkit::WriteBytes(App() / "Lang" / ("Form_Arh." + lang),
                        "[RichTextBox]\r\nText1001=Frame\r\nText1002=:\r\n"
                        "Text1021=image is missing\r\nText1022=image is not copied\r\n"
                        "Text1024=preview rebuilt\r\nText1025=preview not rebuilt\r\n"
                        "Text1026=report is not copied\r\nText1027=report is missing\r\n"
                        "Text1028=preview is not copied\r\n"
                        "[Messages]\r\nString1007=was written on this drive.\r\nString1008=Stop?\r\n"
                        "String1009=Files cannot be copied\r\n"
                        "[Captions]\r\nLabel_Work_C4=Copied\r\nLabel_Work_C12=Finished\r\n");
    testkit::WriteBytes(App() / "IxoView.exe", std::string(3000, 'v'));
    testkit::WriteBytes(Work() / "Dat" / "diag.dat", std::string(24, 'd'));
    testkit::WriteBytes(Work() / "Dat" / "lab.dat", std::string(44, 'l'));
    testkit::WriteBytes(Work() / "Exams" / "engorgan.ini", "[Examinations]\r\nExamCaption01=Chest\r\n");
    testkit::WriteBytes(Work() / "Exams" / "organ.ini", "[Examinations]\r\nExamCaption01=Chest\r\n");
    testkit::WriteBytes(Work() / "Exams" / "C01.ico", std::string(766, 'i'));
    testkit::WriteBytes(Work() / "BibExams" / "bigexams.mdb", std::string(5000, 'm'));
    settings.TempDrive = "F:";
    // Entry 0 stays blank and the count includes it: code 1, which AddExam gives its records,
    // finds the name, and code 2 is already beyond the list.
    dictionaries.ArcPhysList.resize(2);
    dictionaries.ArcPhysList[1].text = "Smith";
    dictionaries.ArcPhysCount = 2;
    dictionaries.ArcLabList.resize(2);
    dictionaries.ArcLabList[1].text = "Jones";
    dictionaries.ArcLabCount = 2;
    dictionaries.ArcDepInList.resize(2);
    dictionaries.ArcDepInList[1].text = "Surgery";
    dictionaries.ArcDepInCount = 2;
    captions.names.ExamCaptions[1] = "Chest";
    captions.names.ProjectionCaptions[1] = "Frontal";
    captions.ResultTexts = {"Not described", "Report", "Normal", "Technical", "Control", "Pathology"};
}

ArchiveStation::~ArchiveStation() {
    platform::ixo::ResetIxoLibrary();
    // Tests take write bits away; the folder must go all the same.
    std::error_code ec;
    // Rights are added to a folder before increment descends into it, so a locked folder can still
    // be entered. Errors go into ec, because an exception leaving a destructor would end the
    // program.
    for (auto it = fs::recursive_directory_iterator(dir.path(), ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
}

// The id needs at least 15 characters, or substr throws; 1002025030814100712 gives the history
// number H-0712. The reference points into the exams vector, so a further AddExam may leave it
// dangling: change a record before adding the next.
examstore::ExamRecord& ArchiveStation::AddExam(const std::string& id, bool full, std::uint32_t seed) {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = id;
    r.imageNumber = "0012";
    r.surname = "Petrov";
    r.firstName = "Ivan";
    r.secondName = "Ilyich";
    r.birthDay = "07";
    r.birthMonth = "03";
    r.birthYear = "1970";
    r.sex = 2;
    r.organNumber = 1;
    r.projectionNumber = 1;
    r.kv = 80;
    r.mas = 125;
    // Marks mas as counted in tenths, so 125 stands for 12.5.
    r.masTenths = 1;
    r.xrayDate = "08032025";
    r.xrayTime = "14100712";
    r.imageTaken = 1;
    r.historyNumber = "H-" + id.substr(15, 4);
    r.physicianCode = 1;
    r.radiographerCode = 1;
    r.referringCode = 1;
    r.medicalAlerts = "Pacemaker";
    r.analysisResult = 2;
    if (full) r.fullMark = "Full";
    WriteImage(id, seed);
    testkit::WriteBytes(Work() / "BMP" / ("m" + id + ".bmp"), std::string(263222, 'b'));
    testkit::WriteBytes(Work() / "RTF" / (id + ".rtf"), "{\\rtf1 report of " + id + "}");
    exams.push_back(r);
    return exams.back();
}

void ArchiveStation::WriteImage(const std::string& id, std::uint32_t seed, std::int32_t low, std::int32_t high,
                                std::size_t headerBytes) {
    std::string header = platform::ixo::NewHeader();
    // The header gets its final length, cut or filled with zeros, before the layout fields are set
    // in it.
    header.resize(headerBytes, '\0');
    platform::ixo::SetLayoutFields(header, false);
    platform::ixo::Error err;
    const fs::path file = ImageOf(id);
    platform::ixo::WriteIxoFile(file, header, platform::ixo::MakeChestPhantom(seed).pixels, false, err);
    platform::IxoOpenFile(file.string(), 1);
    // This call names no file and works on the image the library has open, so the file must be
    // written and opened first. The centre is a whole number: 1000 and 4001 give 2500.
    platform::IxoSetGravaPrm(low, high, (low + high) / 2, 5400);
    platform::ixo::ResetIxoLibrary();
}

// A missing folder gives the same empty list as an empty one, and subfolders without files leave
// no trace. A line reads "Dat/lab.dat 44", with " ro" added when the owner's write bit is off.
std::vector<std::string> TreeOf(const fs::path& root) {
    std::vector<std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        std::string line = fs::relative(e.path(), root).string() + " " + std::to_string(e.file_size());
        if (!(st.st_mode & S_IWUSR)) line += " ro";
        out.push_back(line);
    }
    // Directory iteration has no fixed order, so lists can be compared only after sorting.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace selection_test
