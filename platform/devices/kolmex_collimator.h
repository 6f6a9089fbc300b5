#pragma once
// The collimator on our line protocol (platform/collimator/kolmex_frame.h). After a reset it
// announces node 1 (SetAnnouncedNode changes that) after a short restart; every other
// command is answered with status 0 and its values are kept for tests.
//
// Faults, one per reset or command: Silence (no announcement, no answer), Nak (status 5),
// BadCrc (an answer with a wrong checksum, which the library drops).
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/collimator/kolmex_frame.h"
#include "platform/devices/pty_device.h"

namespace platform::devices {

struct KolmexField {
    std::uint8_t code = 0;
    std::int16_t heightTimes100 = 0;
    std::int16_t widthTimes100 = 0;
    std::int16_t filter = 0;
};

class KolmexCollimator final : public PtyDevice {
  public:
    static constexpr std::uint8_t kRefusedStatus = 5;

    ~KolmexCollimator() override;

    void SetAnnouncedNode(std::uint8_t node);
    void SetRestartMs(int ms);  // 100 at the start

    int ResetCount() const;
    bool Active() const;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> LastSearch() const;
    std::optional<std::int16_t> Ffd() const;
    std::optional<KolmexField> Field() const;

  protected:
    void OnBytes(std::span<const std::uint8_t> bytes) override;

  private:
    void Reply(std::uint8_t command, std::uint8_t status, Fault fault);

    collimator::KolmexFrameReader reader_;
    std::uint8_t node_ = 1;
    int restartMs_ = 100;
    int resets_ = 0;
    bool active_ = false;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> search_;
    std::optional<std::int16_t> ffd_;
    std::optional<KolmexField> field_;
};

}  // namespace platform::devices
