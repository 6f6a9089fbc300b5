/*
 * Keeps dictionary lists in files that several stations share: a count, then fixed records of a
 * flag and a text, where a record's position is its code. Reading takes no lock, since a changed
 * list replaces the old file in one rename. A change to an existing list takes ListLock, reads the
 * file again, edits that copy and writes it, so entries of other stations survive. Because codes
 * are positions, new entries go to the end and none is removed. A save offers only entries with
 * flag 1 in the combo box, so ComboListIndex maps its items back to codes by text.
 */
#include "workstation/examstore/dictionary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/text_field.h"

namespace examstore {
namespace {

using platform::ui::MsgIcon;

// 50 tries of 100 ms: a change gives up after about five seconds.
constexpr int kWaitSteps = 50;  // × 100 ms: another station's change takes milliseconds
constexpr int kWaitStepMs = 100;

// The last four characters are taken as the dot and extension: units.dat gives units.tmp. Lists in
// one folder must therefore differ in more than the extension, or they would share temporary and
// lock file.
std::string TempPathOf(std::string_view path) {
    return std::string(path.substr(0, path.size() - 4)) + ".tmp";
}
std::string LockPathOf(std::string_view path) {
    return std::string(path.substr(0, path.size() - 4)) + ".lck";
}

// Strips spaces only; control characters stay and are left to the core text helpers.
std::string Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The new text as it will stand in the file: trimmed, cut to 19 characters, trimmed again,
// so that a long text compares equal to the entry it was stored as.
std::string StoredForm(std::string_view text) {
    // The second trim is for a cut that falls just behind a space: "City Lung Hospital North" is
    // cut to "City Lung Hospital " and stored as "City Lung Hospital".
    return Trimmed(FitText(Trimmed(text), kDictionaryTextLength));
}

// Little-endian on any host. The cast to unsigned char keeps a byte such as C8 at 200; as a signed
// char it would be −56 and set all the higher bits.
std::int32_t GetI32(const char* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Holds the list's lock file for one change; the kernel drops the lock if the program dies.
class ListLock {
  public:
    // The lock is on a file of its own because the rename in WriteDictionary puts a new file in
    // the list's place, and a lock on the old one would keep nobody out. Failure shows only in
    // held(), which has to be asked before writing.
    ListLock(const core::AppContext& ctx, std::string_view listPath) {
        std::filesystem::path p = platform::ResolvePath(LockPathOf(listPath));
        fd_ = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) return;
        for (int step = 0; step < kWaitSteps; ++step) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            // Only a lock held elsewhere or an interrupted call is worth another try; other errors
            // would not go away by waiting.
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            if (ctx.clock) ctx.clock->Sleep(kWaitStepMs);
        }
    }
    ~ListLock() {
        // Closing the descriptor releases the lock. The lock file itself stays: if it were
        // deleted, two stations could each lock a different file of the same name.
        if (fd_ >= 0) ::close(fd_);
    }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

enum class ReadOutcome { Ok, Missing, TooShort, CountBelowOne };

// Reads count and entries. A file shorter than its count promises (but not shorter than
// 20 × count) gives blank-padded last entries.
ReadOutcome ReadDictionary(const core::AppContext& ctx, std::string_view path, DictionaryList& list,
                           std::int32_t& count) {
    // list and count are assigned only on Ok; after any other outcome the caller still has its
    // former values, and ListFileSave and EnsureListUnknownEntry go on with them.
    int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return ReadOutcome::Missing;
    struct stat st;
    std::string bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        bytes.resize(std::size_t(st.st_size));
        ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
        bytes.resize(n > 0 ? std::size_t(n) : 0);
    }
    ::close(fd);
    // An empty file thus has count 0 and ends as CountBelowOne.
    if (bytes.size() < 4) bytes.resize(4, '\0');
    std::int32_t n = GetI32(bytes.data());
    // Compared in 64 bits, so a huge count cannot overflow, and before the list is allocated. The
    // four count bytes are left out of the sum: three entries fill 64 bytes, but 60 are accepted.
    if (std::int64_t(kDictionaryRecordSize) * n > std::int64_t(bytes.size())) return ReadOutcome::TooShort;
    if (n < 1) return ReadOutcome::CountBelowOne;
    DictionaryList fresh(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        std::string entry = bytes.size() > 4 + kDictionaryRecordSize * i
                                ? bytes.substr(4 + kDictionaryRecordSize * i, kDictionaryRecordSize)
                                : std::string();
        // In the 60 byte example the third entry starts at 44 and has 16 bytes; four blanks
        // complete it.
        entry.resize(kDictionaryRecordSize, ' ');
        fresh[i].flag = static_cast<std::uint8_t>(entry[0]);
        fresh[i].text = DecodeTextField(std::string_view(entry).substr(1), ctx.codePage);
    }
    list = std::move(fresh);
    count = n;
    return ReadOutcome::Ok;
}

enum class WriteOutcome { Ok, NotCreated, NotWritten, NotClosed, NotMoved };

// Temporary file beside the list (flushed), then one rename over the list file.
WriteOutcome WriteDictionary(const core::AppContext& ctx, std::string_view path, const DictionaryList& list,
                             std::int32_t count) {
    // Callers hold ListLock, since the temporary name is the same for every station.
    const std::string temp = TempPathOf(path);
    platform::SetAttributes(temp, platform::kAttrArchive);
    // Clears away a temporary that a broken-off write left behind, before a new one is created.
    platform::DeleteFile(temp);
    int fd = platform::OpenFileFd(temp, platform::OpenMode::CreateNew);
    if (fd < 0) return WriteOutcome::NotCreated;
    std::string bytes = DictionaryToBytes(list, count, ctx.codePage);
    // A short write counts as a failure. The flush must precede the rename, or a crash could leave
    // the list's name on a file whose data never reached the disk.
    bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    if (!written) {
        ::close(fd);
        return WriteOutcome::NotWritten;
    }
    if (::close(fd) != 0) return WriteOutcome::NotClosed;
    // Readers see either the whole old list or the whole new one, which is why they need no lock.
    if (::rename(platform::ResolvePath(temp).c_str(), platform::ResolvePath(path).c_str()) != 0)
        return WriteOutcome::NotMoved;
    return WriteOutcome::Ok;
}

void SelectFirstOrNone(ComboBoxAccess& combo) { combo.SetListIndex(combo.ListCount() > 0 ? 0 : -1); }

ListLoadEnd Critical(const core::AppContext& ctx, std::string_view code) {
    ShowBox(ctx, CriticalCodeText(ctx, code), MsgIcon::Critical);
    return ListLoadEnd::EndProgram;
}

}  // namespace

