#pragma once
// The result files of one fill of the book. One listing of Physdat, taken when the fill
// begins, answers every row, so files other stations write meanwhile are found by the next
// fill. A few threads read the files while the rows are built and painted, from the end of
// the book, where the rows shown first are; a row that needs its file before a thread took it
// reads it itself. Each file is read once and lands at its record's index, so a row shows
// what reading row by row at the fill gives.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/app_context.h"
#include "platform/sys/folder_listing.h"
#include "workstation/examstore/analysis_result.h"
#include "workstation/examstore/exam_store.h"

namespace exambook {

// What a result file said.
struct ResultFile {
    enum class State : std::uint8_t { None, ReadFailed, Read } state = State::None;
    std::optional<examstore::AnalysisResult> result;  // when Read: nothing for a damaged file
};

// The record's result file, looked up in `present` when given, else by its path; an exam
// with an identifier that names no file has none.
ResultFile ReadResultFile(const core::AppContext& ctx, const std::string& examId,
                          const platform::FolderListing* present);

class FillResults : public std::enable_shared_from_this<FillResults> {
  public:
    // The records of the fill as the store holds them at its first row.
    FillResults(const core::AppContext& ctx, const examstore::ExamStore& store);
    // Stops the reading: a book cleared before its files were all read needs no more.
    ~FillResults();
    FillResults(const FillResults&) = delete;
    FillResults& operator=(const FillResults&) = delete;

    // True when record i has the identifier it had when the fill began, so its file is read
    // under that name; a record repaired or renumbered since must be read again.
    bool Holds(std::int32_t i, std::string_view examId) const;
    // Record i's file (Holds) is wanted before the others: the threads take it next.
    void ReadSoon(std::int32_t i);
    // The file of record i (Holds), waiting for the thread that reads it or reading it now.
    const ResultFile& Of(std::int32_t i);
    // The fill's listing of Physdat, once it is taken.
    const platform::FolderListing& Listing();

    // Called on the user-interface thread, with the section's code, when a row taking its
    // file in after it was built found the file unreadable, so the failure is still reported.
    std::function<void(std::int32_t code)> lateFailure;

  private:
    enum : std::uint8_t { kWaiting, kTaken, kDone };
    bool Take(std::size_t i);
    void List();
    void Read();

    platform::CodePage codePage_;
    std::string folder_;
    platform::FolderListing listing_;
    std::atomic<bool> listingTaken_{false}, listed_{false};
    // The identifier each file is read under, all in one block: copied at every fill.
    std::string ids_;
    std::vector<std::uint32_t> idEnds_;
    std::vector<ResultFile> files_;
    std::unique_ptr<std::atomic<std::uint8_t>[]> states_;
    std::atomic<std::ptrdiff_t> unclaimed_{0};  // the rows below this are not yet handed to a thread
    // Rows wanted first, added by the fill's thread alone and taken by the readers in order.
    std::vector<std::int32_t> soon_;
    std::atomic<std::size_t> soonAdded_{0}, soonTaken_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

}  // namespace exambook
