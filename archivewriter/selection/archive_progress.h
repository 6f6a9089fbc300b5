#pragma once
// The signs of work that the index and database procedures give in the archive writer's
// window: its progress bar and the hourglass pointer.
namespace selection {

class ArchiveProgress {
public:
    virtual ~ArchiveProgress() = default;
    virtual void SetMaximum(int max) = 0;
    virtual void SetValue(int value) = 0;
    virtual void SetBusy(bool busy) = 0;
};

// For callers without a window (the repair from a test, the benchmarks).
class NoProgress final : public ArchiveProgress {
public:
    void SetMaximum(int) override {}
    void SetValue(int) override {}
    void SetBusy(bool) override {}
};

}  // namespace selection
