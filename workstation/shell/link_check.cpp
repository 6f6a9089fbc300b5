/*
 * Tests links for emptiness and reports the unset ones by name, so that assembly can stop with the
 * whole list instead of at the first gap. Each check builds a temporary Missing, passes it members
 * one after another and takes the collected names out at the end. UnconnectedServices also takes
 * in the XRayLinks check once a book exists; the other overloads stand alone and their results can
 * go to RequireConnected directly. RequireConnected throws when its list has entries and otherwise
 * returns without effect.
 */
#include "workstation/shell/link_check.h"

#include <cstddef>
#include <functional>

#include "workstation/shell/workstation.h"

namespace shell {

namespace {

// Collects the names of links that test false, in the order they are asked about. It is meant for
// one chained expression: construct, Need for each member, then Names once at the end.
class Missing {
  public:
    explicit Missing(const char* prefix) : prefix_(prefix) {}
    // A template because the links differ in type: std::function members and pointers both answer
    // operator!, which is all a member must offer. Returning the object itself is what allows the
    // chain.
    template <class T>
    Missing& Need(const char* member, const T& link) {
        if (!link) names_.push_back(std::string(prefix_) + "::" + member);
        return *this;
    }
    // Moves the list out, so the collector is spent afterwards. The result is a value of its own,
    // which lets the range-for loops below walk it although the temporary Missing has already
    // gone.
    std::vector<std::string> Names() { return std::move(names_); }

