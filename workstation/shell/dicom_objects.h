#pragma once
// The DICOM worklist, storage and print objects the main window makes at load and releases
// at exit, and the DICOM calls of the load. The DICOM subsystem implements DicomObjects;
// until it is built the shell's placeholder makes plain objects that take their settings,
// and nothing that needs a network peer or the DICOM writer reports success.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dicom {
class StorageClient;
}

namespace shell {

class Form_Main;

// The connection settings the worklist and storage objects share.
struct DicomConnection {
    bool Active = false;
    std::int32_t ServerPort = 0;
    std::string ServerAddress;
    std::string ServerAETitle;
    std::string LocalAETitle;
    std::int32_t LocalPort = 0;
    std::string ProgramPath;
    std::int32_t Timeout = 0;
    virtual ~DicomConnection() = default;
};

struct WorklistObject : DicomConnection {
    std::int32_t TimerPeriod = 0;
    std::vector<std::pair<std::uint32_t, std::string>> QueryKeys;  // tag (group × 65536 + element), text
    virtual void SetQueryKey(const std::string& text, std::uint32_t tag) {
        QueryKeys.emplace_back(tag, text);
    }
    // 0: the query went out and its end comes as Message; 42 … 45: release and make again;
    // any other code: the worklist stays off.
    virtual std::int16_t ConnectAndSend() { return 41; }
    virtual void Disconnect() {}
    // The client's event, on the user-interface thread.
    std::function<void(std::int16_t)> Message;
};

struct StorageObject : DicomConnection {
    // Below 1 when the server accepted the class; 1 here: there is no server to ask.
    virtual std::int16_t SetClassIOD(std::int16_t /*classIndex*/) { return 1; }
    // The data set of the next send (NewDataSet … Send); none without a network.
    virtual dicom::StorageClient* DataSet() { return nullptr; }
    virtual std::int32_t FreeDataSet(std::int16_t /*number*/) { return 0; }
    virtual void Disconnect() {}
    std::function<void(std::int16_t reason, const std::string& number)> Message;
};

struct PrintObject {
    std::string ProgramPath;
    virtual ~PrintObject() = default;
    // The module's own print window; the result is not used.
    virtual std::int32_t ShowPrintDialog() { return 0; }
};

class DicomObjects {
  public:
    virtual ~DicomObjects() = default;

    // A failure to make an object is thrown; the load's handlers catch it.
    virtual std::unique_ptr<WorklistObject> CreateWorklist() = 0;
    virtual std::unique_ptr<StorageObject> CreateStorage() = 0;
    virtual std::unique_ptr<PrintObject> CreatePrintModule() = 0;

    // Below 1 when the test file could not be written.
    virtual std::int32_t CreateTestDICOMFile() = 0;
    // 1 created, -1 failed.
    virtual std::int32_t CreateWorklistDatabase() = 0;
    virtual void CleanWorklistTable() = 0;
    virtual void WklstStartLoopOrConSend() = 0;
    virtual void LoadWorklistGrid() = 0;
    virtual void Timer_DICOM_Timer() = 0;
    virtual void Timer_Wklst_Timer() = 0;

    // The main window whose controls the network calls drive, given at its load.
    virtual void AttachWindow(Form_Main& /*window*/) {}
    virtual void Command_ImageSendToServer_Click() {}
    virtual void DBGrid1_Click() {}
    virtual void DBGrid1_DblClick() {}
    virtual void DBGrid1_HeadClick(std::int16_t /*column*/) {}
    // The rows the worklist grid lists, and its current row (else the first) marked cancelled.
    virtual std::int32_t WorklistGridRowCount() { return 0; }
    virtual void CancelWorklistGridRow() {}
};

}  // namespace shell
