#pragma once
// One image read into memory on threads of its own while the program works on another, so
// that opening it next only has to take what was read: its pixels, its header and the block
// means of its views, as an opening takes them. Two readers share its bands, so that the
// band helpers (ixo_team.h) stay with the program's renders; an opening that comes for the
// image before it is read reads the rest with them and its helpers.
//
// What was read is only as good as the file's stamp (platform/sys/file_stamp.h): the one
// who takes it compares the stamp with the file as it is then. A file whose times had not
// settled before its read (a change during it might not show in them) is read, but gets no
// stamp.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"

namespace platform::ixo {

class ImageReadAhead {
  public:
    struct Image {
        std::filesystem::path file;
        IxoImage image;
        ViewMeans means;
        // Set only when the file was read whole and its stamp held from the first byte to the
        // last.
        std::optional<FileStamp> stamp;
    };

    ImageReadAhead();
    ~ImageReadAhead();
    ImageReadAhead(const ImageReadAhead&) = delete;
    ImageReadAhead& operator=(const ImageReadAhead&) = delete;

    // Starts reading `file` into `pixels`, whose storage it takes, and asks the system for
    // the bytes of `then` (empty: none), the file expected after it, meanwhile. False,
    // the storage left with the caller, while a read is held or in a forked process.
    bool Start(std::filesystem::path file, std::filesystem::path then, std::vector<std::uint16_t>& pixels);
    // The file of the read started and not yet taken, or null.
    const std::filesystem::path* Reading() const;
    // Finishes that read with the caller's threads, or cuts it short with `stop` (it then
    // has no stamp), and hands it over until the next Start, the pixel storage with it;
    // null when there is none.
    Image* Take(bool stop);

  private:
    struct Reader;  // the threads and what they share with the caller
    bool Forked() const;

    std::unique_ptr<Reader> reader_;  // made at the first read
    bool held_ = false;               // a read was started and not taken
    unsigned forks_ = 0;              // forks this process had seen when the reader was made
};

}  // namespace platform::ixo
