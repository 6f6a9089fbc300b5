#pragma once
// The DICOM file writer's step log <AppPath>\Error\dicom.log: one section per call, named
// after its start ("yyyy.MM.dd HH:mm:ss"), one key per step with the step's result; the
// file is deleted first, so it tells of the last call only.
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/sys/clock.h"

namespace dicom {

class DicomStepLog {
  public:
    DicomStepLog(const core::AppContext& ctx, const platform::LocalTime& start);
    void Restart();
    void Write(std::string_view key, std::string_view value);
    void Write(std::string_view key, std::int64_t value) { Write(key, std::to_string(value)); }

  private:
    const core::AppContext& ctx_;
    std::string path_;
    std::string section_;
};

}  // namespace dicom
