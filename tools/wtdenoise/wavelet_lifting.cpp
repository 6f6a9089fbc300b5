#include "tools/wtdenoise/wavelet_lifting.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace wtdenoise {

namespace {

// Floor of a / 2^s for negative values too (arithmetic shift).
inline std::int32_t Shr(std::int32_t a, int s) { return a >> s; }

// One row of w ≥ 2 values, `r`, becomes low | high in `out`.
void RowForward(const std::int32_t* __restrict r, int w, std::int32_t* __restrict out) {
    const int ne = (w + 1) / 2, no = w / 2;
    std::int32_t* __restrict s = out;
    std::int32_t* __restrict d = out + ne;
    // The last odd sample of an even row mirrors its left neighbour; the rest have two.
    const int inner = w % 2 == 0 ? no - 1 : no;
    for (int i = 0; i < inner; ++i) d[i] = r[2 * i + 1] - Shr(r[2 * i] + r[2 * i + 2], 1);
    if (inner < no) d[no - 1] = r[2 * no - 1] - r[2 * no - 2];
    s[0] = r[0] + Shr(2 * d[0] + 2, 2);
    for (int i = 1; i < no; ++i) s[i] = r[2 * i] + Shr(d[i - 1] + d[i] + 2, 2);
    if (ne > no) s[ne - 1] = r[2 * (ne - 1)] + Shr(2 * d[no - 1] + 2, 2);
}

void RowInverse(const std::int32_t* __restrict r, int w, std::int32_t* __restrict out) {
    const int ne = (w + 1) / 2, no = w / 2;
    const std::int32_t* __restrict s = r;
    const std::int32_t* __restrict d = r + ne;
    std::int32_t* __restrict x = out;
    x[0] = s[0] - Shr(2 * d[0] + 2, 2);
    for (int i = 1; i < no; ++i) x[2 * i] = s[i] - Shr(d[i - 1] + d[i] + 2, 2);
    if (ne > no) x[2 * (ne - 1)] = s[ne - 1] - Shr(2 * d[no - 1] + 2, 2);
    const int inner = w % 2 == 0 ? no - 1 : no;
    for (int i = 0; i < inner; ++i) x[2 * i + 1] = d[i] + Shr(x[2 * i] + x[2 * i + 2], 1);
    if (inner < no) x[2 * no - 1] = d[no - 1] + x[2 * no - 2];
}

// The column steps over whole row segments, so every pass walks memory in order.
void Predict(const std::int32_t* __restrict a, const std::int32_t* __restrict b, const std::int32_t* __restrict o,
             std::int32_t* __restrict d, int w) {
    for (int x = 0; x < w; ++x) d[x] = o[x] - Shr(a[x] + b[x], 1);
}
void Update(const std::int32_t* __restrict e, const std::int32_t* __restrict dl, const std::int32_t* __restrict dr,
            std::int32_t* __restrict s, int w) {
    for (int x = 0; x < w; ++x) s[x] = e[x] + Shr(dl[x] + dr[x] + 2, 2);
}
void Unupdate(const std::int32_t* __restrict s, const std::int32_t* __restrict dl,
              const std::int32_t* __restrict dr, std::int32_t* __restrict e, int w) {
    for (int x = 0; x < w; ++x) e[x] = s[x] - Shr(dl[x] + dr[x] + 2, 2);
}
void Unpredict(const std::int32_t* __restrict a, const std::int32_t* __restrict b,
               const std::int32_t* __restrict d, std::int32_t* __restrict o, int w) {
    for (int x = 0; x < w; ++x) o[x] = d[x] + Shr(a[x] + b[x], 1);
}

// Room for a level's w × h result; it only grows, so no pass pays for clearing it.
void MakeRoom(std::vector<std::int32_t>& out, int w, int h) {
    const std::size_t need = std::size_t(w) * std::size_t(h);
    if (out.size() < need) out.resize(need);
}

// The level's w × h result in `out` (row length w) goes back into the plane: by exchange
// when the level covers the whole plane, else row by row.
void TakeBack(Plane& p, int w, int h, std::vector<std::int32_t>& out) {
    if (w == p.width && h == p.height && out.size() == p.values.size()) {
        std::swap(p.values, out);
        return;
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(&p.at(0, y), out.data() + std::size_t(y) * std::size_t(w), std::size_t(w) * sizeof(std::int32_t));
}

// One level on the first w × h values (w, h ≥ 2): rows, then columns. The two passes run
// together down the plane, each row lifted into a short line just before the column step
// first needs it, so every value crosses the memory bus once per level, not four times.
void LevelForward(Plane& p, int w, int h, std::vector<std::int32_t>& out, std::vector<std::int32_t>& lines) {
    const int ne = (h + 1) / 2, no = h / 2;
    MakeRoom(out, w, h);
    lines.resize(3 * std::size_t(w));
    std::int32_t* even = lines.data();  // row 2i lifted
    std::int32_t* odd = even + w;       // row 2i + 1
    std::int32_t* next = odd + w;       // row 2i + 2
    auto to = [&](int y) { return out.data() + std::size_t(y) * std::size_t(w); };
    RowForward(&p.at(0, 0), w, even);
    for (int i = 0; i < no; ++i) {
        RowForward(&p.at(0, 2 * i + 1), w, odd);
        const bool below = 2 * i + 2 < h;
        if (below) RowForward(&p.at(0, 2 * i + 2), w, next);
        Predict(even, below ? next : even, odd, to(ne + i), w);
        Update(even, to(ne + (i > 0 ? i - 1 : 0)), to(ne + i), to(i), w);
        std::swap(even, next);
    }
    if (ne > no) Update(even, to(ne + no - 1), to(ne + no - 1), to(no), w);
    TakeBack(p, w, h, out);
}

void LevelInverse(Plane& p, int w, int h, std::vector<std::int32_t>& out, std::vector<std::int32_t>& lines) {
    const int ne = (h + 1) / 2, no = h / 2;
    MakeRoom(out, w, h);
    lines.resize(3 * std::size_t(w));
    std::int32_t* even = lines.data();  // row 2i with its columns restored
    std::int32_t* odd = even + w;       // row 2i + 1
    std::int32_t* next = odd + w;       // row 2i + 2
    auto s = [&](int i) { return &p.at(0, i); };
    auto d = [&](int i) { return &p.at(0, ne + std::min(i, no - 1)); };
    auto to = [&](int y) { return out.data() + std::size_t(y) * std::size_t(w); };
    Unupdate(s(0), d(0), d(0), even, w);
    for (int i = 0; i < no; ++i) {
        const bool below = 2 * i + 2 < h;
        if (below) Unupdate(s(i + 1), d(i), d(i + 1), next, w);
        Unpredict(even, below ? next : even, d(i), odd, w);
        // Both rows are whole as columns now: the row step may undo them.
        RowInverse(even, w, to(2 * i));
        RowInverse(odd, w, to(2 * i + 1));
        std::swap(even, next);
    }
    if (ne > no) RowInverse(even, w, to(h - 1));
    TakeBack(p, w, h, out);
}

}  // namespace

std::vector<BandSize> LevelSizes(int width, int height, int levels) {
    std::vector<BandSize> sizes{{width, height}};
    for (int l = 0; l < levels; ++l) {
        const BandSize b = sizes.back();
        if (b.width < 2 || b.height < 2) break;
        sizes.push_back({(b.width + 1) / 2, (b.height + 1) / 2});
    }
    return sizes;
}

void ForwardLifting(Plane& plane, int levels) {
    std::vector<std::int32_t> scratch;
    ForwardLifting(plane, levels, scratch);
}

void InverseLifting(Plane& plane, int levels) {
    std::vector<std::int32_t> scratch;
    InverseLifting(plane, levels, scratch);
}

void ForwardLifting(Plane& plane, int levels, std::vector<std::int32_t>& scratch) {
    const auto sizes = LevelSizes(plane.width, plane.height, levels);
    std::vector<std::int32_t> line;
    for (std::size_t l = 0; l + 1 < sizes.size(); ++l)
        LevelForward(plane, sizes[l].width, sizes[l].height, scratch, line);
}

void ForwardLifting1D(std::vector<std::int32_t>& line, int levels) {
    std::vector<std::int32_t> lifted(line.size());
    int n = int(line.size());
    for (int l = 0; l < levels && n >= 2; ++l, n = (n + 1) / 2) {
        RowForward(line.data(), n, lifted.data());
        std::copy_n(lifted.data(), n, line.data());
    }
}

void InverseLifting(Plane& plane, int levels, std::vector<std::int32_t>& scratch) {
    const auto sizes = LevelSizes(plane.width, plane.height, levels);
    std::vector<std::int32_t> line;
    for (std::size_t l = sizes.size() - 1; l > 0; --l)
        LevelInverse(plane, sizes[l - 1].width, sizes[l - 1].height, scratch, line);
}

}  // namespace wtdenoise
