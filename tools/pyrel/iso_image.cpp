/*
 * Writes a folder as one ISO 9660 image whose primary (Rock Ridge) and Joliet trees share the same
 * file data. WriteIsoImage scans the folder into Nodes, then Write names them, measures every
 * directory and table, assigns block numbers and builds all metadata in memory. Sink then writes
 * the metadata and the files strictly in sequence, so the order of the bytes must match the
 * assigned block numbers exactly. Scanning must be complete before naming, and naming before
 * measuring, since record lengths depend on the names.
 */
#include "tools/pyrel/iso_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <set>
#include <vector>

namespace pyrel {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kBlock = 2048;
// A directory record keeps its length in one byte.
constexpr std::size_t kMaxRecord = 255;
// With ";1" a name takes at most 105 UTF-16 units, 210 bytes; the record is then 33 + 210 + 1 pad
// = 244 bytes, within kMaxRecord.
constexpr std::size_t kJolietMax = 103;  // characters of a Joliet name, as "-joliet-long"
// Zeros after the last file, within the volume: drives that read ahead past the end of a
// disc written track-at-once then meet no error.
constexpr std::uint32_t kTailBlocks = 150;

// One file or folder of the tree. Nodes live in a deque that only grows at its end, so the plain
// pointers between them stay valid; `parent` is null for the root alone.
struct Node {
    fs::path path;
    std::string name;  // as on the disk, the Rock Ridge name
    struct stat st {};
    Node* parent = nullptr;
    std::vector<Node*> kids;
    bool Dir() const { return S_ISDIR(st.st_mode); }
    // Primary and Joliet identifiers, and where things lie.
    std::string iso;
    std::u16string joliet;
    // The same children as `kids`, sorted by the identifiers of each tree.
    std::vector<Node*> isoKids, jolietKids;
    // Block numbers and byte sizes, zero until Write assigns them. File data has one place, used
    // by both trees.
    std::uint32_t dataLba = 0, isoLba = 0, isoSize = 0, jolietLba = 0, jolietSize = 0;
    // Positions in the path tables, counted from 1; their 16 bits are what limits the number of
    // folders.
    std::uint16_t isoNumber = 0, jolietNumber = 0;
};

// --- little writers of the on-disc number and date forms ---

void Le32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i));
}
void Be32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * (3 - i)));
}
// ISO 9660 stores many numbers twice, little-endian then big-endian: 19 becomes 13 00 00 00 00 00
// 00 13 in hex.
void Both32(char* p, std::uint32_t v) { Le32(p, v), Be32(p + 4, v); }
void Both16(char* p, std::uint16_t v) {
    p[0] = char(v), p[1] = char(v >> 8), p[2] = char(v >> 8), p[3] = char(v);
}
void Le16(char* p, std::uint16_t v) { p[0] = char(v), p[1] = char(v >> 8); }
void Be16(char* p, std::uint16_t v) { p[0] = char(v >> 8), p[1] = char(v); }

void RecordDate(char* p, std::time_t t) {
    std::tm u{};
    gmtime_r(&t, &u);
    // The record's year byte counts from 1900, just as tm_year does.
    const int f[6] = {u.tm_year, u.tm_mon + 1, u.tm_mday, u.tm_hour, u.tm_min, u.tm_sec};
    for (int i = 0; i < 6; ++i) p[i] = char(f[i]);
    p[6] = 0;  // UTC
}
void VolumeDate(char* p, std::time_t t) {
    std::tm u{};
    gmtime_r(&t, &u);
    char s[64];
    // Sixteen digits, the last two being hundredths of a second; the byte after them is the offset
    // from UTC.
    std::snprintf(s, sizeof s, "%04d%02d%02d%02d%02d%02d00", u.tm_year + 1900, u.tm_mon + 1, u.tm_mday, u.tm_hour,
                  u.tm_min, u.tm_sec);
    std::memcpy(p, s, 16);
    p[16] = 0;
}

// --- names ---

std::string IsoChars(std::string_view s, std::size_t max) {
    // Works on bytes, not characters: a two-byte UTF-8 letter becomes two "_".
    std::string out;
    for (const char c : s) {
        if (out.size() == max) break;
        const unsigned char u = static_cast<unsigned char>(c);
        out += u < 128 && std::isalnum(u) ? char(std::toupper(u)) : '_';
    }
    return out;
}

