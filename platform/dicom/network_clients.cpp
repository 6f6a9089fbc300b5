/*
 * Runs worklist queries and image stores on detached threads and brings their results back as
 * events on the owner's thread. Both clients start their work through RunAssociation, which shares
 * a ClientLink with the thread: busy keeps a second association from starting, alive tells whether
 * the client still exists. The work gets copies of the settings or sole hold of the data set, so
 * it never reaches into the client. Only the delivery uses the client, and it is guarded by alive.
 */
#include "platform/dicom/network_clients.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <algorithm>
#include <thread>

#include "platform/dicom/cr_file.h"
#include "platform/dicom/worklist_store.h"
#include "platform/sys/paths.h"

namespace platform::dicom {

namespace {

// Runs `work` on a thread of its own and hands its events to the owner while the client
// lives; the thread is never waited for.
void RunAssociation(const std::shared_ptr<ClientLink>& link, PostToOwner post,
                    std::function<std::vector<std::int16_t>()> work,
                    std::function<void(std::int16_t)> deliver) {
    // Set before the thread starts, so a second call made right after this one already finds the
    // client busy.
    link->busy = true;
    std::thread([link, post = std::move(post), work = std::move(work), deliver = std::move(deliver)] {
        const std::vector<std::int16_t> reasons = work();
        // Cleared before the events are posted, so a handler may start the next association from
        // within its own event.
        link->busy = false;
        for (const std::int16_t reason : reasons)
            post([link, deliver, reason] {
                // The deliver function holds a bare pointer to the client, so this check has to
                // run at delivery and not at posting. If the handler of the first event drops the
                // client, the second event is skipped.
                if (link->alive) deliver(reason);
            });
    }).detach();
}

}  // namespace

WorklistClient::WorklistClient(PostToOwner post) : post_(std::move(post)) {}
WorklistClient::~WorklistClient() { link_->alive = false; }

void WorklistClient::SetQueryKey(const std::string& text, std::uint32_t tag) { keys_.emplace_back(tag, text); }

std::int16_t WorklistClient::ConnectAndSend() {
    if (peer.address.empty()) return kWorklistNotConfigured;
    if (link_->busy) return kWorklistBusy;
    const std::string database = platform::ResolvePath(ProgramPath + "\\DICOM.mdb");
    CharacterSet undeclared = CharacterSetFromTerm(UndeclaredCharacterSet);
    if (undeclared == CharacterSet::Ascii) undeclared = CharacterSet::Latin1;  // a set we cannot read
    // Peer and keys are captured by value: the owner may change them, or drop the client, while
    // the query runs.
    auto work = [peer = peer, keys = keys_, database, undeclared]() -> std::vector<std::int16_t> {
        std::vector<std::unique_ptr<DcmDataset>> items;
        const std::int32_t code = FindWorklist(peer, keys, items);
        if (code != kNetOk) return {std::int16_t(code)};
        std::vector<WorklistRow> rows;
        rows.reserve(items.size());
        for (auto& item : items) rows.push_back(WorklistRowFromAnswer(*item, undeclared));
        const std::int32_t added = StoreWorklistRows(database, rows);
        if (added < 0) return {kWorklistStoreFailed};
        // Three rows added give 21 and then 23; an answer that adds none gives 20 and then 23. The
        // failures above send one event and no 23.
        return {added > 0 ? kWorklistNewItems : kWorklistAnswered, kWorklistFinished};
    };
    // A copy of the handler runs, so that the handler may drop this client.
    RunAssociation(link_, post_, std::move(work), [this](std::int16_t reason) {
        if (auto handler = Message) handler(reason);
    });
    return kWorklistSent;
}

StorageClient::StorageClient(PostToOwner post) : post_(std::move(post)) {}
StorageClient::~StorageClient() { link_->alive = false; }

std::int16_t StorageClient::SetClassIOD(std::int16_t kind) {
    if (kind != 0) return kNetNoContext;
    if (peer.address.empty()) return kNetNotConfigured;
    Peer quick = peer;
    // A time-out of 180000 becomes 5000, 3000 stays, and 0 or less becomes 5000. The echo runs on
    // the calling thread, which waits for it.
    quick.timeoutMs = std::min(peer.timeoutMs > 0 ? peer.timeoutMs : 5000, 5000);
    return std::int16_t(EchoPeer(quick, UID_ComputedRadiographyImageStorage));
}

std::int32_t StorageClient::NewDataSet() {
    set_ = std::make_unique<DataSet>();
    return 0;
}

std::int32_t StorageClient::SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t number) {
    if (number != 0) return kNetBadDataSet;
    if (!set_) NewDataSet();
    return set_->SetTagValue(text, tag);
}

std::int32_t StorageClient::SetImageData(const std::uint8_t* pixels, std::int64_t bytes, std::int32_t, std::int32_t,
                                         std::int16_t number) {
    if (number != 0) return kNetBadDataSet;
    if (!set_) NewDataSet();
    return set_->SetImageData(pixels, bytes);
}

std::int32_t StorageClient::Send(std::int16_t number) {
    if (link_->busy) return kWorklistBusy;
    // Moving the set out leaves the client empty, so the next SetTagValue begins a new one. It is
    // a shared pointer because std::function needs a copyable callable. The busy return above
    // comes first and so keeps the set for another try.
    std::shared_ptr<DataSet> set(std::move(set_));
    auto deliver = [this](std::int16_t reason) {
        if (auto handler = Message) handler(reason, "0");
    };
    // A missing set is reported as an event like any other end, so Send still returns 0.
    if (number != 0 || !set || !set->HasPixels()) {
        RunAssociation(link_, post_, [] { return std::vector<std::int16_t>{kStorageNoDataSet}; }, deliver);
        return 0;
    }
    // Completed here, before the thread starts; from then on only the worker uses the set.
    CompleteCrImage(*set, set->Value(0x00100020));
    set->Finish();
    auto work = [peer = peer, set]() -> std::vector<std::int16_t> {
        const std::int32_t code = StoreDataSet(peer, *set->file().getDataset());
        return {code == kNetOk ? std::int16_t(kStorageStored) : std::int16_t(code)};
    };
    RunAssociation(link_, post_, std::move(work), deliver);
    return 0;
}

std::int32_t StorageClient::FreeDataSet(std::int16_t) {
    set_.reset();
    return 0;
}

}  // namespace platform::dicom
