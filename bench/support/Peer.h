#pragma once

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

// A measure of the app beside its peer (a program of bench/peers/, or a command), taken in turns
// within one repetition, the one that goes first alternating from repetition to repetition so
// neither always meets a cold or a warm machine. The repetition reports the peer's figure
// (peer_ms) and the ratio app / peer (ratio); across repetitions Google Benchmark's aggregates
// give its median and range (_median, _min, _max).
namespace peer {

// Runs the built peer program `name` with `arguments` and gives the median_ms it prints, or a
// negative number when it failed (reported on stderr).
double runProgram(const QString &name, const QStringList &arguments);

// Runs `app` and `peer` (each giving its figure in ms) in this repetition's order and sets the
// counters app_ms, peer_ms and ratio of `state`.
void compare(benchmark::State &state, const std::function<double()> &app,
             const std::function<double()> &peer);

} // namespace peer
