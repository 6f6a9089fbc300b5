#pragma once
// The worklist and storage clients: each holds its peer's settings, runs one association
// at a time on a thread of its own and reports its end as an event through `post`, which
// the owner points at its user-interface thread. Dropping a client never waits for an
// association still running: its event is then simply never delivered.
#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dicom/data_set.h"
#include "platform/dicom/network.h"

namespace platform::dicom {

// Runs a function on the owner's thread, in the order given.
using PostToOwner = std::function<void(std::function<void()>)>;

// What a running association shares with its client: the client's life and its busy mark.
struct ClientLink {
    std::atomic<bool> alive{true};
    std::atomic<bool> busy{false};
};

// The result codes of ConnectAndSend and the event reasons of the worklist client.
enum WorklistCode : std::int16_t {
    kWorklistSent = 0,
    kWorklistNotConfigured = 41,  // no server address: fatal
    kWorklistBusy = 42,           // the last association is still running: transient
    kWorklistAnswered = 20,
    kWorklistNewItems = 21,
    kWorklistStoreFailed = 22,    // the answer could not be stored in the table: fatal
    kWorklistFinished = 23,
};

class WorklistClient {
  public:
    explicit WorklistClient(PostToOwner post);
    ~WorklistClient();
    WorklistClient(const WorklistClient&) = delete;
    WorklistClient& operator=(const WorklistClient&) = delete;

    Peer peer;
    std::string ProgramPath;  // the folder of DICOM.mdb, in the stored form
    // The set an answer's texts are read in when it declares none ([DICOM] WklstCharacterSet).
    std::string UndeclaredCharacterSet = "ISO_IR 100";
    std::function<void(std::int16_t)> Message;

    void SetQueryKey(const std::string& text, std::uint32_t tag);
    // 0: the query went out; its end comes as Message 21 or 20 (or a failure reason 2 … 8),
    // then 23.
    std::int16_t ConnectAndSend();
    void Disconnect() {}

    // The answers stored by the last query, for the log and the tests.
    const std::vector<std::pair<std::uint32_t, std::string>>& Keys() const { return keys_; }

  private:
    PostToOwner post_;
    std::shared_ptr<ClientLink> link_ = std::make_shared<ClientLink>();
    std::vector<std::pair<std::uint32_t, std::string>> keys_;
};

// The storage client's codes: SetClassIOD below 1 ready; Message 20 stored; 2 … 8 failed
// (network.h codes), 25 the data set could not be made.
enum StorageCode : std::int16_t {
    kStorageStored = 20,
    kStorageNoDataSet = 25,
};

class StorageClient final : public DataSetTarget {
  public:
    explicit StorageClient(PostToOwner post);
    ~StorageClient() override;
    StorageClient(const StorageClient&) = delete;
    StorageClient& operator=(const StorageClient&) = delete;

    Peer peer;
    std::function<void(std::int16_t reason, const std::string& number)> Message;

    // Kind 0: a verification with the CR storage context, waiting at most 5 s; 0 when the
    // server answers, else a network.h code (1 when no address is set).
    std::int16_t SetClassIOD(std::int16_t kind);
    std::int32_t NewDataSet();
    std::int32_t SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t number) override;
    std::int32_t SetImageData(const std::uint8_t* pixels, std::int64_t bytes, std::int32_t, std::int32_t,
                              std::int16_t number) override;
    // Starts the C-STORE of the data set; its end comes as Message. 0 started, 42 busy.
    std::int32_t Send(std::int16_t number);
    std::int32_t FreeDataSet(std::int16_t number);
    void Disconnect() {}

    // The data set being filled, for the tests.
    DataSet* Pending() { return set_.get(); }

  private:
    PostToOwner post_;
    std::shared_ptr<ClientLink> link_ = std::make_shared<ClientLink>();
    std::unique_ptr<DataSet> set_;
};

}  // namespace platform::dicom
