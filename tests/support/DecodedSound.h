#pragma once

#include <QString>
#include <vector>

// An MP3 decoded by mpg123 (the decoder GStreamer plays MP3 with here), mixed down to mono.
struct DecodedSound {
    QString error; // empty when decoded
    int rate = 0;
    std::vector<float> samples; // -1 .. 1

    double seconds() const { return rate > 0 ? double(samples.size()) / rate : -1; }
    // Root-mean-square level of consecutive windows of `windowSeconds`.
    std::vector<double> levels(double windowSeconds) const;
};

DecodedSound decodeMp3(const QString &path);
