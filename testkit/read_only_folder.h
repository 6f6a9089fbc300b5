#pragma once
// A folder that takes no new file and gives none up while the object lives: a read-only bind
// mount of itself where this process may mount (permissions do not stop root), else its
// write permission taken away.
#include <filesystem>

namespace testkit {

class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // False when neither way works here (root without the right to mount).
    bool Made() const { return made_; }

  private:
    std::filesystem::path folder_;
    bool mounted_ = false, made_ = false;
};

}  // namespace testkit
