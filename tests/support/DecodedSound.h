#pragma once

#include <QString>
#include <vector>

// An MP3 decoded by the mpg123 program (the app plays them with its library), mixed down to mono.
struct DecodedSound {
    QString error; // empty when decoded
    int rate = 0;
    std::vector<float> samples; // -1 .. 1

    double seconds() const { return rate > 0 ? double(samples.size()) / rate : -1; }
    // Root-mean-square level of consecutive windows of `windowSeconds`.
    std::vector<double> levels(double windowSeconds) const;
};

DecodedSound decodeMp3(const QString &path);
