#include "tools/wtdenoise/wavelet_lifting.h"

#include <algorithm>
#include <cstring>

namespace wtdenoise {

namespace {

// Floor of a / 2^s for negative values too (arithmetic shift).
inline std::int32_t Shr(std::int32_t a, int s) { return a >> s; }

// One level along rows on the first w columns and h rows: each row becomes low | high.
void RowsForward(Plane& p, int w, int h, std::vector<std::int32_t>& line) {
    const int ne = (w + 1) / 2, no = w / 2;
    line.resize(std::size_t(w));
    for (int y = 0; y < h; ++y) {
        std::int32_t* r = &p.at(0, y);
        std::int32_t* s = line.data();
        std::int32_t* d = line.data() + ne;
        for (int i = 0; i < no; ++i) {
            const std::int32_t right = 2 * i + 2 < w ? r[2 * i + 2] : r[2 * i];
            d[i] = r[2 * i + 1] - Shr(r[2 * i] + right, 1);
        }
        for (int i = 0; i < ne; ++i) {
            const std::int32_t dl = i > 0 ? d[i - 1] : d[0];
            const std::int32_t dr = i < no ? d[i] : d[no - 1];
            s[i] = r[2 * i] + Shr(dl + dr + 2, 2);
        }
        std::memcpy(r, line.data(), std::size_t(w) * sizeof(std::int32_t));
    }
}

void RowsInverse(Plane& p, int w, int h, std::vector<std::int32_t>& line) {
    const int ne = (w + 1) / 2, no = w / 2;
    line.resize(std::size_t(w));
    for (int y = 0; y < h; ++y) {
        std::int32_t* r = &p.at(0, y);
        const std::int32_t* s = r;
        const std::int32_t* d = r + ne;
        std::int32_t* x = line.data();
        for (int i = 0; i < ne; ++i) {
            const std::int32_t dl = i > 0 ? d[i - 1] : d[0];
            const std::int32_t dr = i < no ? d[i] : d[no - 1];
            x[2 * i] = s[i] - Shr(dl + dr + 2, 2);
        }
        for (int i = 0; i < no; ++i) {
            const std::int32_t right = 2 * i + 2 < w ? x[2 * i + 2] : x[2 * i];
            x[2 * i + 1] = d[i] + Shr(x[2 * i] + right, 1);
        }
        std::memcpy(r, line.data(), std::size_t(w) * sizeof(std::int32_t));
    }
}

// Columns are lifted a whole row segment at a time, so the passes walk memory in order.
void ColumnsForward(Plane& p, int w, int h, std::vector<std::int32_t>& scratch) {
    const int ne = (h + 1) / 2, no = h / 2;
    scratch.resize(std::size_t(w) * std::size_t(h));
    auto row = [&](int y) { return &p.at(0, y); };
    auto out = [&](int y) { return scratch.data() + std::size_t(y) * std::size_t(w); };
    for (int i = 0; i < no; ++i) {
        const std::int32_t* a = row(2 * i);
        const std::int32_t* b = 2 * i + 2 < h ? row(2 * i + 2) : a;
        const std::int32_t* o = row(2 * i + 1);
        std::int32_t* d = out(ne + i);
        for (int x = 0; x < w; ++x) d[x] = o[x] - Shr(a[x] + b[x], 1);
    }
    for (int i = 0; i < ne; ++i) {
        const std::int32_t* dl = out(ne + (i > 0 ? i - 1 : 0));
        const std::int32_t* dr = out(ne + (i < no ? i : no - 1));
        const std::int32_t* e = row(2 * i);
        std::int32_t* s = out(i);
        for (int x = 0; x < w; ++x) s[x] = e[x] + Shr(dl[x] + dr[x] + 2, 2);
    }
    for (int y = 0; y < h; ++y) std::memcpy(row(y), out(y), std::size_t(w) * sizeof(std::int32_t));
}

void ColumnsInverse(Plane& p, int w, int h, std::vector<std::int32_t>& scratch) {
    const int ne = (h + 1) / 2, no = h / 2;
    scratch.resize(std::size_t(w) * std::size_t(h));
    auto row = [&](int y) { return &p.at(0, y); };
    auto out = [&](int y) { return scratch.data() + std::size_t(y) * std::size_t(w); };
    for (int i = 0; i < ne; ++i) {
        const std::int32_t* dl = row(ne + (i > 0 ? i - 1 : 0));
        const std::int32_t* dr = row(ne + (i < no ? i : no - 1));
        const std::int32_t* s = row(i);
        std::int32_t* e = out(2 * i);
        for (int x = 0; x < w; ++x) e[x] = s[x] - Shr(dl[x] + dr[x] + 2, 2);
    }
    for (int i = 0; i < no; ++i) {
        const std::int32_t* a = out(2 * i);
        const std::int32_t* b = 2 * i + 2 < h ? out(2 * i + 2) : a;
        const std::int32_t* d = row(ne + i);
        std::int32_t* o = out(2 * i + 1);
        for (int x = 0; x < w; ++x) o[x] = d[x] + Shr(a[x] + b[x], 1);
    }
    for (int y = 0; y < h; ++y) std::memcpy(row(y), out(y), std::size_t(w) * sizeof(std::int32_t));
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
    for (std::size_t l = 0; l + 1 < sizes.size(); ++l) {
        RowsForward(plane, sizes[l].width, sizes[l].height, line);
        ColumnsForward(plane, sizes[l].width, sizes[l].height, scratch);
    }
}

void ForwardLifting1D(std::vector<std::int32_t>& line, int levels) {
    Plane p{int(line.size()), 1, std::move(line)};
    std::vector<std::int32_t> scratch;
    int n = p.width;
    for (int l = 0; l < levels && n >= 2; ++l, n = (n + 1) / 2) RowsForward(p, n, 1, scratch);
    line = std::move(p.values);
}

void InverseLifting(Plane& plane, int levels, std::vector<std::int32_t>& scratch) {
    const auto sizes = LevelSizes(plane.width, plane.height, levels);
    std::vector<std::int32_t> line;
    for (std::size_t l = sizes.size() - 1; l > 0; --l) {
        ColumnsInverse(plane, sizes[l - 1].width, sizes[l - 1].height, scratch);
        RowsInverse(plane, sizes[l - 1].width, sizes[l - 1].height, line);
    }
}

}  // namespace wtdenoise
