// A physician's result file from the share, read by the book and by the data card; a
// file the book takes must hold values in range.
#include <cstdint>
#include <cstdlib>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/datacard/analysis_result_file.h"
#include "workstation/examstore/analysis_result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in = fuzz::AsText(data, size);
    for (platform::CodePage cp : {platform::CodePage::Cp1251, platform::CodePage::Cp1252}) {
        if (auto r = examstore::ParseAnalysisResult(in, cp)) {
            if (r->result > 5 || r->referredToCode < 0 || r->finalDiagCode < 0 || r->physicianCode < 0)
                std::abort();
        }
        if (size >= examstore::kAnalysisResultSize) datacard::AnalysisResultFromBytes(in, cp);
    }
    return 0;
}
