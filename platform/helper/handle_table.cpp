#include "platform/helper/handle_table.h"

#include <climits>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// One table per process, like the system's handle space it stands in for. The lock is
// held only for lookups, never across a transfer: a serial read may wait for a time-out.
struct HandleTable {
    std::mutex mutex;
    std::unordered_map<int, std::shared_ptr<HelperHandle>> live;
    int last = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

int RegisterHandle(std::shared_ptr<HelperHandle> object) {
    if (!object) return kInvalidHandle;
    HandleTable& t = Table();
    std::lock_guard lock(t.mutex);
    if (t.last == INT_MAX) return kInvalidHandle;
    const int h = ++t.last;
    t.live.emplace(h, std::move(object));
    return h;
}

std::shared_ptr<HelperHandle> LookupHandle(int handle) {
    HandleTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.live.find(handle);
    return it == t.live.end() ? nullptr : it->second;
}

std::shared_ptr<HelperHandle> ReleaseHandle(int handle) {
    HandleTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.live.find(handle);
    if (it == t.live.end()) return nullptr;
    std::shared_ptr<HelperHandle> object = std::move(it->second);
    t.live.erase(it);
    return object;
}

}  // namespace platform
