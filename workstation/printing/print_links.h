#pragma once
// What the print setup takes from the main window: the slot picture of the image shown,
// the selected examination, the display values and the texts of the book, and the print
// command that reopens the setup after a change of paper.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workstation/examstore/exam_record.h"
#include "workstation/printing/print_slot_writer.h"

namespace printing {

// A slot picture just made: the 708 × 708 grey pixels (top row first) written to the
// slot's bitmap, and the side of the image region in view pixels divided by 705.
struct SlotPicture {
    double PrintScale = 1.0;
    std::vector<std::uint8_t> buffer;
};

struct PrintLinks {
    // Renders the image shown into the bitmap at `path` (sharpening 0/1, gamma in tenths,
    // 2-up variant 0/1); nothing when no picture could be made.
    std::function<std::optional<SlotPicture>(const std::string& path, int sharpening, int gammaTenths, int twoUp)>
        makeSlotPicture;
    // The examination selected in the book, if any.
    std::function<std::optional<examstore::ExamRecord>()> selectedExam;
    // The texts, captions, units and display values of the moment (picture and scale left out).
    std::function<SlotSource()> slotSource;
    // The main window's print command, which loads the pages and this window again.
    std::function<void()> printCommand;
};

}  // namespace printing
