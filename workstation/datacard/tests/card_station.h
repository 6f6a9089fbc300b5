/*
 * Sets up all that a card needs to open without a real station, then opens it as the tests do. The
 * constructor fills a temporary folder and the shared state objects. A test then changes settings
 * or puts a record into the store, and OpenCard builds a form on that same state. What the card
 * stores, shows or writes can be read back from the store, the boxes and the folder. Changes to
 * settings, the language file or the dictionaries belong before OpenCard, because the form loads
 * there.
 */
#pragma once
// One station on a temporary folder for the card's tests: program and work folders, a clock
// that stands still, scripted message boxes, the card's language file with texts that name
// their keys, and the five dictionaries.
#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "testkit/qt_app.h"
#include "testkit/temp_dir.h"
#include "workstation/datacard/datacard_state.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/catalogue_state.h"

namespace datacard_test {

namespace fs = std::filesystem;

inline QApplication& App() { return testkit::QtApp(); }

// The position of a text in the list is the code that records hold: with "!?" first at 0,
// "PNEUMONIA" is 1 and "FRACTURE" 2. Reordering a list changes the codes the tests expect.
inline std::string DictBytes(std::initializer_list<const char*> texts) {
    examstore::DictionaryList list;
    for (const char* t : texts) list.push_back({1, t});
    return examstore::DictionaryToBytes(list, std::int32_t(list.size()), platform::CodePage::Cp1251);
}

// The context keeps the addresses of this object's own clock and boxes, so a copied or moved
// station would still point into the old one. Keep it in place and let it outlive its cards.
class CardStation {
  public:
    CardStation() : clock({2025, 3, 5, 9, 7, 30, 120}) {
        // Qt needs its application object before the first widget is created.
        App();
        fs::path app = dir.path() / "app", work = dir.path() / "work";
        for (const char* sub : {"Error", "Lang", "Temp", "Author"}) fs::create_directories(app / sub);
        for (const char* sub : {"Exams", "SaveExams", "Physdat", "IXO", "RTF", "Dat", "Temp", "UXF"})
            fs::create_directories(work / sub);
        ctx.AppPath = app.string();
        ctx.MainIniPath = (app / "Lumbra.Ini").string();
        ctx.WorkPath = work.string();
        ctx.ErrorText = "Error:  ";
        ctx.AddressText = " Call the service engineer ";
        ctx.RebootText = " Reboot the computer now. ";
        ctx.clock = &clock;
        ctx.messages = &boxes;
        settings.UserMode = 1;
        settings.ConsoleCur = 1;
        settings.ConsoleNum = 1;
        settings.ExamNumberSize = 4;
        settings.NumberArcSave = 1;
        settings.StationCode = "001";
        // Each message text is its key with S for String, so a box showing "S2004" proves that
        // String2004 was looked up.
        std::string lang = "[Mesages]\r\n";
        for (int k = 2001; k <= 2042; ++k)
            lang += "String" + std::to_string(k) + "=S" + std::to_string(k) + "\r\n";
        lang +=
            "[Captions]\r\nCaption2001=No.\r\nCaption2002=Id\r\nCaption2003=Taken\r\nCaption2004=Date\r\n"
            "Caption2005=Time\r\nCaption2007=Not taken\r\n[Global]\r\n";
        // Result texts count from zero: Message2001 is R0 and Message2003 is R2, the text expected
        // for analysis result 2.
        for (int k = 2001; k <= 2006; ++k)
            lang += "Message" + std::to_string(k) + "=R" + std::to_string(k - 2001) + "\r\n";
        testkit::WriteBytes(app / "Lang" / "Form_DataExam.Rus", lang);
        testkit::WriteBytes(work / "Dat" / "diag.dat", DictBytes({"!?", "PNEUMONIA", "FRACTURE"}));
        testkit::WriteBytes(work / "Dat" / "depin.dat", DictBytes({"!?", "CLINIC 1"}));
        testkit::WriteBytes(work / "Dat" / "depout.dat", DictBytes({"!?", "SURGERY"}));
        testkit::WriteBytes(work / "Dat" / "phys.dat", DictBytes({"!?", "Petrov", "Sidorov"}));
        testkit::WriteBytes(work / "Dat" / "lab.dat", DictBytes({"!?", "Ivanova"}));
        // The list has one examination and it is the current one, so a test has to fill both
        // CurrentExam and ExamList[0].
        store.ExamCount = 1;
        store.CurExamIndex = 0;
    }

    fs::path Work() const { return ctx.WorkPath; }
    fs::path ResultFile(const std::string& id) const { return Work() / "Physdat" / (id + ".psd"); }

    // A second call opens a fresh card on the same store and files, which shows what an earlier
    // step left behind. Without devices the card gets a null pointer.
    std::unique_ptr<datacard::Form_DataExam> OpenCard(bool lockedElsewhere = false,
                                                      exposure::ExposureDevices* devices = nullptr) {
        datacard::DataCardEnv env(ctx, settings, store, catalogue, state);
        env.ExamLockedElsewhere = lockedElsewhere;
        env.devices = devices;
        auto card = std::make_unique<datacard::Form_DataExam>(env);
        card->Form_Load();
        return card;
    }

    // Members are destroyed in reverse order, so the folder goes last, after the objects that work
    // with paths inside it.
    testkit::TempDir dir;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
    exposure::CatalogueState catalogue;
    datacard::DataCardState state;
};

}  // namespace datacard_test
