#pragma once
// What the side-by-side benchmarks share so that one slow spell of a busy
// machine decides no figure: unless the command line sets its own, every
// benchmark runs a number of repetitions, in random order among the
// repetitions of the others (so ours and the reference alternate), only the
// aggregates are printed, and the figures set side by side at the end are the
// medians of the repetitions.
//
//   --benchmark_repetitions=N   N repetitions (1: one run, its own figure)
//   --benchmark_enable_random_interleaving=false   one benchmark after the other

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

inline bool hasFlag(int argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return true;
    return false;
}

// The command line with the defaults above added where it sets nothing of
// its own; give argc() and argv() to benchmark::Initialize.
class RepeatedArguments {
public:
    RepeatedArguments(int argc, char **argv, int repetitions)
    {
        m_args.assign(argv, argv + argc);
        const auto add = [&](const char *flag, const std::string &option) {
            if (!hasFlag(argc, argv, flag))
                m_added.push_back(option);
        };
        add("--benchmark_repetitions", "--benchmark_repetitions=" + std::to_string(repetitions));
        add("--benchmark_enable_random_interleaving", "--benchmark_enable_random_interleaving=true");
        add("--benchmark_report_aggregates_only", "--benchmark_report_aggregates_only=true");
        for (std::string &option : m_added)
            m_args.push_back(option.data());
        m_argc = int(m_args.size());
        m_args.push_back(nullptr);
    }
    RepeatedArguments(const RepeatedArguments &) = delete;
    RepeatedArguments &operator=(const RepeatedArguments &) = delete;

    int &argc() { return m_argc; }
    char **argv() { return m_args.data(); }

private:
    std::vector<std::string> m_added;
    std::vector<char *> m_args;
    int m_argc = 0;
};

// The usual table, and each benchmark's median real time (in its own unit)
// kept by function name for the figures side by side, which a subclass prints
// in Finalize.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // A single run has no aggregates: its own figure is the median.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                m_repetitions[run.run_name.function_name] = run.repetitions;
            }
        }
    }

protected:
    // 0 when the benchmark did not run.
    double median(const std::string &name) const
    {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? 0.0 : found->second;
    }
    long repetitions(const std::string &name) const
    {
        const auto found = m_repetitions.find(name);
        return found == m_repetitions.end() ? 0 : long(found->second);
    }

private:
    std::map<std::string, double> m_medians;
    std::map<std::string, long> m_repetitions;
};

} // namespace bench
