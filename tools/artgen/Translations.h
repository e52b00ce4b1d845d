#pragma once

#include <QString>
#include <vector>

// The languages of the app and the words its pictures carry, in each of them.
namespace art::words {

struct Language {
    QString code; // the file suffix the app uses: es, en, ds (German), fr
};

const std::vector<Language> &languages();

QString joinUs(const QString &language);
// The caption of a site detail strip icon by its code (0 to 20).
QString stripLabel(int code, const QString &language);

} // namespace art::words
