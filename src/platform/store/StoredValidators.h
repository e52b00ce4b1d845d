#pragma once

#include "platform/net/HttpValidators.h"

#include <QString>

// The validators (ETag, Last-Modified) of the server's copy that a file of private storage stands
// for, kept beside it in "<file>.http" and written as safely as the file. They hold only while the
// file holds the bytes it held when they were kept: any other write of it (a repair from the
// shipped copy, an update cut short) voids them, so a server's 304 never stands for bytes the app
// no longer has.
class StoredValidators {
public:
    static constexpr char suffix[] = ".http";
    // What to send with the next request for the file; empty when none were kept or they are void.
    static HttpValidators read(const QString &file);
    // Keeps the validators for the file as it is now; with none (a server that sends none), drops
    // what was kept. A value a request header could not carry back is not kept. Returns the error
    // text, empty on success.
    static QString keep(const QString &file, const HttpValidators &validators);
};
