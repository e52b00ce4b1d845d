#include "platform/scene/OpaqueCover.h"

#include <algorithm>

int OpaqueCover::open() {
    objects_.push_back({int(objects_.size()) + 1});
    return int(objects_.size()) - 1;
}

void OpaqueCover::close(int index) {
    objects_[size_t(index)].end = int(objects_.size());
}

void OpaqueCover::add(int index, const QRect &rect) {
    Q_ASSERT(fills_.empty() || fills_.back().index <= index);
    if (!rect.isEmpty()) fills_.push_back({index, rect});
}

std::vector<OpaqueCover::Fill>::const_iterator OpaqueCover::firstFrom(int from) const {
    return std::lower_bound(fills_.begin(), fills_.end(), from,
                            [](const Fill &fill, int index) { return fill.index < index; });
}

bool OpaqueCover::hides(const QRect &area, int from) const {
    if (area.isEmpty()) return true;
    const auto first = firstFrom(from);
    // Most hidden parts lie under one rectangle (a backdrop, a full-screen page); most others are
    // not under enough rectangles to be hidden at all.
    qint64 underneath = 0;
    for (auto it = first; it != fills_.end(); ++it) {
        if (it->rect.contains(area)) return true;
        const QRect part = it->rect & area;
        underneath += qint64(part.width()) * part.height();
    }
    if (underneath < qint64(area.width()) * area.height()) return false;
    return showing(area, from).isEmpty();
}

QRegion OpaqueCover::showing(const QRect &area, int from) const {
    QRegion shows(area);
    for (auto it = firstFrom(from); it != fills_.end() && !shows.isEmpty(); ++it)
        if (it->rect.intersects(area)) shows -= it->rect;
    return shows;
}
