/*
 * Each call looks its number up in the handle table and forwards to the object found there; an
 * unknown number gives 0.
 */
#include "platform/helper/ff_calls.h"

#include "platform/helper/handle_table.h"

namespace platform {

std::int32_t FfRead(int handle, void* buffer, std::int32_t count) {
    auto object = LookupHandle(handle);
    return object ? object->Read(buffer, count) : 0;
}

std::int32_t FfWrite(int handle, const void* buffer, std::int32_t count) {
    auto object = LookupHandle(handle);
    return object ? object->Write(buffer, count) : 0;
}

std::int32_t FfSeekSet(int handle, std::int64_t offset) {
    auto object = LookupHandle(handle);
    return object && object->Seek(offset) ? 1 : 0;
}

std::int32_t FfClose(int& handle) {
    // The number leaves the table before Close runs, so a second close finds nothing.
    auto object = ReleaseHandle(handle);
    return object && object->Close() ? 1 : 0;
}

}  // namespace platform
