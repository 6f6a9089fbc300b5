#pragma once
// What the GDT records read of the running workstation: its context and settings, the
// examination book, the catalogue's captions and the analysis-result names in the
// interface language, and the end of the program after a critical message.
#include <functional>
#include <span>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_store.h"

namespace links {

struct GdtStation {
    core::AppContext& ctx;
    const core::StationSettings& settings;
    examstore::ExamStore& store;
    std::span<const std::string> examCaptions;        // by examination number 0 … 99
    std::span<const std::string> projectionCaptions;  // by projection index 0 … 9
    std::span<const std::string> examTypeTexts;       // by analysis result 0 … 5
    std::function<void()> endProgram;

    bool ValidIndex(std::int32_t index) const {
        return index >= 0 && index < store.ExamCount && index < static_cast<std::int32_t>(store.ExamList.size());
    }
    // ErrorText, the code and RebootText with the error icon.
    void Critical(std::string_view code) const;
    // Result records are wanted: an exchange with the practice system or a worklist is set up.
    bool ResultExchangeOn() const {
        return settings.UseRegistrarRequest == 1 && (settings.RequestType == 1 || settings.RequestType == 3);
    }
};

}  // namespace links