// result tells how the file was found: 1 it was there, 0 it was missing and had to be created, −1
// it is missing and cannot be created on archive data. In the last case list and count stay
// untouched and the program goes on.
ListLoadEnd ListFileLoad(const core::AppContext& ctx, const ExamStore& store, std::string_view path,
                         std::string_view prompt, DictionaryList& list, std::int32_t& count,
                         std::int32_t& result) {
    try {
        result = 1;
        if (core::FileExists(path) <= 0 && !platform::PathExists(path)) {
            const bool archive = store.ArchiveMode || store.TempArchiveMode;
            // Outside archive data, and with no image files present, a missing list is created
            // without a word.
            if (archive || core::AnyImageFilesPresent(ctx) == 1) ShowBox(ctx, prompt, MsgIcon::Warning);
            if (archive) {
                ShowBox(ctx, " Can't create this list in the backup  or temporary drive.", MsgIcon::Critical);
                result = -1;
                return ListLoadEnd::GoOn;
            }
            result = 0;
            // A lock that was not obtained matters only if the file is still missing afterwards.
            ListLock lock(ctx, path);
            // Another station may have created it while we waited for the lock.
            if (!platform::PathExists(path)) {
                // The unknown entry takes position 0, the code ComboListIndex falls back to.
                DictionaryList fresh{{1, FitText(UnknownEntryText, kDictionaryTextLength)}};
                if (!lock.held() || WriteDictionary(ctx, path, fresh, 1) != WriteOutcome::Ok)
                    return Critical(ctx, "4002");
            }
        }
        switch (ReadDictionary(ctx, path, list, count)) {
            case ReadOutcome::Ok:
                return ListLoadEnd::GoOn;
            case ReadOutcome::TooShort:
                ShowBox(ctx, std::string(path) + " is bad!", MsgIcon::Critical);
                return Critical(ctx, "4001");
            case ReadOutcome::Missing:
            case ReadOutcome::CountBelowOne:
                return Critical(ctx, "4001");
        }
    } catch (...) {
    }
    // An exception from any step above ends here, as an unreadable list does.
    return Critical(ctx, "4001");
}

