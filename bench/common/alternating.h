// Runs of ours and of a peer, taken in turn (ours, peer, ours, peer...) so that
// a burst of load on a shared machine falls on both alike, with the minimum
// and the median of each and their ratios. Whatever is taken off a peer's
// time is measured within that peer's own run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace alternating {

using clock_type = std::chrono::steady_clock;

// Every figure is taken at least this many times.
constexpr int least_repetitions = 5;

// Seconds per call of `calls` calls in a row.
template <class Body>
double SecondsPerCall(int calls, Body&& body)
{
    const auto t0 = clock_type::now();
    for (int i = 0; i < calls; ++i)
        body();
    return std::chrono::duration<double>(clock_type::now() - t0).count() / std::max(calls, 1);
}

// The values one figure took over the repetitions.
class Samples {
public:
    void Add(double v) { values_.push_back(v); }
    bool Empty() const { return values_.empty(); }
    const std::vector<double>& Values() const { return values_; }
    double Min() const { return values_.empty() ? 0 : *std::min_element(values_.begin(), values_.end()); }
    double Median() const
    {
        if (values_.empty())
            return 0;
        std::vector<double> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

private:
    std::vector<double> values_;
};

// One contestant's run: the figures it measured (seconds), always as many;
// an empty result marks a run that failed.
using Run = std::function<std::vector<double>()>;

// Figures of each contestant: [contestant][figure]. The contestants run in
// turn, `repetitions` rounds; a contestant whose run fails is not run again.
inline std::vector<std::vector<Samples>> Alternate(const std::vector<Run>& contestants,
                                                   int repetitions = least_repetitions)
{
    std::vector<std::vector<Samples>> figures(contestants.size());
    std::vector<bool> failed(contestants.size(), false);
    for (int round = 0; round < std::max(repetitions, least_repetitions); ++round)
        for (std::size_t c = 0; c < contestants.size(); ++c) {
            if (failed[c])
                continue;
            const std::vector<double> run = contestants[c]();
            if (run.empty()) {
                failed[c] = true;
                figures[c].clear();
                continue;
            }
            figures[c].resize(run.size());
            for (std::size_t f = 0; f < run.size(); ++f)
                figures[c][f].Add(run[f]);
        }
    return figures;
}

// The ratio as text, "-" where the peer has no figure.
inline std::string Ratio(double ours, double peer)
{
    char text[32] = "-";
    if (peer > 0)
        std::snprintf(text, sizeof text, "%.3f", ours / peer);
    return text;
}

// One row of the comparison tables: the minimum and the median of ours and
// of the peer, in `unit` (1e3 for ms), and ours over the peer's for both.
inline void PrintHeader(const char* what, const char* unit, int label_width = 36)
{
    std::printf("%-*s %10s %10s %10s %10s %9s %9s\n", label_width, what, (std::string("ours min ") + unit).c_str(),
                "median", (std::string("peer min ") + unit).c_str(), "median", "ratio min", "median");
}
inline void PrintRow(const std::string& label, const Samples& ours, const Samples& peer, double unit,
                     int label_width = 36)
{
    auto cell = [&](const Samples& s, bool median) {
        char text[32] = "-";
        if (!s.Empty())
            std::snprintf(text, sizeof text, "%.3f", (median ? s.Median() : s.Min()) * unit);
        return std::string(text);
    };
    std::printf("%-*s %10s %10s %10s %10s %9s %9s\n", label_width, label.c_str(), cell(ours, false).c_str(),
                cell(ours, true).c_str(), cell(peer, false).c_str(), cell(peer, true).c_str(),
                Ratio(ours.Min(), peer.Empty() ? 0 : peer.Min()).c_str(),
                Ratio(ours.Median(), peer.Empty() ? 0 : peer.Median()).c_str());
}

} // namespace alternating
