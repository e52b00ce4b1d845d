#pragma once

#include <QByteArray>

// What a conditional GET sends back to the server: If-None-Match and If-Modified-Since. Empty
// values send nothing.
struct HttpValidators {
    QByteArray etag;
    QByteArray lastModified;
    bool isEmpty() const { return etag.isEmpty() && lastModified.isEmpty(); }
};