// Takes the text typed into the combo box into the list file and selects it. A text already among
// the items is only selected, and the file is left alone.
void ListFileSave(const core::AppContext& ctx, const ExamStore& store, std::string_view path,
                  ComboBoxAccess& combo, DictionaryList& list, std::int32_t& count) {
    // The temporary and lock names replace the last four characters, so at least one must stand
    // before them.
    if (TextLength(path) < 5) return;
    const std::string newText = StoredForm(combo.Text());
    if (store.ArchiveMode) return;
    if (newText.empty()) {
        SelectFirstOrNone(combo);
        return;
    }
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (Trimmed(combo.List(i)) == newText) {
            combo.SetListIndex(i);
            return;
        }
    }

    auto fail = [&](std::string_view code) {
        SelectFirstOrNone(combo);
        ShowBox(ctx, CriticalCodeText(ctx, code), MsgIcon::Critical);
    };
    {
        // The lock ends with this block, before ListFileLoad, which may take it itself: flock
        // treats a second descriptor of the same process as a rival, and the load would wait for
        // its own caller.
        ListLock lock(ctx, path);
        if (!lock.held()) return fail("40081");
        // Start from the file as it is now, so entries another station added stay.
        ReadDictionary(ctx, path, list, count);
        // After a failed read the caller's count stands; outside the list's size it would carry
        // the search below past the end.
        if (count < 0 || std::size_t(count) > list.size()) count = std::int32_t(list.size());
        // The combo box lacks entries whose flag is not 1, so the text may still be in the file.
        // Such an entry is offered again under its old code instead of being added twice.
        auto same = std::find_if(list.begin(), list.begin() + count, [&](const DictionaryRecord& e) {
            return core::TrimAtControl(e.text) == newText;
        });
        if (same != list.begin() + count) {
            same->flag = 1;
        } else {
            // Drops anything beyond count, so the new entry's position equals the old count: with
            // 12 entries it gets code 12, and count becomes 13.
            list.resize(std::size_t(count));
            list.push_back({1, FitText(newText, kDictionaryTextLength)});
            ++count;
        }
        switch (WriteDictionary(ctx, path, list, count)) {
            case WriteOutcome::Ok:
                break;
            case WriteOutcome::NotCreated:
                return fail("40081");
            case WriteOutcome::NotWritten:
                return fail("40082");
            case WriteOutcome::NotClosed:
                return fail("40083");
            case WriteOutcome::NotMoved:
                // The old list file is still in place; the temporary file holds the new list.
                return fail("4008");
        }
    }

    std::int32_t result = 0;
    ListFileLoad(ctx, store, path, CriticalCodeText(ctx, "4003"), list, count, result);
    combo.Clear();
    for (std::int32_t i = 0; i < count && std::size_t(i) < list.size(); ++i)
        if (list[std::size_t(i)].flag == 1) combo.AddItem(ListEntryText(i, list, count));
    // The fallback if the loop below does not find the new text.
    SelectFirstOrNone(combo);
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (Trimmed(combo.List(i)) == newText) {
            combo.SetListIndex(i);
            break;
        }
    }
}

void SelectComboItemByText(std::string_view, ComboBoxAccess& combo, const DictionaryList&, std::int32_t) {
    try {
        // Read before the selection is cleared, because clearing it can take the shown text with
        // it. Without a match nothing stays selected.
        const std::string text = core::TrimAtControl(combo.Text());
        combo.SetListIndex(-1);
        for (int i = 0; i < combo.ListCount(); ++i) {
            if (core::TrimAtControl(combo.List(i)) == text) {
                combo.SetListIndex(i);
                return;
            }
        }
    } catch (...) {
    }
}

void ShowListEntryInCombo(const core::AppContext& ctx, ComboBoxAccess& combo, const DictionaryList& list,
                          std::int32_t count, std::int32_t code) {
    // Valid codes run from 0 to count − 1 and must also lie within the list; a negative code and
    // one too high give different warnings.
    if (code < 0 || code > count - 1 || std::size_t(code) >= list.size()) {
        SelectFirstOrNone(combo);
        ShowBox(ctx, WarningCodeText(ctx, code < 0 ? "4004" : "4005"), MsgIcon::Warning);
        return;
    }
    const DictionaryRecord& entry = list[std::size_t(code)];
    const std::string text = ListEntryText(code, list, count);
    // An editable box takes any text and is done here; the rest serves boxes that accept only
    // their own items.
    if (combo.SetText(text)) return;
    try {
        if (entry.flag != 0) {
            // The item may differ from the entry in blanks or control characters, so both are
            // compared trimmed.
            const std::string key = core::TrimAtControl(entry.text);
            int n = std::min(count, std::int32_t(combo.ListCount()));
            combo.SetListIndex(-1);
            for (int i = 0; i < n; ++i) {
                if (core::TrimAtControl(combo.List(i)) == key) {
                    combo.SetListIndex(i);
                    return;
                }
            }
        } else if (count > 16299) {
            SelectFirstOrNone(combo);
            ShowBox(ctx, WarningCodeText(ctx, "4008"), MsgIcon::Warning);
        } else {
            // An entry with flag 0 can still be referred to by its code. It becomes an item of
            // this box only; its flag and the file do not change.
            combo.AddItem(text);
            if (!combo.SetText(text)) throw std::runtime_error("text not taken");
        }
    } catch (...) {
        ShowBox(ctx, WarningCodeText(ctx, "4007"), MsgIcon::Warning);
    }
}

