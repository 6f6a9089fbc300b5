#pragma once
// The 16 slots of the ring buffer in <program folder>\RingBuffer: "b00" … "b15", each an
// image b<NN>.ixo and its 256 × 256 thumbnail b<NN>.bmp. They outlast the window and the
// program run; only the window's "Clear Buffer" deletes them. Also the values the window
// reads from the settings when it grabs.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace acquisition {

inline constexpr int kRingSlots = 16;

std::string RingSlotName(int slot);  // "b" + two digits
// True for "b00" … "b15" only: the name becomes a path.
bool IsRingSlotName(std::string_view name);
std::string RingSlotImagePath(const core::AppContext& ctx, std::string_view name);
std::string RingSlotBitmapPath(const core::AppContext& ctx, std::string_view name);
// The slot a new frame goes into: the one after the selected, 15 followed by 0.
int NextRingSlot(int selected);

// [MAIN] TimeLimitRingBuffer limited to 1 … 30 (default 15).
std::int32_t RingGrabTimeLimit(const core::AppContext& ctx);
// Rotate + 2 FlipHor + 4 MakeDistortion (at most 1) + 8 ClustersElimination + 16 Rotate90
// + 32 Rotate270 + 64, each of [Preprocessing] read with write-back, default 0.
std::int32_t RingGrabPreProcFlags(const core::AppContext& ctx);

// A slider's tooltip: the value rounded half to even, then "%".
std::string PercentTip(double value);

}  // namespace acquisition
