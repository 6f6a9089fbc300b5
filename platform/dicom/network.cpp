/*
 * Passes the network calls on to a table of functions that is loaded from a module at run time.
 * The calls go through one template, which fetches the table, quiets the log and calls the chosen
 * entry; without a table the peer counts as unreachable. The worklist query does more: it is built
 * here before the call, and the raw bytes that come back are parsed here into data sets.
 */
#include "platform/dicom/network.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/oflog/oflog.h>

#include <mutex>
#include <utility>

#include "platform/dicom/network_associations.h"
#include "platform/dicom/print_client.h"
#include "platform/dicom/worklist_answer.h"
#include "platform/sys/on_demand_module.h"

namespace platform::dicom {

namespace {

// Without the module no association can be made: the peer is as good as unreachable.
std::int32_t Unreachable(const Peer& peer) {
    return peer.address.empty() ? kNetNotConfigured : kNetNoConnection;
}

}  // namespace

const NetworkAssociations* Associations() {
    // A local static is initialised once, even when several threads arrive together. A failed load
    // is kept as well: the null stays until the program ends.
    static const NetworkAssociations* const associations =
        platform::OpenModuleTable<NetworkAssociations>(kNetworkModuleFile, kNetworkModuleSymbol);
    return associations;
}

void QuietNetworkLog() {
    static std::once_flag once;
    // DCMTK's log set-up is global, so it is done once, however many threads start associations.
    std::call_once(once, [] { OFLog::configure(OFLogger::FATAL_LOG_LEVEL); });
}

namespace {

// One association through the module, DCMTK's log kept quiet.
template <auto call, class... Args>
std::int32_t Through(const Peer& peer, Args&&... args) {
    const NetworkAssociations* net = Associations();
    if (!net) return Unreachable(peer);
    QuietNetworkLog();
    return (net->*call)(peer, std::forward<Args>(args)...);
}

}  // namespace

std::int32_t EchoPeer(const Peer& peer, const std::string& sopClass) {
    return Through<&NetworkAssociations::echo>(peer, sopClass);
}

std::int32_t StoreDataSet(const Peer& peer, DcmDataset& set) {
    return Through<&NetworkAssociations::store>(peer, set);
}

std::int32_t FindWorklist(const Peer& peer, const std::vector<std::pair<std::uint32_t, std::string>>& keys,
                          std::vector<std::unique_ptr<DcmDataset>>& items) {
    // Cleared first, so that a failure leaves no items of an earlier query behind.
    items.clear();
    const std::unique_ptr<DcmDataset> query = WorklistQuery(keys);
    if (!query) return kNetBadDataSet;
    std::vector<std::string> answers;
    bool explicitVr = true;
    const std::int32_t code = Through<&NetworkAssociations::findWorklist>(peer, *query, answers, explicitVr);
    if (code != kNetOk) return code;
    for (const std::string& bytes : answers) {
        auto item = std::make_unique<DcmDataset>();
        // One unreadable answer drops the whole result, including the items already parsed, so the
        // caller gets either the full list or none.
        if (!AnswerFromBytes(bytes, *item, explicitVr)) {
            items.clear();
            return kNetBadAnswer;
        }
        items.push_back(std::move(item));
    }
    return kNetOk;
}

std::int32_t PrintFilm(const Peer& printer, const FilmSettings& film, const std::vector<FilmImage>& images) {
    return Through<&NetworkAssociations::printFilm>(printer, film, images);
}

}  // namespace platform::dicom
