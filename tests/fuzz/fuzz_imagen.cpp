// The check that a downloaded picture is complete: its end marker, and for a JPEG a decoding
// without a single warning about its data.
#include "platform/store/PictureCodec.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)PictureCodec::looksComplete(bytes);
    (void)PictureCodec::jpegDecodesCleanly(bytes);
    return 0;
}
