#pragma once

#include <QColor>

// The app's palette, plus the few nature tones the illustrations share.
namespace art::pal {

inline const QColor dark{0x0B, 0x0C, 0x0C};
inline const QColor black{0, 0, 0};
inline const QColor fill{0x1E, 0x1E, 0x1E};
inline const QColor fill2{0x3E, 0x3E, 0x3E};
inline const QColor yellow{0xFF, 0xA8, 0x00};
inline const QColor orange{0xF2, 0x65, 0x22};
inline const QColor lightBlue{0x87, 0xD6, 0xFF};
inline const QColor darkBlue{0x01, 0x44, 0x6D};
inline const QColor grey{0x6A, 0x6A, 0x6A};
inline const QColor lightGrey{0xC6, 0xC6, 0xC6};
inline const QColor white{0xFF, 0xFF, 0xFF};

// The left bar's flat colour: the bar's opaque buttons are drawn on it.
inline const QColor bar{0x14, 0x16, 0x16};

inline const QColor leaf{0x5E, 0xA8, 0x3A};
inline const QColor leafDark{0x2F, 0x6B, 0x2A};
inline const QColor sand{0xE8, 0xC0, 0x7A};
inline const QColor earth{0x9A, 0x62, 0x38};
inline const QColor bone{0xF4, 0xE6, 0xC8};
inline const QColor sea{0x1F, 0x7F, 0xB8};

} // namespace art::pal
