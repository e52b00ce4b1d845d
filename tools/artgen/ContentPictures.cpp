#include "ContentPictures.h"

#include <QDir>

namespace art {

int contentPictures(Output &, const QString &manifestDir) {
    return QDir(manifestDir).entryList({"pictures_*.tsv"}).isEmpty() ? 1 : 0;
}

} // namespace art