  private:
    // Held as a bare pointer, so the text must outlive the object; the string literals passed
    // below do.
    const char* prefix_;
    std::vector<std::string> names_;
};

// Takes the reported name and the tested member from one word, so the two cannot drift apart. It
// expects the structure under test to be called l in the calling function: NEED(playSound) becomes
// Need("playSound", l.playSound).
#define NEED(m) Need(#m, l.m)

// The link structures hold nothing but links, so their size counts their members: a member
// added to one of them stops the build here until it is added to its check below.
template <class Links>
constexpr std::size_t LinkCount = sizeof(Links) / sizeof(std::function<void()>);
// With function objects of 32 bytes, 41 members take 1312 bytes and 1312 / 32 gives 41. The
// division drops a remainder, so the count holds just for structures made up of std::function
// members. When a member is added, change the number here together with the list in the matching
// check.
static_assert(LinkCount<acquisition::XRayLinks> == 40 + 1, "a new XRayLinks member needs its check (+1: runModal)");
static_assert(LinkCount<display::DisplayNeighbours> == 17, "a new DisplayNeighbours member needs its check");
static_assert(LinkCount<datacard::NewExamHooks> == 9 + 1, "a new NewExamHooks member needs its check (+1: writeTest)");

}  // namespace

// The result keeps the order of the checks: the workstation's own services, the exposure devices,
// then the book's links and the XRayLinks. An empty result means that everything tested was set.
std::vector<std::string> UnconnectedServices(const Workstation& ws) {
    std::vector<std::string> names = Missing("Workstation")
                                         .Need("examList", ws.examList)
                                         .Need("exposure", ws.exposure)
                                         .Need("acquisition", ws.acquisition)
                                         .Need("display", ws.display)
                                         .Need("report", ws.report)
                                         .Need("dicom", ws.dicom)
                                         .Need("requestLinks", ws.requestLinks)
                                         .Need("messageLinks", ws.messageLinks)
                                         .Need("legacyStore", ws.legacyStore)
                                         .Need("endProgram", ws.endProgram)
                                         .Names();
    // Named l because NEED reads its members from a variable of that name.
    const exposure::ExposureDevices& l = ws.devices;
    for (std::string& n : Missing("ExposureDevices").NEED(GrabSetDAC).NEED(CollimatorReady).NEED(onBlindsMoved).NEED(onDoseShown).Names())
        names.push_back(std::move(n));
    // Without a book neither the ExamBook links nor ws.xrayLinks are looked at, so an empty result
    // then says nothing about them. Call it after the book is made if those are to be covered.
    if (const exambook::ExamBook* book = ws.book.get()) {
        for (std::string& n : Missing("ExamBook")
                                  .Need("display", book->display)
                                  .Need("report", book->report)
                                  .Need("links", book->links)
                                  .Need("window", book->window)
                                  .Need("dataCard", book->dataCard)
                                  .Names())
            names.push_back(std::move(n));
        for (std::string& n : UnconnectedLinks(ws.xrayLinks)) names.push_back(std::move(n));
    }
    return names;
}

// The 40 entries here are the 40 of the size assertion above. An empty runModal is accepted and
// does not appear in the result.
std::vector<std::string> UnconnectedLinks(const acquisition::XRayLinks& l) {
    // runModal is a test's hand on the road's modal windows, not a link.
    return Missing("XRayLinks")
        .NEED(setPointer)
        .NEED(setXRayButtonPointer)
        .NEED(enableXRayButton)
        .NEED(xrayButtonPicture)
        .NEED(useBuffer)
        .NEED(stopMessageTimer)
        .NEED(startMessageTimer)
        .NEED(setExposureLabels)
        .NEED(setStatusPanel6)
        .NEED(playSound)
        .NEED(showRingBuffer)
        .NEED(endProgram)
        .NEED(hasSelectedRow)
        .NEED(selectedExamId)
        .NEED(selectedTimeColumn)
        .NEED(setSelectedTimeColumn)
        .NEED(setSelectedDoseColumn)
        .NEED(selectedItemText)
        .NEED(Command_AddString_Click)
        .NEED(fmain_PatientDataCheck)
        .NEED(ИзменитьДанныеСнимковСнимокСделан)
        .NEED(removeWaitingRow)
        .NEED(RefreshPreview)
        .NEED(ОбновитьЗапросы)
        .NEED(ПослатьСообщениеВрачу)
        .NEED(addThumbnail)
        .NEED(Picture_Main_Paint)
        .NEED(holdMainPicture)
        .NEED(releaseMainPicture)
        .NEED(ПодсчитатьОтобразитьОбъемДанныхВесь)
        .NEED(УстановитьНачальныеДанныеВыводаКартинки)
        .NEED(СохранитьШторки)
        .NEED(ОткрытьРастр1024)
        .NEED(ОтсечьВоздухАвтоматически)
        .NEED(ПереоткрытьIXO)
        .NEED(НарисоватьТонкуюГистограмму)
        .NEED(УстановитьЛифтГамма)
        .NEED(УстановитьНегатив)
        .NEED(УстановитьHF)
        .NEED(RunWaveletDenoise)
        .Names();
}

// All 17 counted members are tested, with no exemption. If StorageReady alone is empty, the result
// is the single name "DisplayNeighbours::StorageReady".
std::vector<std::string> UnconnectedLinks(const display::DisplayNeighbours& l) {
    return Missing("DisplayNeighbours")
        .NEED(CurImagePath)
        .NEED(ExamLockedByOther)
        .NEED(ExamBookShown)
        .NEED(RefreshPreview)
        .NEED(ImageOrOrganRotation)
        .NEED(OrganGammaDefault)
        .NEED(OrganNegativeDefault)
        .NEED(OrganHfDefault)
        .NEED(OrganConvolutionParams)
        .NEED(ВыключитьЛупу)
        .NEED(ГруппуРентгенометрияДеАктивировать)
        .NEED(ГруппыРентгенометрииДеАктивировать)
        .NEED(ГруппуРентгенометрияВИсходноеСостояние)
        .NEED(FrameOvLupEnabled)
        .NEED(FrameServiseEnabled)
        .NEED(FrameXRayMessEnabled)
        .NEED(StorageReady)
        .Names();
}

std::vector<std::string> UnconnectedLinks(const datacard::NewExamHooks& l) {
    // writeTest is a test's hand on the disk check, not a link.
    return Missing("NewExamHooks")
        .NEED(disableExposureButtons)
        .NEED(enableRenumberMenu)
        .NEED(insertRow)
        .NEED(createReport)
        .NEED(selectRow)
        .NEED(openCard)
        .NEED(showToolTab)
        .NEED(refreshList)
        .NEED(endProgram)
        .Names();
}

// The size assertions above cover the other three structures, so a member added to DataCardEnv is
// checked once it is named here; the build does not ask for it.
std::vector<std::string> UnconnectedLinks(const datacard::DataCardEnv& l) {
    return Missing("DataCardEnv")
        .NEED(ИзменитьДанныеПослеРедактирования)
        .NEED(ОбновитьЗапросы)
        .NEED(Commn_SendToAPRIS_Click)
        .NEED(SetRequestTimer)
        .NEED(FindExamByListNumber)
        .NEED(ShowForm_ArhDataMDB_UXF)
        .NEED(PopupMenu_Labels)
        .NEED(CreateDICOMFile)
        .Names();
}

namespace {

// Puts a space before each name, so one missing link ends the text with "links:
// XRayLinks::playSound".
std::string Message(const std::vector<std::string>& names) {
    std::string text = "the main window is assembled with unconnected links:";
    for (const std::string& n : names) text += " " + n;
    return text;
}

}  // namespace

// The base class keeps its own copy of the text for what(), and names keeps the list, so a handler
// can go through the links without taking the message apart.
UnconnectedLinkError::UnconnectedLinkError(const std::vector<std::string>& missing)
    : std::logic_error(Message(missing)), names(missing) {}

void RequireConnected(const std::vector<std::string>& missing) {
    if (!missing.empty()) throw UnconnectedLinkError(missing);
}

}  // namespace shell
