/*
 * Reduces a histogram of 65536 bins to 1024 points of 64 bins each and derives display limits and
 * drawable curves from it. HistogramDisplayCurve clears the sparse top tail and fills a smoothed
 * curve q and its scaled form r; HistogramSignalRange takes low from the bins and high from a
 * valley of such a curve. HistogramScaledCurve stands apart and builds its own curve at a chosen
 * or fitted scale. Results pass only through arguments and return values.
 */
#include "workstation/display/auto_window.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/numtext.h"

namespace display {

namespace {

double Round(double v) { return platform::RoundHalfEven(v); }

// Points are overwritten from left to right, so each mean already contains smoothed left
// neighbours. A lone 60 at point 3 gives, with rounding, 15, 15, 18 and 7 at points 1 to 4.
// Working from a copy would give other curves.
template <typename T>
void SmoothInPlace(std::array<T, 1024>& c, bool integers) {
    auto put = [&](int k, double v) { c[k] = integers ? T(Round(v)) : T(v); };
    put(0, (double(c[0]) + c[1] + c[2]) / 3.0);
    put(1, (double(c[0]) + c[1] + c[2] + c[3]) / 4.0);
    for (int k = 2; k <= 1021; ++k) put(k, (double(c[k - 2]) + c[k - 1] + c[k] + c[k + 1] + c[k + 2]) / 5.0);
    put(1022, (double(c[1020]) + c[1021] + c[1022] + c[1023]) / 4.0);
    put(1023, (double(c[1021]) + c[1022] + c[1023]) / 3.0);
}

}  // namespace

void НайтиМинимум(std::span<const std::int32_t> histogram, std::int32_t& value) {
    value = 0;
    const std::size_t n = std::min<std::size_t>(histogram.size(), 65536);
    for (std::size_t v = 0; v < n; ++v) {
        if (histogram[v] > 0) {
            value = std::int32_t(v);
            return;
        }
    }
}

bool HistogramDisplayCurve(std::span<std::int32_t> h, std::int32_t tailDivisor, Curve& q, Curve& r) {
    if (h.size() < 65536 || tailDivisor <= 0) return false;
    // A divisor of 100000 makes t 41.94, so a tail ends at the bin where the running total reaches
    // 42.
    const double t = 4194304.0 / tailDivisor;
    double sum = 0;
    int lowCut = -1;
    for (int v = 0; sum < t; ++v) {
        if (v == 65535) return false;
        sum += h[v];
        lowCut = v;
    }
    sum = 0;
    int highCut = 65536;
    for (int v = 65535; sum < t; --v) {
        if (v < 0) return false;
        sum += h[v];
        highCut = v;
    }
    if (highCut <= 1 || lowCut >= highCut) return false;

    // The bin highCut itself is kept. The low tail is only located for the check above and is not
    // cleared.
    for (int v = highCut + 1; v < 65536; ++v) h[v] = 0;
    std::array<std::int32_t, 1024> c{};
    for (int k = 0; k < 1024; ++k) {
        std::int64_t s = 0;
        for (int j = 0; j < 64; ++j) s += h[64 * k + j];
        c[k] = std::int32_t(s);
    }
    SmoothInPlace(c, true);
    for (int k = 0; k < 1024; ++k) {
        double s = 0;
        int n = 0;
        // The window of 31 points shrinks at the ends: point 0 is the mean of points 0 to 15.
        for (int j = std::max(0, k - 15); j <= std::min(1023, k + 15); ++j, ++n) s += c[j];
        q[k] = s / n;
    }
    const double m = Round(*std::max_element(q.begin(), q.end()));
    for (int k = 0; k < 1024; ++k) {
        // The peak becomes 500. With a peak of 2000, a point of 1000 gives 250, and one of 4 gives
        // 1, which is raised to the floor of 2.
        const double v = m != 0 ? q[k] / m * 500.0 : 0.0;
        r[k] = v <= 2 ? 2 : v;
    }
    return true;
}

std::int32_t HistogramSignalRange(std::span<const std::int32_t> h, const Curve& q, std::int32_t tailDivisor,
                                  std::int32_t emissionPercent, std::int32_t& low, std::int32_t& high,
                                  std::int32_t edgeDrop, std::int32_t ratio) {
    if (h.size() < 65536 || tailDivisor <= 0) return -1;
    low = 65535;
    // Bins with a single count are passed over, so a stray pixel does not set low.
    for (int v = 0; v < 65535; ++v) {
        if (h[v] >= 2) {
            low = v;
            break;
        }
    }
    if (low >= 65534) return -1;

    const double t = 4194304.0 / tailDivisor;
    const bool saturated = h[65535] >= t;
    double sum = 0;
    int v = 65535;
    int last = 65535;
    while (sum < t) {
        if (v < 0) return -1;
        sum += h[v];
        last = v;
        high = v;
        --v;
    }
    if (last <= 1) return -1;
    // This value serves only the order check; the curve search replaces it below.
    high = last;
    if (low >= high) return -1;

    std::array<double, 1024> d{};
    for (int k = 1; k < 1024; ++k) d[k] = Round(q[k] - q[k - 1]);
    int g = 0;
    int valleys = 0;
    for (int k = 1000; k >= 1; --k) {
        // A valley is where the curve falls into point k - 1 and no longer falls at k. Coming from
        // the top, the first one is taken when bin 65535 alone fills the tail, otherwise the
        // second.
        if (d[k - 1] < 0 && d[k] >= 0) {
            ++valleys;
            if (saturated || valleys == 2) {
                g = k;
                break;
            }
        }
    }
    if (g == 0 || g <= 1) return -1;
    // From the valley the edge moves down to the first fall steeper than edgeDrop; without one, g
    // stays at the valley.
    for (int k = g; k >= 1; --k) {
        if (d[k - 1] < -double(edgeDrop)) {
            g = k;
            break;
        }
    }
    if (g <= 1) return -1;
    // Point 500 with 10 percent gives 32000 × 1.1 = 35200.
    high = std::int32_t(Round(double(g) * 64.0 * (100.0 + emissionPercent) / 100.0));
    if (ratio <= 0) return -1;  // not a valid setting: no window rather than a division by zero
    const double m = *std::max_element(q.begin(), q.end());
    // With a peak of 3000 and a ratio of 10, a curve value above 300 at g is refused.
    if (m / ratio < q[g]) return -1;
    return low <= high ? 1 : -1;
}

// Needs at least 65536 bins in h.
std::int32_t HistogramScaledCurve(std::span<const std::int32_t> h, double& scale, Curve& w, Curve& r) {
    for (int k = 0; k < 1024; ++k) {
        double s = 0;
        for (int j = 0; j < 64; ++j) s += h[64 * k + j];
        w[k] = s;
    }
    SmoothInPlace(w, false);
    const double m = Round(*std::max_element(w.begin(), w.end()));
    std::int32_t histogramScale = 0;
    auto fitting = [&] {
        histogramScale = std::int32_t(Round(m / 500.0));
        scale = histogramScale;
    };
    if (scale > 1)
        histogramScale = std::int32_t(Round(scale));
    else
        fitting();
    // A scale of m / 25 or more would leave the peak at most about 25 rows high, so it is fitted
    // anew. For m = 10000 a request of 500 becomes 20, while 300 is kept.
    if (scale < m / 25.0)
        histogramScale = std::int32_t(Round(scale));
    else
        fitting();
    // A peak of 250 or less fits to 0, which would divide by zero below.
    if (histogramScale == 0) histogramScale = 1;
    for (int k = 0; k < 1024; ++k) {
        const double v = w[k] / histogramScale;
        r[k] = (w[k] > 0 && v < 1) ? 1 : v;
    }
    return histogramScale;
}

}  // namespace display
