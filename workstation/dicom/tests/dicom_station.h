/*
 * Gives a test a complete working station built in one constructor call: folders, settings,
 * captions and dictionaries are ready, and files is the object under test. Tests add records with
 * AddExam, change them through Exam, change settings through Set and then call an export. The
 * context, store and catalogue are shared with files, so changes made after construction reach the
 * next export. The image library has one state for the whole process and is reset when a station
 * is built and when it is destroyed, so two stations should not live at the same time.
 */
#pragma once
// The DICOM files of one station on a temporary folder: program and work folders, a clock
// that stands still, message boxes answered from a script, examinations with phantom
// images whose stored window and resolution a test chooses.
#include <filesystem>
#include <string>

#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/ui/message_box.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"
#include "workstation/dicom/dicom_files.h"
#include "workstation/examstore/exam_record.h"

namespace dicom_test {

namespace fs = std::filesystem;

// The context holds pointers to the clock and the message boxes of this very object, so a station
// must not be copied or moved.
struct DicomStation {
    explicit DicomStation(const std::string& lang = "Eng") {
        platform::ixo::ResetIxoLibrary();
        for (const char* sub : {"Error", "Lang"}) fs::create_directories(App() / sub);
        for (const char* sub : {"IXO", "RTF", "Exams", "BMP"}) fs::create_directories(Work() / sub);
        ctx.AppPath = App().string();
        ctx.MainIniPath = (App() / "lumbra.ini").string();
        ctx.WorkPath = Work().string();
        ctx.LangCode = lang;
        ctx.codePage = platform::CodePageForLang(lang);
        ctx.clock = &clock;
        ctx.messages = &boxes;
        testkit::WriteBytes(App() / "dicom.ini", "; one line\r\n");
        // English captions, separate from the catalogue filled below: the tests expect body part
        // CHEST and view FRONTAL from here even though the catalogue's captions are Cyrillic.
        testkit::WriteBytes(Work() / "Exams" / "engorgan.ini",
                            "[Examinations]\r\nExamCaption01=Chest\r\nExamCaption22=Hand\r\n"
                            "[Projection]\r\nProjectionCaption01=Frontal\r\nProjectionCaption02=Lateral\r\n");
        catalogue.ExamCaptions[1] = "Грудная клетка";
        catalogue.ExamCaptions[22] = "Кисть R";
        catalogue.ProjectionCaptions[1] = "Прямая";
        // Codes in a record index these lists. Entry 1 is the one AddExam chooses; entry 0 stays
        // free for "none chosen".
        store.PhysList.resize(3);
        store.PhysList[1].text = "Smith";
        store.PhysCount = 2;
        store.DepInList.resize(3);
        store.DepInList[1].text = "Surgery";
        store.DepInCount = 2;
        store.LabList.resize(3);
        store.LabList[1].text = "Jones";
        store.LabCount = 2;
    }
    ~DicomStation() { platform::ixo::ResetIxoLibrary(); }

    fs::path App() const { return dir / "Lumbra"; }
    fs::path Work() const { return dir / "Work"; }
    std::string Ini() const { return ctx.MainIniPath; }
    // Writes to the main settings file in the code page of the station's language, which the
    // export reads on its next call.
    void Set(const char* section, const char* key, const std::string& value) {
        platform::WriteProfileString(Ini(), section, key, value, ctx.codePage);
    }

    // An examination of 8 March 2025, 14:10, with a phantom image and its stored view values.
    int AddExam(const std::string& id, std::int32_t low = 1000, std::int32_t high = 16000, std::int32_t res = 5400,
                std::uint32_t seed = 1) {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        r.ExamId = id;
        r.imageNumber = "0005";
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
        // With masTenths set, 125 means 12.5 mAs; the dose text uses a decimal comma.
        r.mas = 125;
        r.masTenths = 1;
        r.doseText = "12,5";
        r.xrayDate = "08032025";
        // Hour, minute, second and hundredths: 14:10:07.12.
        r.xrayTime = "14100712";
        r.imageTaken = 1;
        r.physicianCode = 1;
        r.referringCode = 1;
        r.radiographerCode = 1;
        // The new record also becomes the selected one, so the last examination added is what
        // CreateDICOMFile exports.
        const int index = store.ExamCount++;
        store.ExamList[std::size_t(index)] = r;
        store.CurExamIndex = index;
        WriteImage(id, low, high, res, seed);
        return index;
    }
    // Writes the phantom under the examination's id, then opens it to store the window and
    // resolution. Calling it again for the same id replaces the image.
    void WriteImage(const std::string& id, std::int32_t low, std::int32_t high, std::int32_t res, std::uint32_t seed) {
        const fs::path file = Work() / "IXO" / (id + ".ixo");
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(file, platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(seed).pixels,
                                    false, err);
        platform::IxoOpenFile(file.string(), 1);
        platform::IxoSetGravaPrm(low, high, (low + high) / 2, res);
        // Moves the library on to a name that does not exist, so a test that needs the image open
        // must open it itself.
        platform::IxoOpenFile((App() / "none.ixo").string(), 0);
    }
    examstore::ExamRecord& Exam(int index) { return store.ExamList[std::size_t(index)]; }

    testkit::TempDir dir;
    // The time goes into a new Patient ID: image number 0005 with minute 07 and second 42 gives
    // D_00050742.
    platform::ManualClock clock{{2025, 3, 8, 10, 7, 42, 0}};
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    examstore::ExamStore store;
    exposure::ExamCatalogue catalogue;
    // Built from the three members above it, so it has to stay declared after them.
    dicom::DicomFiles files{dicom::DicomEnv(ctx, store, catalogue)};
};

}  // namespace dicom_test