std::u16string Utf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the sequence; 0 marks a byte that cannot start one.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        bool ok = n > 0 && i + std::size_t(n) <= s.size();
        for (int k = 1; ok && k < n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + std::size_t(k)]);
            ok = (t & 0xC0) == 0x80;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Bad input costs one "_" and one byte, then decoding starts afresh at the next byte, so
        // the loop always moves on.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += u'_';
            ++i;
            continue;
        }
        i += std::size_t(n);
        // Joliet does not allow these characters or control codes in a name.
        if (cp < 0x20 || std::u32string_view(U"*/:;?\\").find(cp) != std::u32string_view::npos) cp = U'_';
        if (cp > 0xFFFF) {
            // A surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives D83D and DE00.
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

// `stem` + `tail`, unique within `taken`: a number replaces the end of the stem when needed.
template <class S>
S Unique(std::set<S>& taken, const S& stem, const S& tail, std::size_t maxStem) {
    S s = stem.substr(0, maxStem);
    // "holiday01.jpg" and "holiday02.jpg" both cut to "HOLIDAY0"; the second drops one more
    // character for the number and becomes "HOLIDAY1.JPG". A stem with room to spare just gets the
    // number appended.
    for (int n = 1; taken.count(s + tail); ++n) {
        const std::string digits = std::to_string(n);
        s = stem.substr(0, maxStem - std::min(maxStem, digits.size()));
        s.append(digits.begin(), digits.end());
    }
    taken.insert(s + tail);
    return s + tail;
}

// Gives each child of one folder its two identifiers, unique within that folder, and fills the two
// sorted lists. Extent and PathOrder rely on those lists.
void NameKids(Node& d) {
    std::set<std::string> iso;
    std::set<std::u16string> joliet;
    for (Node* k : d.kids) {
        // Folders have no extension, so a dot in their name turns into "_": "a.b" is "A_B".
        const std::size_t dot = k->Dir() ? std::string::npos : k->name.rfind('.');
        const std::string stem = IsoChars(std::string_view(k->name).substr(0, dot), 8);
        const std::string ext = dot == std::string::npos ? "" : IsoChars(std::string_view(k->name).substr(dot + 1), 3);
        // The dot of a file is there even with no extension: "README" ends as "README.;1".
        k->iso = Unique(iso, stem.empty() && ext.empty() ? std::string("_") : stem, k->Dir() ? ext : "." + ext, 8);
        if (!k->Dir()) k->iso += ";1";
        k->joliet = Unique(joliet, Utf16(k->name), std::u16string(), kJolietMax);
        if (!k->Dir()) k->joliet += u";1";
    }
    d.isoKids = d.jolietKids = d.kids;
    std::sort(d.isoKids.begin(), d.isoKids.end(), [](Node* a, Node* b) { return a->iso < b->iso; });
    std::sort(d.jolietKids.begin(), d.jolietKids.end(), [](Node* a, Node* b) { return a->joliet < b->joliet; });
}

// --- Rock Ridge (RRIP 1.10 over SUSP 1.10) ---

const std::string kErId = "RRIP_1991A";
// These three strings and 8 header bytes form a single ER entry whose length is one byte, so
// together they may not exceed 247 bytes.
const std::string kErDescriptor = "THE ROCK RIDGE INTERCHANGE PROTOCOL PROVIDES SUPPORT FOR POSIX FILE SYSTEM SEMANTICS";
const std::string kErSource =
    "PLEASE CONTACT DISC PUBLISHER FOR SPECIFICATION SOURCE.  SEE PUBLISHER IDENTIFIER IN PRIMARY VOLUME "
    "DESCRIPTOR FOR CONTACT INFORMATION.";

// The common head of a system use entry: two letters, the whole length including this head, and
// version 1. `len` must fit in a byte.
std::string Entry(const char* sig, std::size_t len) {
    std::string e(len, '\0');
    e[0] = sig[0], e[1] = sig[1], e[2] = char(len), e[3] = 1;
    return e;
}

std::string Px(const Node& n) {
    std::string e = Entry("PX", 36);
    std::size_t links = 1;
    // A folder is linked from its parent, from its own "." and from the ".." of each subfolder:
    // three subfolders give 5. Files always get 1, whatever the disk says.
    if (n.Dir()) links = 2 + std::size_t(std::count_if(n.kids.begin(), n.kids.end(), [](Node* k) { return k->Dir(); }));
    Both32(&e[4], std::uint32_t(n.st.st_mode));
    Both32(&e[12], std::uint32_t(links));
    Both32(&e[20], std::uint32_t(n.st.st_uid));
    Both32(&e[28], std::uint32_t(n.st.st_gid));
    return e;
}

std::string Tf(const Node& n) {
    std::string e = Entry("TF", 12);
    e[4] = 0x02;  // modification time
    RecordDate(&e[5], n.st.st_mtime);
    return e;
}

// NM entries for a name, split where one entry cannot hold it.
std::string Nm(const std::string& name) {
    std::string out;
    // 250 name bytes and the 5-byte head make 255, the most an entry's length byte can hold.
    for (std::size_t at = 0; at < name.size(); at += 250) {
        const std::size_t part = std::min<std::size_t>(250, name.size() - at);
        std::string e = Entry("NM", 5 + part);
        e[4] = at + part < name.size() ? 1 : 0;  // CONTINUE
        e.replace(5, part, name, at, part);
        out += e;
    }
    return out;
}

std::string Ce(std::uint32_t lba, std::uint32_t offset, std::uint32_t length) {
    std::string e = Entry("CE", 28);
    Both32(&e[4], lba), Both32(&e[12], offset), Both32(&e[20], length);
    return e;
}

// One directory record: `self` is 0 for ".", 1 for "..", else the child's own record.
struct RecordIn {
    const Node* listing;  // the directory being listed
    const Node* target;   // what the record names
    int self;
};

// The continuation areas, packed into whole blocks; an area never crosses a block.
struct Continuations {
    std::uint32_t firstLba = 0;
    std::uint32_t used = 0;  // bytes, from the first block's start
    std::string bytes;
    std::pair<std::uint32_t, std::uint32_t> Place(const std::string& area) {
        // With 2000 bytes used, an area of 100 would reach 2100, beyond 2048, so it starts at
        // 2048: next block, offset 0. This relies on an area being no longer than one block.
        if (used % kBlock + area.size() > kBlock) used = (used / kBlock + 1) * kBlock;
        const std::uint32_t at = used;
        used += std::uint32_t(area.size());
        bytes.resize(used, '\0');
        bytes.replace(at, area.size(), area);
        return {firstLba + at / kBlock, at % kBlock};
    }
    std::uint32_t Blocks() const { return (used + kBlock - 1) / kBlock; }
};

std::string IsoRecordId(const RecordIn& r) { return r.self == 0 ? std::string(1, '\0') : r.self == 1 ? std::string(1, '\1') : r.target->iso; }

// Joliet names are stored big-endian, high byte first; "." and ".." remain the single bytes 0 and
// 1.
std::string JolietRecordId(const RecordIn& r) {
    if (r.self < 2) return std::string(1, char(r.self));
    std::string id;
    for (const char16_t c : r.target->joliet) id += char(c >> 8), id += char(c & 0xFF);
    return id;
}

// The record's bytes; the system use entries beyond its room go to `ce`.
std::string Record(const RecordIn& r, bool joliet, Continuations& ce, bool root) {
    const std::string id = joliet ? JolietRecordId(r) : IsoRecordId(r);
    // The fixed part is 33 bytes, so an identifier of even length needs a pad byte to make the
    // total even.
    std::string rec(33 + id.size() + (id.size() % 2 == 0 ? 1 : 0), '\0');
    const Node& t = *r.target;
    Both32(&rec[2], t.Dir() ? (joliet ? t.jolietLba : t.isoLba) : t.dataLba);
    // The cast loses nothing, as Scan refuses files of 4 GiB or more.
    Both32(&rec[10], t.Dir() ? (joliet ? t.jolietSize : t.isoSize) : std::uint32_t(t.st.st_size));
    RecordDate(&rec[18], t.st.st_mtime);
    rec[25] = t.Dir() ? 2 : 0;
    Both16(&rec[28], 1);
    rec[32] = char(id.size());
    rec.replace(33, id.size(), id);
    // Only the primary tree carries Rock Ridge entries; Joliet records already hold the long name.
    if (!joliet) {
        // SP must be the first entry in the root's own "." record; readers look there to learn
        // that system use entries are present.
        std::string su = (root && r.self == 0 ? Entry("SP", 7) : std::string()) + Px(t) + Tf(t);
        if (root && r.self == 0) su[4] = char(0xBE), su[5] = char(0xEF);
        // ER follows SP in the same record but is too long for it, so it goes to a continuation
        // area.
        std::string spill = root && r.self == 0 ? Entry("ER", 8) : std::string();
        if (!spill.empty()) {
            spill[4] = char(kErId.size()), spill[5] = char(kErDescriptor.size()), spill[6] = char(kErSource.size());
            spill[7] = 1;
            spill += kErId + kErDescriptor + kErSource;
            spill[2] = char(spill.size());
        }
        const std::string nm = r.self == 2 ? Nm(t.name) : std::string();
        // 254 is the largest even length. For "HOLIDAY0.JPG;1" the head takes 48 bytes and PX with
        // TF another 48, which leaves 158 for NM, a name of 153 bytes. A longer name moves out,
        // and the 28-byte CE entry takes its place.
        if (rec.size() + su.size() + nm.size() <= kMaxRecord - 1 && spill.empty())
            su += nm;
        else
            spill += nm;
        if (!spill.empty()) {
            const auto [lba, offset] = ce.Place(spill);
            su += Ce(lba, offset, std::uint32_t(spill.size()));
        }
        rec += su;
        if (rec.size() % 2) rec += '\0';
    }
    rec[0] = char(rec.size());
    return rec;
}

// All records of a directory, laid into blocks: a record never crosses a block.
std::string Extent(const Node& d, bool joliet, Continuations& ce, const Node& root) {
    // "." and ".." come first; the root has no parent, so its ".." names the root itself.
    std::vector<RecordIn> records{{&d, &d, 0}, {&d, d.parent ? d.parent : &d, 1}};
    for (const Node* k : joliet ? d.jolietKids : d.isoKids) records.push_back({&d, k, 2});
    std::string out;
    for (const RecordIn& r : records) {
        const std::string rec = Record(r, joliet, ce, &d == &root);
        // At 1950 bytes a record of 120 would end at 2070, so zeros fill the block and it starts
        // at 2048. A zero length byte tells a reader to go on with the next block.
        if (out.size() % kBlock + rec.size() > kBlock) out.resize((out.size() / kBlock + 1) * kBlock, '\0');
        out += rec;
    }
    // Directory sizes are thus whole blocks, which lets Write divide them by kBlock without a
    // remainder.
    out.resize((out.size() + kBlock - 1) / kBlock * kBlock, '\0');
    return out;
}

// The directories in path table order: by depth, then parent, then name.
std::vector<Node*> PathOrder(Node& root, bool joliet) {
    // Breadth first, with `order` serving as its own queue; a parent therefore always gets a lower
    // number than its children. The loop uses an index because the vector grows while it is
    // walked.
    std::vector<Node*> order{&root};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (Node* k : joliet ? order[i]->jolietKids : order[i]->isoKids)
            if (k->Dir()) order.push_back(k);
    return order;
}

std::string PathTable(const std::vector<Node*>& order, bool joliet, bool bigEndian) {
    std::string t;
    for (const Node* d : order) {
        // The root's identifier is a single zero byte, and it names itself, number 1, as its
        // parent.
        const std::string id = d->parent ? (joliet ? JolietRecordId({d, d, 2}) : d->iso) : std::string(1, '\0');
        std::string r(8 + id.size() + id.size() % 2, '\0');
        r[0] = char(id.size());
        const std::uint32_t lba = joliet ? d->jolietLba : d->isoLba;
        const std::uint16_t parent = d->parent ? (joliet ? d->parent->jolietNumber : d->parent->isoNumber) : 1;
        bigEndian ? Be32(&r[2], lba) : Le32(&r[2], lba);
        bigEndian ? Be16(&r[6], parent) : Le16(&r[6], parent);
        r.replace(8, id.size(), id);
        t += r;
    }
    return t;
}

// Rounds up: 0 bytes take no block, 2048 take one, 2049 take two.
std::uint32_t BlocksOf(std::uint64_t bytes) { return std::uint32_t((bytes + kBlock - 1) / kBlock); }

void PutText(char* p, std::size_t width, const std::string& text, bool ucs2) {
    // Blank-fills the field; in UCS-2 a blank is the byte pair 00 20. The text then goes into the
    // low bytes only, so it has to be ASCII.
    for (std::size_t i = 0; i < width; ++i) p[i] = ucs2 && i % 2 == 0 ? '\0' : ' ';
    for (std::size_t i = 0; i < text.size() && (ucs2 ? 2 * i + 1 : i) < width; ++i) p[ucs2 ? 2 * i + 1 : i] = text[i];
}

// One volume descriptor block: type 1 is the primary, 2 the Joliet one, 255 the terminator, which
// ends after its header. `tableSize` is in bytes, the two table places are block numbers.
std::string Descriptor(int type, const std::string& volumeId, std::uint32_t volumeBlocks, std::uint32_t tableSize,
                       std::uint32_t lTable, std::uint32_t mTable, const std::string& rootRecord, std::time_t now) {
    std::string d(kBlock, '\0');
    d[0] = char(type);
    d.replace(1, 5, "CD001");
    d[6] = 1;
    if (type == 255) return d;
    const bool ucs2 = type == 2;
    PutText(&d[8], 32, "", ucs2);
    PutText(&d[40], 32, volumeId, ucs2);
    Both32(&d[80], volumeBlocks);
    if (ucs2) d.replace(88, 3, "%/E");  // UCS-2 level 3
    Both16(&d[120], 1);
    Both16(&d[124], 1);
    Both16(&d[128], std::uint16_t(kBlock));
    Both32(&d[132], tableSize);
    Le32(&d[140], lTable);
    Be32(&d[148], mTable);
    // The root record is 34 bytes long and ends right where the text fields begin, at 190.
    d.replace(156, rootRecord.size(), rootRecord);
    PutText(&d[190], 128 * 4 + 37 * 3, "", ucs2);
    VolumeDate(&d[813], now);
    VolumeDate(&d[830], now);
    // Sixteen "0" digits and a zero byte mean that no expiration or effective date is given.
    std::memset(&d[847], '0', 16), d[863] = 0;
    std::memset(&d[864], '0', 16), d[880] = 0;
    d[881] = 1;
    return d;
}

// Adds everything below `n` to `all`, depth first, and stops at the first entry that cannot go
// into the image, with the reason in `why`.
bool Scan(Node& n, std::deque<Node>& all, int depth, std::string& why) {
    if (depth > 64) return why = "folders too deep (a loop of links?): " + n.path.string(), false;
    std::error_code ec;
    for (fs::directory_iterator it(n.path, ec), end; !ec && it != end; it.increment(ec)) {
        Node& k = all.emplace_back();
        k.path = it->path();
        k.name = k.path.filename().string();
        k.parent = &n;
        // stat follows links, so a link is stored as the file or folder it points to, and a
        // dangling one ends the scan. Links can form loops, hence the depth limit.
        if (::stat(k.path.c_str(), &k.st) != 0) return why = "cannot be read: " + k.path.string(), false;
        if (!k.Dir() && !S_ISREG(k.st.st_mode)) return why = "neither a file nor a folder: " + k.path.string(), false;
        // A size field has 32 bits, and each file is written as one extent.
        if (!k.Dir() && std::uint64_t(k.st.st_size) >= (std::uint64_t(1) << 32))
            return why = "a file of 4 GiB or more: " + k.path.string(), false;
        n.kids.push_back(&k);
        if (k.Dir() && !Scan(k, all, depth + 1, why)) return false;
    }
    // A listing error also ends the loop, so it is told apart from a normal end here.
    if (ec) return why = "cannot be listed: " + n.path.string() + ": " + ec.message(), false;
    return true;
}

// Writes through one large buffer; the files' bytes are read straight into it.
class Sink {
  public:
    explicit Sink(int fd) : fd_(fd), buf_(std::size_t(4) << 20) {}
    bool Put(const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            // A full buffer is written only when more bytes arrive; the last part needs a Flush by
            // the caller.
            if (used_ == buf_.size() && !Flush()) return false;
            const std::size_t n = std::min(bytes.size() - at, buf_.size() - used_);
            std::memcpy(buf_.data() + used_, bytes.data() + at, n);
            used_ += n, at += n;
        }
        return true;
    }
    // `size` bytes of `in`, then zeros to the block's end.
    bool Copy(int in, std::uint64_t size, ImageProgress& progress, std::uint64_t& done, std::uint64_t total,
              std::string& why) {
        std::uint64_t left = size;
        while (left > 0) {
            // Checked before every read, so a stop takes effect after at most one buffer of data.
            if (progress.stop) return why = "stopped", false;
            if (used_ == buf_.size() && !Flush()) return false;
            const ssize_t n = ::read(in, buf_.data() + used_, std::size_t(std::min<std::uint64_t>(left, buf_.size() - used_)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return why = std::strerror(errno), false;
            // The size is already in the directory records, so a shorter file cannot be accepted.
            // If the file grew, the bytes beyond the recorded size are left out.
            if (n == 0) return why = "the file got shorter while the image was written", false;
            used_ += std::size_t(n), left -= std::uint64_t(n), done += std::uint64_t(n);
            progress.percent = total ? int(done * 100 / total) : 100;
        }
        // 5000 bytes leave 904 in the last block, so 1144 zeros follow; the outer modulo gives
        // none when the size is a multiple of the block.
        return Put(std::string((kBlock - size % kBlock) % kBlock, '\0'));
    }
    bool Flush() {
        for (std::size_t at = 0; at < used_;) {
            const ssize_t n = ::write(fd_, buf_.data() + at, used_ - at);
            if (n < 0 && errno == EINTR) continue;
            // A write may take only part of the data, hence the loop; one that takes nothing is
            // reported as a full disk.
            if (n <= 0) return error_ = n < 0 ? errno : ENOSPC, false;
            at += std::size_t(n);
        }
        used_ = 0;
        return true;
    }
    // Zero as long as no write has failed; Write uses this to tell a failed output from a failed
    // input file.
    int Error() const { return error_; }

  private:
    int fd_;
    std::vector<char> buf_;
    std::size_t used_ = 0;
    int error_ = 0;
};

bool Write(Node& root, const std::string& volumeId, int fd, ImageProgress& progress, std::string& why) {
    // Names, then the path table order of both trees.
    std::vector<Node*> dirs{&root};
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        NameKids(*dirs[i]);
        for (Node* k : dirs[i]->kids)
            if (k->Dir()) dirs.push_back(k);
    }
    if (dirs.size() > 65535) return why = "more than 65535 folders", false;
    const std::vector<Node*> isoOrder = PathOrder(root, false), jolietOrder = PathOrder(root, true);
    for (std::size_t i = 0; i < isoOrder.size(); ++i) isoOrder[i]->isoNumber = std::uint16_t(i + 1);
    for (std::size_t i = 0; i < jolietOrder.size(); ++i) jolietOrder[i]->jolietNumber = std::uint16_t(i + 1);

    // Sizes do not depend on where things lie: lay out once with no places to learn them.
    Continuations sizing;
    // Places are still zero here, but every number has a fixed width, so the lengths are final.
    // Both passes must visit the directories in the same order, so that the continuation areas
    // pack the same way.
    for (Node* d : isoOrder) d->isoSize = std::uint32_t(Extent(*d, false, sizing, root).size());
    for (Node* d : jolietOrder) d->jolietSize = std::uint32_t(Extent(*d, true, sizing, root).size());
    const std::uint32_t isoTable = std::uint32_t(PathTable(isoOrder, false, false).size());
    const std::uint32_t jolietTable = std::uint32_t(PathTable(jolietOrder, true, false).size());

    // Blocks 0 to 15 are the system area and 16 to 18 the three descriptors, so the tables start
    // at 19. If each table fits in one block, they take 19 to 22 and the continuation areas start
    // at 23.
    std::uint32_t lba = 19;
    const std::uint32_t isoL = lba, isoM = isoL + BlocksOf(isoTable);
    const std::uint32_t jolietL = isoM + BlocksOf(isoTable), jolietM = jolietL + BlocksOf(jolietTable);
    lba = jolietM + BlocksOf(jolietTable);
    Continuations ce;
    ce.firstLba = lba;
    lba += sizing.Blocks();
    for (Node* d : isoOrder) d->isoLba = lba, lba += d->isoSize / kBlock;
    for (Node* d : jolietOrder) d->jolietLba = lba, lba += d->jolietSize / kBlock;
    const std::uint32_t metadataBlocks = lba;
    std::vector<Node*> files;
    std::uint64_t total = 0;
    // This order fixes both the block numbers and the `files` list; the copy loop below must keep
    // to it, because the output is never repositioned.
    for (Node* d : isoOrder)
        for (Node* k : d->isoKids)
            if (!k->Dir()) {
                k->dataLba = lba;
                lba += BlocksOf(std::uint64_t(k->st.st_size));
                total += std::uint64_t(k->st.st_size);
                files.push_back(k);
            }

    // Added before the descriptors are built, so the volume size they state includes the tail.
    lba += kTailBlocks;
    std::string meta(std::size_t(metadataBlocks) * kBlock, '\0');
    const auto put = [&meta](std::uint32_t at, const std::string& bytes) { meta.replace(std::size_t(at) * kBlock, bytes.size(), bytes); };
    // The second pass, now with real block numbers. It also fills `ce`, so those bytes can be put
    // in place only afterwards.
    for (Node* d : isoOrder) put(d->isoLba, Extent(*d, false, ce, root));
    for (Node* d : jolietOrder) put(d->jolietLba, Extent(*d, true, ce, root));
    put(ce.firstLba, ce.bytes);
    put(isoL, PathTable(isoOrder, false, false));
    put(isoM, PathTable(isoOrder, false, true));
    put(jolietL, PathTable(jolietOrder, true, false));
    put(jolietM, PathTable(jolietOrder, true, true));
    const std::time_t now = std::time(nullptr);
    Continuations none;
    const auto rootRecord = [&](bool joliet) {
        // Built as a Joliet record to leave out the Rock Ridge entries; for the primary
        // descriptor, place and size are then overwritten with those of the primary tree.
        std::string r = Record({&root, &root, 0}, true, none, false);  // no system use in a descriptor
        if (!joliet) Both32(&r[2], root.isoLba), Both32(&r[10], root.isoSize);
        return r;
    };
    put(16, Descriptor(1, volumeId, lba, isoTable, isoL, isoM, rootRecord(false), now));
    // The 32-byte field holds 16 UCS-2 characters, so a longer label is cut here.
    put(17, Descriptor(2, volumeId.substr(0, 16), lba, jolietTable, jolietL, jolietM, rootRecord(true), now));
    put(18, Descriptor(255, "", 0, 0, 0, 0, "", now));

    Sink out(fd);
    if (!out.Put(meta)) return why = std::strerror(out.Error()), false;
    std::uint64_t done = 0;
    for (const Node* f : files) {
        const int in = ::open(f->path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) return why = f->path.string() + ": " + std::strerror(errno), false;
        std::string err;
        const bool ok = out.Copy(in, std::uint64_t(f->st.st_size), progress, done, total, err);
        ::close(in);
        // A failed write while copying leaves `err` empty, so the sink's error is asked first.
        if (!ok) return why = f->path.string() + ": " + (out.Error() ? std::strerror(out.Error()) : err), false;
    }
    if (!out.Put(std::string(std::size_t(kTailBlocks) * kBlock, '\0')) || !out.Flush())
        return why = std::strerror(out.Error()), false;
    // On the disk before anyone reads it back or burns it.
    if (::fdatasync(fd) != 0) return why = std::strerror(errno), false;
    return true;
}

}  // namespace

bool WriteIsoImage(const fs::path& root, const std::string& volumeId, const fs::path& image, ImageProgress& progress,
                   std::string& why) {
    std::deque<Node> all;
    Node& top = all.emplace_back();
    top.path = root;
    if (::stat(root.c_str(), &top.st) != 0 || !top.Dir()) return why = "no folder " + root.string(), false;
    // The scan runs before the image is opened, so a folder that cannot be imaged leaves an
    // existing image file untouched.
    if (!Scan(top, all, 0, why)) return false;
    const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return why = image.string() + ": " + std::strerror(errno), false;
    bool ok = Write(top, volumeId, fd, progress, why);
    // Closing can report a late write error; it counts only if nothing failed before, so the first
    // reason is kept.
    if (::close(fd) != 0 && ok) ok = false, why = std::strerror(errno);
    // No partial image is left behind after a failure.
    if (!ok) ::unlink(image.c_str());
    return ok;
}

}  // namespace pyrel