// Turns a combo position into a list code; a negative itemIndex means the shown text. With flags
// 1, 0, 1 a saved list fills two items, and item 1 is code 2. Equal texts give the lowest code,
// and no match gives 0.
std::int32_t ComboListIndex(const ComboBoxAccess& combo, int itemIndex, const DictionaryList& list,
                            std::int32_t count) {
    try {
        if (itemIndex >= combo.ListCount()) return 0;
        const std::string text = Trimmed(itemIndex < 0 ? combo.Text() : combo.List(itemIndex));
        std::int32_t n = std::min(count, std::int32_t(list.size()));
        for (std::int32_t i = 0; i < n; ++i)
            if (core::TrimAtControl(list[std::size_t(i)].text) == text) return i;
    } catch (...) {
    }
    return 0;
}

std::string ListEntryText(std::int32_t code, const DictionaryList& list, std::int32_t count) {
    if (code < 0 || code >= count || std::size_t(code) >= list.size()) return {};
    return core::CutAtControl(list[std::size_t(code)].text);
}

std::int32_t EnsureListUnknownEntry(const core::AppContext& ctx, const ExamStore& store,
                                    std::string_view path, DictionaryList& list, std::int32_t& count) {
    if (store.ArchiveMode || TextLength(path) <= 4 || count == 0 || list.empty()) return 0;
    if (Trimmed(list[0].text) == UnknownEntryText) return 0;
    // Done in memory first, so this station has the entry even if the lock or the write fails.
    list[0].text = FitText(UnknownEntryText, kDictionaryTextLength);
    ListLock lock(ctx, path);
    if (!lock.held()) return 0;
    DictionaryList fresh;
    std::int32_t freshCount = 0;
    if (ReadDictionary(ctx, path, fresh, freshCount) == ReadOutcome::Ok) {
        // Another station has put the entry in already: its list is taken over and nothing is
        // written.
        if (Trimmed(fresh[0].text) == UnknownEntryText) {
            list = std::move(fresh);
            count = freshCount;
            return 0;
        }
        // Only the text of entry 0 changes; its flag and the other entries stay as the file has
        // them.
        fresh[0].text = list[0].text;
        list = std::move(fresh);
        count = freshCount;
    }
    WriteDictionary(ctx, path, list, count);
    return 0;
}

// Gives 1 if the working list is the beginning of the authorized one, in the same order; further
// authorized entries do not matter. With 5 authorized and 3 working entries, the first three are
// compared. Flags are ignored. A missing file also gives 1, an unreadable one −1.
std::int32_t CompareAuthorizedList(const core::AppContext& ctx, std::string_view authorizedPath,
                                   std::string_view workingPath) {
    if (core::FileExists(authorizedPath) <= 0 || core::FileExists(workingPath) <= 0) return 1;
    DictionaryList a, b;
    std::int32_t countA = 0, countB = 0;
    if (ReadDictionary(ctx, authorizedPath, a, countA) != ReadOutcome::Ok) return -1;
    if (ReadDictionary(ctx, workingPath, b, countB) != ReadOutcome::Ok) return -1;
    if (countA < countB) return -1;
    for (std::int32_t i = 0; i < countB; ++i)
        if (Trimmed(core::CutAtControl(b[std::size_t(i)].text)) !=
            Trimmed(core::CutAtControl(a[std::size_t(i)].text)))
            return -1;
    return 1;
}

// Gives −1 only if both files exist and the first compares smaller; equal sizes give 1.
std::int32_t CompareFileSizes(std::string_view pathA, std::string_view pathB) {
    if (core::FileExists(pathA) <= 0 || core::FileExists(pathB) <= 0) return 1;
    auto low32 = [](std::string_view p) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::FileSize(p).value_or(0)));
    };
    return low32(pathA) < low32(pathB) ? -1 : 1;
}

// Unlike the refill after a save, this offers entries whatever their flag and leaves out only
// blank ones. Each blank one shifts the later items against their codes.
void FillComboWithList(ComboBoxAccess& combo, const DictionaryList& list, std::int32_t count) {
    combo.Clear();
    for (std::int32_t i = 0; i < count && i < std::int32_t(list.size()); ++i) {
        const std::string text = core::TrimAtControl(list[std::size_t(i)].text);
        if (!text.empty()) combo.AddItem(text);
    }
    combo.SetListIndex(-1);
}

}  // namespace examstore
