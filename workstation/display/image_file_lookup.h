#pragma once
// The selected exam's image file, looked up at most once while the exam is opened: the
// opening asks about it several times, and each lookup of a name that is not there lists
// the whole IXO folder, thousands of files at a clinic. Made for one opening and dropped
// with it, since another station may write the file at any time.
#include <filesystem>
#include <string>

namespace display {

class ImageFileLookup {
  public:
    explicit ImageFileLookup(std::string stored) : stored_(std::move(stored)) {}

    // The path as the exam names it (stored form).
    const std::string& Stored() const { return stored_; }
    // The local path, spelt as on disk when the file is there.
    const std::filesystem::path& Local();
    // Whether anything stood under that name, in any letter case, at the lookup.
    bool Present();

  private:
    void LookUp();

    std::string stored_;
    std::filesystem::path local_;
    bool present_ = false;
    bool looked_ = false;
};

}  // namespace display
