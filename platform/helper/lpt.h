#pragma once
// The parallel port's data byte. One byte serves camera power (6 on, 0 off) and the
// collimator pulse, so the simulated register keeps the last value and a history that the
// simulated camera and tests read; a real port is driven through ppdev when a device is named.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// 1 when the byte reached the port; 0 when the port is unavailable or the device write
// failed (the register then keeps its value).
std::int32_t LptWrite(std::uint8_t value);

std::uint8_t LptValue();
// The bytes written, oldest first (the last 4096 are kept).
std::vector<std::uint8_t> LptHistory();
void LptClearHistory();
// Called after every byte that reached the port, on the writing thread; empty to remove.
void LptSetObserver(std::function<void(std::uint8_t)> observer);

// Test switch: an unavailable port refuses every write.
void LptSetAvailable(bool available);
// Sends the bytes also to a ppdev device ("/dev/parport0"); an empty path goes back to
// the register alone. False when the device cannot be opened and claimed.
bool LptUseDevice(std::string_view devicePath);

}  // namespace platform
